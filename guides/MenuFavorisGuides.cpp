/*
 * Builds the favourites menu as plain entries, from top to bottom. The favourites of the language
 * are picked out by position, not copied, so that an article entry can carry its place in the full
 * list as its tag. Entries that are not articles carry -1.
 */
#include "guides/MenuFavorisGuides.h"

#include "fondation/TitresMenus.h"
#include "fondrel/Traduction.h"

using Entree = EntreeMenuFavorisGuides;

std::vector<int> DonneIndexsFavorisPourLangue(const std::vector<IdArticle>& favoris, int langue) {
    std::vector<int> indexs;
    // Favourites in the languages 1, 2, 1 give {2, 0} for language 1.
    for (int i = static_cast<int>(favoris.size()) - 1; i >= 0; --i)
        if (static_cast<int>(favoris[static_cast<std::size_t>(i)].DonneLangue()) == langue)
            indexs.push_back(i);
    return indexs;
}

std::vector<EntreeMenuFavorisGuides> ConstruisMenuFavorisGuides(const std::vector<IdArticle>& favoris, int langue,
                                                                bool multilingue, bool articleEstFavori,
                                                                const std::function<UniChaine(IdArticle)>& titre) {
    std::vector<Entree> entrees;
    if (articleEstFavori)
        entrees.push_back({Entree::eGenre::kRetirer, _Tr("Retirer des favoris"), -1, 0});
    else
        entrees.push_back({Entree::eGenre::kAjouter, _Tr("Ajouter aux favoris"), -1, 0});
    entrees.push_back({Entree::eGenre::kModifier, _Tr("Modifier les favoris…"), -1, 0});

    const std::vector<int> indexs = DonneIndexsFavorisPourLangue(favoris, langue);
    // Without a favourite in this language, neither the separator nor the heading is added.
    if (!indexs.empty()) {
        entrees.push_back({Entree::eGenre::kSeparateur, {}, -1, 0});
        if (multilingue)
            entrees.push_back({Entree::eGenre::kEntete,
                               langue == 1 ? _Tr("Articles français") : _Tr("Articles anglais"), -1, 0});
        // The positions run from the last; the menu lists the oldest first.
        for (auto i = indexs.rbegin(); i != indexs.rend(); ++i)
            entrees.push_back({Entree::eGenre::kArticle, titre ? titre(favoris[static_cast<std::size_t>(*i)]) : UniChaine(),
                               *i, multilingue ? 1 : 0});
    }
    // Five favourites with three in this language leave 2 for the last line. When only one
    // language is shown, those two are not mentioned at all.
    const long autres = static_cast<long>(favoris.size()) - static_cast<long>(indexs.size());
    if (multilingue && autres > 0) {
        entrees.push_back({Entree::eGenre::kSeparateur, {}, -1, 0});
        entrees.push_back({Entree::eGenre::kAutreLangue, DonneTitreFavorisAutreLangue(langue, autres), -1, 0});
    }
    return entrees;
}
