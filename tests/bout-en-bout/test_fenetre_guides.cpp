// The guides window in the real program: the command line opens it on the hits of a word, the
// corrector's Diagnostic menu opens it on the article of the agreement fault it selected, and a window
// open at quit comes back at the next start. Pictures in the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include "lexivor/ArborescenceGuide.h"
#include "lexivor/ReglesArticlesGuides.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// A namespace of its own: the folder's tests are compiled together.
namespace fenetre_guides_bout_en_bout {

using namespace bout_en_bout;

const QRegularExpression kTitreGuides(QStringLiteral("^Quillane - Guides$"));

// The number of the article that the French guides give the agreement rules; 0 without guides.
int NumeroArticleAccord() {
    const std::filesystem::path dossier = std::filesystem::path(QUILLANE_DOSSIER_DONNEES) / "lexivor" / "guides" / "fr";
    std::string erreur;
    const auto arbre = ArborescenceGuide::Charge(UniChemin::DepuisNatif(dossier.string()), kFrancais, erreur);
    if (!arbre)
        return 0;
    std::ifstream f(dossier / "regles-articles.tsv", std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> erreurs;
    return static_cast<int>(
        ReglesArticlesGuides::Lis(texte, *arbre, erreurs).DonneArticle("fr.gram.accord-groupe-nominal").DonneNumero());
}

// What the guides kept in the settings at quit.
QJsonObject ReglagesGuides(const UtilisateurEssai& utilisateur) {
    return LisJson(utilisateur).value(QStringLiteral("guides")).toObject();
}

void AttendsGuidesSansAlerte(const EcranVirtuel& ecran, ProgrammeEssai& programme) {
    ASSERT_TRUE(ecran.AttendsFenetre(kTitreGuides))
        << ecran.DonneTitresFenetres().join(QStringLiteral(", ")).toStdString() << " (sortie " << programme.CodeSortie()
        << ", en cours " << programme.EstEnCours() << ")" << programme.Journal();
    // Long enough for an alert of a failed opening to be written.
    QThread::msleep(1500);
    EXPECT_FALSE(programme.Erreurs().contains(QStringLiteral("(alerte)"))) << programme.Journal();
    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
}

// Quits as the user does; the settings are written by then.
void Quitte(const UtilisateurEssai& utilisateur, ProgrammeEssai& programme) {
    DemandeQuitter(utilisateur);
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_TRUE(programme.AFiniNormalement()) << programme.Journal();
}

class FenetreGuidesEcran : public UtilisateurAEcran {};

// « -guides accord »: the window opens on the first hit of the word, which the guides keep as a search.
TEST_F(FenetreGuidesEcran, LaLigneDeCommandeOuvreLesResultatsDuMot) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-guides"), QStringLiteral("accord")}, QByteArray(),
                      &*ecran);
    AttendsGuidesSansAlerte(*ecran, *programme);
    QThread::msleep(1500);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-guides-accord.png")));
    Quitte(*utilisateur, *programme);
    const QJsonObject guides = ReglagesGuides(*utilisateur);
    EXPECT_TRUE(guides.value(QStringLiteral("estSurRecherche")).toBool()) << utilisateur->LisReglages();
    EXPECT_NE(utilisateur->LisReglages().find("accord"), std::string::npos) << utilisateur->LisReglages();
}

// Open at quit, the window comes back at the next start.
TEST_F(FenetreGuidesEcran, OuverteAuDepartElleRevientAuLancementSuivant) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-guides"), QStringLiteral("accord")}, QByteArray(),
                      &*ecran);
    AttendsGuidesSansAlerte(*ecran, *programme);
    Quitte(*utilisateur, *programme);
    EXPECT_NE(utilisateur->LisReglages().find("\"Guides\""), std::string::npos) << utilisateur->LisReglages();
    programme.reset();

    programme.emplace(*utilisateur, QStringList{}, QByteArray(), &*ecran);
    AttendsGuidesSansAlerte(*ecran, *programme);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-guides-restauree.png")));
    TermineNormalement(*programme);
}

// Hands the program a second command line, as a second launch does; the launch ends at once.
void LanceAussi(const UtilisateurEssai& utilisateur, const QStringList& arguments) {
    ProgrammeEssai second(utilisateur, arguments);
    ASSERT_TRUE(second.AttendsFin()) << second.Journal();
    EXPECT_EQ(second.CodeSortie(), 0) << second.Journal();
}

