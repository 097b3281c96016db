/*
 * Converts between 8-bit RGB and hue, saturation and brightness, using the six sectors of the
 * colour wheel. The sector tells which component is largest and which smallest, and the position
 * within it gives the middle one.
 */
#include "vitrane/noyau/Couleurs.h"

#include <algorithm>
#include <cmath>

void ConvertirRGBVersHSB(std::uint8_t r, std::uint8_t g, std::uint8_t b, float& teinte, float& saturation,
                         float& luminosite) {
    const float rf = r / 255.0f, gf = g / 255.0f, bf = b / 255.0f;
    const float max = std::max({rf, gf, bf});
    const float min = std::min({rf, gf, bf});
    const float ecart = max - min;
    luminosite = max;
    saturation = max > 0.0f ? ecart / max : 0.0f;
    // Greys have no hue; leaving here with 0 also avoids a division by zero below.
    if (ecart <= 0.0f) {
        teinte = 0.0f;
        return;
    }
    float h;
    if (max == rf)
        h = (gf - bf) / ecart;
    else if (max == gf)
        h = 2.0f + (bf - rf) / ecart;
    else
        h = 4.0f + (rf - gf) / ecart;
    // Pure blue has h = 4, hence 0.667 of a turn. Reds leaning to blue come out negative and gain
    // one turn: (255, 0, 128) gives -0.084, then 0.916.
    h /= 6.0f;
    if (h < 0.0f)
        h += 1.0f;
    teinte = h;
}

void ConvertirHSBVersRGB(float teinte, float saturation, float luminosite, std::uint8_t& r, std::uint8_t& g,
                         std::uint8_t& b) {
    const auto borne = [](float v) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f); };
    float h = std::isfinite(teinte) ? teinte - std::floor(teinte) : 0.0f;
    const float s = borne(saturation), v = borne(luminosite);
    const auto octet = [](float x) { return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); };
    h *= 6.0f;
    // A tiny negative hue can round to exactly 1 above, making h 6; the modulo brings it back to
    // sector 0, red.
    const int secteur = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    float rf = v, gf = v, bf = v;
    switch (secteur) {
    case 0: rf = v, gf = t, bf = p; break;
    case 1: rf = q, gf = v, bf = p; break;
    case 2: rf = p, gf = v, bf = t; break;
    case 3: rf = p, gf = q, bf = v; break;
    case 4: rf = t, gf = p, bf = v; break;
    default: rf = v, gf = p, bf = q; break;
    }
    r = octet(rf);
    g = octet(gf);
    b = octet(bf);
}
