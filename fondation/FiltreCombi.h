#pragma once

// The filter of an outline's rows: a text to look for in the first column and two bit masks that a
// row's degree and value bits must meet.

#include "fondrel/UniChaine.h"

#include <cstdint>

struct FiltreCombi {
    UniChaine texte;          // empty: no text condition
    std::uint32_t degre = 0;  // degree mask; 0: no condition
    std::uint32_t valeur = 0; // value mask; 0: no condition

    bool EstVide() const { return texte.EstVide() && degre == 0 && valeur == 0; }
};

// Whether one row passes: each non-zero mask must share a bit with the row's bits, and the row text
// must contain the filter text, case ignored, ligatures split and apostrophes made straight on both
// sides (so "coeur" finds "cœur" and "l’eau" finds "l'eau"). An empty filter text accepts any text.
bool CorrespondAuFiltre(const UniChaine& texte, std::uint32_t bitsValeur, std::uint32_t bitsDegre,
                        const FiltreCombi& filtre);
