// The mirror of the guide tree that the guides window shows: truncation of the long sections under a
// guide (and of nothing else), the rows a section shows, the truncation rows' texts, and the search of
// an article hidden by a truncation. Then the text of a search hit in the proposal list.

#include "guides/ContexteResultatGuide.h"
#include "guides/ItemGrammaire.h"
#include "lexivor/ArborescenceGuide.h"

#include <gtest/gtest.h>

#include <string>

namespace item_grammaire_essai {

// A section of `n` articles numbered from `premier`.
std::string Section(int numero, int n, int premier, const std::string& dedans = std::string()) {
    std::string xml = "<section no=\"" + std::to_string(numero) + "\" titre=\"Section " + std::to_string(numero) + "\">";
    for (int i = 0; i < n; ++i)
        xml += "<article no=\"" + std::to_string(premier + i) + "\" fichier=\"a" + std::to_string(premier + i) +
               ".html\" titre=\"Article " + std::to_string(premier + i) + "\"/>";
    return xml + dedans + "</section>";
}

// One guide: sections of 6, 7 and 9 articles, the last holding a nested section of 8.
std::unique_ptr<ArborescenceGuide> Arbre() {
    const std::string manifeste = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><guides langue=\"fr\" version=\"1\" "
                                  "defaut=\"1001\" depart=\"1001\"><guide no=\"1\" code=\"1\" titre=\"Orthographe\">" +
                                  Section(100, 6, 1001) + Section(200, 7, 2001) +
                                  Section(300, 9, 3001, Section(310, 8, 3101)) + "</guide></guides>";
    std::string erreur;
    auto arbre = ArborescenceGuide::Lis(manifeste, kFrancais, [](const std::string&) { return true; }, erreur);
    EXPECT_TRUE(arbre) << erreur;
    return arbre;
}

class ItemGrammaireEssai : public ::testing::Test {
protected:
    void SetUp() override {
        arbre = Arbre();
        ASSERT_TRUE(arbre);
        racine = ItemGrammaire::itemGrammaireAvecNoeud(arbre->DonneRacine());
        racine->tronqueArborescence(ItemGrammaire::kNiveauRacine);
        guide = racine->enfant(0);
        ASSERT_TRUE(guide);
    }
    std::unique_ptr<ArborescenceGuide> arbre;
    std::unique_ptr<ItemGrammaire> racine;
    ItemGrammaire* guide = nullptr;
};

TEST_F(ItemGrammaireEssai, SeulesLesSectionsDeGuideDePlusDeSixArticlesSontTronquees) {
    const struct {
        int section;
        bool tronquee;
        int rangees; // shown under it
        int nbEnfants;
        const char* ligne; // the truncation row's text, or null
    } cas[] = {
        {100, false, 6, 6, nullptr},
        {200, true, 6, 8, "et 2 autres…"},
        {300, true, 6, 11, "et 5 autres…"}, // 9 articles and the nested section
        {310, false, 8, 8, nullptr},      // deeper: never, however many
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.section);
        ItemGrammaire* section = racine->trouveNoeudAvecNoArticle(c.section);
        ASSERT_TRUE(section);
        EXPECT_EQ(section->estTronque(), c.tronquee);
        EXPECT_EQ(section->nombreRangeesAffichees(), c.rangees);
        EXPECT_EQ(section->nbEnfants(), c.nbEnfants);
        EXPECT_EQ(section->ligneTroncage() != nullptr, c.ligne != nullptr);
        if (!c.ligne)
            continue;
        // Five articles, then the truncation row, which is not among the children.
        for (int i = 0; i < ItemGrammaire::kEnfantsMontres; ++i)
            EXPECT_EQ(section->rangeeAffichee(i), section->enfant(i));
        ItemGrammaire* ligne = section->rangeeAffichee(5);
        ASSERT_EQ(ligne, section->ligneTroncage());
        EXPECT_TRUE(ligne->estLigneTronquage());
        EXPECT_EQ(ligne->noArticle(), 0);
        EXPECT_EQ(ligne->parent(), section);
        EXPECT_EQ(section->rangeeAffichee(6), nullptr);
        EXPECT_EQ(DonneTitreLigneTroncage(*ligne), UniChaine(c.ligne));
        // In full: every child, then the row that folds them again.
        section->setEstTronque(false);
        EXPECT_EQ(section->nombreRangeesAffichees(), c.nbEnfants);
        EXPECT_EQ(section->rangeeAffichee(c.nbEnfants - 1), ligne);
        EXPECT_EQ(section->rangeeAffichee(5), section->enfant(5));
        EXPECT_EQ(DonneTitreLigneTroncage(*ligne), UniChaine("Réduire à 5 résultats"));
    }
}

