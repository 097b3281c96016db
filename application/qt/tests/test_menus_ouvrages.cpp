// The Guides menu lists, per interface language, the guides that language's articles have.

#include "application/qt/MenusOuvrages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps order and duplicates, so the comparisons below check the menu's sequence too: 6 comes
// before 5.
std::vector<int> Panneaux(const std::vector<EntreeOuvrage>& liste) {
    std::vector<int> panneaux;
    for (const EntreeOuvrage& e : liste)
        panneaux.push_back(e.panneau);
    return panneaux;
}

} // namespace

TEST(MenusOuvrages, LesGuidesAnglaisNOntNiHistoriqueNiPointsDeLangue) {
    EXPECT_EQ(Panneaux(DonneListeGuides(1)), (std::vector<int>{1, 2, 3, 4, 6, 5, 8, 7, 12, 11, 9}));
    EXPECT_EQ(Panneaux(DonneListeGuides(3)), Panneaux(DonneListeGuides(1)));
    // Same sequence as for 1, stopping after 12: panels 11 and 9 are absent.
    EXPECT_EQ(Panneaux(DonneListeGuides(2)), (std::vector<int>{1, 2, 3, 4, 6, 5, 8, 7, 12}));
    // Language 0 gets no guides, not another language's list.
    EXPECT_TRUE(DonneListeGuides(0).empty());
}
