/*
 * Lists the known option names, reads one option with a fallback, and compares two option tables
 * pair by pair.
 */
#include "lexivor/OptionsConjugaison.h"

namespace lexivor {

const std::vector<UniChaine>& DonneNomsOptionsConjugaison() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<UniChaine> noms{
        kOptionConjugaisonAfficherPhonetique,        kOptionConjugaisonVariantePhonetique,
        kOptionConjugaisonEstFormePronominale,       kOptionConjugaisonAuxiliaireAvecFocus,
        kOptionConjugaisonAuxiliaireCourant,         kOptionConjugaisonMasqueOptionAccordAvecAvoir,
        kOptionConjugaisonMasqueOptionAccordAvecEtre};
    return noms;
}

unsigned DonneOptionConjugaison(const OptionsConjugaison& options, const UniChaine& nom, unsigned defaut) {
    const unsigned* valeur = options.Trouve(nom);
    return valeur ? *valeur : defaut;
}

bool OptionsSontEquivalentes(const OptionsConjugaison& a, const OptionsConjugaison& b) {
    if (a.Taille() != b.Taille())
        return false;
    // Both tables are walked in step, which relies on equal tables giving their names in the same
    // order.
    OptionsConjugaison::IterateurConst ia(a), ib(b);
    while (ia.Prochain()) {
        if (!ib.Prochain() || ia.Clef() != ib.Clef() || ia.Valeur() != ib.Valeur())
            return false;
    }
    return true;
}

} // namespace lexivor
