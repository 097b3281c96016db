/*
 * Turns measured word widths into the widths of a three-column table, and rows of three texts into
 * tab-separated text for a copy, keeping no state between calls.
 */
#include "correcteur/panneaux/ColonnesContexte.h"

#include <algorithm>

namespace {

// The cells' margins, 3 points each side.
constexpr double kMargesCellule = 6;

} // namespace

LargeursColonnesContexte CalculeLargeursColonnesContexte(const std::vector<double>& largeursMots,
                                                         double multiplicateur, double largeurVisible) {
    // With no words the maximum stays 0, and the centre is just its 6 points of margin.
    double plusLarge = 0;
    for (const double largeur : largeursMots)
        plusLarge = std::max(plusLarge, largeur * multiplicateur);
    LargeursColonnesContexte largeurs;
    largeurs.centre = plusLarge + kMargesCellule;
    // Words of 40 and 50 at factor 2 in a visible width of 300 give a centre of 106 and two sides
    // of 97.
    largeurs.cote = (largeurVisible - largeurs.centre) / 2;
    return largeurs;
}

UniChaine TexteCopieContexte(const std::vector<RangeeContexte>& rangees, bool finsDeLigne) {
    const UniChaine tab = UniChaine::DepuisUTF8("\t");
    const UniChaine finLigne = UniChaine::DepuisUTF8("\n");
    UniChaine texte;
    for (const RangeeContexte& rangee : rangees) {
        texte += rangee[0];
        texte += tab;
        texte += rangee[1];
        texte += tab;
        texte += rangee[2];
        if (finsDeLigne)
            texte += finLigne;
    }
    return texte;
}
