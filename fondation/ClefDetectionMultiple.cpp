/*
 * Copies keys by cloning their underline object and orders them so that they can index a sorted
 * map.
 */
#include "fondation/ClefDetectionMultiple.h"

ClefDetectionMultiple::ClefDetectionMultiple(const ClefDetectionMultiple& autre)
    : monTexte(autre.monTexte), monSouligne(autre.monSouligne ? autre.monSouligne->Clone() : nullptr),
      maLangue(autre.maLangue) {}

ClefDetectionMultiple& ClefDetectionMultiple::operator=(const ClefDetectionMultiple& autre) {
    if (this != &autre) {
        // Copied first, so that a Clone that throws leaves this key unchanged.
        ClefDetectionMultiple copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

bool operator<(const ClefDetectionMultiple& a, const ClefDetectionMultiple& b) {
    if (a.maLangue != b.maLangue)
        return a.maLangue < b.maLangue;
    const bool aSouligne = a.monSouligne != nullptr;
    const bool bSouligne = b.monSouligne != nullptr;
    // Here "Mot" and "mot" are equivalent keys and fall in one group.
    if (!aSouligne && !bSouligne)
        return a.monTexte.Minuscules() < b.monTexte.Minuscules();
    if (aSouligne && bSouligne)
        return a.monSouligne->EstAvant(*b.monSouligne);
    return !aSouligne;
}
