// What the word-families page shows, without its widgets: the shape of the lists with their
// separators, the filter and its count, the sort inside each list, the rows by word number and the
// in-page search.

#include "EntreesFamillesEssai.h"

#include "dictionnaires/fenetre/pages/ModeleFamilles.h"
#include "fondation/EtatDOutlineView.h"
#include "vitrane/noyau/RechercheJetons.h"

#include <gtest/gtest.h>

namespace {

using namespace essai_familles;
using Rangs = std::vector<std::string>;

class ModeleFamillesEssai : public ::testing::Test {
protected:
    void SetUp() override {
        monModele.PrendsListes(mesListes.Listes());
        monModele.AppliqueFiltre(UniChaine());
    }
    ListesEssai mesListes{TroisListes()};
    ModeleFamilles monModele;
};

TEST_F(ModeleFamillesEssai, TroisListesDeuxSeparateurs) {
    EXPECT_EQ(Rangees(monModele), (Rangs{"école", "écolier", "Écolâtre", "—", "scolaire", "scolarité", "—", "scolariser",
                                          "déscolarisé", "École normale"}));
    ASSERT_EQ(monModele.DonneListes().size(), 5u);
    for (int i = 7; i < 10; ++i)
        EXPECT_EQ(monModele.LignePourIndex(i)->DonneIndexSousArray(), 4) << i;
    EXPECT_EQ(monModele.LignePourIndex(4)->DonneIndexSousArray(), 2);
    EXPECT_TRUE(monModele.LignePourIndex(3)->EstSeparatrice());
    EXPECT_EQ(monModele.LignePourIndex(3)->DonneObjetMot(), nullptr);
    EXPECT_TRUE(monModele.LignePourIndex(2)->EstGras());
    // No filter: the shown lists are the full model's own, nothing was built; no count.
    for (std::size_t i = 0; i < monModele.DonneListes().size(); ++i)
        EXPECT_EQ(monModele.DonneListesFiltrees()[i], monModele.DonneListes()[i]);
    EXPECT_TRUE(monModele.DonneTexteNbResultats().EstVide());
    EXPECT_EQ(monModele.LignePourIndex(10), nullptr);
    EXPECT_EQ(monModele.LignePourIndex(-1), nullptr);
}

struct CasFiltre {
    const char* filtre;
    Rangs rangees;
    const char* compte;
};

TEST_F(ModeleFamillesEssai, LeFiltreEtSonCompte) {
    const CasFiltre cas[] = {
        // Lists 1 and 3 keep words: one separator between them.
        {"ecol", {"école", "écolier", "Écolâtre", "—", "École normale"}, "4 résultats"},
        // Lower case without accents finds accented capitals, inside words too.
        {"ECOLA", {"Écolâtre"}, "1 résultat"},
        {"descol", {"déscolarisé"}, "1 résultat"},
        // One list: no separator.
        {"scolarit", {"scolarité"}, "1 résultat"},
        {"scola", {"scolaire", "scolarité", "—", "scolariser", "déscolarisé"}, "4 résultats"},
        // Nothing: an empty table and the count for 0.
        {"xyz", {}, "0 résultat"},
    };
    for (const CasFiltre& c : cas) {
        SCOPED_TRACE(c.filtre);
        monModele.AppliqueFiltre(UniChaine::DepuisUTF8(c.filtre));
        EXPECT_EQ(Rangees(monModele), c.rangees);
        EXPECT_EQ(monModele.DonneTexteNbResultats().EnUTF8(), c.compte);
        EXPECT_EQ(monModele.DonneNbMotsFiltres(), static_cast<int>(std::count_if(c.rangees.begin(), c.rangees.end(),
                                                                                   [](const std::string& r) { return r != "—"; })));
    }
    // The filtered lists are copies: the full model is untouched.
    EXPECT_EQ(monModele.DonneListes().front()->size(), 3u);
    // An empty text gives the full model back, and clears the count.
    monModele.AppliqueFiltre(UniChaine());
    EXPECT_EQ(monModele.DonneNbLignes(), 10);
    EXPECT_TRUE(monModele.DonneTexteNbResultats().EstVide());
}

// A separator list first or last never shows: only between two lists that keep words.
TEST(ModeleFamillesBords, AucunSeparateurAuxBords) {
    ListesEssai listes({{{"alpha", "nom", "nom", 1}}, {{"beta", "nom", "nom", 2}}, {{"alphabet", "nom", "nom", 3}}});
    ModeleFamilles modele;
    modele.PrendsListes(listes.Listes());
    for (const auto& [filtre, attendu] : std::vector<std::pair<const char*, Rangs>>{
             {"beta", {"beta"}}, {"alpha", {"alpha", "—", "alphabet"}}, {"bet", {"beta", "—", "alphabet"}}}) {
        SCOPED_TRACE(filtre);
        modele.AppliqueFiltre(UniChaine::DepuisUTF8(filtre));
        EXPECT_EQ(Rangees(modele), attendu);
    }
}

TEST_F(ModeleFamillesEssai, LeTriResteDansChaqueListe) {
    // The category's prototype: its sort key, descending.
    monModele.Trie({ModeleFamilles::PrototypeTri(UniChaine(u"Categorie"))});
    const Rangs rangees = Rangees(monModele);
    EXPECT_EQ(rangees[3], "—");
    EXPECT_EQ(rangees[6], "—");
    EXPECT_EQ(Rangs(rangees.begin() + 4, rangees.begin() + 6), (Rangs{"scolarité", "scolaire"}));
    EXPECT_EQ(Rangs(rangees.begin() + 7, rangees.end()), (Rangs{"scolariser", "École normale", "déscolarisé"}));
    // The words' prototype: the locale's order, case ignored, accents after their letter.
    monModele.Trie({ModeleFamilles::PrototypeTri(UniChaine(u"Mots"))});
    EXPECT_EQ(Rangees(monModele), (Rangs{"Écolâtre", "école", "écolier", "—", "scolaire", "scolarité", "—",
                                          "déscolarisé", "École normale", "scolariser"}));
    // Filtered, the copies are sorted and the full model keeps its order.
    monModele.Trie({ModeleFamilles::PrototypeTri(UniChaine(u"Categorie"))});
    monModele.AppliqueFiltre(UniChaine(u"ecol"));
    monModele.Trie({ModeleFamilles::PrototypeTri(UniChaine(u"Mots"))});
    EXPECT_EQ(Rangees(monModele), (Rangs{"Écolâtre", "école", "écolier", "—", "École normale"}));
    EXPECT_EQ(monModele.DonneListes().back()->at(0)->DonneMot().EnUTF8(), "scolariser");
}

TEST_F(ModeleFamillesEssai, LesRangeesParNumeroEtParPlace) {
    EXPECT_EQ(monModele.IndexPourNoMot(7, 4), 8);
    EXPECT_EQ(monModele.IndexPourNoMot(7, 2), ModeleFamilles::kIntrouvable) << "another list";
    EXPECT_EQ(monModele.LignePourNoMot(99, 0), nullptr);
    int position = -1;
    const LigneFamille* ligne = monModele.LignePourIndex(8, &position);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(monModele.IndexPourLigne(ligne, 4), 8);
    EXPECT_EQ(monModele.IndexPourLigne(ligne, 2), ModeleFamilles::kIntrouvable);
    EXPECT_EQ(monModele.IndexPourLigne(ligne, 9), ModeleFamilles::kIntrouvable) << "fewer shown lists";
    monModele.AppliqueFiltre(UniChaine(u"scol"));
    EXPECT_EQ(monModele.IndexPourNoMot(7, 4), 4);
}

struct CasRecherche {
    const char* texte;
    int selection;
    bool enAvant;
    bool boucle;
    int attendu;
};

TEST_F(ModeleFamillesEssai, LaRechercheDansLaPage) {
    const CasRecherche cas[] = {
        // From the last row with wrap: on at the first shown row.
        {"école", 9, true, true, 0},
        // Separators are passed over.
        {"scolaire", 2, true, false, 4},
        {"scolari", 5, true, false, 7},
        // Backward from the first row: the last with wrap, nothing without.
        {"normale", 0, false, true, 9},
        {"normale", 0, false, false, ModeleFamilles::kIntrouvable},
        // Backward with no selection starts at the last row, wrap or not.
        {"scolaire", -1, false, false, 4},
        // Forward with no selection starts at the first.
        {"écolier", -1, true, false, 1},
        // Past the end without wrap.
        {"école", 9, true, false, ModeleFamilles::kIntrouvable},
        // A full turn without a match.
        {"xyz", 3, true, true, ModeleFamilles::kIntrouvable},
        // A full turn finds the selected row itself last.
        {"scolarité", 5, true, true, 5},
    };
    for (const CasRecherche& c : cas) {
        SCOPED_TRACE(c.texte + std::string(" depuis ") + std::to_string(c.selection));
        EXPECT_EQ(monModele.Cherche(UniChaine::DepuisUTF8(c.texte), c.selection, c.enAvant, false, c.boucle,
                                    kRechercheContient),
                  c.attendu);
    }
    // Case counts when asked.
    EXPECT_EQ(monModele.Cherche(UniChaine(u"École"), -1, true, true, false, kRechercheContient), 9);
    EXPECT_EQ(monModele.Cherche(UniChaine(u"normale"), -1, true, false, false, kRechercheMotEntier), 9);
    // An empty table: nothing, whatever the start.
    monModele.AppliqueFiltre(UniChaine(u"xyz"));
    EXPECT_EQ(monModele.Cherche(UniChaine(u"école"), -1, true, false, true, kRechercheContient), ModeleFamilles::kIntrouvable);
}

TEST_F(ModeleFamillesEssai, LeTexteDesMotsGlisses) {
    int nombre = -1;
    EXPECT_EQ(monModele.DonneTexteLignes({4, 1}, &nombre).EnUTF8(), "écolier\rscolaire");
    EXPECT_EQ(nombre, 2);
    EXPECT_EQ(monModele.DonneTexteLignes({3, 6}, &nombre).EnUTF8(), "");
    EXPECT_EQ(nombre, 0);
    EXPECT_EQ(monModele.DonneTexteLignes({3, 8, 42}, &nombre).EnUTF8(), "déscolarisé");
    EXPECT_EQ(nombre, 1);
}

} // namespace