TEST_F(ItemGrammaireEssai, UnArticleCacheParLaTroncatureSeTrouveEtLesLignesNeSontPasCherchees) {
    ItemGrammaire* cache = racine->trouveNoeudAvecNoArticle(2007);
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->parent()->noArticle(), 200);
    EXPECT_TRUE(cache->parent()->estTronque());
    // A truncation row's number (0) finds the root, never a truncation row.
    EXPECT_EQ(racine->trouveNoeudAvecNoArticle(0), racine.get());
    EXPECT_EQ(racine->trouveNoeudAvecNoArticle(99999), nullptr);
    // Levels: a section under a guide, not the guide, not a nested section.
    EXPECT_TRUE(racine->trouveNoeudAvecNoArticle(300)->estSectionDeGuide());
    EXPECT_FALSE(guide->estSectionDeGuide());
    EXPECT_FALSE(racine->trouveNoeudAvecNoArticle(310)->estSectionDeGuide());
}

TEST_F(ItemGrammaireEssai, TronquerDeuxFoisNAjouteRien) {
    racine->tronqueArborescence(ItemGrammaire::kNiveauRacine);
    EXPECT_EQ(racine->trouveNoeudAvecNoArticle(200)->nbEnfants(), 8);
}

// ---- The text of a hit

using contexte_resultat_guide::ConstruisTexteResultat;
using Morceau = RechercheGuidesPropositions::Resultat::Morceau;

constexpr CouleurRVBA kJaune{255, 226, 110, 255};

std::vector<long> Positions(const TexteAttribue& texte, const CouleurRVBA& fond) {
    std::vector<long> positions;
    for (long i = 0; i < texte.Longueur(); ++i)
        if (texte.DonneAttributsA(i).couleurFond == fond)
            positions.push_back(i);
    return positions;
}

TEST(TexteResultatGuide, LesPointsDeSuspensionSeulementOuLeTexteAvantNEstPasVide) {
    const std::vector<Morceau> morceaux = {
        {UniChaine("Le "), UniChaine("zébu"), UniChaine(" mange.")},
        {UniChaine(""), UniChaine("Zébus"), UniChaine(" au\npré,\t\t  calmes.")},
        {UniChaine("Un  "), UniChaine("zébu"), UniChaine(" dort.")},
    };
    const TexteAttribue texte = ConstruisTexteResultat(UniChaine("Le zébu"), UniChaine("ZÉBU"), false, morceaux, kJaune);
    EXPECT_EQ(texte.DonneTexte(), UniChaine("Le zébu\nLe zébu mange.Zébus au pré, calmes.…Un zébu dort."));
    // The title's form whatever its case, and each word found, on the highlight.
    const long debut = 8; // after the title line
    EXPECT_EQ(Positions(texte, kJaune),
              (std::vector<long>{3, 4, 5, 6, debut + 3, debut + 4, debut + 5, debut + 6, debut + 14, debut + 15,
                                 debut + 16, debut + 17, debut + 18, debut + 39, debut + 40, debut + 41, debut + 42}));
    EXPECT_EQ(texte.DonneAttributsA(debut + 3).couleurSelection, contexte_resultat_guide::kGrisClairSelection);
    EXPECT_EQ(texte.DonneAttributsA(0).couleur, CouleurRVBA::Noir());
    EXPECT_EQ(texte.DonneAttributsA(debut).couleur, contexte_resultat_guide::kGrisContexte);
    for (long i : {0L, texte.Longueur() - 1})
        EXPECT_EQ(texte.DonneAttributsA(i).paragraphe->coupure, StyleParagraphe::kTronqueFin);
}

TEST(TexteResultatGuide, UnTitreEnCouleurEstRougeFonceEtUneFormeAbsenteNeSurligneRien) {
    const TexteAttribue texte =
        ConstruisTexteResultat(UniChaine("Accord du participe"), UniChaine("zébu"), true, {}, kJaune);
    EXPECT_EQ(texte.DonneTexte(), UniChaine("Accord du participe\n"));
    EXPECT_EQ(texte.DonneAttributsA(0).couleur, contexte_resultat_guide::kRougeTitre);
    EXPECT_TRUE(Positions(texte, kJaune).empty());
}

} // namespace item_grammaire_essai
