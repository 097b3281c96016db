/*
 * Holds a set as a test on single UTF-16 units and trims a text at both ends by it, leaving
 * non-members between the first and last member in place.
 */
#include "vitrane/noyau/QuilCharacterSet.h"

#include "fondrel/InfoUniCaractere.h"

namespace {

bool EstCaractereDuJeuMot(char16_t c) {
    return EstLettre(c) || EstApostrophe(c) || c == u'-' || c == u'\u2011';
}

} // namespace

const QuilCharacterSet& QuilCharacterSet::motCharacterSet() {
    static const QuilCharacterSet ensemble(EstCaractereDuJeuMot);
    return ensemble;
}

// A text with no member gives an empty text: debut reaches fin, so the second loop stops at once.
UniChaine QuilCharacterSet::ElagueExtremites(const UniChaine& texte) const {
    const std::u16string& unites = texte.u16();
    std::size_t debut = 0;
    std::size_t fin = unites.size();
    while (debut < fin && !ContientCaractere(unites[debut]))
        ++debut;
    while (fin > debut && !ContientCaractere(unites[fin - 1]))
        --fin;
    if (debut == 0 && fin == unites.size())
        return texte;
    return UniChaine(unites.substr(debut, fin - debut));
}
