/*
 * Finds where a position lands after a text was replaced, by comparing the old and new text from
 * both ends and shifting the position with the side it belongs to.
 */
#include "correcteur/controle/SuiviPositionVue.h"

#include "fondrel/InfoUniCaractere.h"

#include <algorithm>

int SuisPositionVue(int position, int tete, std::u16string_view avant, std::u16string_view apres) {
    const int na = static_cast<int>(avant.size());
    const int nb = static_cast<int>(apres.size());
    if (position <= tete)
        return position;
    const int relative = position - tete;
    if (relative >= na)
        return position - na + nb;
    // The text both share at the start and at the end; the change lies between.
    const int commun = std::min(na, nb);
    int prefixe = 0;
    while (prefixe < commun && avant[prefixe] == apres[prefixe])
        ++prefixe;
    int suffixe = 0;
    // Stopping at commun - prefixe keeps the two shared parts from overlapping. With "abcd"
    // becoming "abXcd", both are 2 long: offset 2 stays, offset 3 becomes 4.
    while (suffixe < commun - prefixe && avant[na - 1 - suffixe] == apres[nb - 1 - suffixe])
        ++suffixe;
    const bool tenueAvant = relative <= prefixe;
    const bool tenueApres = relative >= na - suffixe;
    if (tenueAvant && !(tenueApres && EstSautDeLigne(avant[relative - 1])))
        return position;
    if (tenueApres)
        return tete + nb - (na - relative);
    return tete + std::clamp(relative, prefixe, std::max(prefixe, nb - suffixe));
}
