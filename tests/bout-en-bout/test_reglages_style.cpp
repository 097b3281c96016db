// The settings pane of the style tabs, as a user opens it: in style mode, a tab of the list of
// detections, then the handle under the tabs, open the pane of that tab's settings, generated from
// the settings tree: its group's title shows under the tabs. The program goes on; the picture is left
// in the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// Where the corrector window of CorrecteurAEcran puts what the user clicks: the "Style" row of the
// prism tree, the "Tournures" tab of the list, the pane's handle under the tabs.
constexpr int kStyleX = 68, kStyleY = 208;
constexpr int kTournuresX = 877, kOngletsY = 102;
constexpr int kPoigneeX = 877, kPoigneeY = 128;
// The list's column under the tabs, where the pane opens.
const QRect kSousLesOnglets(735, 120, 284, 80);

int PixelsSombres(const QImage& image, const QRect& zone) {
    int n = 0;
    const QRect dedans = zone.intersected(image.rect());
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            n += qGray(image.pixel(x, y)) < 110;
    return n;
}

class ReglagesStyleEcran : public CorrecteurAEcran {};

TEST_F(ReglagesStyleEcran, UnOngletDeStyleOuvreLesReglagesDeSonGroupe) {
    const QImage& debut = premiereVue;
    const QRect barre(735, 90, 284, 30);
    const QColor bleu(57, 126, 185);
    const auto bleus = [&](const QImage& vue) { return CompteCouleur(vue.copy(barre), bleu, 12); };
    ASSERT_TRUE(ecran->Clique(kStyleX, kStyleY)) << "xdotool";
    const QImage modeStyle = AttendsEcran(
        *ecran, [&](const QImage& vue) { return PixelsDifferents(debut, vue) > 5000 && bleus(vue) > 0; });
    ASSERT_GT(bleus(modeStyle), 0) << "la barre de style est venue";
    ASSERT_TRUE(ecran->Clique(kTournuresX, kOngletsY)) << "xdotool";
    // The pane that opened by itself the first time has slid closed again.
    QThread::msleep(1500);
    const QImage ferme = AttendsEcranStable(*ecran, [](const QImage&) { return true; });
    EXPECT_TRUE(ferme.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/reglages-style-ferme.png")));

    ASSERT_TRUE(ecran->Clique(kPoigneeX, kPoigneeY)) << "xdotool";
    const QImage ouvert = AttendsEcranStable(*ecran, [&](const QImage& vue) {
        return PixelsDifferents(ferme.copy(kSousLesOnglets), vue.copy(kSousLesOnglets)) > 300;
    });
    EXPECT_TRUE(ouvert.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/reglages-style.png")));
    // The group's title under the tabs, where the closed pane showed the list.
    EXPECT_GT(PixelsDifferents(ferme.copy(kSousLesOnglets), ouvert.copy(kSousLesOnglets)), 300)
        << "le volet des réglages s’est ouvert";
    EXPECT_GT(PixelsSombres(ouvert, kSousLesOnglets), 30) << "le titre du groupe";
    Termine();
}

} // namespace
