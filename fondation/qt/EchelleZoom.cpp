/*
 * Steps move the factor freely; reading the multiplier writes the bounded value back, so a read
 * changes what the permission tests see next.
 */
#include "fondation/qt/EchelleZoom.h"

#include <cmath>

float EchelleZoom::DonneMultiplicateur() {
    if (monFacteur > kMaximum)
        monFacteur = kMaximum;
    else if (monFacteur < kMinimum)
        monFacteur = kMinimum;
    else if (std::fabs(monFacteur) < kZeroAffichage)
        monFacteur = 0;
    // Two steps up from 0 give a factor near 0.2, so a multiplier of about 1.22.
    return static_cast<float>(std::exp(monFacteur));
}

void EchelleZoom::AppliqueCommande(int tag) {
    if (tag == kPlusPetit)
        monFacteur -= kPas;
    else if (tag == kPlusGrand)
        monFacteur += kPas;
    else
        monFacteur = 0;
}

bool EchelleZoom::EstPlusPetitPermis() const {
    return std::fabs(monFacteur - kMinimum) > kTolerance;
}

bool EchelleZoom::EstPlusGrandPermis() const {
    return std::fabs(monFacteur - kMaximum) > kTolerance;
}

bool EchelleZoom::EstCommandePermise(int tag) const {
    // Distance from the value the command leads towards: at factor 0 the reset item is refused.
    const double ecart = tag == kPlusPetit   ? monFacteur - kMinimum
                         : tag == kPlusGrand ? monFacteur - kMaximum
                                             : monFacteur;
    return std::fabs(ecart) >= kTolerance;
}
