#pragma once

// The token test of searches in lists: the searched text is cut into words at white space and every
// one of them must be found in the candidate as the search type says (an unknown type searches
// anywhere). Words of the candidate are runs of letters and digits. Case counts only with
// respecterCasse; ligatures and curly apostrophes never count. An empty search matches nothing.

#include "fondrel/UniChaine.h"

#include <cstdint>

// Search types of the token test.
enum eTypeRechercheJetons : std::int32_t {
    kRechercheContient = 0,  // each searched word appears anywhere in the text
    kRechercheDebutMot = 1,  // each searched word starts a word of the text
    kRechercheMotEntier = 2, // each searched word is a whole word of the text
};

bool testeCandidatRechercheParJetons(const UniChaine& candidat, const UniChaine& chaine, bool respecterCasse,
                                     std::int32_t typeRecherche);
