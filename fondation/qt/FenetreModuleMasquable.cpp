/*
 * Turns the window's close, state, activation and size events into calls to a delegate, which may
 * be null. Closing in full screen takes two stages: closeEvent sets a flag and leaves full screen,
 * then changeEvent sees the exit and hides the window.
 */
#include "fondation/qt/FenetreModuleMasquable.h"

#include <QCloseEvent>
#include <QWindowStateChangeEvent>

#include <utility>

FenetreModuleMasquable::FenetreModuleMasquable(const char* identifiant) {
    setObjectName(QString::fromLatin1(identifiant));
}

void FenetreModuleMasquable::closeEvent(QCloseEvent* evenement) {
    // Only hidden: the module keeps what it shows for the next request.
    evenement->ignore();
    if (isFullScreen()) {
        monFermerEnQuittantPleinEcran = true;
        showNormal();
        return;
    }
    if (monDelegue)
        monDelegue->windowShouldClose();
}

void FenetreModuleMasquable::changeEvent(QEvent* evenement) {
    QuilFenModule::changeEvent(evenement);
    if (evenement->type() == QEvent::WindowStateChange) {
        // Comparing old and new states filters out changes that leave full screen as it was, such
        // as minimising a normal window.
        const bool avant = static_cast<QWindowStateChangeEvent*>(evenement)->oldState() & Qt::WindowFullScreen;
        // The exchange clears the flag, so a later ordinary exit does not hide the window.
        if (avant && !isFullScreen() && std::exchange(monFermerEnQuittantPleinEcran, false))
            // After the state change is over: leaving full screen shows the window again as it ends.
            QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
        if (!monDelegue)
            return;
        if (avant && !isFullScreen())
            monDelegue->didExitFullScreen();
        else if (!avant && isFullScreen())
            monDelegue->windowDidEnterFullScreen();
    } else if (!monDelegue) {
        return;
    } else if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) {
        monDelegue->windowDidBecomeKey();
    }
}

void FenetreModuleMasquable::resizeEvent(QResizeEvent* evenement) {
    QuilFenModule::resizeEvent(evenement);
    if (monDelegue)
        monDelegue->fenetreRedimensionnee();
}
