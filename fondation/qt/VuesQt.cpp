/*
 * Switches the controls of a widget tree on or off, and turns the monotonic timestamp of an input
 * event into a wall-clock date.
 */
#include "fondation/qt/VuesQt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QInputEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <chrono>

namespace {

bool EstControle(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

// A null view is accepted and does nothing. The view itself is never switched, only the controls
// found below it.
void PropageEtatActif(QWidget* vue, bool actif) {
    if (!vue)
        return;
    for (QWidget* enfant : vue->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (EstControle(enfant))
            enfant->setEnabled(actif);
        else
            PropageEtatActif(enfant, actif);
    }
}

QDateTime DonneDateEvenement(const QInputEvent& evenement) {
    return DonneDateEvenement(evenement.timestamp());
}

QDateTime DonneDateEvenement(quint64 horodatageMs) {
    // The steady clock is CLOCK_MONOTONIC, the clock of the window system's timestamps.
    const qint64 maintenant = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
    // Signed, so that a timestamp ahead of the clock gives a negative age, which counts as 0
    // below. With the clock at 5000 and a timestamp of 4800, the age is 200 and the date is the
    // present less 200 ms.
    const qint64 age = maintenant - static_cast<qint64>(horodatageMs);
    return QDateTime::currentDateTime().addMSecs(age > 0 ? -age : 0);
}
