#pragma once

// CelluleSeparatrice: the cell that draws the separator row between two lists of the word-families
// table: a one-point light grey line across the columns, in the middle of the row. Word rows are drawn
// as the table's own cells draw them. One cell serves every separator row of its table.
//
// Main thread only.

#include <QRectF>
#include <QStyledItemDelegate>

class CelluleSeparatrice : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The fill: calibrated white 0.8, opaque.
    static QColor DonneCouleur();
    // The line inside a row's frame: `gaucheColonne0`, the x origin of column 0's cell in that row;
    // `droiteDerniereColonne`, the right edge of the last column's cell. The line starts that far in
    // from the frame's x, ends as far before the frame's right edge as the last column does, and sits at
    // the frame's y plus half of (its height minus 1), rounded.
    static QRectF RectangleTrait(const QRectF& cadre, double gaucheColonne0, double droiteDerniereColonne);
    // The frame's own edges when the view is no table or has no column.
    static QRectF RectangleTraitDansVue(const QRectF& cadre, const QWidget* vue, int rangee);

    explicit CelluleSeparatrice(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    static CelluleSeparatrice* celluleSeparatrice(QObject* parent = nullptr) { return new CelluleSeparatrice(parent); }

    // drawWithFrame:inView: for a row the model marks as a separator (the separator key); other cells
    // as the base draws them.
    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The row of the model that is a separator: Qt::UserRole holds true.
    static constexpr int kRoleSeparatrice = Qt::UserRole + 1;
};
