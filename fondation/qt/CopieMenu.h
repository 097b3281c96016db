#pragma once

// Menus built from a window's template menu (the entries that end the context menus of its pages and
// tables): each page's menu gets copies of the template's entries, its "copy:" entry copying what that
// page has selected.

#include <functional>

class QMenu;

// Copies of the entries of `modeles` at the end of `menu` (title, name, shortcut, data, state;
// separators as separators). The copy of "copy:" calls `copie`; any other copy triggers its model.
void AjouteCopiesElementsMenu(const QMenu& modeles, QMenu& menu, std::function<void()> copie);
