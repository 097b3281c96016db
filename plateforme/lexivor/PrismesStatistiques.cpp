// The prisms of the statistics panels: the grammatical categories in the order the pie needs.

#include "lexivor/Prisme.h"

#include <algorithm>
#include <array>

void Prisme::OrdonneCategoriesFrequentesDAbord(Prisme& categories) {
    std::stable_partition(categories.mesEnfants.begin(), categories.mesEnfants.end(),
                          [](const Prisme* p) { return p->EstCategorieFrequente(); });
}

const Prisme* Prisme::FiltreCategorieNature(unsigned nature) {
    // The categories are numbered by nature from 351 (nature 1, the nouns).
    // Asked for every word the engine tags: looked up once.
    constexpr unsigned kPremiere = 351;
    constexpr unsigned kNombre = 11;
    static const std::array<const Prisme*, kNombre> categories = [] {
        std::array<const Prisme*, kNombre> trouvees{};
        for (unsigned i = 0; i < kNombre; ++i)
            trouvees[i] = TrouvePrisme(kPremiere + i);
        return trouvees;
    }();
    return nature >= 1 && nature <= kNombre ? categories[nature - 1] : nullptr;
}
