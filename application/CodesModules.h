#pragma once

// Codes of modules and works. Requests from outside (the bus interface, the services provider) name a
// module and a work by four-character codes; the request dispatcher and the menus speak in numbers
// instead: a module type (1 corrector, 2 dictionaries, 3 guides, 7 settings) and a panel, the number of
// the work or page inside its module. Pure lookups over constant tables.

#include <cstdint>

class UniChaine;

// A four-character code: the four bytes, most significant first ('OCor' is 0x4F436F72).
constexpr uint32_t CodeQuatre(const char (&s)[5]) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[3]));
}

inline constexpr uint32_t kCodeModuleCorrecteur = CodeQuatre("OCor");
inline constexpr uint32_t kCodeModuleDictionnaires = CodeQuatre("ODic");
inline constexpr uint32_t kCodeModuleGuides = CodeQuatre("OGui");
inline constexpr uint32_t kCodeModuleReglages = CodeQuatre("OPrf");
// The absence of a work.
inline constexpr uint32_t kCodeOuvrageNul = CodeQuatre("null");

// Module types of the request dispatcher.
inline constexpr int kTypeModuleCorrecteur = 1;
inline constexpr int kTypeModuleDictionnaires = 2;
inline constexpr int kTypeModuleGuides = 3;
inline constexpr int kTypeModuleReglages = 7;

struct CodesOuvrage {
    uint32_t monCodeModule;
    uint32_t monCodeOuvrage;
};

// The table of works; an entry's index is its place in this order. The services provider takes its
// module code from the entries below.
inline constexpr int kNombreOuvrages = 48;
inline constexpr int kEntreeCorrecteur = 0;
inline constexpr int kEntreeDictionnaires = 1;
inline constexpr int kEntreeGuides = 12;

inline constexpr CodesOuvrage kTableOuvrages[kNombreOuvrages] = {
    {CodeQuatre("OCor"), CodeQuatre("null")}, // 0
    {CodeQuatre("ODic"), CodeQuatre("null")},
    {CodeQuatre("ODic"), CodeQuatre("TDef")},
    {CodeQuatre("ODic"), CodeQuatre("TLoc")},
    {CodeQuatre("ODic"), CodeQuatre("TSyn")},
    {CodeQuatre("ODic"), CodeQuatre("TAnt")},
    {CodeQuatre("ODic"), CodeQuatre("TCom")},
    {CodeQuatre("ODic"), CodeQuatre("TFam")},
    {CodeQuatre("ODic"), CodeQuatre("TAlg")},
    {CodeQuatre("ODic"), CodeQuatre("TCit")},
    {CodeQuatre("ODic"), CodeQuatre("TAgr")}, // 10
    {CodeQuatre("ODic"), CodeQuatre("TCjg")},
    {CodeQuatre("OGui"), CodeQuatre("null")},
    {CodeQuatre("OGui"), CodeQuatre("TOrt")},
    {CodeQuatre("OGui"), CodeQuatre("TLex")},
    {CodeQuatre("OGui"), CodeQuatre("TGrm")},
    {CodeQuatre("OGui"), CodeQuatre("TStx")},
    {CodeQuatre("OGui"), CodeQuatre("TPon")},
    {CodeQuatre("OGui"), CodeQuatre("TSty")},
    {CodeQuatre("OGui"), CodeQuatre("TTyp")},
    {CodeQuatre("OGui"), CodeQuatre("TRed")}, // 20
    {CodeQuatre("OGui"), CodeQuatre("TPDL")},
    {CodeQuatre("OGui"), CodeQuatre("TRct")},
    {CodeQuatre("ODic"), CodeQuatre("THis")},
    {CodeQuatre("ODic"), CodeQuatre("TIll")},
    {CodeQuatre("OGui"), CodeQuatre("THis")},
    {CodeQuatre("OGui"), CodeQuatre("TFav")},
    {CodeQuatre("ODic"), CodeQuatre("TChL")},
    {CodeQuatre("OCor"), CodeQuatre("TAut")},
    {CodeQuatre("OGui"), CodeQuatre("TPho")},
    {CodeQuatre("OPrf"), CodeQuatre("TIGl")}, // 30
    {CodeQuatre("OPrf"), CodeQuatre("TIAp")},
    {CodeQuatre("OPrf"), CodeQuatre("TICa")},
    {CodeQuatre("OPrf"), CodeQuatre("TIMC")},
    {CodeQuatre("OPrf"), CodeQuatre("TCGl")},
    {CodeQuatre("OPrf"), CodeQuatre("TCEx")},
    {CodeQuatre("OPrf"), CodeQuatre("TCA!")},
    {CodeQuatre("OPrf"), CodeQuatre("TCMi")},
    {CodeQuatre("OPrf"), CodeQuatre("TLGl")},
    {CodeQuatre("OPrf"), CodeQuatre("TLLo")},
    {CodeQuatre("OPrf"), CodeQuatre("TLLa")}, // 40
    {CodeQuatre("OPrf"), CodeQuatre("TLCo")},
    {CodeQuatre("OPrf"), CodeQuatre("TLMa")},
    {CodeQuatre("OPrf"), CodeQuatre("TLPo")},
    {CodeQuatre("OPrf"), CodeQuatre("TLRe")},
    {CodeQuatre("OPrf"), CodeQuatre("TTGl")},
    {CodeQuatre("OPrf"), CodeQuatre("TTEs")},
    {CodeQuatre("OPrf"), CodeQuatre("TTCo")},
};

// Menu indices of works: the tags of the menu items are these indices (plus a multiple of 100).
inline constexpr int kIndexMenuPremier = 2;
inline constexpr int kIndexMenuDernier = 29;

// Translates a pair of codes. Writes the module type whenever the module code is known and the panel
// only when the pair is known, so the caller presets both outputs with its defaults.
void DonneIndicesPourCodes(uint32_t codeModule, uint32_t codeOuvrage, int& typeModule, int& panneau);

// The smallest menu index (2 to 29) whose panel is the argument; 0 when none is, and for panel 0.
// A dictionary panel and a guide panel with the same number share one index: the command of the menu
// item tells the modules apart.
int DonneIndexPourCodeOuvrage(int panneau);

// The panel of a menu index (2 to 29); 0 for any other index.
int DonneCodeOuvragePourIndex(int index);

// The name of the module of an entry of the table of works: "Correcteur", "Dictionnaires" or "Guides"
// (untranslated: callers that show it pass it through _Tr). Empty for the settings and out of range.
UniChaine DonneNomModulePourCode(int entree);
