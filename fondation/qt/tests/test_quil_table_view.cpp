/*
 * Drives a table view with real key, context menu and focus events, and checks how it shares
 * decisions with its delegate and data source. Arrow keys, menus, row selection by right click and
 * dragged columns are put to the delegate when there is one, and copying goes through the data
 * source. The fixture shows a 40-row table in an active window before each test; spies record the
 * questions and return the answers a test has set. Focus and selection colour are checked with a
 * second window.
 */
#include "fondation/qt/QuilTableView.h"

#include "OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A delegate that records what it is asked and answers as told.
class DelegueEspion : public QuilTableViewDelegate {
public:
    // The answer says whether the table goes on to handle the key itself: true lets the arrow move
    // the selection, false stops it.
    bool quilTableViewRecoitLEvenementKeyDown(QuilTableView&, QKeyEvent& evenement) override {
        touches.push_back(evenement.key());
        return laisseALaTable;
    }
    // An empty optional leaves the table's own columns as they are; a list replaces them.
    std::optional<std::vector<int>> tableViewDonneColonnesDrag(QuilTableView&) override {
        return colonnesDrag;
    }
    QMenu* tableViewMenuPourAucuneRangee(QuilTableView&) override { return &menuVide; }
    QMenu* tableViewMenuForTableColumnRow(QuilTableView&, int colonne, int rangee) override {
        derniereColonne = colonne;
        derniereRangee = rangee;
        return &menuRangee;
    }
    bool tableViewShouldSelectRow(QuilTableView&, int) override { return selectionPermise; }

    std::vector<int> touches;
    bool laisseALaTable = true;
    std::optional<std::vector<int>> colonnesDrag;
    bool selectionPermise = true;
    QMenu menuVide;
    QMenu menuRangee;
    // Neither a real index nor Qt's usual -1 for "none", so a value left at -2 means the delegate
    // was not asked.
    int derniereColonne = -2;
    int derniereRangee = -2;
};

// Keeps the menu the table would show instead of showing it.
class TableEssai : public TableViewPourSurligne {
public:
    QMenu* menuAffiche = nullptr;
    // Needed beside menuAffiche, which keeps its last pointer: only the count tells that no
    // further menu came.
    int nbMenus = 0;

protected:
    void AfficheMenu(QMenu* menu, const QPoint&) override {
        menuAffiche = menu;
        ++nbMenus;
    }
};

class SourceEspion : public QuilTableViewDataSource {
public:
    // Puts the row numbers on the pasteboard as text, rows 2 and 5 giving "2,5", and returns true
    // to say that data was written.
    bool tableViewWriteRowsToPasteboard(QuilTableView&, const std::vector<int>& rangees,
                                        QMimeData& donnees) override {
        recues = rangees;
        QStringList lignes;
        for (int r : rangees)
            lignes << QString::number(r);
        donnees.setText(lignes.join(u','));
        return true;
    }
    std::vector<int> recues;
};

class QuilTableViewTest : public ::testing::Test {
protected:
    // Done here and not in a constructor because Remplis uses ASSERT_TRUE, which needs a function
    // returning void. Forty rows are far more than the 200-pixel window can show, so scrolling can
    // be observed.
    void SetUp() override { Remplis(40); }

    // Meant for one call per test: it creates a new table and gives the window its layout, and a
    // widget takes only one layout.
    void Remplis(int nbRangees) {
        monModele.clear();
        monModele.setColumnCount(3);
        for (int r = 0; r < nbRangees; ++r) {
            QList<QStandardItem*> rangee;
            for (int c = 0; c < 3; ++c)
                rangee << new QStandardItem(QStringLiteral("r%1 c%2").arg(r).arg(c));
            monModele.appendRow(rangee);
        }
        maTable = new TableEssai;
        maTable->setModel(&monModele);
        maTable->MetsDelegate(&monDelegue);
        auto* disposition = new QVBoxLayout(&maFenetre);
        disposition->addWidget(maTable);
        maFenetre.resize(320, 200);
        ASSERT_TRUE(MontreEtActive(maFenetre));
        maTable->setFocus();
    }

