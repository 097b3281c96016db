/*
 * Turns the size a content asks for into the view's size hint and a signal, and watches Show
 * events to report the window it lands in.
 */
#include "vitrane/DCVueAvecNotifications.h"

#include <QEvent>

#include <cmath>

DCVueAvecNotifications::DCVueAvecNotifications(QWidget* parent) : QWidget(parent) {}

bool DCVueAvecNotifications::annonceTaille(double largeur, double hauteur) {
    const std::optional<TailleVue> taille = LisTailleAnnoncee(largeur, hauteur);
    if (!taille)
        return false;
    // Rounding up keeps the last partial pixel: 200.2 by 99.5 becomes 201 by 100.
    maTaille = QSize(static_cast<int>(std::ceil(taille->largeur)), static_cast<int>(std::ceil(taille->hauteur)));
    updateGeometry();
    emit contenuChangeraDeTaille(maTaille);
    return true;
}

QSize DCVueAvecNotifications::sizeHint() const { return maTaille.isValid() ? maTaille : size(); }

bool DCVueAvecNotifications::event(QEvent* evenement) {
    const bool traite = QWidget::event(evenement);
    // Shown in a window it was not in: the window it now belongs to (once per window).
    if (evenement->type() == QEvent::Show && window() != this && window() != maFenetre) {
        // Stored before the signal, so that a slot showing the view again does not trigger a
        // second one.
        maFenetre = window();
        emit vueDeplaceeDansFenetre(this);
    }
    return traite;
}
