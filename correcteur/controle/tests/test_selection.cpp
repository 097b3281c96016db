// The controller's current sentence and selection: a token or a range, the bubble that comes with a
// detection, the readings of a token, the detailed analysis, the highlights waiting for repaint and the
// guard that tells the window's echo of the controller's own changes from the user's.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"

#include <gtest/gtest.h>

namespace {

const char* const kScriptSelection = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "detection | 2 | 1 | orthographe | fr.ortho.x | dort | Mot inconnu | Faute de frappe\n"
                            "alternative | 2 | dors\nalternative | 2 | dore\n"
                            "phrase | Un chienn court.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.x | chien\n";
const char16_t* const kTexteSelection = u"Le chat dorrt. Il mange bien. Un chienn court. Elle lit. Il pleut fort. Fin du texte.";

class Selection : public Controleur {
protected:
    CtrlCorrecteurImpl& Ouvre() {
        EXPECT_NE(OuvreScript(kScriptSelection, kTexteSelection), nullptr);
        return *monControleur;
    }
    BulleEnregistreuse& LaBulle() { return *dynamic_cast<BulleEnregistreuse*>(monControleur->DonneBulle()); }
    int Position(const std::u16string& mot) const { return static_cast<int>(maFenetre->monTexte.find(mot)); }
    Affichage* Phrase(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
};

} // namespace

// The first detection shown becomes the selection, with its bubble.
TEST_F(Selection, LaPremiereDetectionAfficheeDevientLaSelection) {
    CtrlCorrecteurImpl& c = Ouvre();
    EXPECT_TRUE(c.EstJetonSelectionne());
    EXPECT_EQ(c.DonneIndiceCourante(), 0);
    EXPECT_EQ(c.DonneJetonCourant(), 2);
    EXPECT_EQ(LaBulle().DonneContenu(), Tooltip::kCorrections);
    EXPECT_EQ(LaBulle().mesItems.size(), 3u);
    EXPECT_EQ(maFenetre->mesSelections.back(), std::make_pair(Position(u"dorrt"), Position(u"dorrt") + 5));
}

// A range that is exactly a detection's selects the detection and its bubble; any other range is a range.
TEST_F(Selection, UnePlageQuiEstUneDetectionSelectionneLaDetection) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.DeselectionneTout();
    EXPECT_EQ(LaBulle().DonneContenu(), 0);
    int indice = 0;
    const int debut = Position(u"chienn");
    c.DonnePhraseA(debut, &indice);
    ASSERT_EQ(indice, 2);
    c.AvanceCourante(indice - c.DonneIndiceCourante());

    c.SelectionneTexte(debut, debut + 6, false, true, true, true, false);
    EXPECT_TRUE(c.EstJetonSelectionne());
    EXPECT_FALSE(c.EstSelectionParPlage());
    EXPECT_EQ(c.DonneJetonCourant(), 1);
    EXPECT_EQ(LaBulle().DonneContenu(), Tooltip::kCorrections);
    EXPECT_EQ(LaBulle().DonneDebut(), debut);
    EXPECT_EQ(LaBulle().DonneFin(), debut + 6);
    ASSERT_EQ(LaBulle().mesItems.size(), 1u);
    EXPECT_EQ(LaBulle().mesItems[0].texte.u16(), u"chien");

    c.SelectionneTexte(debut, debut + 3, false, true, true, true, false);
    EXPECT_FALSE(c.EstJetonSelectionne());
    EXPECT_TRUE(c.EstSelectionParPlage());
    EXPECT_EQ(c.DonneJetonCourant(), -1);
    EXPECT_EQ(LaBulle().DonneContenu(), 0);
    int d = 0, f = 0;
    c.DonneSelection(d, f);
    EXPECT_EQ(std::make_pair(d, f), std::make_pair(debut, debut + 3));
}

// The bubble's token steps through its readings round the ends; one reading changes nothing.
TEST_F(Selection, LesLecturesDuJetonDeLaBulleTournent) {
    CtrlCorrecteurImpl& c = Ouvre();
    Affichage* r = Phrase(0);
    ASSERT_EQ(r->DonneNombreAlternatives(2), 3);
    struct Cas {
        int pas;
        int attendue;
    };
    for (const Cas& cas : {Cas{-1, 2}, Cas{1, 0}, Cas{1, 1}, Cas{-1, 0}}) {
        SCOPED_TRACE(cas.pas);
        EXPECT_TRUE(c.ChangeAnalyseBulle(cas.pas));
        EXPECT_EQ(r->DonneAlternativeCourante(2), cas.attendue);
        EXPECT_EQ(LaBulle().monItemSelectionne, cas.attendue);
    }

    // "court" has a single reading.
    c.AvanceCourante(2);
    c.SelectionneJeton(2, true, false, false, true, false, false);
    LaBulle().MetsCible(0, 1, Phrase(2), nullptr, nullptr, 2, false);
    EXPECT_FALSE(c.ChangeAnalyseBulle(1));
    EXPECT_FALSE(c.MetsAlternative(1, true));
}

