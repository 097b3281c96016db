// The corrector's margin: dialogues and passages in another language become markers as sentences are
// shown, a click on a marker walks its sentences, and the language figures read as the window shows them.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "correcteur/controle/RegroupementPhrasesIncremental.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Marge : public Controleur {
protected:
    Affichage* P(int i) const { return monControleur->DonneFlux().DonneAffichee(i); }
    std::vector<Marqueur*> Marqueurs() const { return monControleur->DonneGestionnaireMarqueurs()->DonneTousLesMarqueurs(); }
};

class MargeMoteurReel : public ControleurMoteurReel {
protected:
    std::vector<Marqueur*> Marqueurs() const { return monControleur->DonneGestionnaireMarqueurs()->DonneTousLesMarqueurs(); }
};

// A narrator's line, then three lines of dialogue.
const char* const kDialogue = "langue | fr\n"
                              "phrase | — Tu viens ?\ndialogue\n"
                              "phrase | — Oui, j’arrive.\ndialogue\n"
                              "phrase | — Alors vite !\ndialogue\n";
const char16_t* const kTexteDialogue = u"Il appela.\n— Tu viens ?\n— Oui, j’arrive.\n— Alors vite !\n";

} // namespace

TEST(ParsDeLangue, LesPartsSeLisentCommeLaFenetreLesMontre) {
    struct Cas {
        double part;
        int lue;
    };
    for (const Cas& c : {Cas{0.4, 1}, Cas{99.6, 99}, Cas{0, 0}, Cas{1, 1}, Cas{100, 100}, Cas{42.5, 43}, Cas{98.4, 98}}) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(CtrlCorrecteurImpl::ArrondisPart(c.part), c.lue);
    }
}

// Three lines of dialogue shown one after the other make one marker over them, not over the narrator.
TEST_F(Marge, UnDialogueSurTroisPhrasesFaitUnSeulMarqueur) {
    ASSERT_NE(OuvreScript(kDialogue, kTexteDialogue), nullptr);
    ASSERT_EQ(monControleur->DonneFlux().DonneNombreAffichees(), 4);
    const auto marqueurs = Marqueurs();
    ASSERT_EQ(marqueurs.size(), 1u);
    const Marqueur* m = marqueurs[0];
    EXPECT_EQ(m->DonneType(), kMarqueurDialogue);
    EXPECT_FALSE(m->EstInvalide());
    EXPECT_TRUE(m->EstActif());
    EXPECT_EQ(m->DonneReferences().first.DonnePhrase(), P(1));
    EXPECT_EQ(m->DonneReferences().second.DonnePhrase(), P(3));
    EXPECT_GE(m->DonneDebut(), P(1)->DonneDebut());
    EXPECT_LE(m->DonneDebut() + m->DonneLongueur(), P(3)->DonneDebut() + P(3)->DonneLongueur(false));
    // The markers to draw over the whole text, and over the narrator's line alone.
    EXPECT_EQ(monControleur->DonneMarqueursEntre(0, P(3)->DonneDebut()).size(), 1u);
    EXPECT_TRUE(monControleur->DonneMarqueursEntre(0, 2).empty());
}

// Each click on the passage's marker selects its next sentence, then the first again.
TEST_F(Marge, CliquerSurLeMarqueurParcourtSesPhrases) {
    ASSERT_NE(OuvreScript(kDialogue, kTexteDialogue), nullptr);
    const Marqueur* m = Marqueurs().at(0);
    const int debut = m->DonneDebut(), fin = debut + m->DonneLongueur();
    ASSERT_EQ(monControleur->DonneIndiceCourante(), 0);
    for (const int attendue : {1, 2, 3, 1}) {
        SCOPED_TRACE(attendue);
        monControleur->CliqueSurMarqueur(debut, fin);
        EXPECT_EQ(monControleur->DonneIndiceCourante(), attendue);
        int d = 0, f = 0;
        monControleur->DonneSelection(d, f);
        EXPECT_EQ(d, P(attendue)->DonneDebut());
    }
}

// A sentence going away leaves the passage it ended.
TEST_F(Marge, UnePhraseQuiSEnVaQuitteSonMarqueur) {
    ASSERT_NE(OuvreScript(kDialogue, kTexteDialogue), nullptr);
    monControleur->RetirePhraseMarge(P(3));
    const auto marqueurs = Marqueurs();
    ASSERT_EQ(marqueurs.size(), 1u);
    EXPECT_EQ(marqueurs[0]->DonneReferences().second.DonnePhrase(), P(2));
}

// Both languages installed: the first analysed sentence settles which passages are marked; an English
// quotation in a French text is marked as an English passage.
TEST_F(MargeMoteurReel, UneCitationAnglaiseDansUnTexteFrancaisEstMarquee) {
    DocumentCorrigeEssai document(
        u"Mon voisin répète toujours la même phrase. Il dit : « The weather is really nice today in London. » "
        u"Puis il repart chez lui sans rien ajouter.");
    ASSERT_TRUE(OuvreEtAttends(document));
    EXPECT_EQ(monControleur->DonneLanguePrincipale(), kFrancais);
    // Decided on the first sentence: later ones do not make it again.
    const RegroupementPhrasesIncremental* regroupement = monControleur->DonneRegroupementAutreLangue();
    monControleur->AjusteLangues();
    EXPECT_EQ(monControleur->DonneRegroupementAutreLangue(), regroupement);
    ASSERT_NE(monControleur->DonneRegroupementAutreLangue(), nullptr);
    bool anglais = false;
    for (const Marqueur* m : Marqueurs())
        anglais |= m->DonneType() == kMarqueurAnglais;
    EXPECT_TRUE(anglais);
    const auto& parts = monControleur->DonnePartsLangues();
    ASSERT_GE(parts.size(), 3u);
    EXPECT_GT(parts[kFrancais], parts[kAnglais]);
}

