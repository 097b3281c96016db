// The corrector window's menus in the real program, on the virtual screen: the Edit menu opened by a
// click on its title (its picture is written into the build folder), and Print by its keys, which
// opens the print sheet over the corrector.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// The corrector sits at the screen's top left (no window manager): its menu bar's Edit title, after
// Quillane, File and Works.
constexpr int kXEdition = 221;
constexpr int kYBarreMenus = 8;

// How many pixels differ between two pictures inside a rectangle.
int PixelsDifferentsDans(const QImage& a, const QImage& b, const QRect& zone) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom() && y < a.height() && y < b.height(); ++y)
        for (int x = zone.left(); x <= zone.right() && x < a.width() && x < b.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

class MenusCorrecteurEcran : public CorrecteurAEcran {};

TEST_F(MenusCorrecteurEcran, LeMenuEditionSOuvreSurLeCorrecteur) {
    ASSERT_TRUE(ADesMarquesRouges(premiereVue)) << programme->Journal();
    ASSERT_TRUE(ecran->Clique(kXEdition, kYBarreMenus)) << "xdotool";
    // The menu hangs below its title, over the window.
    const QRect sousLeTitre(kXEdition - 20, 24, 220, 170);
    const QImage ouvert = AttendsEcranStable(
        *ecran, [&](const QImage& vue) { return PixelsDifferentsDans(premiereVue, vue, sousLeTitre) > 2000; });
    EXPECT_TRUE(ouvert.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/menu-edition.png")));
    EXPECT_GT(PixelsDifferentsDans(premiereVue, ouvert, sousLeTitre), 2000) << "le menu Édition ne s’est pas ouvert";
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Escape")));
    Termine();
}

TEST_F(MenusCorrecteurEcran, ControlePOuvreLaFeuilleDImpression) {
    ASSERT_TRUE(ADesMarquesRouges(premiereVue)) << programme->Journal();
    // The keys go to the corrector: a click on its menu bar, closed again, gives it the keyboard.
    ASSERT_TRUE(ecran->Clique(kXEdition, kYBarreMenus)) << "xdotool";
    QThread::msleep(500);
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Escape")));
    QThread::msleep(500);
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+p")));
    EXPECT_TRUE(ecran->AttendsFenetre(QRegularExpression(QStringLiteral("^Print$|^Imprimer$")), 10000))
        << "Ctrl+P n’a pas ouvert la feuille d’impression\n" << programme->Journal();
    const QImage feuille = ecran->Capture();
    EXPECT_TRUE(feuille.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/impression-correcteur.png")));
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^Print$|^Imprimer$")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Escape")));
    Termine();
}

} // namespace
