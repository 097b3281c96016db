#pragma once

// The text-size factor of a module window, on a natural-logarithm scale: 0 is the normal size, each
// zoom step adds or removes 0.1, the size multiplier is e^factor. The bounds (−0.4 and 1.1) are applied
// only when the multiplier is read, so a pinch may leave the factor outside them until then.

class EchelleZoom {
public:
    // Commands of the zoom buttons and menu items: smaller, larger; any other tag resets.
    static constexpr int kPlusPetit = -1;
    static constexpr int kPlusGrand = 1;

    // The constants are single-precision values widened to double, as saved by earlier versions.
    static constexpr double kMinimum = static_cast<double>(-0.4f);
    static constexpr double kMaximum = static_cast<double>(1.1f);
    static constexpr double kPas = static_cast<double>(0.1f);
    static constexpr double kZeroAffichage = static_cast<double>(0.005f);
    static constexpr double kTolerance = 0.001;

    double DonneFacteur() const { return monFacteur; }
    void MetsFacteur(double facteur) { monFacteur = facteur; }
    // Clamps the factor to its bounds (a factor close to 0 becomes 0), then gives e^factor.
    float DonneMultiplicateur();
    // One step down, one step up, or back to 0 (no bound applied).
    void AppliqueCommande(int tag);
    // A pinch adds its magnification.
    void Pince(double grossissement) { monFacteur += grossissement; }
    // The smaller button stays usable above the lower bound, the larger one below the upper bound.
    bool EstPlusPetitPermis() const;
    bool EstPlusGrandPermis() const;
    // The menu item of that tag: disabled at its bound, or at the normal size for the reset item.
    bool EstCommandePermise(int tag) const;

private:
    double monFacteur = 0;
};
