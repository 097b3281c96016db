// The segmented control: a click selects its segment for the action (for the signal alone when
// momentary), a disabled segment is not clicked, each segment keeps its tag, tooltip, image or label
// and menu, and out-of-range segments are ignored.

#include "vitrane/DCBoutonSegmente.h"

#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

TEST(DCBoutonSegmente, UnClicChoisitLeSegmentSelonLeSuivi) {
    const struct {
        DCBoutonSegmente::eSuivi suivi;
        int apres; // the selected segment once the action is over
    } cas[] = {{DCBoutonSegmente::eSuivi::kMomentane, -1}, {DCBoutonSegmente::eSuivi::kSelectionUnique, 1}};
    for (const auto& c : cas) {
        DCBoutonSegmente bouton(3);
        bouton.setTrackingMode(c.suivi);
        for (int i = 0; i < 3; ++i)
            bouton.setTag(std::uint64_t{1} << (32 + i), i);
        std::vector<std::uint64_t> tags;
        QObject::connect(&bouton, &DCBoutonSegmente::action, [&](DCBoutonSegmente* emetteur) {
            EXPECT_EQ(emetteur, &bouton);
            tags.push_back(emetteur->selectedTag());
        });
        bouton.bouton(1)->click();
        EXPECT_EQ(tags, std::vector<std::uint64_t>{std::uint64_t{1} << 33});
        EXPECT_EQ(bouton.selectedSegment(), c.apres);
        EXPECT_EQ(bouton.bouton(1)->isChecked(), c.apres == 1);
        // A disabled segment: no action, the selection as it was.
        bouton.setEnabled(false, 2);
        bouton.performClick(2);
        bouton.bouton(2)->click();
        EXPECT_EQ(tags.size(), 1u);
        EXPECT_EQ(bouton.selectedSegment(), c.apres);
    }
}

TEST(DCBoutonSegmente, ChaqueSegmentGardeSesProprietes) {
    DCBoutonSegmente bouton(2);
    QMenu menu;
    bouton.setLabel(QStringLiteral("Corriger"), 0);
    bouton.setToolTip(QStringLiteral("Applique la correction"), 0);
    bouton.setMenu(&menu, 0);
    QPixmap image(8, 8);
    image.fill(Qt::red);
    bouton.setImage(QIcon(image), 1);
    bouton.setLabel(QStringLiteral("Ignorer"), 1);

    EXPECT_EQ(bouton.toolTip(0), QStringLiteral("Applique la correction"));
    EXPECT_EQ(bouton.menu(0), &menu);
    EXPECT_EQ(bouton.bouton(0)->menu(), &menu);
    EXPECT_EQ(bouton.bouton(0)->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(bouton.menu(1), nullptr);
    // The label shows without an image, the image alone with one.
    EXPECT_EQ(bouton.bouton(0)->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(bouton.bouton(1)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    bouton.setMenu(nullptr, 0);
    EXPECT_EQ(bouton.bouton(0)->menu(), nullptr);

    // Out of range: nothing kept, nothing given.
    bouton.setTag(7, 5);
    bouton.setEnabled(true, -1);
    EXPECT_EQ(bouton.tag(5), 0u);
    EXPECT_FALSE(bouton.isEnabled(-1));
    EXPECT_EQ(bouton.bouton(2), nullptr);
    bouton.setSelectedSegment(9);
    EXPECT_EQ(bouton.selectedSegment(), -1);
    // Fewer segments: the selection beyond them goes.
    bouton.setTrackingMode(DCBoutonSegmente::eSuivi::kSelectionUnique);
    bouton.setSelectedSegment(1);
    bouton.setSegmentCount(1);
    EXPECT_EQ(bouton.selectedSegment(), -1);
    EXPECT_EQ(bouton.segmentCount(), 1);
}
