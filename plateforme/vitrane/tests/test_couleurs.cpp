/*
 * Checks the conversions between 8-bit RGB and hue, saturation and brightness held as fractions of
 * one, both ways on known colours and then with out-of-range input.
 */
#include "vitrane/noyau/Couleurs.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct CasCouleur {
    std::uint8_t r, g, b;
    float teinte, saturation, luminosite;
};

TEST(Couleurs, RGBVersHSBPuisRetour) {
    // Hue is a fraction of a turn. For 200, 100, 50 the spread is 150: saturation 150/200 = 0.75,
    // hue 60 * (100 - 50) / 150 = 20 degrees.
    const CasCouleur cas[] = {
        {255, 0, 0, 0.0f, 1.0f, 1.0f},
        {0, 255, 0, 1.0f / 3, 1.0f, 1.0f},
        {0, 0, 255, 2.0f / 3, 1.0f, 1.0f},
        {200, 100, 50, 20.0f / 360, 0.75f, 200.0f / 255},
        {255, 0, 128, 330.0f / 360 + 0.0004f, 1.0f, 1.0f},
        {128, 128, 128, 0.0f, 0.0f, 128.0f / 255}, // grey: no hue
        {0, 0, 0, 0.0f, 0.0f, 0.0f},
    };
    for (const CasCouleur& c : cas) {
        float h = -1, s = -1, v = -1;
        ConvertirRGBVersHSB(c.r, c.g, c.b, h, s, v);
        EXPECT_NEAR(h, c.teinte, 1e-3) << int(c.r) << ',' << int(c.g) << ',' << int(c.b);
        EXPECT_NEAR(s, c.saturation, 1e-4);
        EXPECT_NEAR(v, c.luminosite, 1e-4);
        std::uint8_t r = 0, g = 0, b = 0;
        ConvertirHSBVersRGB(h, s, v, r, g, b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
}

TEST(Couleurs, HSBHorsBornesRamene) {
    std::uint8_t r = 0, g = 0, b = 0;
    ConvertirHSBVersRGB(1.0f, 2.0f, 1.5f, r, g, b); // a full turn is red again; the rest is capped
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{255, 0, 0}));
    // Hue wraps where the others are capped: minus a third of a turn is two thirds, blue.
    ConvertirHSBVersRGB(-1.0f / 3, 1.0f, 1.0f, r, g, b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 0, 255}));
}

} // namespace
