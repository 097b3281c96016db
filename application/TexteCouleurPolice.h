#pragma once

// Colours and fonts of the interface settings, stored as readable text inside the settings' bytes and in
// the preferences file:
//   colour  "#RRGGBB" (hexadecimal, either case) or "rgb(r,g,b)" (decimal 0 to 255, blanks allowed)
//   font    "Famille,taille": the family, a comma, the size in points (decimal; 0 = the default size).
//           The last comma separates, so a family may itself hold commas.
// Readers refuse anything else (std::nullopt): no partial value is ever taken.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CouleurRVB {
    std::uint8_t rouge = 0;
    std::uint8_t vert = 0;
    std::uint8_t bleu = 0;

    // 0x00BBGGRR, the form the corrector's highlights take.
    std::uint32_t EnEntier() const {
        return static_cast<std::uint32_t>(rouge) | static_cast<std::uint32_t>(vert) << 8 |
               static_cast<std::uint32_t>(bleu) << 16;
    }
    friend bool operator==(const CouleurRVB&, const CouleurRVB&) = default;
};

struct DescriptionPolice {
    UniChaine famille;
    double taille = 0; // points; 0 = the default size

    friend bool operator==(const DescriptionPolice&, const DescriptionPolice&) = default;
};

std::optional<CouleurRVB> LisTexteCouleur(std::string_view texte);
// "#RRGGBB", upper case.
std::string EcrisTexteCouleur(const CouleurRVB& couleur);

std::optional<DescriptionPolice> LisTextePolice(std::string_view texte);
// "Famille,taille" with the shortest decimal form of the size ("13", "10.5").
std::string EcrisTextePolice(const DescriptionPolice& police);
