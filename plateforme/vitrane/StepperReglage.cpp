/*
 * Draws two stacked arrows and turns clicks on them into steps of one bounded integer. A left
 * press goes through avance, which clamps the sum, stores it with setValeur and only then emits
 * valeurChoisie, so a listener already reads the new value.
 */
#include "vitrane/StepperReglage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// A maximum below the minimum is raised to it, because std::clamp is undefined when its bounds are
// reversed.
StepperReglage::StepperReglage(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), monMinimum(minimum), monMaximum(std::max(minimum, maximum)), maValeur(minimum) {}

void StepperReglage::setValeur(int valeur) {
    maValeur = std::clamp(valeur, monMinimum, monMaximum);
    update();
}

void StepperReglage::avance(int pas) {
    // In 64 bits: a step from the largest value must stop there, not wrap round.
    const long long suivante = static_cast<long long>(maValeur) + pas;
    setValeur(static_cast<int>(std::clamp<long long>(suivante, monMinimum, monMaximum)));
    // Emitted even when the value stayed at a bound, so the signal does not prove a change.
    emit valeurChoisie();
}

void StepperReglage::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::LeftButton && isEnabled())
        avance(evenement->position().y() < height() / 2.0 ? 1 : -1);
}

void StepperReglage::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    const QRectF cadre = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    peintre.setPen(palette().color(QPalette::Mid));
    peintre.setBrush(palette().color(QPalette::Button));
    peintre.drawRoundedRect(cadre, 3, 3);
    peintre.drawLine(QPointF(cadre.left(), cadre.center().y()), QPointF(cadre.right(), cadre.center().y()));
    peintre.setPen(Qt::NoPen);
    const double cx = cadre.center().x();
    // The tip lies 3 above the base when sens is 1 and 3 below when it is -1, since y grows
    // downwards.
    auto fleche = [&](double y, double sens, bool active) {
        QPainterPath p;
        p.moveTo(cx - 2.5, y);
        p.lineTo(cx + 2.5, y);
        p.lineTo(cx, y - 3 * sens);
        p.closeSubpath();
        peintre.setBrush(palette().color(active && isEnabled() ? QPalette::Active : QPalette::Disabled,
                                         QPalette::ButtonText));
        peintre.drawPath(p);
    };
    fleche(cadre.top() + cadre.height() * 0.25 + 1.5, 1, maValeur < monMaximum);
    fleche(cadre.top() + cadre.height() * 0.75 - 1.5, -1, maValeur > monMinimum);
}
