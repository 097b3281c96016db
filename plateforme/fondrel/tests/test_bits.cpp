/*
 * Checks that TailleEnBase2 counts a value's binary digits, with 0 giving 0, 255 giving 8 and 256
 * giving 9, also at compile time.
 */
#include "fondrel/Bits.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(TailleEnBase2, CompteLesChiffresBinaires) {
    struct Cas {
        std::uint64_t valeur;
        unsigned chiffres;
    };
    constexpr Cas cas[] = {{0, 0}, {1, 1},   {2, 2},   {3, 2},
                           {4, 3}, {255, 8}, {256, 9}, {~std::uint64_t{0}, 64}};
    for (const Cas& c : cas)
        EXPECT_EQ(TailleEnBase2(c.valeur), c.chiffres) << c.valeur;
    static_assert(TailleEnBase2(2) == 2);
}
