/*
 * Computes tab sizes in two steps that share the measuring callback and keep no state.
 * ChoisisTaille() finds a font size by comparing LargeurRangee() with the available width, and
 * PartageLargeur() then turns a size into whole widths. The search assumes that a row does not get
 * narrower as the size grows.
 */
#include "preferences/PartageOnglets.h"

#include <algorithm>
#include <cmath>

namespace partage_onglets {

double LargeurRangee(const std::vector<VueRangee>& vues, const LargeurOnglet& largeur, int taille) {
    double total = 0;
    for (std::size_t i = 0; i < vues.size(); ++i)
        total += vues[i].estOnglet ? largeur(i, taille) : vues[i].largeur;
    return total;
}

int ChoisisTaille(const std::vector<VueRangee>& vues, const LargeurOnglet& largeur, double disponible, int minimale,
                  int maximale) {
    maximale = std::max(maximale, minimale);
    if (LargeurRangee(vues, largeur, maximale) <= disponible)
        return maximale;
    // Binary search below the largest size: `bas` is the largest size known to fit (or the smallest).
    int bas = minimale;
    // While the search runs, bas + etendue is a size known to be too wide. From 9 to 13, 11 is
    // tried first: if it fits, bas becomes 11 and 12 is tried next; if not, 10 is. A range of 1
    // leaves bas as the answer.
    int etendue = maximale - minimale;
    while (etendue >= 2) {
        const int moitie = etendue / 2;
        const int milieu = bas + moitie;
        if (LargeurRangee(vues, largeur, milieu) > disponible) {
            etendue = moitie;
        } else {
            bas = milieu;
            etendue -= moitie;
        }
    }
    return bas;
}

std::vector<int> PartageLargeur(const std::vector<VueRangee>& vues, const LargeurOnglet& largeur, int taille,
                                double disponible) {
    std::vector<int> largeurs(vues.size(), -1);
    const auto onglets = static_cast<int>(std::count_if(vues.begin(), vues.end(), [](const VueRangee& v) {
        return v.estOnglet;
    }));
    // Only tabs share the width: a row without tabs, or not laid out yet, has nothing to share.
    if (disponible <= 0 || onglets == 0)
        return disponible <= 0 ? std::vector<int>() : largeurs;

    double autres = 0;
    std::vector<int> ajustees(vues.size(), 0);
    double total = 0;
    for (std::size_t i = 0; i < vues.size(); ++i) {
        if (vues[i].estOnglet) {
            const double l = largeur(i, taille);
            ajustees[i] = static_cast<int>(std::ceil(l));
            total += l;
        } else {
            autres += vues[i].largeur;
        }
    }
    total += autres;

    int restant = 0;
    if (total > disponible)
        restant = std::max(0, static_cast<int>(std::floor(disponible - autres)));
    else {
        double arrondies = autres;
        for (std::size_t i = 0; i < vues.size(); ++i)
            if (vues[i].estOnglet)
                arrondies += ajustees[i];
        restant = std::max(0, static_cast<int>(std::floor(disponible - arrondies)));
    }
    int k = 0;
    for (std::size_t i = 0; i < vues.size(); ++i) {
        if (!vues[i].estOnglet)
            continue;
        // Dividing by the tabs still to be served spreads the rounding without losing a point. In
        // a row too wide, 100 points over three tabs give 34, 33 and 33; in one that fits, 5 spare
        // points give 1, 2 and 2.
        const int aDimensionner = onglets - k++;
        if (total > disponible) {
            // Equal parts, rounded up.
            const int part = (restant + aDimensionner - 1) / aDimensionner;
            largeurs[i] = part;
            restant -= part;
        } else {
            const int extra = restant / aDimensionner;
            largeurs[i] = ajustees[i] + extra;
            restant -= extra;
        }
    }
    return largeurs;
}

} // namespace partage_onglets
