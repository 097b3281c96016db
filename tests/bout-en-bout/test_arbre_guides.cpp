// The guides window's article tree in the real program: a click on a truncation row shows the whole
// section; a word typed while the tree has the focus goes to the headword field, whose popup lists its
// hits, and Return opens the first one. Pictures in the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace arbre_guides_bout_en_bout {

using namespace bout_en_bout;

const QRegularExpression kTitreGuidesArbre(QStringLiteral("^Quillane - Guides$"));

// Where the window shows them, as it opens at the top left of the screen with its default frame (960 ×
// 640) under its menu bar, the list of guides scrolled to its top: the guide "Grammaire" in the list,
// the second article of its section "Les accords" (9 articles, cut to 5), and the section's truncation
// row under its fifth article.
constexpr int kBarreMenus = 19;
const QPoint kHautListe(90, 100 + kBarreMenus);
const QPoint kGuideGrammaire(90, 202 + kBarreMenus);
const QPoint kDeuxiemeArticle(320, 112 + kBarreMenus);
const QPoint kLigneTroncature(300, 188 + kBarreMenus);
// The tree's rows below its title bar.
const QRect kZoneArbre(206, 64 + kBarreMenus, 216, 550);

void Capture(const EcranVirtuel& ecran, const char* nom) {
    EXPECT_TRUE(ecran.Capture().save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/%1").arg(QLatin1String(nom))));
}

class ArbreGuidesEcran : public UtilisateurAEcran {};

TEST_F(ArbreGuidesEcran, UnClicDeplieLaSectionEtUnMotTapeDansLArbreOuvreSonPremierResultat) {
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-guides"), QStringLiteral("accord")}, QByteArray(),
                      &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreGuidesArbre)) << programme->Journal();
    QThread::msleep(2500);
    ASSERT_EQ(ecran->DonneCadreFenetre(kTitreGuidesArbre.pattern()).topLeft(), QPoint(0, 0));

    // The grammar guide, then an article of its first section: the tree has the focus.
    ASSERT_TRUE(ecran->Defile(kHautListe.x(), kHautListe.y(), -10));
    QThread::msleep(500);
    ASSERT_TRUE(ecran->Clique(kGuideGrammaire.x(), kGuideGrammaire.y()));
    QThread::msleep(1500);
    ASSERT_TRUE(ecran->Clique(kDeuxiemeArticle.x(), kDeuxiemeArticle.y()));
    const QImage tronque = AttendsEcranStable(*ecran, [](const QImage&) { return true; }, 4);
    Capture(*ecran, "arbre-guides-tronque-programme.png");

    // The truncation row brings the section's four other articles in: the rows below it move down.
    ASSERT_TRUE(ecran->Clique(kLigneTroncature.x(), kLigneTroncature.y()));
    const QImage deplie = AttendsEcran(*ecran, [&](const QImage& image) {
        return PixelsDifferents(image.copy(kZoneArbre), tronque.copy(kZoneArbre)) > 2000;
    });
    EXPECT_GT(PixelsDifferents(deplie.copy(kZoneArbre), tronque.copy(kZoneArbre)), 2000);
    Capture(*ecran, "arbre-guides-deplie-programme.png");
    // Nothing above the truncation row moved, and the article chosen stays chosen (left of where the
    // pointer was).
    const QRect dessus(kZoneArbre.left(), kZoneArbre.top(), kDeuxiemeArticle.x() - 10 - kZoneArbre.left(),
                       kLigneTroncature.y() - kZoneArbre.top() - 10);
    EXPECT_LT(PixelsDifferents(deplie.copy(dessus), tronque.copy(dessus)), 50);

    // Back in the tree, a word typed goes to the headword field, whose popup lists its hits.
    ASSERT_TRUE(ecran->Clique(kDeuxiemeArticle.x(), kDeuxiemeArticle.y()));
    QThread::msleep(1000);
    ASSERT_TRUE(ecran->Tape(QStringLiteral("virgule")));
    QThread::msleep(1500);
    Capture(*ecran, "arbre-guides-vedette-programme.png");
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Return")));
    QThread::msleep(2500);
    Capture(*ecran, "arbre-guides-resultat-programme.png");

    // At quit, the guides keep the hit shown and the word searched.
    DemandeQuitter(*utilisateur);
    ASSERT_TRUE(programme->AttendsFin()) << programme->Journal();
    const QJsonObject guides = LisJson(*utilisateur).value(QStringLiteral("guides")).toObject();
    EXPECT_TRUE(guides.value(QStringLiteral("estSurRecherche")).toBool()) << utilisateur->LisReglages();
    EXPECT_NE(utilisateur->LisReglages().find("virgule"), std::string::npos) << utilisateur->LisReglages();
}

} // namespace arbre_guides_bout_en_bout
