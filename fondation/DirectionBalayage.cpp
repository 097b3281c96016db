/*
 * Compares the two deltas as absolute floats, then reads the sign of x: (-5, 2) gives kAvant, (5,
 * 2) gives kArriere, (3, -3) gives kAucune.
 */
#include "fondation/DirectionBalayage.h"

#include <cmath>

eDirectionBalayage DonneDirectionBalayage(double deltaX, double deltaY, int phase) {
    if (phase == 0)
        return eDirectionBalayage::kAucune;
    const float x = static_cast<float>(deltaX);
    const float y = static_cast<float>(deltaY);
    // NaN compares false: no direction either.
    if (!(std::fabs(y) < std::fabs(x)))
        return eDirectionBalayage::kAucune;
    return x < 0 ? eDirectionBalayage::kAvant : eDirectionBalayage::kArriere;
}
