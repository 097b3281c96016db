#pragma once

// Control sizes of the interface and the font size that goes with each. The three sizes are those
// of the desktop guidelines the interface was drawn for, kept as they are so that every list and
// badge keeps its proportions.

enum eTailleControle : int {
    kTailleControleNormale = 0,
    kTailleControlePetite = 1,
    kTailleControleMini = 2,
};

inline constexpr double kTaillePoliceSystemeNormale = 13;
inline constexpr double kTaillePoliceSystemePetite = 11;
inline constexpr double kTaillePoliceSystemeMini = 9;

constexpr double DonneTaillePoliceSysteme(eTailleControle taille) {
    switch (taille) {
    case kTailleControlePetite:
        return kTaillePoliceSystemePetite;
    case kTailleControleMini:
        return kTaillePoliceSystemeMini;
    default:
        return kTaillePoliceSystemeNormale;
    }
}
