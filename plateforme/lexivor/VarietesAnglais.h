#pragma once

// Words of another variety of English than the one the settings choose ("colour" while American
// spelling is expected): what a writer wants to see is which spelling they used and the one
// expected, with it as the correction, rather than "not in the dictionaries" (which would be
// false, and would invite them to add the word to a personal dictionary). The detection is a
// spelling one, marked as a variant, and can be silenced like any rule.

#include "lexivor/Regles.h"

#include <memory>

namespace lexivor {

struct EntreeMot;

namespace detail {

namespace regles {
inline constexpr Regle kGraphieVarieteEN{"en.ortho.graphie-variete", 3};
}

// Reports token `jeton` (the word `mot`, of English) when `entree` says another variety writes it
// (EntreeMot::variete); false, and nothing reported, otherwise. `varieteChoisie` is the settings'.
bool SignaleGraphieVariete(AnalyseMoteur& analyse, const EntreeMot& entree, int jeton, const UniChaine& mot,
                           int varieteChoisie);

} // namespace detail
} // namespace lexivor
