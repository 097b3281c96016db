#pragma once

// The two menus of the menu bar that serve the main corrector window: "Correcteur" (its verbs, which
// the window retitles and retags for the selection, the groups of the selected detection, navigation
// and its other commands) and the diagnostic menu (the explanation, the guide articles of the
// selection from index 1 on, nature and function). Both answer to the corrector window that is the
// active window, reached by name as the prism menus reach theirs: it validates them as they open,
// rebuilds the diagnostic menu's articles, and runs their items. While no corrector window is active,
// or a modal window is up, both menus are disabled.
//
// Each item names the window command it sends in its property "actionCorrecteur" and carries its tag
// (64 bits) as data.

class QMenu;
class QMenuBar;
class QObject;
class QAction;

struct MenusCorrecteurApp {
    QMenu* correcteur = nullptr;
    QMenu* diagnostic = nullptr;
};

// Appends both menus to the bar (before `avant` when given); they live with the bar.
MenusCorrecteurApp AjouteMenusCorrecteur(QMenuBar* barre, QAction* avant = nullptr);

// The window controller of the active window when it is a corrector's (it answers the menus), or null;
// null too while a modal window is up.
QObject* DonneCorrecteurPrincipalPourMenus();

// The menus follow the active window: enabled with a corrector window, validated by it.
void MetsAJourMenusCorrecteur(const MenusCorrecteurApp& menus);
