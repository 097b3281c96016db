/*
 * Paints a table cell as a bar proportional to its number. The style first draws the row without
 * its text, then the model's value goes to the bar's geometry, which yields a rectangle to fill or
 * nothing.
 */
#include "fondation/qt/DLevelIndicatorCell.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

DLevelIndicatorCell::DLevelIndicatorCell(QObject* parent) : QStyledItemDelegate(parent) {}

QColor DLevelIndicatorCell::DonneCouleurBarre() {
    return QColor::fromRgbF(0.812f, 0.875f, 0.937f, 1.0f);
}

std::optional<QRectF> DLevelIndicatorCell::DonneRectangleBarre(double valeur, const QRectF& cadre) const {
    const double rapport = (valeur - monMinimum) / (monMaximum - monMinimum);
    // The negated test also refuses NaN, which 0 / 0 gives when the bounds and the value are
    // equal.
    if (!(rapport > 0))
        return std::nullopt;
    const double hauteur = cadre.height();
    // Half of 30 % of the height, rounded down before halving.
    const double marge = std::floor(hauteur - 0.7 * hauteur) * 0.5;
    // An infinite ratio (equal bounds) draws as far as any view could show.
    constexpr double kLargeurMax = 1e7;
    // With bounds 0 and 1, 0.55 in a frame 220 wide gives 110. A height of 21 leaves margins of 3
    // and a bar 15 high.
    const double largeur = std::min(rapport / 1.1 * cadre.width(), kLargeurMax);
    return QRectF(cadre.x(), cadre.y() + marge, largeur, hauteur - 2 * marge);
}

void DLevelIndicatorCell::drawInteriorWithFrame(QPainter& peintre, const QRectF& cadre, double valeur) const {
    if (const std::optional<QRectF> barre = DonneRectangleBarre(valeur, cadre))
        peintre.fillRect(*barre, DonneCouleurBarre());
}

void DLevelIndicatorCell::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    // The row's background and selection, then the bar alone.
    QStyleOptionViewItem fond = option;
    initStyleOption(&fond, index);
    fond.text.clear();
    fond.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget* vue = option.widget;
    QStyle* style = vue ? vue->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &fond, peintre, vue);
    bool nombre = false;
    double valeur = index.data(Qt::DisplayRole).toDouble(&nombre);
    // With a minimum below 0, this 0 still draws a bar.
    if (!nombre)
        valeur = 0;
    drawInteriorWithFrame(*peintre, QRectF(option.rect), valeur);
}
