#pragma once

// Titles and kinds of entries shared by the menus of the module windows that keep a history and
// favourites (the dictionaries, the guides). Plain C++.

#include "fondrel/UniChaine.h"

#include <vector>

// The titles of the back (`arriere`) or forward menu, nearest first, from the titles of the
// back-and-forward list and the index of its current entry (−1: none, both menus empty).
std::vector<UniChaine> TitresMenuHistorique(const std::vector<UniChaine>& titres, int courant, bool arriere);

// The favourites menu's line that leads to the other language's favourites, for a menu of `langue`
// (1 French: the line names the English ones; any other value: the French ones) and `nombre` of them:
// "Aussi 2 favoris anglais…", in the interface's language and plural.
UniChaine DonneTitreFavorisAutreLangue(int langue, long nombre);

// The kinds of entries of the favourites menus: those every window has, and each window's own
// favourites (the dictionaries' words and results, the guides' articles).
enum class eGenreEntreeFavoris {
    kSeparateur,
    kAjouter,     // "Ajouter aux favoris"
    kRetirer,     // "Retirer des favoris"
    kModifier,    // "Modifier les favoris…"
    kEntete,      // a section header, without action
    kMot,         // the dictionaries: a word favourite
    kResultat,    // the dictionaries: a result favourite
    kAutreLangue, // the other language's favourites (Ctrl+Shift+L)
    kArticle,     // the guides: a favourite article
};

// An entry of a favourites menu, as a window builds its menu from it: `tag` designates the window's
// own favourite (the dictionaries: its index in the word or result favourites; the guides: its position
// in the favourite articles), −1 for the other kinds.
struct EntreeMenuFavoris {
    using eGenre = eGenreEntreeFavoris;
    eGenre genre = eGenre::kSeparateur;
    UniChaine titre;
    int tag = -1;
    int indentation = 0;
    bool operator==(const EntreeMenuFavoris&) const = default;
};
