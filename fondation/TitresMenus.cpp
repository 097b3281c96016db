/*
 * Builds menu titles as plain strings: the history entries read outward from the current one, and
 * a pluralised line with its number filled in.
 */
#include "fondation/TitresMenus.h"

#include "fondrel/Traduction.h"

std::vector<UniChaine> TitresMenuHistorique(const std::vector<UniChaine>& titres, int courant, bool arriere) {
    std::vector<UniChaine> menu;
    if (courant < 0)
        return menu;
    const long nombre = static_cast<long>(titres.size());
    const long voulus = arriere ? courant : nombre - courant - 1;
    const long pas = arriere ? -1 : 1;
    for (long j = 0; j < voulus; ++j) {
        // With 5 titles and courant 2, the back menu takes positions 1 then 0, the forward menu 3
        // then 4.
        const long position = courant + (j + 1) * pas;
        if (position < 0 || position >= nombre)
            break;
        menu.push_back(titres[static_cast<std::size_t>(position)]);
    }
    return menu;
}

UniChaine DonneTitreFavorisAutreLangue(int langue, long nombre) {
    UniChaine titre = langue == 1 ? _TrP("Aussi {1} favori anglais…", "Aussi {1} favoris anglais…", nombre)
                                  : _TrP("Aussi {1} favori français…", "Aussi {1} favoris français…", nombre);
    titre.Remplace(UniChaine(u"{1}"), UniChaine::DepuisNombre(nombre, 10));
    return titre;
}
