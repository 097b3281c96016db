#pragma once

// Conversions between RGB colours (three 8-bit components) and hue, saturation and brightness
// (floats in [0, 1]; hue as a fraction of the turn), the arithmetic of the colour pickers. Plain
// arithmetic, so that the logic layers can shade a colour without a toolkit.

#include <cstdint>

void ConvertirRGBVersHSB(std::uint8_t r, std::uint8_t g, std::uint8_t b, float& teinte, float& saturation,
                         float& luminosite);
// Values outside [0, 1] are brought back into it (the hue wraps round); components are rounded.
void ConvertirHSBVersRGB(float teinte, float saturation, float luminosite, std::uint8_t& r, std::uint8_t& g,
                         std::uint8_t& b);
