#pragma once

// The executor of the advanced search and the texts that name a search: the abridged form (one
// line: the headword field, the history and the recent requests' titles) and the long form (one
// line per criterion: tooltips and the favourites).

#include "fondrel/UniChaine.h"
#include "lexivor/CritereRechercheAvancee.h"

class CtrlRechercheAvancee {
public:
    // The active criteria in one line, "Mot commence par ch et Catégorie est nom"; a nested group in
    // parentheses. `valeurSeule`: a search of one active criterion is named by its value alone ("ch?t"),
    // as a typed headword would be. `abrege`: three criteria at most, then "…". Empty without criteria.
    static UniChaine PreteFormeAbregee(const CritereRechercheAvancee::Pointeur& criteres, bool valeurSeule,
                                       bool abrege);
    // One line per active criterion, "Mot : commence par ch", the lines after the first starting with
    // the group's "et" or "ou". Empty without criteria.
    static UniChaine PreteFormeLongue(const CritereRechercheAvancee::Pointeur& criteres);
};
