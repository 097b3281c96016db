#pragma once

// The menu bar's history items, shared by the module windows that keep a history of requests (the
// dictionaries, the guides): "Recherche précédente" (tag 101, the platform's Back keys, Alt+Left),
// "Recherche suivante" (tag 102, Forward, Alt+Right) and the paste into the window's headword field
// (tag 103). They answer the window controller of the active window through its slots by name
// (cmdFlecheGauche(QAction*), cmdFlecheDroite(QAction*), collerDansVedette(QAction*)), which
// validates them (validateMenuItem); while no active window has the slot, or a modal window is up,
// the item is disabled. The controller validates once more when an item fires, so that a key
// pressed after the state changed does only what the window allows.
//
// Each item carries its tag as data and the slot it sends as its object name followed by ":".

#include <QList>

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
class QObject;

// Set on each item: the application's own validation leaves them to the windows.
inline constexpr const char* kProprieteElementNavigation = "elementNavigation";

struct MenuNavigationApp {
    QMenu* menu = nullptr;
    QAction* precedente = nullptr;
    QAction* suivante = nullptr;
    QAction* coller = nullptr;
};

// Appends the menu to the bar (before `avant` when given); it lives with the bar.
MenuNavigationApp AjouteMenuNavigation(QMenuBar* barre, QAction* avant = nullptr);

// The controller of the active window when it answers this item (it has the item's slot); null
// otherwise, and while a modal window is up.
QObject* DonneFenetrePourElementNavigation(const QAction* element);

// Each item enabled while a window answers it; with `valide`, as that window validates it too.
void MetsAJourMenuNavigation(const MenuNavigationApp& menu, bool valide);

// An item of the same kind elsewhere in the menus: it sends `slot` (with the item) to the controller
// of the active window, when that window answers it. Appended to `menu`.
QAction* AjouteElementFenetre(QMenu* menu, const char* titre, const char* slot, int tag,
                              const QList<QKeySequence>& touches);
// Enabled while a window answers it; with `valide`, as that window validates it too.
void MetsAJourElementFenetre(QAction* element, bool valide);
// An application item the active module window answers first when it has a slot of that name taking
// the item (the window in front handles the command with its own selection); false when it has none,
// and the application does what the item does elsewhere.
bool EnvoieALaFenetreActive(QAction* element, const char* slot);
