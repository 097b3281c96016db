/*
 * Filters an announced size as a pair: one side out of range rejects both, and nothing is clamped.
 */
#include "vitrane/noyau/TaillePreferee.h"

#include <cmath>

std::optional<TailleVue> LisTailleAnnoncee(double largeur, double hauteur) {
    const auto acceptable = [](double v) { return std::isfinite(v) && v >= 0 && v <= kTailleVueMax; };
    if (!acceptable(largeur) || !acceptable(hauteur))
        return std::nullopt;
    return TailleVue{largeur, hauteur};
}
