#pragma once

// The menu bar's items of the module windows' own search:
// - Édition > Rechercher > "Rechercher dans la page…" (first of the submenu, tag 1, the platform's
//   Find keys): the search bar or the filter of the page of the active window, sent to its
//   controller's slot actionPanneauRecherche(QAction*) — the dictionaries, the guides;
// - the criteria entry (tag 1) of the menu whose own entry has tag 1 (Ouvrages): the window that
//   shows the advanced search's criteria puts its criteria menu there; the entry is usable while the
//   active window answers rechercheAvecCritere(QAction*).
// Both are enabled while the active window answers them (and, as a menu opens, as that window
// validates them); a modal window disables them.

class QAction;
class QMenu;

struct MenusRechercheApp {
    QAction* rechercher = nullptr;
    QAction* criteres = nullptr;
};

// `rechercher`: the Édition menu's Rechercher submenu; `ouvrages`: the Ouvrages menu (its entry gets
// tag 1). Either may be null.
MenusRechercheApp AjouteMenusRecherche(QMenu* rechercher, QMenu* ouvrages);
