/*
 * Checks a cell of three mutually exclusive filter buttons against the mode number it reports. A
 * mode reaches the cell either from code, through MetsModeRecherche, or from a mouse click on a
 * button; the fixture's delegate logs the modes it is told about, which shows that clicks are
 * announced and changes from code are not. The click and style tests need the window shown and
 * active first.
 */
#include "fondation/qt/CelluleModesRecherche.h"

#include "OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <QStyleOptionToolButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class DelegueModes : public CelluleModesRechercheDelegate {
public:
    void modeRechercheDidChange(CelluleModesRecherche& cellule) override {
        modes.push_back(cellule.DonneModeRecherche());
    }
    std::vector<int> modes;
};

class ModesRechercheTest : public ::testing::Test {
protected:
    // The window parents the cell, and so deletes it. The delegate is handed over in the body,
    // once the members declared after the cell exist too.
    ModesRechercheTest() : maCellule(new CelluleModesRecherche(&maFenetre)) {
        auto* disposition = new QVBoxLayout(&maFenetre);
        disposition->addWidget(maCellule);
        maCellule->MetsDelegate(&monDelegue);
    }

    // Same order as the tags 0, 6, 10, so {false, true, false} reads as mode 6.
    std::vector<bool> Etats() const {
        return {maCellule->DonneModeCorrespond()->isChecked(), maCellule->DonneModeContient()->isChecked(),
                maCellule->DonneModeAnagrammes()->isChecked()};
    }

    QWidget maFenetre;
    CelluleModesRecherche* maCellule;
    DelegueModes monDelegue;
};

// The mode reads 0 from the start although no button is checked; setting 0 explicitly, as the next
// test does, checks the first button.
TEST_F(ModesRechercheTest, ModeInitialEtBoutons) {
    EXPECT_EQ(maCellule->DonneModeRecherche(), 0);
    EXPECT_EQ(Etats(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(maCellule->DonneModeCorrespond()->DonneTag(), 0);
    EXPECT_EQ(maCellule->DonneModeContient()->DonneTag(), 6);
    EXPECT_EQ(maCellule->DonneModeAnagrammes()->DonneTag(), 10);
}

TEST_F(ModesRechercheTest, ModesNormalises) {
    struct Cas {
        int demande, obtenu;
        std::vector<bool> etats;
    };
    // Values that are no button's tag fall back to 6: both 3 and -1 give it. The rows run on one
    // cell, so going from 10 to 0 also checks that the earlier button is released.
    const Cas cas[] = {
        {3, 6, {false, true, false}},  {10, 10, {false, false, true}}, {0, 0, {true, false, false}},
        {-1, 6, {false, true, false}}, {6, 6, {false, true, false}},
    };
    for (const Cas& c : cas) {
        maCellule->MetsModeRecherche(c.demande);
        EXPECT_EQ(maCellule->DonneModeRecherche(), c.obtenu) << c.demande;
        EXPECT_EQ(Etats(), c.etats) << c.demande;
    }
    // Five settings from code, no call to the delegate.
    EXPECT_TRUE(monDelegue.modes.empty());
}

// A second click on the checked button keeps it checked and is announced again, hence 10 twice in
// the log.
TEST_F(ModesRechercheTest, ChaqueClicEstDitAuDelegue) {
    ASSERT_TRUE(MontreEtActive(maFenetre));
    QTest::mouseClick(maCellule->DonneModeAnagrammes(), Qt::LeftButton);
    QTest::mouseClick(maCellule->DonneModeAnagrammes(), Qt::LeftButton);
    QTest::mouseClick(maCellule->DonneModeCorrespond(), Qt::LeftButton);
    EXPECT_EQ(monDelegue.modes, (std::vector<int>{10, 10, 0}));
    EXPECT_EQ(Etats(), (std::vector<bool>{true, false, false}));
}

TEST_F(ModesRechercheTest, EtatsDesBoutons) {
    ASSERT_TRUE(MontreEtActive(maFenetre));
    maCellule->MetsModeRecherche(6);
    BoutonFiltre* contient = maCellule->DonneModeContient();
    BoutonFiltre* mot = maCellule->DonneModeCorrespond();
    EXPECT_TRUE(contient->DonneOptionStyle().state & QStyle::State_On);
    EXPECT_FALSE(mot->DonneOptionStyle().state & QStyle::State_On);

    // Hover.
    QTest::mouseMove(mot);
    // Lets the pending mouse move reach the button before its hover state is read.
    QApplication::processEvents();
    EXPECT_TRUE(mot->DonneOptionStyle().state & QStyle::State_MouseOver);
    // Pressed.
    QTest::mousePress(mot, Qt::LeftButton);
    EXPECT_TRUE(mot->DonneOptionStyle().state & QStyle::State_Sunken);
    QTest::mouseRelease(mot, Qt::LeftButton);
    EXPECT_FALSE(mot->DonneOptionStyle().state & QStyle::State_Sunken);
    // The click chose the word itself.
    EXPECT_TRUE(mot->DonneOptionStyle().state & QStyle::State_On);
    EXPECT_FALSE(contient->DonneOptionStyle().state & QStyle::State_On);
    // Disabled.
    maCellule->setEnabled(false);
    EXPECT_FALSE(contient->DonneOptionStyle().state & QStyle::State_Enabled);
    // The 0 comes from the click above; disabling the cell leaves the mode alone.
    EXPECT_EQ(maCellule->DonneModeRecherche(), 0);
    maCellule->setEnabled(true);
    EXPECT_TRUE(EcrisImageEssai(maFenetre, QStringLiteral("cellule_modes_recherche.png")));
}

TEST_F(ModesRechercheTest, MargeGauche) {
    maCellule->MetsMargeGauche(18);
    EXPECT_EQ(maCellule->DonneMargeGauche(), 18);
}

} // namespace
