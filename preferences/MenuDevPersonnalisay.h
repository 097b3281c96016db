#pragma once

// The process-wide holder of customised developer menus: whoever builds such a menu keeps it here so
// that it lives as long as the program; empty until one is added.

#include <QList>

class QMenu;

class MenuDevPersonnalisay {
public:
    static MenuDevPersonnalisay& partagee();
    QList<QMenu*>& menus() { return mesMenus; }

private:
    MenuDevPersonnalisay() = default;
    QList<QMenu*> mesMenus;
};
