/*
 * Paints a check box whose box is filled with a colour set at run time. setCouleur stores the
 * colour and asks for a repaint; paintEvent leaves the whole job to QCheckBox while the colour is
 * invalid. Otherwise it takes its rectangles from the style, lets the style draw the label and the
 * focus frame, and draws the box and its mark itself.
 */
#include "vitrane/DCCheckboxColoray.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

DCCheckboxColoray::DCCheckboxColoray(const QString& titre, QWidget* parent) : QCheckBox(titre, parent) {}

void DCCheckboxColoray::setCouleur(const QColor& couleur) {
    maCouleur = couleur;
    update();
}

void DCCheckboxColoray::paintEvent(QPaintEvent* evenement) {
    if (!maCouleur.isValid()) {
        QCheckBox::paintEvent(evenement);
        return;
    }
    QStylePainter peintre(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text as the style draws it, then the box: filled with the colour, a darker edge, the tick.
    QStyleOptionButton texte = option;
    texte.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    peintre.drawControl(QStyle::CE_CheckBoxLabel, texte);
    // One pixel comes off each side, because the pen of the edge straddles the path: a 14 by 14
    // indicator gives a 12 by 12 box.
    const QRectF boite =
        QRectF(style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this)).adjusted(1, 1, -1, -1);
    peintre.setRenderHint(QPainter::Antialiasing);
    QPainterPath chemin;
    chemin.addRoundedRect(boite, 2.5, 2.5);
    QColor fond = maCouleur;
    if (!isEnabled())
        fond.setAlphaF(0.5);
    peintre.fillPath(chemin, fond);
    // Taken from maCouleur, not from fond, so the edge does not fade with the fill when the box is
    // disabled.
    peintre.setPen(QPen(maCouleur.darker(160), 1));
    peintre.drawPath(chemin);
    if (checkState() != Qt::Unchecked) {
        QPen trait(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        peintre.setPen(trait);
        if (checkState() == Qt::PartiallyChecked) {
            peintre.drawLine(QPointF(boite.left() + 3, boite.center().y()),
                             QPointF(boite.right() - 3, boite.center().y()));
        } else {
            QPainterPath coche;
            // Fractions of the box, so the tick follows the style's indicator size.
            coche.moveTo(boite.left() + boite.width() * 0.22, boite.top() + boite.height() * 0.52);
            coche.lineTo(boite.left() + boite.width() * 0.43, boite.top() + boite.height() * 0.75);
            coche.lineTo(boite.left() + boite.width() * 0.80, boite.top() + boite.height() * 0.25);
            peintre.drawPath(coche);
        }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
        peintre.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
