#pragma once

// The application's menus as a user reaches them: a click on a title of the window's own menu bar
// opens the menu, a click on an item opens its submenu or chooses it. The menus are found by their
// object names, the items by theirs or by their titles.

#include "application/qt/BarresMenusFenetres.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace essai {

// Shows the window and makes it the active one, as a click on it would.
inline bool ActiveFenetre(QWidget* fenetre) {
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    // The keys go to the window that has the platform's focus: its own activation is awaited.
    return QTest::qWaitForWindowActive(fenetre);
}

// The item of a menu by object name or title; null when none.
inline QAction* ElementMenu(const QMenu* menu, const QString& nom) {
    for (QAction* action : menu->actions())
        if (action->objectName() == nom || action->text() == nom ||
            (action->menu() && action->menu()->objectName() == nom))
            return action;
    return nullptr;
}

// Opens, by a click on its title in the window's menu bar, the menu of that object name; the menu
// shown, or null.
inline QMenu* OuvreMenu(QWidget* fenetre, const QString& nomMenu) {
    QMenuBar* barre = BarresMenusFenetres::DonneBarre(fenetre);
    if (!barre)
        return nullptr;
    for (QAction* titre : barre->actions()) {
        QMenu* menu = titre->menu();
        if (!menu || menu->objectName() != nomMenu)
            continue;
        // A window just shown lays its bar out at the next turn of the loop.
        if (!QTest::qWaitFor([barre, titre] { return barre->isVisible() && !barre->actionGeometry(titre).isEmpty(); }))
            return nullptr;
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(titre).center());
        return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }
    return nullptr;
}

// Chooses an item of an open menu with the keyboard, as a user does with the arrows and Return (or
// Right for a submenu): its submenu shown, or null when the item was chosen (or is missing). The keys,
// unlike a click, do not depend on where the pointer rests: a menu ignores a release where the pointer
// has not moved since it opened, which made clicks on a loaded machine go nowhere.
inline QMenu* CliqueElement(QMenu* menu, const QString& nom) {
    QAction* action = menu ? ElementMenu(menu, nom) : nullptr;
    if (!action)
        return nullptr;
    for (qsizetype i = 0; menu->activeAction() != action && i <= menu->actions().size(); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != action)
        return nullptr;
    QMenu* sousMenu = action->menu();
    QTest::keyClick(menu, sousMenu ? Qt::Key_Right : Qt::Key_Return);
    if (sousMenu)
        return QTest::qWaitFor([sousMenu] { return sousMenu->isVisible(); }, 10000) ? sousMenu : nullptr;
    return nullptr;
}

// Follows a path of items from the menu bar ("menuPrismes", "menuPrismeStatistiques", "Lisibilité")
// and chooses the last one; whether every step was there and the last one could be chosen.
inline bool ChoisisDansMenus(QWidget* fenetre, const QStringList& chemin) {
    if (chemin.size() < 2)
        return false;
    QMenu* menu = OuvreMenu(fenetre, chemin.front());
    for (qsizetype i = 1; menu && i < chemin.size(); ++i) {
        QAction* action = ElementMenu(menu, chemin[i]);
        if (!action || !action->isEnabled()) {
            menu->close();
            return false;
        }
        QSignalSpy choisi(action, &QAction::triggered);
        QMenu* suivant = CliqueElement(menu, chemin[i]);
        if (i + 1 == chemin.size())
            return !action->menu() && (choisi.count() > 0 || choisi.wait(5000));
        menu = suivant;
    }
    return false;
}

// The window with an open menu over it, as the screen shows them.
inline QImage ImageAvecMenu(QWidget* fenetre, QMenu* menu) {
    QImage image = fenetre->grab().toImage();
    if (menu && menu->isVisible()) {
        QPainter peintre(&image);
        peintre.drawPixmap(fenetre->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab());
    }
    return image;
}

} // namespace essai
