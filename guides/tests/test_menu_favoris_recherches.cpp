// The guides' favourites menu as it is rebuilt at each opening, and the recent searches of the
// headword field, kept in the user defaults.

#include "GuidesEssai.h"

#include "application/StockagesPrefs.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/Valeur.h"
#include "guides/MenuFavorisGuides.h"
#include "guides/RecherchesRecentes.h"

#include <string>
#include <vector>

namespace {

using guides_essai::Id;
using G = EntreeMenuFavorisGuides::eGenre;

// An entry as one line: its kind, its title, the favourite it designates, its indentation.
std::string Ligne(const EntreeMenuFavorisGuides& e) {
    switch (e.genre) {
    case G::kSeparateur:
        return "sep";
    case G::kAjouter:
        return "ajouter:" + e.titre.EnUTF8();
    case G::kRetirer:
        return "retirer:" + e.titre.EnUTF8();
    case G::kModifier:
        return "modifier:" + e.titre.EnUTF8();
    case G::kEntete:
        return "entete:" + e.titre.EnUTF8();
    case G::kArticle:
        return "article:" + e.titre.EnUTF8() + "#" + std::to_string(e.tag) + ">" + std::to_string(e.indentation);
    case G::kAutreLangue:
        return "autre:" + e.titre.EnUTF8();
    default:
        break;
    }
    return "?";
}

// An article's title: its language and number.
UniChaine Titre(IdArticle article) {
    return UniChaine::DepuisUTF8((article.DonneLangue() == 1 ? "fr" : "en") + std::to_string(article.DonneNumero()));
}

struct CasMenu {
    const char* nom;
    std::vector<IdArticle> favoris;
    int langue;
    bool multilingue;
    bool articleEstFavori;
    std::vector<std::string> attendu;
};

class MenuFavorisGuides : public ::testing::TestWithParam<CasMenu> {};

TEST_P(MenuFavorisGuides, LesEntreesDuMenu) {
    const CasMenu& cas = GetParam();
    std::vector<std::string> lignes;
    for (const auto& e : ConstruisMenuFavorisGuides(cas.favoris, cas.langue, cas.multilingue, cas.articleEstFavori, Titre))
        lignes.push_back(Ligne(e));
    EXPECT_EQ(lignes, cas.attendu);
}

const std::vector<IdArticle> kFr10En4Fr7 = {Id(1, 10), Id(2, 4), Id(1, 7)};

INSTANTIATE_TEST_SUITE_P(
    Cas, MenuFavorisGuides,
    ::testing::Values(
        // French 10, English 4, French 7 added in that order: 10 then 7, and the line for one English.
        CasMenu{"francaisPuisUnAnglais", kFr10En4Fr7, 1, true, false,
                {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…", "sep", "entete:Articles français",
                 "article:fr10#0>1", "article:fr7#2>1", "sep", "autre:Aussi 1 favori anglais…"}},
        // The English list, for the current article among the favourites: the line counts two French.
        CasMenu{"anglaisPuisDeuxFrancais", kFr10En4Fr7, 2, true, true,
                {"retirer:Retirer des favoris", "modifier:Modifier les favoris…", "sep", "entete:Articles anglais",
                 "article:en4#1>1", "sep", "autre:Aussi 2 favoris français…"}},
        // One language shown: no header, no indentation, no other-language line.
        CasMenu{"unilingue", kFr10En4Fr7, 1, false, false,
                {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…", "sep", "article:fr10#0>0",
                 "article:fr7#2>0"}},
        // The menu's language has none: the commands and the other-language line only.
        CasMenu{"aucunDeLaLangue", {Id(2, 4), Id(2, 9)}, 1, true, false,
                {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…", "sep",
                 "autre:Aussi 2 favoris anglais…"}},
        // No favourite at all.
        CasMenu{"aucun", {}, 1, true, false, {"ajouter:Ajouter aux favoris", "modifier:Modifier les favoris…"}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(IndexsFavorisGuides, DeLaDernierePositionALaPremiere) {
    EXPECT_EQ(DonneIndexsFavorisPourLangue(kFr10En4Fr7, 1), (std::vector<int>{2, 0}));
    EXPECT_EQ(DonneIndexsFavorisPourLangue(kFr10En4Fr7, 2), (std::vector<int>{1}));
    EXPECT_TRUE(DonneIndexsFavorisPourLangue({}, 1).empty());
}

// ---- The article of the same number in the other language

struct CasAutreLangue {
    const char* nom;
    IdArticle premier;
    IdArticle second;
    IdArticle attendu; // shown after the second
    std::size_t etatsAjoutes;
};

class ArticleAutreLangue : public guides_essai::GuidesEssai, public ::testing::WithParamInterface<CasAutreLangue> {};

// Opening the English article of the number shown in French (or back) opens it; the article shown
// again changes nothing.
TEST_P(ArticleAutreLangue, SeulLeMemeArticleNeChangeRien) {
    const CasAutreLangue& cas = GetParam();
    const auto ctrl = Controleur(6);
    ctrl->AfficheArticle(cas.premier, UniChaine());
    ASSERT_EQ(ctrl->DonneIdArticleCourant(), cas.premier);
    const std::size_t avant = ctrl->DonneHistorique().DonneEtatsVisites().size();
    ctrl->AfficheArticle(cas.second, UniChaine());
    EXPECT_EQ(ctrl->DonneIdArticleCourant(), cas.attendu);
    EXPECT_EQ(ctrl->DonneHistorique().DonneEtatsVisites().size(), avant + cas.etatsAjoutes);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ArticleAutreLangue,
    ::testing::Values(CasAutreLangue{"francaisPuisAnglais", Id(1, 1001), Id(2, 1001), Id(2, 1001), 1},
                      CasAutreLangue{"anglaisPuisFrancais", Id(2, 1001), Id(1, 1001), Id(1, 1001), 1},
                      CasAutreLangue{"memeArticle", Id(2, 1001), Id(2, 1001), Id(2, 1001), 0}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Recent searches

std::vector<UniChaine> Textes(std::initializer_list<const char*> textes) {
    std::vector<UniChaine> resultat;
    for (const char* t : textes)
        resultat.push_back(UniChaine::DepuisUTF8(t));
    return resultat;
}

struct CasRecente {
    const char* nom;
    std::vector<UniChaine> avant;
    const char* texte;
    int limite;
    std::vector<UniChaine> apres;
};

class RecherchesRecentes : public ::testing::TestWithParam<CasRecente> {};

TEST_P(RecherchesRecentes, UneRechercheDePlus) {
    const CasRecente& cas = GetParam();
    std::vector<UniChaine> liste = cas.avant;
    recherches_recentes::Ajoute(liste, UniChaine::DepuisUTF8(cas.texte), cas.limite);
    EXPECT_EQ(liste, cas.apres);
}

const std::vector<UniChaine> kDix = Textes({"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"});

INSTANTIATE_TEST_SUITE_P(
    Cas, RecherchesRecentes,
    ::testing::Values(
        // Ten at the limit of ten: the oldest goes.
        CasRecente{"onziemeChasseLaPlusAncienne", kDix, "r11", 10,
                   Textes({"r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11"})},
        // A search made before moves to the end, nothing dropped.
        CasRecente{"repeteeVaALaFin", kDix, "r3", 10,
                   Textes({"r1", "r2", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r3"})},
        // A negative limit is the field's default of ten.
        CasRecente{"limiteNegative", kDix, "r11", -1,
                   Textes({"r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11"})},
        CasRecente{"premiere", {}, "accord", 10, Textes({"accord"})},
        // An empty field keeps the list.
        CasRecente{"videIgnoree", Textes({"a"}), "", 10, Textes({"a"})}),
    [](const auto& info) { return std::string(info.param.nom); });

// An entry that is not a non-empty text is skipped; the others keep their order.
TEST(RecherchesRecentesLues, LesEntreesIllisiblesSontSautees) {
    DefautsEnMemoire defauts;
    sdd::Valeur::Tableau stocke;
    stocke.emplace_back("accord");
    stocke.emplace_back(static_cast<std::int64_t>(3));
    stocke.emplace_back("");
    stocke.emplace_back(sdd::Valeur::NouveauDictionnaire());
    stocke.emplace_back("zébu");
    defauts.MetsObjet(UniChaine(recherches_recentes::kCle), sdd::Valeur(stocke));
    EXPECT_EQ(recherches_recentes::Lis(&defauts), Textes({"accord", "zébu"}));

    defauts.MetsObjet(UniChaine(recherches_recentes::kCle), sdd::Valeur("accord"));
    EXPECT_TRUE(recherches_recentes::Lis(&defauts).empty());
    EXPECT_TRUE(recherches_recentes::Lis(nullptr).empty());
}

// Written through the program's settings, the list is there for the next run.
class RecherchesRecentesReglages : public guides_essai::GuidesEssai {};

TEST_F(RecherchesRecentesReglages, SurviventAUnNouveauLancement) {
    {
        DefautsUtilisateurPrefs defauts(*prefs);
        recherches_recentes::Ecris(&defauts, Textes({"accord", "pluriel"}));
        ASSERT_TRUE(prefs->EcritTout());
    }
    prefs = OuvrePrefs();
    DefautsUtilisateurPrefs defauts(*prefs);
    EXPECT_EQ(recherches_recentes::Lis(&defauts), Textes({"accord", "pluriel"}));
}

} // namespace
