// The search-mode cell of the detailed proposals: its first mode, the highlight of each mode, a click
// that sets the mode and tells the owner once, and its picture in the build folder.

#include "recherche/CelluleModesRechercheContient.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace {

// Checks how the mode number, the three buttons and the change signal stay in step. Each test
// starts with a fresh cell laid out in a small window, then changes the mode either through the
// setter or through a simulated click. Surlignes reads the result back from the buttons themselves
// and, on the way, checks that checked state, bold font and active colour agree on each one. The
// tests therefore compare a plain list of three booleans, while Photographie saves what the window
// shows at that moment.
class CelluleModesContient : public ::testing::Test {
protected:
    CelluleModesContient() : maCellule(new CelluleModesRechercheContient(&maFenetre)) {
        auto* disposition = new QVBoxLayout(&maFenetre);
        disposition->addWidget(maCellule);
        maFenetre.resize(420, 28);
    }

    // For each button (begins, contains, ends): on, bold and blue together.
    std::vector<bool> Surlignes() const {
        std::vector<bool> etats;
        for (BoutonFiltre* b : {maCellule->DonneModeMotCommence(), maCellule->DonneModeMotContient(),
                                maCellule->DonneModeMotTermine()}) {
            const bool bleu = b->palette().color(QPalette::ButtonText) == CelluleModesRechercheContient::DonneCouleurModeActif();
            EXPECT_EQ(b->isChecked(), b->font().bold());
            EXPECT_EQ(b->isChecked(), bleu);
            // Not being blue is not enough for a button that is off: its text must be exactly
            // black, so a leftover or intermediate colour fails too.
            if (!b->isChecked()) {
                EXPECT_EQ(b->palette().color(QPalette::ButtonText), QColor(Qt::black));
            }
            etats.push_back(b->isChecked());
        }
        return etats;
    }
    void Photographie(const char* nom) {
        ASSERT_TRUE(maFenetre.grab().save(QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/" + nom + ".png"));
    }

    // Declared before the cell because the constructor passes its address as the cell's parent.
    // The window then deletes the cell, so the fixture has no destructor.
    QWidget maFenetre;
    CelluleModesRechercheContient* maCellule;
};

TEST_F(CelluleModesContient, AuDepartModeQuatreSansSurlignage) {
    EXPECT_EQ(maCellule->DonneModeRecherche(), 4);
    EXPECT_EQ(Surlignes(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(maCellule->DonneModeMotCommence()->DonneTag(), 3);
    EXPECT_EQ(maCellule->DonneModeMotContient()->DonneTag(), 6);
    EXPECT_EQ(maCellule->DonneModeMotTermine()->DonneTag(), 9);
    EXPECT_EQ(maCellule->DonneCouleurFondBoite()->palette().color(QPalette::Window), QColor(243, 243, 243));
    Photographie("modes-contient-depart");
}

TEST_F(CelluleModesContient, SurlignageDeChaqueMode) {
    struct Cas {
        int mode;
        std::vector<bool> surlignes;
    };
    // Mode 3 comes twice to show that setting the current mode again does not switch its button
    // off. Modes 10 and 0 match no button's tag (3, 6 or 9), so the number is kept and nothing is
    // highlighted.
    const std::vector<Cas> cas = {
        {6, {false, true, false}}, {3, {true, false, false}}, {3, {true, false, false}},
        {9, {false, false, true}}, {10, {false, false, false}}, {0, {false, false, false}},
    };
    for (const Cas& c : cas) {
        maCellule->MetsModeRecherche(c.mode);
        EXPECT_EQ(maCellule->DonneModeRecherche(), c.mode);
        EXPECT_EQ(Surlignes(), c.surlignes) << c.mode;
    }
}

TEST_F(CelluleModesContient, UnClicSurSeTerminePar) {
    maCellule->MetsModeRecherche(6);
    // The spy is attached after the mode is set to 6, so its count covers the clicks alone.
    QSignalSpy espion(maCellule, &CelluleModesRechercheContient::modeRechercheDidChange);
    maFenetre.show();
    QTest::mouseClick(maCellule->DonneModeMotTermine(), Qt::LeftButton);
    EXPECT_EQ(espion.count(), 1);
    EXPECT_EQ(maCellule->DonneModeRecherche(), 9);
    EXPECT_EQ(Surlignes(), (std::vector<bool>{false, false, true}));
    Photographie("modes-contient-termine");
    // A click on the current mode keeps it on and still tells the owner.
    QTest::mouseClick(maCellule->DonneModeMotTermine(), Qt::LeftButton);
    EXPECT_EQ(espion.count(), 2);
    EXPECT_EQ(Surlignes(), (std::vector<bool>{false, false, true}));
}

} // namespace
