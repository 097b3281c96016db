// The corrector's list of detections: its root and thirteen sections, the list's filter text, the
// percentages of the style sections, and its end, which frees every section and the root once.
// Run under the address sanitiser (the "asan" preset), a row freed twice or read after it was freed
// stops these tests.

#include "ArbreEssai.h"
#include "correcteur/controle/ListeDetectionsCorrecteur.h"
#include "lexivor/Prisme.h"

#include <gtest/gtest.h>

namespace {

using Textes = std::vector<std::string>;

TEST(ListeDetectionsCorrecteur, RacineEtTreizeSectionsDansLOrdre) {
    ListeDetectionsCorrecteur liste;
    ASSERT_NE(liste.DonneRacine(), nullptr);
    for (int code = 0; code < ListeDetectionsCorrecteur::kNombreSections; ++code) {
        ElementLDDTitreDeSection* section = liste.DonneSection(code);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->DonneSection(), code);
        EXPECT_EQ(section->DonneFiltre(), nullptr);
        EXPECT_EQ(section->DonneCorrecteur(), &liste);
        EXPECT_EQ(section->DonneParent(), nullptr); // attached by the detection mode
    }
    EXPECT_EQ(liste.DonneSection(-1), nullptr);
    EXPECT_EQ(liste.DonneSection(13), nullptr);
}

// A corrector that closes with rows in every section, some under a language group: each section and
// the root go once, the rows (owned by their sentences) survive them detached, and go afterwards.
TEST(ListeDetectionsCorrecteur, FermetureAvecDesRangeesDansChaqueSectionLibereChacuneUneFois) {
    Rangees rangees; // outlives the list, as the sentence records' rows do
    std::vector<ElementLDD*> feuilles;
    {
        ListeDetectionsCorrecteur liste;
        for (int code = 0; code < ListeDetectionsCorrecteur::kNombreSections; ++code) {
            ElementLDDTitreDeSection* section = liste.DonneSection(code);
            liste.DonneRacine()->AjouteEnfant(section);
            for (int i = 0; i < 2; ++i) {
                auto& f = rangees.Cree<FeuilleEssai>("f", i);
                section->AjouteEnfant(&f);
                feuilles.push_back(&f);
            }
        }
        auto& groupe = rangees.Cree<ElementLDDRegroupementLangue>(kAnglais);
        liste.DonneSection(0)->AjouteEnfant(&groupe);
        auto& enGroupe = rangees.Cree<FeuilleEssai>("g", 9);
        groupe.AjouteEnfant(&enGroupe);
        feuilles.push_back(&groupe);
        ASSERT_EQ(liste.DonneRacine()->DonneNombreEnfantsVisibles(), 13);
        // Two leaves, and the group beside them (not flattened) with its row.
        ASSERT_EQ(liste.DonneSection(0)->CompteRangeesDepliees(), 3);

        liste.VideListeDetections();
        EXPECT_EQ(liste.DonneRacine(), nullptr);
        EXPECT_EQ(liste.DonneSection(0), nullptr);
        liste.VideListeDetections(); // nothing left to free; the destructor runs it once more
        EXPECT_EQ(enGroupe.DonneParent(), &groupe);
    }
    for (ElementLDD* f : feuilles)
        EXPECT_EQ(f->DonneParent(), nullptr);
}

TEST(ListeDetectionsCorrecteur, DesRangeesQuiPartentAvantLaListeLaQuittent) {
    ListeDetectionsCorrecteur liste;
    ElementLDDTitreDeSection* section = liste.DonneSection(6);
    liste.DonneRacine()->AjouteEnfant(section);
    {
        Rangees rangees;
        rangees.Feuilles(*section, 3, "t");
        EXPECT_EQ(TextesRangees(*liste.DonneRacine()), (Textes{"Typographie (3)"}));
    }
    EXPECT_EQ(section->DonneNombreEnfants(), 0);
    EXPECT_EQ(TextesRangees(*liste.DonneRacine()), Textes{});
}

