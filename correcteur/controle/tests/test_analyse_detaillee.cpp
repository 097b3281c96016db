// The detailed analysis as the controller drives it: a click on a line selects the word it belongs
// to, the choice of an analysis, the printing of every tree of a word, the statistics line.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"

#include <gtest/gtest.h>

namespace {

// "chat" has three analyses; "dorrt" a detection, which takes a line of its own under its word.
const char* const kScriptAnalyseDetaillee = "langue | fr\n"
                            "phrase | Le chat dorrt.\n"
                            "mot | 1 | 0x01000005 | 0x01000009 | 0x0100000B\n"
                            "detection | 2 | 1 | orthographe | fr.ortho.x | dort | Mot inconnu | Faute de frappe\n";
const char16_t* const kTexteAnalyseDetaillee = u"Le chat dorrt. Il lit.";

class AnalyseDetaillee : public Controleur {
protected:
    CtrlCorrecteurImpl& Ouvre() {
        EXPECT_NE(OuvreScript(kScriptAnalyseDetaillee, kTexteAnalyseDetaillee), nullptr);
        monControleur->AfficheAnalyseDetaillee();
        maFenAnaDet = dynamic_cast<FenAnaDetEnregistreuse*>(monControleur->DonneFenAnaDet());
        EXPECT_NE(maFenAnaDet, nullptr);
        return *monControleur;
    }
    Affichage* Phrase() const { return monControleur->DonneFlux().DonneAffichee(0); }
    int AnalyseCourante(int jeton) const {
        int courante = -1, nombre = 0;
        Phrase()->DonneNombreAnalyses(jeton, courante, nombre);
        return courante;
    }
    FenAnaDetEnregistreuse* maFenAnaDet = nullptr;
};

} // namespace

// Lines: "Le" 0, "chat" 1, "dorrt" 2 and its detection 3; the full stop has none.
TEST_F(AnalyseDetaillee, UnClicSurUneLigneSelectionneLeMotQuiLaPorte) {
    CtrlCorrecteurImpl& c = Ouvre();
    ASSERT_EQ(maFenAnaDet->mesLignes.size(), 4u);
    struct Cas {
        int ligne;
        int jeton; // selected after the click
    };
    const Cas cas[] = {{0, 0}, {3, 2}, {1, 1}, {2, 2}, {-1, 2}, {4, 2}};
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.ligne);
        c.CliqueLigneAnalyseDetaillee(x.ligne);
        EXPECT_TRUE(c.EstJetonSelectionne());
        EXPECT_EQ(c.DonneJetonCourant(), x.jeton);
    }
    // The window shows the word's lines selected.
    EXPECT_EQ(maFenAnaDet->maSelection, std::make_pair(2, 2));
}

// The window's counter follows the chosen analysis; the one shown, or one out of range, changes
// nothing.
TEST_F(AnalyseDetaillee, LeChoixDUneAnalyse) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.CliqueLigneAnalyseDetaillee(1);
    EXPECT_EQ(maFenAnaDet->monNumero, std::make_pair(1, 3));
    c.ChoisisAnalyse(2);
    EXPECT_EQ(AnalyseCourante(1), 2);
    EXPECT_EQ(maFenAnaDet->monNumero, std::make_pair(3, 3));
    EXPECT_EQ(maFenAnaDet->maSelection, std::make_pair(1, 1));
    for (int numero : {2, 3, -1}) {
        SCOPED_TRACE(numero);
        maFenAnaDet->monNumero = {-1, -1};
        c.ChoisisAnalyse(numero);
        EXPECT_EQ(AnalyseCourante(1), 2);
        EXPECT_EQ(maFenAnaDet->monNumero, std::make_pair(-1, -1));
    }
}

// Printing every tree of a word with three analyses prints three trees, one per analysis in order,
// then the word reads again with the analysis shown before.
TEST_F(AnalyseDetaillee, ImprimerTousLesArbresPuisRevenirALAnalyseAffichee) {
    CtrlCorrecteurImpl& c = Ouvre();
    c.CliqueLigneAnalyseDetaillee(1);
    c.ChoisisAnalyse(1);
    std::vector<int> imprimees;
    maFenAnaDet->monEchoImpression = [&] { imprimees.push_back(AnalyseCourante(1)); };
    c.ImprimeTousLesArbres(true);
    EXPECT_EQ(imprimees, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(AnalyseCourante(1), 1);
    EXPECT_TRUE(c.EstJetonSelectionne());
    EXPECT_EQ(c.DonneJetonCourant(), 1);

    // Only the tree shown, or a word without analyses: one tree.
    imprimees.clear();
    c.ImprimeTousLesArbres(false);
    EXPECT_EQ(imprimees, (std::vector<int>{1}));
    c.CliqueLigneAnalyseDetaillee(0);
    maFenAnaDet->mesArbresImprimes = 0;
    c.ImprimeTousLesArbres(true);
    EXPECT_EQ(maFenAnaDet->mesArbresImprimes, 1);
}

// The statistics line counts the words and the language detections of the current sentence.
TEST_F(AnalyseDetaillee, LaLigneDeStatistiques) {
    Ouvre();
    EXPECT_EQ(maFenAnaDet->monTexteStats, u"3 mots, 1 détection");

    monControleur.reset();
    CtrlCorrecteurImpl& vide = Cree();
    vide.AfficheAnalyseDetaillee();
    auto* fenetre = dynamic_cast<FenAnaDetEnregistreuse*>(vide.DonneFenAnaDet());
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->monTexteStats, u"");
    // Nothing to print but the message, nothing to click.
    vide.ImprimeTousLesArbres(true);
    EXPECT_EQ(fenetre->mesArbresImprimes, 1);
    vide.CliqueLigneAnalyseDetaillee(0);
    EXPECT_FALSE(vide.EstJetonSelectionne());
}
