// The prisms of the statistics panels: the grammatical categories in the order the pie needs.

#include "lexivor/Prisme.h"

#include <algorithm>

void Prisme::OrdonneCategoriesFrequentesDAbord(Prisme& categories) {
    std::stable_partition(categories.mesEnfants.begin(), categories.mesEnfants.end(),
                          [](const Prisme* p) { return p->EstCategorieFrequente(); });
}

const Prisme* Prisme::FiltreCategorieNature(unsigned nature) {
    // The categories are numbered by nature from 351 (nature 1, the nouns).
    constexpr unsigned kPremiere = 351;
    constexpr unsigned kNombre = 11;
    return nature >= 1 && nature <= kNombre ? TrouvePrisme(kPremiere + nature - 1) : nullptr;
}
