// The style tab row's arithmetic over made-up widths: the size chosen between the smallest and the
// largest, and the widths the tabs then take.

#include "preferences/PartageOnglets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using partage_onglets::VueRangee;

// A tab's width is its title's length in characters times the size; a separator is 1 wide.
struct Rangee {
    std::vector<VueRangee> vues;
    std::vector<int> caracteres; // per view; 0 for what is not a tab
    partage_onglets::LargeurOnglet Largeur() const {
        return [this](std::size_t i, int taille) { return static_cast<double>(caracteres[i] * taille); };
    }
};

// Three tabs of 10, 9 and 11 characters with a separator between each two: 30 × size + 2 wide.
Rangee TroisOnglets() {
    return {{{true, 0}, {false, 1}, {true, 0}, {false, 1}, {true, 0}}, {10, 0, 9, 0, 11}};
}

struct Cas {
    std::string nom;
    Rangee rangee;
    double disponible;
    int tailleAttendue;
    std::vector<int> largeursAttendues; // −1: the view keeps its own
};

void PrintTo(const Cas& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class PartageOnglets : public ::testing::TestWithParam<Cas> {};

TEST_P(PartageOnglets, TailleEtLargeurs) {
    const Cas& cas = GetParam();
    const auto largeur = cas.rangee.Largeur();
    const int taille = partage_onglets::ChoisisTaille(cas.rangee.vues, largeur, cas.disponible, 10, 12);
    EXPECT_EQ(taille, cas.tailleAttendue);
    EXPECT_EQ(partage_onglets::PartageLargeur(cas.rangee.vues, largeur, taille, cas.disponible),
              cas.largeursAttendues);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PartageOnglets,
    ::testing::Values(
        // 362 at 12 points: 38.5 spare, 38 whole points spread 12, 13, 13 (the last takes the rest).
        Cas{"AssezLargeGardeLaPlusGrandeTaille", TroisOnglets(), 400.5, 12, {120 + 12, -1, 108 + 13, -1, 132 + 13}},
        // Exactly the row at 12 points: nothing to spread.
        Cas{"JusteAssezLarge", TroisOnglets(), 362, 12, {120, -1, 108, -1, 132}},
        // Too narrow at 12 (362), fits at 11 (332).
        Cas{"TropEtroitA12TientA11", TroisOnglets(), 340, 11, {110 + 2, -1, 99 + 3, -1, 121 + 3}},
        // Too narrow at 11, fits at 10 (302).
        Cas{"TropEtroitA11TientA10", TroisOnglets(), 310, 10, {100 + 2, -1, 90 + 3, -1, 110 + 3}},
        // Too narrow even at 10: equal parts of the 200 − 2 left by the separators, rounded up.
        Cas{"TropEtroitMemeA10", TroisOnglets(), 200, 10, {66, -1, 66, -1, 66}},
        Cas{"TropEtroitPartsArrondiesAuDessus", TroisOnglets(), 102, 10, {34, -1, 33, -1, 33}},
        // A view that is not a tab keeps its width and is not counted among the tabs.
        Cas{"UneVueQuiNEstPasUnOngletGardeSaLargeur",
            {{{true, 0}, {false, 50}, {true, 0}}, {10, 0, 10}},
            300,
            12,
            {120 + 5, -1, 120 + 5}},
        // Only views that are not tabs: nothing to share, no division by zero.
        Cas{"SansOnglet", {{{false, 40}, {false, 1}}, {0, 0}}, 100, 12, {-1, -1}},
        // The other views take more than the row: the tabs get nothing, never less.
        Cas{"LesAutresVuesPrennentTout", {{{true, 0}, {false, 500}}, {10, 0}}, 100, 10, {0, -1}},
        // A row not laid out yet: nothing reaches the sharing.
        Cas{"LargeurNulle", TroisOnglets(), 0, 10, {}},
        Cas{"LargeurNegative", TroisOnglets(), -20, 10, {}}),
    [](const ::testing::TestParamInfo<Cas>& info) { return info.param.nom; });

// The smallest size is never measured: the search ends on it when nothing larger fits.
TEST(PartageOnglets, LaPlusPetiteTailleNEstPasMesuree) {
    Rangee rangee = TroisOnglets();
    std::vector<int> mesurees;
    const partage_onglets::LargeurOnglet largeur = [&](std::size_t i, int taille) {
        mesurees.push_back(taille);
        return static_cast<double>(rangee.caracteres[i] * taille);
    };
    EXPECT_EQ(partage_onglets::ChoisisTaille(rangee.vues, largeur, 10, 10, 20), 10);
    for (int taille : mesurees)
        EXPECT_GT(taille, 10);
}

} // namespace
