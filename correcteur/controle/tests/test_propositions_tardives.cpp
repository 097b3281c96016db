// Spelling proposals that come after their sentence is shown (the suggester held back, as a slow one is):
// they reach the word's row in the list and the bubble open over it, without the sentence being analysed
// again and with the selection where it was.

#include "ControleurEssai.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/InfoDetect.h"
#include "lexivor/CacheMots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PropositionsTardives : public ControleurMoteurReel {
protected:
    void SetUp() override {
        ControleurMoteurReel::SetUp();
        lexivor::CacheMots::RetiensSuggestions(true);
    }
    void TearDown() override {
        lexivor::CacheMots::RetiensSuggestions(false);
        ControleurMoteurReel::TearDown();
    }

    // The corrections a row offers, as the list shows them.
    static std::vector<std::u16string> CorrectionsRangee(ElementLDD& rangee) {
        UniChaineFormatee texte;
        std::vector<UniChaineFormatee> corrections;
        int choix = 0;
        rangee.AjouteTexteDetail(texte, corrections, choix);
        std::vector<std::u16string> textes;
        for (const UniChaineFormatee& c : corrections)
            textes.push_back(c.DonneTexte().u16());
        return textes;
    }
    static bool Contient(const std::vector<std::u16string>& textes, const std::u16string& texte) {
        return std::find(textes.begin(), textes.end(), texte) != textes.end();
    }
    static std::vector<std::u16string> TextesBulle(const BulleEnregistreuse& bulle) {
        std::vector<std::u16string> textes;
        for (const ItemBulle& item : bulle.mesItems)
            textes.push_back(item.texte.u16());
        return textes;
    }
};

TEST_F(PropositionsTardives, UnePropositionVenueApresLAffichageAtteintLaRangeeEtLaBulleOuverte) {
    DocumentCorrigeEssai document(u"Nous faisons une recherhe sur les oiseaux.");
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& c = *monControleur;
    Affichage* r = c.DonneFlux().DonneAffichee(0);
    ASSERT_NE(r, nullptr);
    const AnalysePhrase* analyse = r->DonneAnalyse();
    const int jeton = JetonDuMot(r, "recherhe");
    ASSERT_GE(jeton, 0);
    ElementLDD* rangee = Rangee(r, jeton);
    ASSERT_NE(rangee, nullptr);
    EXPECT_FALSE(Contient(CorrectionsRangee(*rangee), u"recherche")) << "proposition arrivée trop tôt";
    EXPECT_EQ(r->DonneConteneur(jeton)->DonneNombreAlternatives(), 1);

    // The user opens the word's bubble: it shows the word alone for now.
    ASSERT_TRUE(c.SelectionneJetonDe(r, jeton, false, false, true));
    auto* bulle = dynamic_cast<BulleEnregistreuse*>(c.DonneBulle());
    ASSERT_NE(bulle, nullptr);
    bulle->monVisible = true;
    ASSERT_FALSE(bulle->mesItems.empty());
    EXPECT_FALSE(Contient(TextesBulle(*bulle), u"recherche"));
    const int listeAvant = maFenetre->mesRafraichissementsListe;

    // The suggester answers; nothing else happens in the corrector.
    lexivor::CacheMots::RetiensSuggestions(false);
    ASSERT_TRUE(Attends([&] { return Contient(TextesBulle(*bulle), u"recherche"); }))
        << "la bulle ouverte n’a pas reçu les propositions";
    EXPECT_EQ(bulle->mesItems.front().texte.u16(), u"recherche");
    // The word's row in the list (it now corrects: maybe a row of another section) offers them, and
    // the list, laid again, shows it as the selection's row.
    ElementLDD* listee = Rangee(r, jeton);
    ASSERT_NE(listee, nullptr);
    EXPECT_EQ(CorrectionsRangee(*listee).front(), u"recherche");
    EXPECT_GT(r->DonneConteneur(jeton)->DonneNombreAlternatives(), 1);
    EXPECT_GT(maFenetre->mesRafraichissementsListe, listeAvant) << "la liste n’a pas été redessinée";
    ASSERT_FALSE(maFenetre->mesRangeesListe.empty());
    EXPECT_EQ(maFenetre->mesRangeesListe.back(), listee);

    // Same record, same analysis; the selection stays on the word.
    EXPECT_EQ(c.DonneFlux().DonneAffichee(0), r);
    EXPECT_EQ(r->DonneAnalyse(), analyse);
    EXPECT_EQ(c.DonnePhraseCourante(), r);
    EXPECT_TRUE(c.EstJetonSelectionne());
    EXPECT_EQ(c.DonneJetonCourant(), jeton);
    // The correction is now there to apply.
    EXPECT_TRUE(c.DonneMasqueCommandes() & CmdCorriger);
    monControleur.reset();
}

// A row whose proposals come while no bubble is open gets them too, and the other sentences' rows stay.
TEST_F(PropositionsTardives, LesPropositionsDePlusieursPhrasesAtteignentLeursRangees) {
    DocumentCorrigeEssai document(u"Le chat dort. Nous faisons une recherhe. Ils parlent une autre langaue.");
    ASSERT_TRUE(OuvreEtAttends(document));
    CtrlCorrecteurImpl& c = *monControleur;
    ASSERT_EQ(c.DonneFlux().DonneNombreAffichees(), 3);
    struct Cas {
        int phrase;
        const char* mot;
        std::u16string attendu;
    };
    const std::vector<Cas> cas = {{1, "recherhe", u"recherche"}, {2, "langaue", u"langue"}};
    // The corrections of the word's row the list shows now.
    const auto corrections = [&](const Cas& k) {
        Affichage* r = c.DonneFlux().DonneAffichee(k.phrase);
        ElementLDD* rangee = Rangee(r, JetonDuMot(r, k.mot));
        return rangee ? CorrectionsRangee(*rangee) : std::vector<std::u16string>{};
    };
    for (const Cas& k : cas) {
        ASSERT_NE(Rangee(c.DonneFlux().DonneAffichee(k.phrase), JetonDuMot(c.DonneFlux().DonneAffichee(k.phrase), k.mot)),
                  nullptr)
            << k.mot;
        EXPECT_FALSE(Contient(corrections(k), k.attendu)) << k.mot;
    }
    const int listeAvant = maFenetre->mesRafraichissementsListe;
    lexivor::CacheMots::RetiensSuggestions(false);
    ASSERT_TRUE(Attends([&] {
        return std::all_of(cas.begin(), cas.end(), [&](const Cas& k) { return Contient(corrections(k), k.attendu); });
    })) << "une rangée affichée n’a pas reçu ses propositions";
    for (const Cas& k : cas)
        EXPECT_EQ(corrections(k).front(), k.attendu) << k.mot;
    EXPECT_GT(maFenetre->mesRafraichissementsListe, listeAvant);
    monControleur.reset();
}

} // namespace
