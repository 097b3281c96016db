#pragma once

// The entries every favourites menu of the module windows (the dictionaries, the guides) starts
// with, rebuilt as the menu opens. Main thread only.

#include <functional>

class QAction;
class QMenu;
class QObject;
class UniChaine;

enum class eCommandeFavoris { kAjouter, kRetirer, kModifier };

// What each command does.
struct CommandesFavoris {
    std::function<void()> ajoute, retire, modifie;
};

// Appends the command's entry, titled `titre` and named by its action ("ajouteAuxFavoris:",
// "retireDesFavoris:", "modifierLesFavoris:"); it runs its part of `commandes` while `contexte` lives.
QAction* AjouteCommandeFavoris(QMenu& menu, eCommandeFavoris commande, const UniChaine& titre, QObject* contexte,
                               const CommandesFavoris& commandes);

// A section header ("Mots français", "Articles anglais" …): an entry without action, disabled.
QAction* AjouteEnteteFavoris(QMenu& menu, const UniChaine& titre);
