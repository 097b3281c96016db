// The guide article of a detection in the real program: the corrector opened on « Les enfant joue. »
// selects the agreement fault, and its Diagnostic menu offers the agreement article under its title as
// the guides the program ships give it (read here from the same data). The menu's picture is written
// into the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include "lexivor/ArborescenceGuide.h"
#include "lexivor/ReglesArticlesGuides.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// A namespace of its own: the folder's tests are compiled together.
namespace article_guide_correcteur {

using namespace bout_en_bout;

// The title of the article that the French guides give the agreement rules; empty without guides.
std::string TitreArticleAccord() {
    const std::filesystem::path dossier = std::filesystem::path(QUILLANE_DOSSIER_DONNEES) / "lexivor" / "guides" / "fr";
    std::string erreur;
    const auto arbre = ArborescenceGuide::Charge(UniChemin::DepuisNatif(dossier.string()), kFrancais, erreur);
    if (!arbre)
        return {};
    std::ifstream f(dossier / "regles-articles.tsv", std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> erreurs;
    const IdArticle article = ReglesArticlesGuides::Lis(texte, *arbre, erreurs).DonneArticle("fr.gram.accord-groupe-nominal");
    const NoeudGuide* noeud = arbre->DonneNoeudPourArticle(static_cast<int>(article.DonneNumero()));
    return noeud ? noeud->DonneTitre().EnUTF8() : std::string();
}

// The columns where two pictures differ inside a band: where an opened menu lies.
std::pair<int, int> ColonnesChangees(const QImage& avant, const QImage& apres, int haut, int bas) {
    int gauche = apres.width(), droite = -1;
    for (int y = haut; y < bas && y < apres.height() && y < avant.height(); ++y)
        for (int x = 0; x < apres.width() && x < avant.width(); ++x)
            if (avant.pixel(x, y) != apres.pixel(x, y)) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    return {gauche, droite};
}

// The longest run of text of a menu's rows, from its left edge: a row's dark pixels up to the first
// gap wider than a few spaces (which leaves the shortcuts' column out).
int LongueurTexteLaPlusLongue(const QImage& image, int gauche, int droite, int haut, int bas) {
    int plusLongue = 0;
    for (int y = haut; y < bas && y < image.height(); ++y) {
        int dernier = -1;
        for (int x = gauche; x <= droite && x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 110)
                continue;
            if (dernier >= 0 && x - dernier > 30)
                break;
            dernier = x;
        }
        plusLongue = std::max(plusLongue, dernier - gauche);
    }
    return plusLongue;
}

class ArticleGuideCorrecteur : public CorrecteurAEcran {};

TEST_F(ArticleGuideCorrecteur, LeMenuDiagnosticDonneLeTitreReelDeLArticleDeLAccord) {
    const std::string titre = TitreArticleAccord();
    if (titre.empty())
        GTEST_SKIP() << "pas d’article de l’accord dans les guides français";
    ASSERT_TRUE(ADesMarquesRouges(premiereVue)) << programme->Journal();
    // The menu bar's Diagnostic menu, over the agreement fault the corrector selected first.
    ASSERT_TRUE(ecran->Clique(365, 8)) << "xdotool";
    const QImage menu = AttendsEcranStable(*ecran, [&](const QImage& vue) {
        return PixelsDifferents(premiereVue, vue) > 3000;
    });
    EXPECT_TRUE(menu.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/menu-article-guide.png")));
    const auto [gauche, droite] = ColonnesChangees(premiereVue, menu, 24, 500);
    ASSERT_GT(droite, gauche) << "le menu Diagnostic ne s’est pas ouvert";
    // The entry « Article « title » » is the menu's longest text: at least four and a half pixels a
    // character of it, where an empty title would leave the few of « Article «  » ».
    const std::string libelle = "Article « " + titre + " »";
    const auto caracteres = static_cast<int>(UniChaine::DepuisUTF8(libelle).Longueur());
    EXPECT_GE(LongueurTexteLaPlusLongue(menu, gauche, droite, 24, 500), caracteres * 9 / 2) << libelle;
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Escape")));
    Termine();
}

} // namespace article_guide_correcteur
