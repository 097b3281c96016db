// Swipes and phased scrolls reduced to a direction in the history.

#include "fondation/DirectionBalayage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CasBalayage {
    const char* nom;
    double dx;
    double dy;
    int phase;
    eDirectionBalayage attendu;
};

// GoogleTest finds this overload through the namespace of CasBalayage and prints the case's name
// on failure; without it the bytes of the struct would be shown.
void PrintTo(const CasBalayage& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Balayage : public ::testing::TestWithParam<CasBalayage> {};

// Taken together, the rows ask for a non-zero phase and a horizontal part strictly larger than the
// vertical one: -12 against 3 goes forward, 12 against -3 back, -5 against 5 nowhere.
TEST_P(Balayage, DonneLaDirection) {
    const CasBalayage& cas = GetParam();
    EXPECT_EQ(DonneDirectionBalayage(cas.dx, cas.dy, cas.phase), cas.attendu);
}

// Ordered comparisons with NaN are false, so the result must be no direction when the horizontal
// test fails.
constexpr auto kNaN = std::numeric_limits<double>::quiet_NaN();

// Tests are named by index because the case names contain spaces and colons, which GoogleTest does
// not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Table, Balayage,
    ::testing::Values(CasBalayage{"vers la gauche: en avant", -12, 3, 1, eDirectionBalayage::kAvant},
                      CasBalayage{"vers la droite: en arriere", 12, -3, 2, eDirectionBalayage::kArriere},
                      CasBalayage{"surtout vertical: rien", 4, 9, 1, eDirectionBalayage::kAucune},
                      CasBalayage{"diagonale exacte: rien", -5, 5, 1, eDirectionBalayage::kAucune},
                      CasBalayage{"sans phase (molette): rien", -30, 0, 0, eDirectionBalayage::kAucune},
                      CasBalayage{"immobile: rien", 0, 0, 1, eDirectionBalayage::kAucune},
                      // Equal once taken as single precision: not mainly horizontal.
                      CasBalayage{"egaux en simple precision", 1.00000001, 1.0, 1, eDirectionBalayage::kAucune},
                      CasBalayage{"delta illisible", kNaN, 0, 1, eDirectionBalayage::kAucune}),
    [](const ::testing::TestParamInfo<CasBalayage>& info) { return std::to_string(info.index); });

} // namespace
