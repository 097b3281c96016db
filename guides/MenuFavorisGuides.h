#pragma once

// The guides window's favourites menu as a list of entries, rebuilt each time the menu opens: the
// command on the current article, the favourites sheet, the favourite articles of one language in the
// order they were added, and the line that leads to the other language's. Plain C++.

#include "fondation/TitresMenus.h"
#include "fondrel/UniChaine.h"
#include "lexivor/IdArticle.h"

#include <functional>
#include <vector>

// The entries (EntreeMenuFavoris, fondation/TitresMenus.h); a favourite article's tag is its position
// in the favourites.
using EntreeMenuFavorisGuides = EntreeMenuFavoris;

// The positions, in `favoris`, of the favourites of `langue`, from the last position to the first.
std::vector<int> DonneIndexsFavorisPourLangue(const std::vector<IdArticle>& favoris, int langue);

// The entries of the menu for `langue` (1 French, 2 English). `multilingue`: both languages are shown
// (headers, indentation and the other-language line). `titre` names an article.
std::vector<EntreeMenuFavorisGuides> ConstruisMenuFavorisGuides(const std::vector<IdArticle>& favoris, int langue,
                                                                bool multilingue, bool articleEstFavori,
                                                                const std::function<UniChaine(IdArticle)>& titre);
