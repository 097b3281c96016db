#pragma once

// ClefDOV: a key of the values of outline rows: a column identifier, a sort key or one of the keys
// that the rows and the outline view read or write. Each name is registered once, for the life of
// the program, so that keys compare and are looked up as numbers: filtering and sorting look keys up
// in every row. Registration is thread-safe.

#include "fondrel/UniChaine.h"

#include <cstdint>

class ClefDOV {
public:
    ClefDOV(const UniChaine& nom);
    ClefDOV(const char16_t* nom) : ClefDOV(UniChaine(nom)) {}
    const UniChaine& DonneNom() const;
    std::uint32_t DonneNumero() const { return monNumero; }
    friend bool operator==(const ClefDOV&, const ClefDOV&) = default;

private:
    // The row dictionary stores bare numbers and gives keys back from them.
    friend class DictionnaireDOV;
    struct ParNumero {};
    ClefDOV(ParNumero, std::uint32_t numero) : monNumero(numero) {}

    std::uint32_t monNumero;
};

// Keys that the rows and the outline view read or write; pages add one per column identifier.
inline const ClefDOV kClefPremiereDOV{u"Premiere"}; // first column: the row's title
inline const ClefDOV kClefForceDOV{u"Force"};       // loaded with the title when missing
inline const ClefDOV kClefTitreSansCardinalitayDOV{u"TitreSansCardinalitay"}; // title without count
inline const ClefDOV kClefDegreDOV{u"Degre"};                                 // degree bits
inline const ClefDOV kClefValeurDOV{u"Valeur"};                               // value bits
inline const ClefDOV kClefSelectionnayDOV{u"Selectionnay"};                   // the selected row of its tree
inline const ClefDOV kClefTroncageDOV{u"Troncage"};                           // only in truncation rows
inline const ClefDOV kClefFonteDOV{u"Fonte"};     // PoliceTexte of the row's cells
inline const ClefDOV kClefCouleurDOV{u"Couleur"}; // CouleurRVBA of the row's text
