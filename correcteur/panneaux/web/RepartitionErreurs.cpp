/*
 * Pure functions that turn a class's counters into bar values and decide, from the prism tree,
 * what is selected and where a click leads.
 */
#include "correcteur/panneaux/web/RepartitionErreurs.h"

#include "correcteur/controle/Statistiques.h"
#include "lexivor/Prisme.h"

#include <utility>

namespace repartition_erreurs {

std::array<double, kNombreSeries> Comptes(const sStatsInfoErreur& c) {
    return {static_cast<double>(c.alertesActives), static_cast<double>(c.alertesIgnorees),
            static_cast<double>(c.erreursActives), static_cast<double>(c.erreursCorrigees),
            static_cast<double>(c.erreursIgnorees)};
}

bool EstSelectionne(const Prisme* courant, const Prisme* classe) {
    return courant && classe && courant->DescendDe(classe);
}

const Prisme* PrismeApresClic(const Prisme* courant, const Prisme* classe) {
    if (!classe)
        return courant;
    // A selected class without a parent falls through and stays the choice, so a non-null class
    // never yields null.
    if (EstSelectionne(courant, classe) && classe->DonneParent())
        return classe->DonneParent();
    return classe;
}

bool NommeeDansDetail(const Prisme* classe) {
    return classe && classe->DonneNombreEnfants() > 0;
}

UniChaine LibelleLegende(const UniChaine& nom) {
    // Works on a copy: the caller still has the plain name, which the legend also receives.
    std::u16string texte = nom.u16();
    for (char16_t& c : texte)
        if (c == u' ')
            c = u'\u00A0';
    return UniChaine(std::move(texte));
}

} // namespace repartition_erreurs
