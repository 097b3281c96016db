/*
 * Draws a thin horizontal line in the rows the model marks as separators and leaves other cells to
 * the base delegate. paint asks RectangleTraitDansVue for the line, which reads the column
 * positions from the table and hands them to RectangleTrait for the arithmetic. No state is kept
 * between calls.
 */
#include "dictionnaires/fenetre/pages/CelluleSeparatrice.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QTableView>

#include <cmath>

QColor CelluleSeparatrice::DonneCouleur() { return QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f); }

QRectF CelluleSeparatrice::RectangleTrait(const QRectF& cadre, double gaucheColonne0, double droiteDerniereColonne) {
    const double retraitDroite = cadre.right() - droiteDerniereColonne;
    // A frame at y 40 with height 20 gives 40 + 9.5 = 49.5, rounded to 50, so the line falls on a
    // whole coordinate.
    const double y = std::round(cadre.y() + (cadre.height() - 1) / 2);
    return QRectF(cadre.x() + gaucheColonne0, y, cadre.width() - gaucheColonne0 - retraitDroite, 1);
}

QRectF CelluleSeparatrice::RectangleTraitDansVue(const QRectF& cadre, const QWidget* vue, int rangee) {
    const auto* table = qobject_cast<const QTableView*>(vue);
    const QAbstractItemModel* modele = table ? table->model() : nullptr;
    const int colonnes = modele ? modele->columnCount() : 0;
    // Passing the frame's own right edge makes the right inset zero, hence a full-width line.
    if (!table || colonnes <= 0 || rangee < 0)
        return RectangleTrait(cadre, 0, cadre.right());
    // Where the columns stand in the viewport, whatever the span of the separator's cell.
    const double gauche = table->columnViewportPosition(0);
    const double droite = table->columnViewportPosition(colonnes - 1) + table->columnWidth(colonnes - 1);
    return RectangleTrait(cadre, gauche, droite);
}

void CelluleSeparatrice::paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.data(kRoleSeparatrice).toBool()) {
        QStyledItemDelegate::paint(peintre, option, index);
        return;
    }
    const QRectF trait = RectangleTraitDansVue(QRectF(option.rect), option.widget, index.row());
    peintre->save();
    peintre->setPen(Qt::NoPen);
    peintre->fillRect(trait, DonneCouleur());
    peintre->restore();
}
