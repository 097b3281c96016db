#pragma once

// DLevelIndicatorCell: draws a number as a flat light-blue bar whose length follows the number's
// place between a minimum (0) and a maximum (1). A value at the maximum fills 1/1.1 of the width,
// leaving room on the right; larger values draw longer bars, past the cell's edge (the view clips
// them). Nothing is drawn for a value at or below the minimum, nor for a ratio that is not a
// number. Used as the item delegate of a column; printing draws it the same way.

#include <QColor>
#include <QRectF>
#include <QStyledItemDelegate>

#include <optional>

class QPainter;

class DLevelIndicatorCell : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit DLevelIndicatorCell(QObject* parent = nullptr);

    void setMinValue(double minimum) { monMinimum = minimum; }
    void setMaxValue(double maximum) { monMaximum = maximum; }
    double minValue() const { return monMinimum; }
    double maxValue() const { return monMaximum; }

    static QColor DonneCouleurBarre();
    // The bar of a value in a frame; none when nothing is drawn.
    std::optional<QRectF> DonneRectangleBarre(double valeur, const QRectF& cadre) const;
    void drawInteriorWithFrame(QPainter& peintre, const QRectF& cadre, double valeur) const;

    // The cell's value is the model's display value read as a number (0 when it is not one).
    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    double monMaximum = 1.0;
    double monMinimum = 0.0;
};