// The walk of the current sentence steps off either end and comes back; the sentence at a position.
TEST_F(Selection, LaPhraseCouranteEtLaPhraseAUnePosition) {
    CtrlCorrecteurImpl& c = Ouvre();
    const int n = c.DonneFlux().DonneNombreAffichees();
    ASSERT_EQ(n, 6);
    EXPECT_EQ(c.AvanceCourante(-1), nullptr);
    EXPECT_EQ(c.DonnePhraseCourante(), nullptr);
    EXPECT_EQ(c.AvanceCourante(1), Phrase(0));
    EXPECT_EQ(c.AvanceCourante(3), Phrase(3));
    EXPECT_EQ(c.AvanceCourante(10), nullptr);
    EXPECT_EQ(c.AvanceCourante(-1), Phrase(n - 1));
    EXPECT_EQ(c.DonneIndiceCourante(), n - 1);

    struct Cas {
        int position;
        int indice;
    };
    for (const Cas& cas : {Cas{-5, 0}, Cas{0, 0}, Cas{Position(u"Il mange"), 1}, Cas{Position(u"Il mange") - 1, 0},
                           Cas{100000, n - 1}}) {
        SCOPED_TRACE(cas.position);
        int indice = -1;
        EXPECT_EQ(c.DonnePhraseA(cas.position, &indice), Phrase(cas.indice));
        EXPECT_EQ(indice, cas.indice);
    }
    // A sentence that is not shown cannot be selected.
    EXPECT_FALSE(c.SelectionneJetonDe(nullptr, 0, false, false, false));
    EXPECT_TRUE(c.SelectionneJetonDe(Phrase(4), 1, false, false, false));
    EXPECT_EQ(c.DonneIndiceCourante(), 4);
    EXPECT_EQ(c.DonneJetonCourant(), 1);
}

// Without shown sentences the detailed analysis says so and selects nothing; with one it follows the
// selected token.
TEST_F(Selection, LAnalyseDetaillee) {
    CtrlCorrecteurImpl& vide = Cree();
    vide.AfficheAnalyseDetaillee();
    auto* fenetre = dynamic_cast<FenAnaDetEnregistreuse*>(vide.DonneFenAnaDet());
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->monVisible);
    ASSERT_EQ(fenetre->mesLignes.size(), 1u);
    EXPECT_EQ(fenetre->mesLignes[0].u16(), u"Aucune phrase analysée.");
    EXPECT_EQ(fenetre->maSelection, std::make_pair(-1, 0));
    EXPECT_EQ(fenetre->monNumero, std::make_pair(0, 0));

    monControleur.reset();
    CtrlCorrecteurImpl& c = Ouvre();
    c.AfficheAnalyseDetaillee();
    fenetre = dynamic_cast<FenAnaDetEnregistreuse*>(c.DonneFenAnaDet());
    ASSERT_NE(fenetre, nullptr);
    EXPECT_FALSE(fenetre->mesLignes.empty());
    EXPECT_GE(fenetre->maSelection.first, 0);
    c.FermeAnalyseDetaillee();
    EXPECT_FALSE(c.AnalyseDetailleeAffichee());
    EXPECT_FALSE(fenetre->monVisible);
}

// Highlights cleared over sentences 3 to 5 clear exactly their characters and note them for repaint;
// touching ranges merge, and a clear without range forgets them all.
TEST_F(Selection, LesSurlignagesAttendentLeurRepeint) {
    CtrlCorrecteurImpl& c = Ouvre();
    maFenetre->mesRetraitsSurlignage.clear();
    c.MarqueSurlignes(Phrase(3), Phrase(5));
    ASSERT_EQ(maFenetre->mesRetraitsSurlignage.size(), 1u);
    EXPECT_EQ(maFenetre->mesRetraitsSurlignage[0],
              std::make_pair(Phrase(3)->DonneDebut(), Phrase(5)->DonneDebut() + Phrase(5)->DonneLongueur(true)));
    EXPECT_EQ(c.DonnePlagesSurlignees(), (std::vector<std::pair<int, int>>{{3, 5}}));
    c.MarqueSurlignes(Phrase(1), Phrase(1));
    EXPECT_EQ(c.DonnePlagesSurlignees(), (std::vector<std::pair<int, int>>{{1, 1}, {3, 5}}));
    c.MarqueSurlignes(Phrase(2), nullptr);
    EXPECT_EQ(c.DonnePlagesSurlignees(), (std::vector<std::pair<int, int>>{{1, 5}}));
    c.MarqueSurlignes(nullptr, nullptr);
    EXPECT_TRUE(c.DonnePlagesSurlignees().empty());
    EXPECT_EQ(maFenetre->mesRetraitsSurlignage.back(), std::make_pair(-1, -1));
}

// The guard is up while the controller selects in the window, and down again even when that throws.
TEST_F(Selection, LaGardeDeLaFenetreRetombeMemeSurUneException) {
    CtrlCorrecteurImpl& c = Ouvre();
    EXPECT_FALSE(c.EstMajParControleur());
    maFenetre->monEchecSelection = true;
    EXPECT_THROW(c.SelectionneJeton(0, false, false, false, true, false, false), std::runtime_error);
    EXPECT_FALSE(c.EstMajParControleur());
    EXPECT_THROW(c.SelectionneTexte(0, 2, false, false, true, true, false), std::runtime_error);
    EXPECT_FALSE(c.EstMajParControleur());
}