    // Replaces the selection by the whole row and makes it current too, since key moves start from
    // the current index.
    void Selectionne(int rangee) {
        maTable->selectionModel()->setCurrentIndex(
            monModele.index(rangee, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // True only for a row whose first cell lies wholly inside the viewport; a row cut off at the
    // edge counts as hidden.
    bool EstVisible(int rangee) const {
        const QRect cadre = maTable->visualRect(monModele.index(rangee, 0));
        return cadre.isValid() && maTable->viewport()->rect().contains(cadre);
    }

    // Takes viewport coordinates and sends the context menu event straight to the viewport,
    // without a mouse press that could change the selection beforehand.
    void ClicDroit(const QPoint& position) {
        QContextMenuEvent evenement(QContextMenuEvent::Mouse, position,
                                    maTable->viewport()->mapToGlobal(position));
        QApplication::sendEvent(maTable->viewport(), &evenement);
    }

    // The model and the delegate are declared before the window, so they are destroyed after it
    // and after the table it owns, which points to both.
    QStandardItemModel monModele;
    DelegueEspion monDelegue;
    QWidget maFenetre;
    TableEssai* maTable = nullptr;
};

// The arrows go to the delegate first; only its "no" keeps the selection.
TEST_F(QuilTableViewTest, FlechesPassentParLeDelegue) {
    struct Cas {
        Qt::Key touche;
        bool delegue;
        bool reponse;
        int attendue;
    };
    // From row 5, Down gives 6 and Up gives 4 when the delegate says true, and 5 stays when it
    // says false. The last row has no delegate: the table moves by itself.
    const Cas cas[] = {
        {Qt::Key_Down, true, false, 5}, {Qt::Key_Down, true, true, 6},   {Qt::Key_Up, true, false, 5},
        {Qt::Key_Up, true, true, 4},    {Qt::Key_Down, false, false, 6},
    };
    for (const Cas& c : cas) {
        maTable->MetsDelegate(c.delegue ? &monDelegue : nullptr);
        // The spy outlives the case, so its log is emptied to hold this key alone.
        monDelegue.touches.clear();
        monDelegue.laisseALaTable = c.reponse;
        Selectionne(5);
        QTest::keyClick(maTable, c.touche);
        EXPECT_EQ(maTable->DonneRangeeSelectionnee(), c.attendue)
            << c.touche << " " << c.delegue << c.reponse;
        EXPECT_EQ(monDelegue.touches, c.delegue ? std::vector<int>{c.touche} : std::vector<int>{});
    }
}

// Only the arrows are put to the delegate; what the table does with these two keys is not checked
// here.
TEST_F(QuilTableViewTest, AutresTouchesNeVontPasAuDelegue) {
    Selectionne(3);
    QTest::keyClick(maTable, Qt::Key_PageDown);
    QTest::keyClick(maTable, Qt::Key_A);
    EXPECT_TRUE(monDelegue.touches.empty());
}

TEST_F(QuilTableViewTest, FinEtDebutDefilentSansSelectionner) {
    Selectionne(2);
    QTest::keyClick(maTable, Qt::Key_End);
    EXPECT_TRUE(EstVisible(39));
    // Row 2 has left the view while still selected, which proves that End scrolled and did not
    // move the selection.
    EXPECT_FALSE(EstVisible(2));
    EXPECT_EQ(maTable->DonneRangeeSelectionnee(), 2);
    QTest::keyClick(maTable, Qt::Key_Home);
    EXPECT_TRUE(EstVisible(0));
    EXPECT_EQ(maTable->DonneRangeeSelectionnee(), 2);
    EXPECT_TRUE(monDelegue.touches.empty());
}

TEST_F(QuilTableViewTest, LigneSuivanteEtPrecedente) {
    // With no row selected, the next line is the first one, row 0.
    maTable->clearSelection();
    maTable->selectionneProchaineLigne();
    EXPECT_EQ(maTable->DonneRangeeSelectionnee(), 0);
    Selectionne(7);
    maTable->selectionneProchaineLigne();
    EXPECT_EQ(maTable->DonneRangeeSelectionnee(), 8);
    maTable->selectionneLignePrecedente();
    maTable->selectionneLignePrecedente();
    EXPECT_EQ(maTable->DonneRangeeSelectionnee(), 6);
    // The steps replace the selection: from 7 to 8, then back twice to 6, with one row selected at
    // the end.
    EXPECT_EQ(maTable->selectionModel()->selectedRows().size(), 1);
}

TEST_F(QuilTableViewTest, ClicDroitSousLesRangeesGardeLaSelection) {
    // Three rows leave empty space at the bottom of the viewport, where the click lands.
    monModele.setRowCount(3);
    Selectionne(1);
    ClicDroit(QPoint(10, maTable->viewport()->height() - 5));
    EXPECT_EQ(maTable->menuAffiche, &monDelegue.menuVide);
    EXPECT_EQ(maTable->DonneRangeeSelectionnee(), 1);
}

TEST_F(QuilTableViewTest, ClicDroitSurUneRangee) {
    struct Cas {
        bool permise;
        int attendue;
    };
    // The refusal comes first: the selection stays on row 1, yet the menu of row 4 is still
    // offered. With permission the clicked row replaces row 1. The delegate receives the clicked
    // cell, column 2 and row 4, in both cases.
    for (const Cas c : {Cas{false, 1}, Cas{true, 4}}) {
        Selectionne(1);
        monDelegue.selectionPermise = c.permise;
        const QRect cadre = maTable->visualRect(monModele.index(4, 2));
        ClicDroit(cadre.center());
        EXPECT_EQ(maTable->menuAffiche, &monDelegue.menuRangee);
        EXPECT_EQ(monDelegue.derniereRangee, 4);
        EXPECT_EQ(monDelegue.derniereColonne, 2);
        EXPECT_EQ(maTable->DonneRangeeSelectionnee(), c.attendue);
        EXPECT_EQ(maTable->selectionModel()->selectedRows().size(), 1);
    }
}

// Without a delegate the menu set on the table is used; with neither, AfficheMenu is not called at
// all.
TEST_F(QuilTableViewTest, SansDelegueLeMenuEstCeluiDeLaTable) {
    QMenu menu;
    maTable->MetsDelegate(nullptr);
    maTable->MetsMenu(&menu);
    ClicDroit(maTable->visualRect(monModele.index(0, 0)).center());
    EXPECT_EQ(maTable->menuAffiche, &menu);
    maTable->MetsMenu(nullptr);
    const int avant = maTable->nbMenus;
    ClicDroit(maTable->visualRect(monModele.index(0, 0)).center());
    EXPECT_EQ(maTable->nbMenus, avant);
}

TEST_F(QuilTableViewTest, CopiePasseParLaSource) {
    // A known text, so that a copy without a source can be seen to leave the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    maTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Selectionne(2);
    maTable->selectionModel()->select(monModele.index(5, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // No source: nothing happens.
    QTest::keySequence(maTable, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("avant"));

    SourceEspion source;
    maTable->MetsDataSource(&source);
    QTest::keySequence(maTable, QKeySequence::Copy);
    // The source receives the selected rows, and what it writes ends up on the clipboard.
    EXPECT_EQ(source.recues, (std::vector<int>{2, 5}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2,5"));
}

TEST_F(QuilTableViewTest, ColonnesEtImageDuDrag) {
    const std::vector<int> toutes{0, 1, 2};
    // The delegate's optional is still empty here, so the proposed columns come back unchanged.
    EXPECT_EQ(maTable->DonneColonnesDrag(toutes), toutes);
    monDelegue.colonnesDrag = std::vector<int>{1};
    EXPECT_EQ(maTable->DonneColonnesDrag(toutes), std::vector<int>{1});
    EXPECT_EQ(maTable->draggingSourceOperationMask(), Qt::CopyAction);

    const QPixmap image = maTable->dragImageForRows({3, 4}, maTable->DonneColonnesDrag(toutes));
    // The image covers just the dragged cells: the width of column 1 by the heights of rows 3 and
    // 4. Device-independent size keeps the comparison true on high-density screens.
    EXPECT_EQ(image.deviceIndependentSize().toSize(),
              QSize(maTable->columnWidth(1), maTable->rowHeight(3) + maTable->rowHeight(4)));
}

TEST_F(QuilTableViewTest, RefuseLeFocusSansPartieVisible) {
    EXPECT_TRUE(maTable->acceptsFirstResponder());
    EXPECT_TRUE(maTable->hasFocus());

    // In a collapsed pane of a split view.
    QWidget fenetre;
    auto* disposition = new QVBoxLayout(&fenetre);
    auto* separation = new QSplitter(&fenetre);
    auto* table = new QuilTableView(separation);
    table->setModel(&monModele);
    auto* autre = new QWidget(separation);
    // A plain QWidget takes no focus by default; this one must hold it so that the table's refusal
    // can be seen.
    autre->setFocusPolicy(Qt::StrongFocus);
    disposition->addWidget(separation);
    separation->setCollapsible(0, true);
    fenetre.resize(300, 200);
    ASSERT_TRUE(MontreEtActive(fenetre));
    // Folds the table's pane to zero width. The events are then processed so that the new geometry
    // applies before the table is asked.
    separation->setSizes({0, 300});
    QApplication::processEvents();
    EXPECT_FALSE(table->acceptsFirstResponder());
    autre->setFocus();
    // A direct request is refused as well, and the focus stays where it was.
    table->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(table->hasFocus());
    EXPECT_TRUE(autre->hasFocus());
    // Tabbing passes it by.
    autre->setFocus();
    QTest::keyClick(autre, Qt::Key_Tab);
    EXPECT_FALSE(table->hasFocus());
}

TEST_F(QuilTableViewTest, CouleurDeSelection) {
    Selectionne(3);
    maTable->setFocus();
    // Without the focus the table would use its secondary colour and the checks below would fail
    // for another reason.
    ASSERT_TRUE(maTable->hasFocus());
    EXPECT_EQ(maTable->highlightColorForCell(), maTable->DonneCouleurSelectionTexte());
    EXPECT_EQ(maTable->palette().color(QPalette::Active, QPalette::Highlight),
              maTable->DonneCouleurSelectionTexte());
    // If both colours were equal, the change checked after the second window opens would prove
    // nothing.
    EXPECT_NE(maTable->DonneCouleurSelectionTexte(), maTable->DonneCouleurSelectionSecondaire());
    EcrisImageEssai(maFenetre, QStringLiteral("table_vue_focus.png"));

    // Another window becomes the active one: the table keeps its window's focus but not the colour.
    QWidget autre;
    autre.resize(100, 100);
    ASSERT_TRUE(MontreEtActive(autre));
    // The window still remembers the table as its focus widget, so the colour must depend on the
    // window being active too.
    EXPECT_EQ(maFenetre.focusWidget(), maTable);
    EXPECT_EQ(maTable->highlightColorForCell(), maTable->DonneCouleurSelectionSecondaire());
    EXPECT_EQ(maTable->palette().color(QPalette::Inactive, QPalette::Highlight),
              maTable->DonneCouleurSelectionSecondaire());
    EcrisImageEssai(maFenetre, QStringLiteral("table_vue_secondaire.png"));
}

} // namespace