TEST(ListeDetectionsCorrecteur, LeFiltreDeLaListeVideEtRetablitLesSections) {
    ListeDetectionsCorrecteur liste;
    Rangees rangees;
    ElementLDDParent& racine = *liste.DonneRacine();
    for (int code : {0, 6}) {
        racine.AjouteEnfant(liste.DonneSection(code));
        rangees.Feuilles(*liste.DonneSection(code), 2, code == 0 ? "chat" : "chien");
    }
    auto& colonne = rangees.Cree<FeuilleEssai>("x", 5);
    colonne.maColonne = "Oiseau"; // matched in its second column
    liste.DonneSection(6)->AjouteEnfant(&colonne);
    // A section left out of the root filters too.
    rangees.Feuilles(*liste.DonneSection(12), 1, "chat");
    const Textes tout = {"Erreurs (2)", "Typographie (3)"};
    ASSERT_EQ(TextesRangees(racine), tout);

    struct Cas {
        const char* filtre;
        Textes racine;
        int horsRacine;
    };
    const Cas cas[] = {
        {"zzz", {}, 0},
        {"CHAT", {"Erreurs (2)"}, 1},
        {"oiseau", {"Typographie (1)"}, 0},
        {"", tout, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.filtre);
        EXPECT_TRUE(liste.MetsFiltreListe(UniChaine::DepuisUTF8(c.filtre)));
        EXPECT_EQ(TextesRangees(racine), c.racine);
        EXPECT_EQ(liste.DonneSection(12)->DonneNombreEnfantsVisibles(), c.horsRacine);
    }
    EXPECT_FALSE(liste.MetsFiltreListe(UniChaine()));
}

TEST(ListeDetectionsCorrecteur, ComptesEnPourcentageDesSectionsDeStyle) {
    const Prisme* filtre = Prisme::FiltreStyleVerbesTernes();
    ASSERT_NE(filtre, nullptr);
    struct Cas {
        const char* nom;
        bool pourcentage;
        double total;
        std::u16string compte;
    };
    const Cas cas[] = {
        {"sans pourcentage", false, 12, u"3"},
        {"total nul", true, 0, u"0\u202F%"},
        {"part au-delà de 1", true, 2, u"100\u202F%"},
        {"un quart", true, 12, u"25\u202F%"},
        {"un tiers", true, 9, u"33,3\u202F%"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ListeDetectionsCorrecteur liste;
        const Prisme* demande = nullptr;
        liste.MetsSourcesStatistiques([&c] { return c.pourcentage; },
                                      [&c, &demande](const Prisme* f) {
                                          demande = f;
                                          return c.total;
                                      });
        ElementLDDTitreDeSection sousSection(&liste, 10, filtre);
        Rangees rangees;
        rangees.Feuilles(sousSection, 3, "v");
        const UniChaine attendu = filtre->DonneNom() + UniChaine(u" (") + UniChaine(c.compte) + UniChaine(u")");
        EXPECT_EQ(sousSection.DonneTexte(0).DonneTexte(), attendu);
        EXPECT_EQ(demande, c.pourcentage ? filtre : nullptr);
    }
}

// Only the style filters give percentages; a main section keeps its count.
TEST(ListeDetectionsCorrecteur, LesAutresSectionsGardentLeurNombre) {
    ListeDetectionsCorrecteur liste;
    liste.MetsSourcesStatistiques([] { return true; }, [](const Prisme*) { return 10.0; });
    Rangees rangees;
    rangees.Feuilles(*liste.DonneSection(12), 2, "r");
    EXPECT_EQ(liste.DonneSection(12)->DonneTexte(0).DonneTexte().EnUTF8(), "Répétitions (2)");
    ElementLDDTitreDeSection typo(&liste, 6, Prisme::FiltreCorrTypo());
    rangees.Feuilles(typo, 1, "t");
    EXPECT_EQ(typo.DonneTexte(0).DonneTexte(), Prisme::FiltreCorrTypo()->DonneNom() + UniChaine(u" (1)"));
}

} // namespace