// A re-read that drops the English sentence and analyses nothing again still brings the shares of the
// languages to the text as it now is, once the display has passed over the records.
TEST_F(MargeMoteurReel, UneRelectureSansNouvelleAnalyseRemetLesPartsDesLangues) {
    const std::u16string debut = u"Mon voisin répète toujours la même phrase. ";
    const std::u16string anglaise = u"The weather is really nice today in London. ";
    const std::u16string fin = u"Puis il repart chez lui sans rien ajouter.";
    DocumentCorrigeEssai document(debut + anglaise + fin);
    ASSERT_TRUE(OuvreEtAttends(document));
    ASSERT_GT(monControleur->DonnePartsLangues()[kAnglais], 0);
    document.monTexte = debut + fin;
    document.modifie = true;
    monControleur->RelisDocumentOriginal();
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    EXPECT_EQ(monControleur->DonnePartsLangues()[kAnglais], 0);
    EXPECT_GT(monControleur->DonnePartsLangues()[kFrancais], 0);
}

namespace {

// The real engine with French alone.
class MargeFrancaisSeul : public ControleurMoteurReel {
protected:
    int MasqueLangues() const override { return 1 << kFrancais; }
};

} // namespace

// With French alone, passages in English are marked from the start, before the engine names the
// text's main language (the scripted engine says which sentence is English).
TEST_F(MargeFrancaisSeul, LesPassagesAnglaisSontMarquesDesLeDebut) {
    Scripte("langue | fr\nphrase | The weather is nice.\nlangue | en\n");
    CtrlCorrecteurImpl& c = Cree();
    const RegroupementPhrasesIncremental* avant = c.DonneRegroupementAutreLangue();
    ASSERT_NE(avant, nullptr);
    monDocument = std::make_unique<DocumentCorrigeEssai>(u"Il dit bonjour. The weather is nice. Puis il part.");
    ASSERT_TRUE(c.OuvreDocument(monDocument.get()));
    ASSERT_TRUE(Attends([&] { return Termine(); }));
    // The grouping made with the controller is the one that marked the passage.
    EXPECT_EQ(c.DonneRegroupementAutreLangue(), avant);
    const auto marqueurs = c.DonneGestionnaireMarqueurs()->DonneTousLesMarqueurs();
    ASSERT_EQ(marqueurs.size(), 1u);
    EXPECT_EQ(marqueurs[0]->DonneType(), kMarqueurAnglais);
    EXPECT_EQ(marqueurs[0]->DonneReferences().first.DonnePhrase(), c.DonneFlux().DonneAffichee(1));
}

// The first look at the pure style mode, once the analysis is over, shows the first style section that
// has rows (12, else 11, else 10); later looks keep the section then chosen.
TEST_F(Marge, LeModeStyleMontreLaPremiereSectionQuiADesRangees) {
    struct Cas {
        const char* nom;
        const char* vocabulaire;
        int panneau;
    };
    for (const Cas& c : {Cas{"tournure", "0", 0}, Cas{"vocabulaire", "1", 2}}) {
        SCOPED_TRACE(c.nom);
        const std::string script = std::string("langue | fr\nphrase | Il fait vraiment beau.\n"
                                               "detection | 2 | 4 | style | fr.style.x | -\nvocabulaire | ") +
                                   c.vocabulaire + "\n";
        ASSERT_NE(OuvreScript(script, u"Il fait vraiment beau."), nullptr);
        monControleur->ChangePanneauStyle(1);
        monControleur->ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, false);
        EXPECT_TRUE(monControleur->EstEnModeStyle());
        EXPECT_EQ(monControleur->DonnePanneauStyle(), c.panneau);
        // Chosen once: leaving the mode and coming back keeps it.
        monControleur->ChangePanneauStyle(1);
        monControleur->ChangePrismeCourant(Prisme::FiltreCorrLing(), false, false);
        monControleur->ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, false);
        EXPECT_EQ(monControleur->DonnePanneauStyle(), 1);
        monControleur.reset();
    }
}

// The first switch to the typography mode runs what the mode change asks afterwards: the first
// detection of the text is selected.
TEST_F(Marge, LePremierPassageEnTypographieSelectionneLaPremiereDetection) {
    ASSERT_NE(OuvreScript("langue | fr\nphrase | Il dit oui : non.\ndetection | 3 | 2 | typographie | fr.typo.x | -\n"
                          "phrase | Un chatt dort.\ndetection | 1 | 1 | orthographe | fr.ortho.x | chat\n",
                          u"Un chatt dort. Il dit oui : non."),
              nullptr);
    monControleur->MetsTypographieVue(false);
    monControleur->DeselectionneTout();
    monControleur->ChangePrismeCourant(Prisme::FiltreCorrTypo(), false, false);
    EXPECT_EQ(monControleur->DonneModeCorr(), 2);
    EXPECT_TRUE(monControleur->EstJetonSelectionne());
    EXPECT_EQ(monControleur->DonneIndiceCourante(), 1);
    EXPECT_EQ(monControleur->DonneJetonCourant(), 3);
}
