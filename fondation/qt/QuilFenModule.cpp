/*
 * Watches the input events of the whole application and treats those bound for this window's
 * widgets before they are delivered. eventFilter applies the blocking predicate first, then
 * gestures and scrolls for the controller, then the doubling of clicks; what none of these takes
 * goes on to the views. Keys follow the opposite path: the views come first and the controller
 * gets what is left.
 */
#include "fondation/qt/QuilFenModule.h"

#include "fondation/qt/QuilZoomWindowController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

QuilFenModule::QuilFenModule(QWidget* parent) : QMainWindow(parent) {
    // The events of the views reach the application before the views: that is where the window
    // sees them all, as a window dispatching its own events would.
    qApp->installEventFilter(this);
}

QuilFenModule::~QuilFenModule() {
    // Filtering stops before the base destructors tear down the child views, whose last events
    // would otherwise pass through a half-destroyed window.
    qApp->removeEventFilter(this);
}

QuilZoomWindowController* QuilFenModule::DonneControleur() const {
    return QuilZoomWindowController::DonnePourFenetre(this);
}

bool QuilFenModule::DevraitBloquerEvenement(const QEvent&) const {
    return false;
}

bool QuilFenModule::DevraitDoublerEvenement(const QEvent&) const {
    return false;
}

void QuilFenModule::keyPressEvent(QKeyEvent* evenement) {
    QMainWindow::keyPressEvent(evenement);
    if (evenement->isAccepted())
        return;
    // If the controller declines as well, the event stays unaccepted and Qt can carry on with it.
    if (QuilZoomWindowController* controleur = DonneControleur();
        controleur && controleur->performKeyEquivalent(*evenement))
        evenement->accept();
}

// window() is the nearest window ancestor, so widgets inside a dialog or popup opened from here do
// not count. Objects that are not widgets are refused too.
bool QuilFenModule::EstDeLaFenetre(QObject* objet) const {
    auto* widget = qobject_cast<QWidget*>(objet);
    return widget && widget->window() == this;
}

bool QuilFenModule::eventFilter(QObject* objet, QEvent* evenement) {
    // The events re-sent below come back through this filter; monRedistribue lets them through, or
    // each would be doubled again without end.
    if (monRedistribue || !evenement->isInputEvent() || !EstDeLaFenetre(objet))
        return QMainWindow::eventFilter(objet, evenement);
    if (DevraitBloquerEvenement(*evenement))
        return true;
    if (evenement->type() == QEvent::NativeGesture) {
        const auto& geste = *static_cast<QNativeGestureEvent*>(evenement);
        QuilZoomWindowController* controleur = DonneControleur();
        if (controleur && geste.gestureType() == Qt::SwipeNativeGesture) {
            // A swipe is one gesture, reported once.
            const QPointF delta = geste.delta();
            if (controleur->swipeWithEvent(DonneDirectionBalayage(delta.x(), delta.y(), 1))) {
                // Accepted, or the application offers it to the view's parents as well.
                evenement->accept();
                return true;
            }
        } else if (controleur && controleur->TraiteGeste(geste)) {
            return true;
        }
    }
    if (evenement->type() == QEvent::Wheel && TraiteDefilement(*static_cast<QWheelEvent*>(evenement))) {
        evenement->accept();
        return true;
    }
    const bool souris =
        evenement->type() == QEvent::MouseButtonPress || evenement->type() == QEvent::MouseButtonRelease;
    if (!souris || !DevraitDoublerEvenement(*evenement))
        return QMainWindow::eventFilter(objet, evenement);

    // Delivered as it is, then once more as the second click of a double click.
    const auto* clic = static_cast<QMouseEvent*>(evenement);
    // Only a press changes type. A doubled click therefore reaches the view as press, double
    // click, then release, release.
    QMouseEvent second(clic->type() == QEvent::MouseButtonPress ? QEvent::MouseButtonDblClick : clic->type(),
                       clic->position(), clic->scenePosition(), clic->globalPosition(), clic->button(),
                       clic->buttons(), clic->modifiers(), clic->pointingDevice());
    second.setTimestamp(clic->timestamp());
    monRedistribue = true;
    QCoreApplication::sendEvent(objet, evenement);
    QCoreApplication::sendEvent(objet, &second);
    monRedistribue = false;
    // The original event was already delivered by hand, so Qt must not deliver it again.
    return true;
}

bool QuilFenModule::TraiteDefilement(const QWheelEvent& defilement) {
    const Qt::ScrollPhase phase = defilement.phase();
    // A scroll without phases, as from an ordinary mouse wheel, has no gesture to delimit and is
    // left to the views.
    if (phase == Qt::NoScrollPhase)
        return false;
    if (phase == Qt::ScrollBegin)
        monBalayageFait = false;
    // Once the history has moved, the following events are swallowed until the next ScrollBegin
    // resets the flag.
    if (monBalayageFait)
        return true;
    // Devices that report no pixel distance leave pixelDelta null; the wheel angle then gives the
    // direction.
    const QPoint delta = defilement.pixelDelta().isNull() ? defilement.angleDelta() : defilement.pixelDelta();
    const eDirectionBalayage direction = DonneDirectionBalayage(delta.x(), delta.y(), static_cast<int>(phase));
    if (direction == eDirectionBalayage::kAucune)
        return false;
    QuilZoomWindowController* controleur = DonneControleur();
    // When there is no controller or it refuses, the flag stays false: the view scrolls and the
    // next event of the same gesture tries again.
    monBalayageFait = controleur && controleur->swipeWithEvent(direction);
    return monBalayageFait;
}
