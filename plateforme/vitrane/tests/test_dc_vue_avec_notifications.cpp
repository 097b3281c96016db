// The container of a popover's content: it tells its controller when it enters a window, takes only
// sizes a view can have from what its content announces, and the popover holding it follows them.

#include "vitrane/DCPopoverWrapper.h"
#include "vitrane/DCVueAvecNotifications.h"
#include "vitrane/noyau/TaillePreferee.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Zero and exactly kTailleVueMax are accepted, so both ends of the range are inclusive. One bad
// dimension is enough to refuse the pair: in {40, -0.5} the width is fine, yet nothing is
// returned.
TEST(TailleAnnoncee, SeulesLesTaillesPossiblesSontPrises) {
    struct Cas {
        double largeur, hauteur;
        bool prise;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infini = std::numeric_limits<double>::infinity();
    const Cas cas[] = {
        {216, 75, true}, {0, 0, true},          {kTailleVueMax, 1, true}, {-1, 40, false},
        {40, -0.5, false}, {kTailleVueMax + 1, 40, false}, {40, 1e12, false}, {nan, 40, false},
        {40, infini, false},
    };
    for (const Cas& c : cas) {
        const std::optional<TailleVue> taille = LisTailleAnnoncee(c.largeur, c.hauteur);
        EXPECT_EQ(taille.has_value(), c.prise) << c.largeur << " × " << c.hauteur;
        // An empty optional must not be dereferenced, so the value is read only when there is one.
        // An accepted size has to come back exactly as announced, neither rounded nor clamped.
        if (taille)
            EXPECT_EQ(*taille, (TailleVue{c.largeur, c.hauteur}));
    }
}

TEST(DCVueAvecNotifications, EntrerDansUneFenetreLeDitUneFoisParFenetre) {
    QWidget fenetre;
    auto* vue = new DCVueAvecNotifications;
    QSignalSpy deplacements(vue, &DCVueAvecNotifications::vueDeplaceeDansFenetre);
    vue->setParent(&fenetre);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    EXPECT_EQ(deplacements.count(), 1);
    // Hiding and showing again inside the same window is not a new entry, so the count stays at 1.
    vue->hide();
    vue->show();
    EXPECT_EQ(deplacements.count(), 1);
    QWidget autre;
    // Qt hides a widget when its parent changes, hence the explicit show() of the view below. The
    // view now belongs to the second window, which deletes it at the end of the scope.
    vue->setParent(&autre);
    autre.show();
    vue->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&autre));
    EXPECT_EQ(deplacements.count(), 2);
}

TEST(DCVueAvecNotifications, LePopoverSuitLaTailleAnnonceeEtIgnoreLesAutres) {
    QWidget page;
    page.resize(600, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* vue = new DCVueAvecNotifications;
    vue->setFixedSize(216, 75);
    DCPopoverWrapper* popover = DCPopoverWrapper::nouveauPopoverMaison();
    popover->setContentView(vue);
    popover->showRelativeToRect(QRect(100, 100, 40, 16), &page, DCPopoverWrapper::kBordMaxX);
    // The spy is attached once the popover is open, so it counts only the announcements made
    // below.
    QSignalSpy annonces(vue, &DCVueAvecNotifications::contenuChangeraDeTaille);
    EXPECT_EQ(vue->size(), QSize(216, 75));
    ASSERT_TRUE(vue->annonceTaille(216, 320));
    EXPECT_EQ(vue->size(), QSize(216, 320));
    // The margin is counted twice, above and below the content.
    EXPECT_EQ(popover->height(), 320 + 2 * DCPopoverWrapper::kMarge);
    // A page's script may claim anything: nothing of it is used as a size.
    for (const auto& [l, h] : {std::pair{-5.0, 40.0}, {40.0, 1e9}, {std::nan(""), 40.0}})
        EXPECT_FALSE(vue->annonceTaille(l, h));
    // Only the 216 × 320 announcement was emitted; the three refused ones must stay silent as well
    // as leave the size alone.
    EXPECT_EQ(annonces.count(), 1);
    EXPECT_EQ(vue->size(), QSize(216, 320));
    popover->performClose();
}
