/*
 * Translates between four-character codes, module types, panels and menu indices through constant
 * tables. A pair of codes goes through DonneIndicesPourCodes, which resolves the module first and
 * then the work within it. The two menu functions read kPanneauxMenu in opposite directions, and
 * module names come from kTableOuvrages. No call leaves state behind, so order between calls does
 * not matter. kPanneauxMenu is matched to kTableOuvrages by position alone, so moving a work there
 * means moving its panel here.
 */
#include "application/CodesModules.h"

#include "fondrel/UniChaine.h"

namespace {

struct TypePourModule {
    uint32_t monCodeModule;
    int monType;
};

constexpr TypePourModule kTypesModules[] = {
    {kCodeModuleCorrecteur, kTypeModuleCorrecteur},
    {kCodeModuleDictionnaires, kTypeModuleDictionnaires},
    {kCodeModuleGuides, kTypeModuleGuides},
    {kCodeModuleReglages, kTypeModuleReglages},
};

struct PanneauPourCodes {
    uint32_t monCodeModule;
    uint32_t monCodeOuvrage;
    int monPanneau;
};

// A work code means a panel only together with its module ('THis' is panel 9 of the dictionaries and
// 11 of the guides). The dictionaries' history answers to 'THis' and 'THst'.
constexpr PanneauPourCodes kPanneaux[] = {
    {kCodeModuleCorrecteur, CodeQuatre("TAut"), 1},

    {kCodeModuleDictionnaires, CodeQuatre("TDef"), 17},
    {kCodeModuleDictionnaires, CodeQuatre("TLoc"), 17},
    {kCodeModuleDictionnaires, CodeQuatre("TSyn"), 2},
    {kCodeModuleDictionnaires, CodeQuatre("TAnt"), 3},
    {kCodeModuleDictionnaires, CodeQuatre("TCom"), 5},
    {kCodeModuleDictionnaires, CodeQuatre("TFam"), 6},
    {kCodeModuleDictionnaires, CodeQuatre("TAlg"), 0},
    {kCodeModuleDictionnaires, CodeQuatre("TAgr"), 0},
    {kCodeModuleDictionnaires, CodeQuatre("TCit"), 8},
    {kCodeModuleDictionnaires, CodeQuatre("TCjg"), 13},
    {kCodeModuleDictionnaires, CodeQuatre("THis"), 9},
    {kCodeModuleDictionnaires, CodeQuatre("THst"), 9},
    {kCodeModuleDictionnaires, CodeQuatre("TIll"), 12},
    {kCodeModuleDictionnaires, CodeQuatre("TChL"), 14},
    {kCodeModuleDictionnaires, CodeQuatre("TWik"), 10},
    {kCodeModuleDictionnaires, kCodeOuvrageNul, 0},

    {kCodeModuleGuides, CodeQuatre("TOrt"), 1},
    {kCodeModuleGuides, CodeQuatre("TRct"), 1},
    {kCodeModuleGuides, CodeQuatre("TLex"), 2},
    {kCodeModuleGuides, CodeQuatre("TGrm"), 3},
    {kCodeModuleGuides, CodeQuatre("TStx"), 4},
    {kCodeModuleGuides, CodeQuatre("TSty"), 5},
    {kCodeModuleGuides, CodeQuatre("TPon"), 6},
    {kCodeModuleGuides, CodeQuatre("TTyp"), 7},
    {kCodeModuleGuides, CodeQuatre("TRed"), 8},
    {kCodeModuleGuides, CodeQuatre("TPDL"), 9},
    {kCodeModuleGuides, CodeQuatre("THis"), 11},
    {kCodeModuleGuides, CodeQuatre("TPho"), 12},
    {kCodeModuleGuides, kCodeOuvrageNul, 0},

    {kCodeModuleReglages, CodeQuatre("TIMC"), 2},
};

// Panels of the menu indices 2 to 29: the panel of the work at the same index of the table of works,
// except indices 26 and 28, which have 0.
constexpr int32_t kPanneauxMenu[kIndexMenuDernier - kIndexMenuPremier + 1] = {
    17, 17, 2, 3, 5, 6, 0, 8, 0, 13, 0, 1, 2, 3,   // 2 to 15
    4, 6, 5, 7, 8, 9, 1, 9, 12, 11, 0, 14, 0, 12,  // 16 to 29
};

} // namespace

// 'OGui' with 'THis' gives type 3 and panel 11. 'OPrf' with 'TIGl' gives type 7 but leaves panneau
// as the caller set it, because the settings list only 'TIMC'. An unknown module leaves both
// outputs untouched.
void DonneIndicesPourCodes(uint32_t codeModule, uint32_t codeOuvrage, int& typeModule, int& panneau) {
    bool moduleConnu = false;
    for (const TypePourModule& t : kTypesModules) {
        if (t.monCodeModule == codeModule) {
            typeModule = t.monType;
            moduleConnu = true;
            break;
        }
    }
    if (!moduleConnu)
        return;
    for (const PanneauPourCodes& p : kPanneaux) {
        if (p.monCodeModule == codeModule && p.monCodeOuvrage == codeOuvrage) {
            panneau = p.monPanneau;
            return;
        }
    }
}

int DonneIndexPourCodeOuvrage(int panneau) {
    // In the menu table 0 fills the places without a panel number, so a search for it would stop
    // at index 8 instead of reporting no match.
    if (panneau == 0)
        return 0;
    // Going upwards makes the smallest index win: panel 9 gives 21, although index 23 holds 9 as
    // well. Panel 10 is in no menu entry and gives 0.
    for (int index = kIndexMenuPremier; index <= kIndexMenuDernier; ++index) {
        if (kPanneauxMenu[index - kIndexMenuPremier] == panneau)
            return index;
    }
    return 0;
}

int DonneCodeOuvragePourIndex(int index) {
    if (index < kIndexMenuPremier || index > kIndexMenuDernier)
        return 0;
    // The table begins at menu index 2, hence the shift: index 11 reads element 9, which is panel
    // 13.
    return kPanneauxMenu[index - kIndexMenuPremier];
}

UniChaine DonneNomModulePourCode(int entree) {
    // The argument is a position in kTableOuvrages, not a module code, so it is checked before it
    // subscripts the table.
    if (entree < 0 || entree >= kNombreOuvrages)
        return UniChaine();
    switch (kTableOuvrages[entree].monCodeModule) {
    case kCodeModuleCorrecteur:
        return UniChaine("Correcteur");
    case kCodeModuleDictionnaires:
        return UniChaine("Dictionnaires");
    case kCodeModuleGuides:
        return UniChaine("Guides");
    // The settings entries, 30 to 47, end here.
    default:
        return UniChaine();
    }
}
