/*
 * Builds and varies QColor values for the drawing code. The darker and paler variants take the
 * same path: to 8-bit RGB, to hue, saturation and brightness, then back, with the alpha restored
 * at the end.
 */
#include "vitrane/CouleursQt.h"

#include "vitrane/noyau/Couleurs.h"

#include <algorithm>

QColor QDtoNSColor(std::uint16_t rouge, std::uint16_t vert, std::uint16_t bleu) {
    return QColor::fromRgba64(rouge, vert, bleu, 0xFFFF);
}

// For example 0x00FF8040 gives red 64, green 128 and blue 255.
QColor colorWithTupleRGB(std::uint32_t rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

// With factors 0.75 and 0.5, a brightness of 0.8 becomes 0.6 and a saturation of 0.4 becomes 0.4 +
// 0.6 × 0.5 = 0.7. Only the product with `facteur` is clamped, so a factor above 1 brightens.
QColor fonceCouleur(const QColor& couleur, double facteur, double facteurSaturation) {
    const QColor rgb = couleur.toRgb();
    float teinte = 0.0f, saturation = 0.0f, luminosite = 0.0f;
    ConvertirRGBVersHSB(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                        static_cast<std::uint8_t>(rgb.blue()), teinte, saturation, luminosite);
    const double f = std::clamp(facteurSaturation, 0.0, 1.0);
    // A grey has no hue to deepen: raising its saturation would turn it red.
    if (saturation > 0.0f)
        saturation = static_cast<float>(saturation + (1.0 - saturation) * f);
    luminosite = static_cast<float>(std::clamp(luminosite * facteur, 0.0, 1.0));
    std::uint8_t r = 0, g = 0, b = 0;
    ConvertirHSBVersRGB(teinte, saturation, luminosite, r, g, b);
    QColor resultat(r, g, b);
    // The colour built from three channels is opaque, so the alpha has to be put back.
    resultat.setAlphaF(rgb.alphaF());
    return resultat;
}

// With both factors at 0.5, a brightness of 0.6 becomes 0.6 + 0.4 × 0.5 = 0.8 and a saturation of
// 0.6 becomes 0.3.
QColor palisCouleur(const QColor& couleur, double facteur, double facteurSaturation) {
    const QColor rgb = couleur.toRgb();
    float teinte = 0.0f, saturation = 0.0f, luminosite = 0.0f;
    ConvertirRGBVersHSB(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                        static_cast<std::uint8_t>(rgb.blue()), teinte, saturation, luminosite);
    saturation = static_cast<float>(std::clamp(saturation * facteurSaturation, 0.0, 1.0));
    luminosite = static_cast<float>(
        std::clamp(luminosite + (1.0 - luminosite) * std::clamp(facteur, 0.0, 1.0), 0.0, 1.0));
    std::uint8_t r = 0, g = 0, b = 0;
    ConvertirHSBVersRGB(teinte, saturation, luminosite, r, g, b);
    QColor resultat(r, g, b);
    resultat.setAlphaF(rgb.alphaF());
    return resultat;
}

QColor couleurFondListe() {
    return QColor(0xF4, 0xF5, 0xF7);
}
