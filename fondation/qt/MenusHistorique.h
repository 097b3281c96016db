#pragma once

// The back and forward menus of the module windows that keep a history (the dictionaries, the
// guides), rebuilt as they open. Main thread only.

#include <cstddef>
#include <functional>

class QAction;
class QKeySequence;
class QMainWindow;
class QMenu;

// Brings `menu` to `nombre` entries: the first entry's key is cleared, the surplus is removed from the
// top and the missing entries, made by `cree` (which gives an entry that is not in the menu yet), are
// put at the top; the entries kept stay. The caller then titles entry j after the j-th step.
void AjusteMenuHistorique(QMenu& menu, std::size_t nombre, const std::function<QAction*()>& cree);

// The steps an entry of the back or forward menu moves: −(p + 1) for the entry at p of `arriere`,
// p + 1 for the entry at p of `avant`; 0 for an entry of neither.
int DonnePasElementHistorique(const QAction& element, const QMenu* arriere, const QMenu* avant);

// A horizontal swipe acts as the key of the menu bar's back or forward item: the key is handed to the
// window's menu bar, whose enabled item with that key is triggered (the item then checks the window's
// state as for the key itself). False when the window has no menu bar or no enabled item has the key.
bool DeclencheElementMenuPourTouches(QMainWindow& fenetre, const QKeySequence& touches);
