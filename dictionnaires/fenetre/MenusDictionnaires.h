#pragma once

// What the dictionaries window's menus and its replace button show, worked out without widgets: the
// favourites menu's entries, the titles of the history menus, the words offered for replacement and
// the short form of a replacement word. The window turns these into menu entries and button texts.
//
// Plain C++, main thread only.

#include "fondation/TitresMenus.h"
#include "fondrel/UniChaine.h"

#include <memory>
#include <vector>

class IFavori;

// ---- Favourites menu

// The entries: EntreeMenuFavoris (fondation/TitresMenus.h).

// The favourites (of the word kind) of a language, from the last of the list to the first.
std::vector<std::shared_ptr<IFavori>> DonneFavorisPourLangue(const std::vector<std::shared_ptr<IFavori>>& favoris,
                                                             int langue);

// Advanced-search and unknown-word favourites are results; every other one a word.
bool EstFavoriResultat(const IFavori& favori);

// The entries of the favourites menu for `langue` (1 French, other values English). `mots` and
// `resultats` receive the favourites the entries' tags index, in the order of the library's list;
// when the language has none they keep what they held.
std::vector<EntreeMenuFavoris> ConstruisMenuFavoris(const std::vector<std::shared_ptr<IFavori>>& favoris, int langue,
                                                    bool multilingue, bool pageEstFavorite,
                                                    std::vector<std::shared_ptr<IFavori>>& mots,
                                                    std::vector<std::shared_ptr<IFavori>>& resultats);

// ---- History menus

// TitresMenuHistorique: fondation/TitresMenus.h.

// ---- Replacement

struct MotsRemplacement {
    std::vector<UniChaine> mots;
    long index = -1;
    bool operator==(const MotsRemplacement&) const = default;
};

// The words a page offers, their blanks consolidated and the blank ones dropped; none left: the
// headword alone, with index 0. `index` is the page's preferred one (−1: none).
MotsRemplacement ConsolideMotsRemplacement(const std::vector<UniChaine>& mots, long index, const UniChaine& vedette);

// The word the replace button uses: the preferred one, the first when none is preferred; empty
// without words or with an index past the end.
UniChaine DonneMotRemplacement(const MotsRemplacement& mots);

// A replacement word as a menu entry or tooltip shows it: white space made single spaces, cut after
// five spaces.
UniChaine AbregeMotRemplacement(const UniChaine& mot);

// The replace button's tooltip: "Remplacer dans le texte par « mot »" (no-break spaces inside the
// guillemets) when the document may take the word, else "Remplacer dans le texte".
UniChaine BulleRemplacement(bool permis, const UniChaine& mot);

// ---- Real selection

// The selected ranges of a text view, in order, joined by one space.
UniChaine JoinsPlagesSelectionnees(const std::vector<UniChaine>& plages);