// Two searches opened one after the other: the back key (Alt+Left, the menu bar's history item) shows
// the first again. The close button hides the window, the program going on; the next « -guides »
// shows it again on that article. Each picture is compared with the others: nearer to the one it
// must match than to the one it must not.
TEST_F(FenetreGuidesEcran, LaToucheRetourPuisLaFermetureEtLeRetourDeLaFenetre) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-guides"), QStringLiteral("accord")}, QByteArray(),
                      &*ecran);
    AttendsGuidesSansAlerte(*ecran, *programme);
    const auto montreGuides = [&](const QImage&) {
        return ecran->DonneTitresFenetres().contains(QStringLiteral("Quillane - Guides"));
    };
    const QImage accord = AttendsEcranStable(*ecran, montreGuides);
    EXPECT_TRUE(accord.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/guides-navigation-1-accord.png")));

    LanceAussi(*utilisateur, {QStringLiteral("-guides"), QStringLiteral("pluriel")});
    const QImage pluriel = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image, accord) > 5000;
    });
    EXPECT_TRUE(pluriel.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/guides-navigation-2-pluriel.png")));
    ASSERT_GT(PixelsDifferents(pluriel, accord), 5000) << "la seconde recherche n’a rien changé";

    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("Quillane - Guides")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("alt+Left")));
    const QImage retour = AttendsEcranStable(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image, accord) * 4 < PixelsDifferents(image, pluriel);
    });
    EXPECT_TRUE(retour.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/guides-navigation-3-retour.png")));
    EXPECT_LT(PixelsDifferents(retour, accord) * 4, PixelsDifferents(retour, pluriel)) << programme->Journal();

    // The close button: hidden, not quit.
    ASSERT_TRUE(ecran->DemandeFermeture(QStringLiteral("Quillane - Guides")));
    for (int essai = 0; essai < 50 && montreGuides(QImage()); ++essai)
        QThread::msleep(200);
    EXPECT_FALSE(montreGuides(QImage())) << ecran->DonneTitresFenetres().join(QLatin1Char('|')).toStdString();
    QThread::msleep(1000);
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();

    LanceAussi(*utilisateur, {QStringLiteral("-guides")});
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreGuides)) << programme->Journal();
    const QImage revenue = AttendsEcranStable(*ecran, montreGuides);
    EXPECT_TRUE(revenue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/guides-navigation-4-revenue.png")));
    EXPECT_LT(PixelsDifferents(revenue, retour) * 4, PixelsDifferents(revenue, pluriel));
    Quitte(*utilisateur, *programme);
    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
}

// The corrector on « Les enfant joue. » selected the agreement fault: its Diagnostic menu's first
// article opens the guides on the agreement article.
class GuidesDuCorrecteur : public CorrecteurAEcran {};

TEST_F(GuidesDuCorrecteur, LeMenuDiagnosticOuvreLArticleDeLAccord) {
    const int article = NumeroArticleAccord();
    if (article == 0)
        GTEST_SKIP() << "pas d’article de l’accord dans les guides français";
    ASSERT_TRUE(ADesMarquesRouges(premiereVue)) << programme->Journal();
    // The menu bar's Diagnostic menu: its explanation, then the fault's article.
    ASSERT_TRUE(ecran->Clique(365, 8)) << "xdotool";
    QThread::msleep(800);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-guides-menu-diagnostic.png")));
    // The item « Article « L’accord dans le groupe nominal » », under the explanation.
    ASSERT_TRUE(ecran->Clique(480, 51)) << "xdotool";
    AttendsGuidesSansAlerte(*ecran, *programme);
    QThread::msleep(1500);
    EXPECT_TRUE(ecran->Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/fenetre-guides-correcteur.png")));
    // As a quit ends it, without the question about the corrector's text.
    TermineNormalement(*programme);
    const QJsonObject guides = ReglagesGuides(*utilisateur);
    EXPECT_EQ(guides.value(QStringLiteral("numeroDeLArticleFR")).toInt(), article) << utilisateur->LisReglages();
    EXPECT_FALSE(guides.value(QStringLiteral("estSurRecherche")).toBool()) << utilisateur->LisReglages();
}

} // namespace fenetre_guides_bout_en_bout
