#pragma once

// Titles shared by the menus of the module windows that keep a history and favourites (the
// dictionaries, the guides). Plain C++.

#include "fondrel/UniChaine.h"

#include <vector>

// The titles of the back (`arriere`) or forward menu, nearest first, from the titles of the
// back-and-forward list and the index of its current entry (−1: none, both menus empty).
std::vector<UniChaine> TitresMenuHistorique(const std::vector<UniChaine>& titres, int courant, bool arriere);

// The favourites menu's line that leads to the other language's favourites, for a menu of `langue`
// (1 French: the line names the English ones; any other value: the French ones) and `nombre` of them:
// "Aussi 2 favoris anglais…", in the interface's language and plural.
UniChaine DonneTitreFavorisAutreLangue(int langue, long nombre);
