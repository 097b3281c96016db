#include "vitrane/CouleurFondView.h"

#include <QLinearGradient>
#include <QPainter>

CouleurFondView::CouleurFondView(QWidget* parent, int style) : QWidget(parent), monStyle(style) {}

void CouleurFondView::MetsStyle(int style) {
    if (style == monStyle)
        return;
    monStyle = style;
    update();
}

void CouleurFondView::paintEvent(QPaintEvent*) {
    if (monStyle != kStyleBarreDuBas)
        return;
    QPainter peintre(this);
    const QColor fond = palette().color(QPalette::Window);
    QLinearGradient degrade(0, 0, 0, height());
    degrade.setColorAt(0, fond.lighter(104));
    degrade.setColorAt(1, fond.darker(108));
    peintre.fillRect(rect(), degrade);
    peintre.setPen(palette().color(QPalette::Mid));
    peintre.drawLine(0, 0, width() - 1, 0);
}
