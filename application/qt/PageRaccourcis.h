#pragma once

// The keyboard shortcuts page of the Help menu. Its list is drawn, each time it is asked for, from the
// menus the program shows, so that it names exactly the keys the menus answer to; the installed page
// gives the frame (title, explanations) and marks where the list goes.

#include <QString>

#include <vector>

class QMenuBar;

struct RaccourciMenu {
    QString menu;     // the menu's path: "Fichier", "Édition › Parole"
    QString commande; // the item's title as the menu shows it
    QString touches;  // the keys as the desktop writes them ("Ctrl+S"); several joined by ", "
};

// Every visible item of the bar's menus and submenus that has a shortcut, in menu order, each once.
std::vector<RaccourciMenu> DonneRaccourcisMenus(const QMenuBar& barre);

// The marks around the list in the installed page; what lies between them is replaced.
inline constexpr const char* kDebutListeRaccourcis = "<!-- raccourcis -->";
inline constexpr const char* kFinListeRaccourcis = "<!-- /raccourcis -->";

// The page: `modele` (the installed page) with the part between the marks replaced by one table row
// per shortcut. A page without the marks gets the rows in a table of its own before "</body>".
QString ComposePageRaccourcis(const QString& modele, const std::vector<RaccourciMenu>& raccourcis);
