/*
 * Paints a bar's background from a style number and the palette. The setters only store a value
 * and ask for a repaint; paintEvent reads the style, line colour and palette afresh each time, so
 * a change of theme needs no stored colour to be renewed.
 */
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

void CouleurFondView::MetsCouleurLigne(const QColor& couleur) {
    maCouleurLigne = couleur;
    update();
}

QColor CouleurFondView::DonneCouleurLigne() const {
    return maCouleurLigne.isValid() ? maCouleurLigne : palette().color(QPalette::Mid);
}

void CouleurFondView::paintEvent(QPaintEvent*) {
    // Relies on the style numbers being contiguous, from 2 to 7; a style outside them leaves the
    // widget unpainted.
    if (monStyle < kStyleBarreDuBas || monStyle > kStyleBarrePlate)
        return;
    QPainter peintre(this);
    const QColor fenetre = palette().color(QPalette::Window);
    // The last row of pixels: 29 for a height of 30.
    const int bas = height() - 1;
    const int droite = width() - 1;
    const auto ligne = [&](int y) {
        peintre.setPen(DonneCouleurLigne());
        peintre.drawLine(0, y, droite, y);
    };
    switch (monStyle) {
    case kStyleBarreDuBas:
    case kStyleBarrePortee: {
        QLinearGradient degrade(0, 0, 0, height());
        degrade.setColorAt(0, fenetre.lighter(104));
        degrade.setColorAt(1, fenetre.darker(108));
        peintre.fillRect(rect(), degrade);
        // Both styles share the gradient and differ only in the edge that carries the line.
        ligne(monStyle == kStyleBarreDuBas ? 0 : bas);
        break;
    }
    case kStyleBarreLangue:
        peintre.fillRect(rect(), fenetre);
        ligne(bas);
        break;
    case kStyleBarreOptions:
        peintre.fillRect(rect(), fenetre.darker(106));
        ligne(0);
        ligne(bas);
        break;
    case kStyleBarreTitre:
        peintre.fillRect(rect(), palette().color(QPalette::Base));
        ligne(bas);
        break;
    case kStyleBarrePlate:
        peintre.fillRect(rect(), fenetre);
        ligne(0);
        break;
    default:
        break;
    }
}
