#include "correcteur/fenetre/qt/QuilFenCorr.h"

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>

QuilFenCorr::QuilFenCorr(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fenetreCorrecteur"));
    // Keys reach the focused widget directly: a filter on each widget of the window sees them first.
    FiltreArbre(this);
    monSuiviFocus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
        if (monDelegue && maintenant && maintenant->window() == this)
            monDelegue->focusAChange();
    });
}

// The base widget's end still moves the focus (it hides the window): the follower must not read the
// controller's pointer, gone with the members by then.
QuilFenCorr::~QuilFenCorr() {
    disconnect(monSuiviFocus);
}

void QuilFenCorr::FiltreSesObjets(QObject* filtre) {
    if (!filtre)
        return;
    mesFiltres.emplace_back(filtre);
    FiltreArbre(this);
}

void QuilFenCorr::FiltreArbre(QObject* objet) {
    // Installing again moves a filter to the front: the window's own comes first.
    for (const QPointer<QObject>& filtre : mesFiltres)
        if (filtre)
            objet->installEventFilter(filtre);
    objet->installEventFilter(this);
    for (QObject* enfant : objet->children())
        if (enfant->isWidgetType())
            FiltreArbre(enfant);
}

void QuilFenCorr::MetsDelegue(FenCorrecteurCocoa* delegue) {
    monDelegue = delegue;
}

bool QuilFenCorr::DeplaceLaSelection(const QKeyEvent& evenement) {
    switch (evenement.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        return false;
    }
}

bool QuilFenCorr::EstToucheDemandee(const QWidget* receveur, const QKeyEvent& evenement) const {
    if (qobject_cast<const QuilCorrTextView*>(receveur))
        return true;
    if (evenement.key() == Qt::Key_Escape)
        return true;
    // Ctrl+period, and every key held with Ctrl before the window's shortcuts.
    return (evenement.modifiers() & Qt::ControlModifier) != 0;
}

bool QuilFenCorr::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type == QEvent::ChildAdded) {
        // A widget that comes into the window is watched like the others.
        QObject* enfant = static_cast<QChildEvent*>(evenement)->child();
        if (enfant && enfant->isWidgetType())
            FiltreArbre(enfant);
        return QMainWindow::eventFilter(objet, evenement);
    }
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || monRenvoiEnCours || !monDelegue)
        return QMainWindow::eventFilter(objet, evenement);
    auto* receveur = qobject_cast<QWidget*>(objet);
    // Only where the key arrives first: the focused widget of this window (the window without one);
    // its parents see it again as it propagates.
    QWidget* focus = focusWidget() ? focusWidget() : this;
    if (!receveur || receveur != focus || receveur->window() != this)
        return QMainWindow::eventFilter(objet, evenement);
    auto* touche = static_cast<QKeyEvent*>(evenement);
    return type == QEvent::ShortcutOverride ? TraiteSurcharge(receveur, touche)
                                            : TraiteTouche(receveur, touche);
}

bool QuilFenCorr::TraiteSurcharge(QWidget* receveur, QKeyEvent* evenement) {
    maToucheDemandee.reset();
    if (!EstToucheDemandee(receveur, *evenement))
        return false;
    const QPointer<QuilFenCorr> garde(this);
    const bool traitee = monDelegue->handleKeyPress(*evenement);
    if (!garde)
        return true;
    maToucheDemandee = ToucheDemandee{evenement->key(), evenement->modifiers(), traitee};
    if (!traitee)
        return false;
    // Taken: no shortcut runs; the key press that follows is swallowed.
    evenement->accept();
    return true;
}

bool QuilFenCorr::TraiteTouche(QWidget* receveur, QKeyEvent* evenement) {
    if (!EstToucheDemandee(receveur, *evenement)) {
        maToucheDemandee.reset();
        return false;
    }
    bool traitee = false;
    if (maToucheDemandee && maToucheDemandee->touche == evenement->key() &&
        maToucheDemandee->modificateurs == evenement->modifiers()) {
        traitee = maToucheDemandee->traitee;
    } else {
        const QPointer<QuilFenCorr> garde(this);
        traitee = monDelegue->handleKeyPress(*evenement);
        if (!garde)
            return true;
    }
    maToucheDemandee.reset();
    if (traitee) {
        evenement->accept();
        return true;
    }
    // The usual handling first, then the selection the key may have moved.
    const QPointer<QuilFenCorr> garde(this);
    monRenvoiEnCours = true;
    QCoreApplication::sendEvent(receveur, evenement);
    if (!garde)
        return true;
    monRenvoiEnCours = false;
    evenement->accept();
    if (monDelegue && DeplaceLaSelection(*evenement))
        monDelegue->selectionAChange();
    return true;
}

bool QuilFenCorr::event(QEvent* evenement) {
    // A deferred delete ends the window inside the inherited handling: nothing of it is read after.
    const QPointer<QuilFenCorr> garde(this);
    const bool resultat = QMainWindow::event(evenement);
    if (!garde || !monDelegue)
        return resultat;
    switch (evenement->type()) {
    case QEvent::WindowActivate:
        monDelegue->windowDidBecomeMain();
        break;
    case QEvent::WindowDeactivate:
        monDelegue->windowDidResignMain();
        break;
    case QEvent::Move:
        monDelegue->windowDidMove();
        break;
    case QEvent::Resize:
        monDelegue->windowDidResize();
        break;
    default:
        break;
    }
    return resultat;
}

void QuilFenCorr::closeEvent(QCloseEvent* evenement) {
    if (!monDelegue) {
        QMainWindow::closeEvent(evenement);
        return;
    }
    if (!monDelegue->windowShouldClose()) {
        evenement->ignore();
        return;
    }
    evenement->accept();
    // The controller may let the whole corrector go from here: this window then goes later.
    monDelegue->windowWillClose();
}
