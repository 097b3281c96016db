#pragma once

// ArticleOutlineView: the article tree of the guides window, over the items of ItemGrammaire (its model
// is a ModeleArbreArticles). It speaks in items and rows as the window's walks need: the rows are the
// rows shown, from the top, whatever their depth. A reload keeps what was expanded and selected.
// Printable keys are left to the window (the window sends them to its headword field); a click on a
// row, off its disclosure mark, is the tree's action (ligneCliquee).
//
// QuilTextFieldCellArborescenceGuides: the tree's cell, the row's attributed title alone, centred in
// the row (no background, no focus ring: the tree fills the selected row).
//
// Main thread.

#include "vitrane/DSelectionOutlineView.h"

#include <QStyledItemDelegate>

class QMenu;

class ItemGrammaire;
class ModeleArbreArticles;

class ArticleOutlineView : public DSelectionOutlineView {
    Q_OBJECT
public:
    explicit ArticleOutlineView(QWidget* parent = nullptr);

    void setModeleArticles(ModeleArbreArticles* modele);
    ModeleArbreArticles* modeleArticles() const { return monModele; }

    // ---- Rows and items
    int numberOfRows() const;
    // Null outside the rows.
    ItemGrammaire* itemAtRow(int rangee) const;
    // −1 when the item is not shown.
    int rowForItem(const ItemGrammaire* item) const;
    // The first selected row; −1 without one.
    int selectedRow() const;
    void selectRow(int rangee);
    void deselectAll();
    bool isItemExpanded(const ItemGrammaire* item) const;
    bool isExpandable(const ItemGrammaire* item) const;
    void expandItem(ItemGrammaire* item, bool enfantsAussi = false);
    void collapseItem(ItemGrammaire* item, bool enfantsAussi = false);
    // The model's data again, with the same items expanded and selected when they are still shown.
    void reloadData();

    // Reveals the item (showing in full a truncated section that hides it) and selects it; a section
    // is expanded down to its first article, which is selected.
    void expandItemEtSelectionne(ItemGrammaire* item);

    // ---- The walks of the next and previous articles
    // The row after the selected one (row 0 after the last): a truncation row of a truncated section
    // shows the section in full and stays (its sixth article now), that of a section in full is passed
    // over; −1 without rows.
    int rangeeArticleSuivant();
    // Walks up from the row above `depart` to the previous article (showing in full a truncated section
    // met on the way, passing over the sections the walk comes out of), goes down a collapsed section to
    // its last article, and selects it.
    void selectionneArticleAvant(int depart);

    // The row of the last click on a row (the tree's action); −1 before any.
    int clickedRow() const { return maRangeeCliquee; }
    // The contextual menu of the rows (not owned, it outlives the tree; null: none): it pops up over a
    // row, which becomes the clicked row it acts on.
    void setMenu(QMenu* menu) { monMenu = menu; }
    QMenu* menu() const { return monMenu; }

signals:
    // The user clicked a row (on the row itself, not on its disclosure mark): the tree's action.
    void ligneCliquee(int rangee);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    // The disclosure marks 3 points further left, and 1 lower beside a section under a guide (its
    // title is set lower in its taller row).
    void drawBranches(QPainter* peintre, const QRect& rect, const QModelIndex& index) const override;

private:
    QModelIndex indexAtRow(int rangee) const;

    ModeleArbreArticles* monModele = nullptr;
    int maRangeePressee = -1;
    int maRangeeCliquee = -1;
    QMenu* monMenu = nullptr;
};

class QuilTextFieldCellArborescenceGuides : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit QuilTextFieldCellArborescenceGuides(QObject* parent = nullptr);

    // The title's rectangle in `bounds`: centred, 1 point higher for an 11-point font, 2 for 12 points.
    QRectF titleRectForBounds(const QRectF& bounds, const class TexteAttribue& titre) const;
    void setTaillePolice(double taille) { maTaillePolice = taille; }
    double taillePolice() const { return maTaillePolice; }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    double maTaillePolice = 11;
};
