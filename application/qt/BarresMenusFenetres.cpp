/*
 * Watches the whole application through an event filter and gives each eligible window a menu bar
 * when it is shown. The constructor equips the windows already visible, and eventFilter passes
 * later ones to Equipe, which asks PrendUneBarre first. The model bar is only read, and once it is
 * destroyed no more bars are made.
 */
#include "application/qt/BarresMenusFenetres.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

namespace {

bool PrendUneBarre(const QWidget* fenetre) {
    if (!fenetre->isWindow() || fenetre->property(BarresMenusFenetres::kProprieteSansMenus).toBool())
        return false;
    if (fenetre->windowType() != Qt::Window || fenetre->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    // Equipe relies on this: a window that is not a QMainWindow has a layout, which it
    // dereferences without testing.
    return qobject_cast<const QMainWindow*>(fenetre) || fenetre->layout();
}

} // namespace

BarresMenusFenetres::BarresMenusFenetres(QMenuBar* modele, QObject* parent)
    : QObject(parent), monModele(modele) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre->isVisible())
            Equipe(fenetre);
}

BarresMenusFenetres::~BarresMenusFenetres() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

QMenuBar* BarresMenusFenetres::DonneBarre(QWidget* fenetre) {
    return fenetre ? fenetre->findChild<QMenuBar*>(QLatin1String(kNomBarre), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

QMenuBar* BarresMenusFenetres::Equipe(QWidget* fenetre) {
    if (!monModele || !fenetre || fenetre == monModele || !PrendUneBarre(fenetre))
        return nullptr;
    // A window hidden and shown again sends another Show event; this keeps it from getting a
    // second bar.
    if (QMenuBar* existante = DonneBarre(fenetre))
        return existante;
    // menuWidget() is used below because QMainWindow::menuBar() would create an empty bar just by
    // being asked.
    auto* mainWindow = qobject_cast<QMainWindow*>(fenetre);
    // A window that made its own menu bar keeps it.
    if (mainWindow ? mainWindow->menuWidget() != nullptr : fenetre->layout()->menuBar() != nullptr)
        return nullptr;
    auto* barre = new QMenuBar(fenetre);
    // DonneBarre finds the bar by this name. The action list is taken once, so a menu added to the
    // model later does not reach bars already made.
    barre->setObjectName(QLatin1String(kNomBarre));
    // The menus themselves, not copies: their contents and states are the application's.
    barre->addActions(monModele->actions());
    if (mainWindow)
        mainWindow->setMenuBar(barre);
    else
        fenetre->layout()->setMenuBar(barre);
    return barre;
}

bool BarresMenusFenetres::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::Show && objet->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(objet);
        if (widget->isWindow())
            Equipe(widget);
    }
    return false;
}
