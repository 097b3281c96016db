// Type-to-search: a key that no widget of the window takes lands in the window's search field.

#include "vitrane/DFiltreRechercheClavier.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A window with a button that leaves letters alone, an ordinary field that takes them, and the
// search field. The window has to stay declared before the other members: members are built in
// declaration order, and the others receive its address as their parent.
class FenetreRecherche : public ::testing::Test {
protected:
    FenetreRecherche()
        : bouton(new QPushButton("ok", &fenetre)), autreChamp(new QLineEdit(&fenetre)),
          recherche(new QLineEdit(&fenetre)), filtre(new DFiltreRechercheClavier(&fenetre)) {
        auto* pile = new QVBoxLayout(&fenetre);
        pile->addWidget(bouton);
        pile->addWidget(autreChamp);
        pile->addWidget(recherche);
        fenetre.show();
    }

    QWidget fenetre;
    QPushButton* bouton;
    QLineEdit* autreChamp;
    QLineEdit* recherche;
    DFiltreRechercheClavier* filtre;
};

TEST_F(FenetreRecherche, UneToucheQueNulNePrendVaAuChampDeRecherche) {
    filtre->MetsChampCible(recherche);
    bouton->setFocus();
    // Both keys are sent to the button, even once the focus has moved. The filter therefore has to
    // pass on the second one too and add it to the first: "c", then "ch".
    QTest::keyClicks(bouton, "ch");
    EXPECT_EQ(recherche->text(), "ch");
    // focusWidget() is the window's own record of its focused child, so the check does not depend
    // on the window being active.
    EXPECT_EQ(fenetre.focusWidget(), recherche);
}

TEST_F(FenetreRecherche, LeTexteDuChampEstRemplaceParCeQuiEstTape) {
    filtre->MetsChampCible(recherche);
    recherche->setText("maison");
    bouton->setFocus();
    // Only the first key replaces the old text: "maison" becomes "c", then "ch". Replacing on
    // every key would leave "h".
    QTest::keyClicks(bouton, "ch");
    EXPECT_EQ(recherche->text(), "ch");
}

TEST_F(FenetreRecherche, RienNeSeFaitAvecCtrlNiSansChampNiPourUnWidgetQuiPrendLaTouche) {
    const struct {
        bool champ;
        QWidget* cible;
        Qt::KeyboardModifiers modificateurs;
        QString attenduRecherche;
    } cas[] = {
        {true, bouton, Qt::ControlModifier, ""}, // Ctrl held: left alone
        {false, bouton, Qt::NoModifier, ""},     // no search field
        {true, autreChamp, Qt::NoModifier, ""},  // a field that takes the key keeps it
    };
    for (const auto& c : cas) {
        // Both fields are emptied before each row, so a letter left by one row cannot pass for the
        // result of the next.
        recherche->clear();
        autreChamp->clear();
        filtre->MetsChampCible(c.champ ? recherche : nullptr);
        c.cible->setFocus();
        QTest::keyClick(c.cible, Qt::Key_X, c.modificateurs);
        EXPECT_EQ(recherche->text(), c.attenduRecherche);
    }
    // The "x" comes from the last row, the only one that types into this field.
    EXPECT_EQ(autreChamp->text(), "x");
}

TEST_F(FenetreRecherche, UnChampDisparuOuDesactiveNeRecoitRien) {
    filtre->MetsChampCible(recherche);
    recherche->setEnabled(false);
    QTest::keyClick(bouton, Qt::Key_A);
    EXPECT_EQ(recherche->text(), "");
    recherche->setEnabled(true);
    // The field is deleted without telling the filter, which must notice by itself and give null
    // as its target. The fixture's own pointer is cleared next because it would dangle.
    delete recherche;
    recherche = nullptr;
    EXPECT_EQ(filtre->DonneChampCible(), nullptr);
    QTest::keyClick(bouton, Qt::Key_A); // no crash
}

TEST_F(FenetreRecherche, LesTouchesSansTexteRestentALaFenetre) {
    filtre->MetsChampCible(recherche);
    bouton->setFocus();
    // Neither key types a printable character, so the field stays empty and the focus stays out of
    // it.
    QTest::keyClick(bouton, Qt::Key_F5);
    QTest::keyClick(bouton, Qt::Key_Escape);
    EXPECT_EQ(recherche->text(), "");
    EXPECT_NE(fenetre.focusWidget(), recherche);
}

// Ctrl+Alt+F and Ctrl+V reach the field only when the window asks for them; other Ctrl keys never do.
TEST_F(FenetreRecherche, CtrlAltFEtCtrlVServentLeChampSurDemande) {
    // The modifiers must match exactly: an added Shift or a missing Alt leaves the field alone.
    // Ctrl+Alt+F focuses the field and selects its text, while Ctrl+V adds to it, "maison"
    // becoming "maisoncollé", unlike typing, which replaces.
    const struct {
        bool raccourcis;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        bool focusAuChamp;
        QString texte;
        QString selection;
    } cas[] = {
        {true, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier, true, "maison", "maison"},
        {true, Qt::Key_V, Qt::ControlModifier, true, "maisoncollé", ""},
        {true, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, false, "maison", ""},
        {true, Qt::Key_F, Qt::ControlModifier, false, "maison", ""},
        {false, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier, false, "maison", ""},
        {false, Qt::Key_V, Qt::ControlModifier, false, "maison", ""},
    };
    filtre->MetsChampCible(recherche);
    for (const auto& c : cas) {
        QApplication::clipboard()->setText("collé");
        recherche->setText("maison");
        // setText() leaves the cursor at the end, where the paste will land; with nothing selected
        // beforehand, a selection found afterwards comes from the key.
        recherche->deselect();
        filtre->MetsRaccourcisChamp(c.raccourcis);
        // An earlier row may have left the focus in the search field.
        bouton->setFocus();
        QTest::keyClick(bouton, c.touche, c.modificateurs);
        EXPECT_EQ(fenetre.focusWidget() == recherche, c.focusAuChamp) << c.touche << " " << c.raccourcis;
        EXPECT_EQ(recherche->text(), c.texte) << c.touche << " " << c.raccourcis;
        EXPECT_EQ(recherche->selectedText(), c.selection) << c.touche << " " << c.raccourcis;
    }
}

} // namespace
