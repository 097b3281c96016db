#pragma once

// The entries every favourites menu of the module windows (the dictionaries, the guides) has,
// rebuilt as the menu opens. Main thread only.

#include "fondation/TitresMenus.h"

#include <functional>

class QAction;
class QMenu;
class QObject;

// What the commands of the menu do.
struct CommandesFavoris {
    std::function<void()> ajoute, retire, modifie;
    // The other-language line, once the menu has closed (it opens the menu again).
    std::function<void()> autreLangue;
};

// Appends an entry of the kinds every window has: a separator; a command (titled `titre`, named by
// its action: "ajouteAuxFavoris:", "retireDesFavoris:", "modifierLesFavoris:", running its part of
// `commandes` while `contexte` lives); a section header (disabled, named "enteteFavoris"); the
// other-language line (an ElementMenuRiche, CreeElementAutreLangue). Null, and nothing appended, for
// the window's own kinds.
QAction* AjouteEntreeCommuneFavoris(QMenu& menu, eGenreEntreeFavoris genre, const UniChaine& titre, QObject* contexte,
                                    const CommandesFavoris& commandes);
