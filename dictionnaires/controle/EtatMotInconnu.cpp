/*
 * Builds the unknown-word page's state and settles when two such states count as the same and when
 * one is too fleeting to keep.
 */
#include "dictionnaires/controle/EtatMotInconnu.h"

#include "lexivor/InterfaceAnalex.h"

EtatMotInconnu::EtatMotInconnu() {
    MetsTypeDictionnaire(kTypeDictionnaire);
}

// Delegating sets the dictionary type first; page string 0 is not set here.
EtatMotInconnu::EtatMotInconnu(const UniChaine& texteRecherche, const UniChaine& contenu) : EtatMotInconnu() {
    MetsChaine(1, texteRecherche);
    MetsChaine(2, contenu);
}

bool EtatMotInconnu::EstEphemere() const {
    const InterfaceAnalex_MotResultat* mot = DonneMotResultat();
    // Without a word result the search options are not looked at, so the fifth option alone does
    // not make the state ephemeral.
    if (!mot)
        return false;
    return (mot->DonneDrapeaux() & InterfaceAnalex_MotResultat::kMotInconnu) != 0 ||
           mot->DonneGenre() == InterfaceAnalex_MotResultat::kGenreRecherche || DonneOptionRecherche().drapeaux[4];
}

bool EtatMotInconnu::EstEquivalent(const EtatAbstrait& autre) const {
    return EstEquivalentDeBase(autre) && DonneOptionRecherche().langue == autre.DonneOptionRecherche().langue;
}

bool EtatMotInconnu::EstDifferent(const EtatAbstrait& autre) const {
    return !EstEquivalent(autre);
}
