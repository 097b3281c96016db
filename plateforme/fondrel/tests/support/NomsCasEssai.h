#pragma once

// Names of the cases of parameterised tests, shared by the tests of every folder.
//
// CTest lists each case as "Groupe/Suite.Test/nom", and `ctest -R` picks cases by that name: a case
// name must stay the same from one run to the next and say which case it is, never a bare index.
// GoogleTest accepts letters, digits and '_' only.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A text (UTF-8) made fit for a case name: letters and digits stay, accented Latin letters lose their
// accent ("é" → "e", "œ" → "oe"), every other character becomes "_", one for a run of them, none at
// either end. Empty when nothing is left.
inline std::string NettoieNomCas(std::string_view texte) {
    // Latin-1 letters from U+00C0 to U+00FF, without their accents ('_' for × and ÷).
    static constexpr std::string_view kSansAccents[64] = {
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
        "D", "N", "O", "O", "O", "O", "O",  "_", "O", "U", "U", "U", "U", "Y", "TH", "ss",
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
        "d", "n", "o", "o", "o", "o", "o",  "_", "o", "u", "u", "u", "u", "y", "th", "y"};
    std::string nom;
    const auto ajoute = [&nom](std::string_view morceau) {
        for (char c : morceau) {
            if (c == '_' && (nom.empty() || nom.back() == '_'))
                continue;
            nom += c;
        }
    };
    for (std::size_t i = 0; i < texte.size();) {
        const auto octet = static_cast<unsigned char>(texte[i]);
        if (octet < 0x80) {
            const bool garde = (octet >= '0' && octet <= '9') || (octet >= 'A' && octet <= 'Z') ||
                               (octet >= 'a' && octet <= 'z');
            ajoute(garde ? std::string_view(&texte[i], 1) : std::string_view("_"));
            ++i;
            continue;
        }
        // One code point: its lead byte gives its length; a broken sequence counts one byte.
        std::size_t longueur = octet >= 0xF0 ? 4 : octet >= 0xE0 ? 3 : octet >= 0xC0 ? 2 : 1;
        if (i + longueur > texte.size())
            longueur = 1;
        char32_t point = longueur == 1 ? 0 : octet & (0x7F >> longueur);
        for (std::size_t k = 1; k < longueur; ++k)
            point = (point << 6) | (static_cast<unsigned char>(texte[i + k]) & 0x3F);
        if (point >= 0xC0 && point <= 0xFF)
            ajoute(kSansAccents[point - 0xC0]);
        else if (point == 0x152 || point == 0x153)
            ajoute(point == 0x152 ? "OE" : "oe");
        else
            ajoute("_");
        i += longueur;
    }
    if (!nom.empty() && nom.back() == '_')
        nom.pop_back();
    return nom;
}

// The name generator of a table whose cases carry their own name in a field `nom`:
//   INSTANTIATE_TEST_SUITE_P(Cas, Suite, ::testing::ValuesIn(kCas), NomsDesCas());
struct NomsDesCas {
    template <class Cas> std::string operator()(const ::testing::TestParamInfo<Cas>& info) const {
        return NettoieNomCas(info.param.nom);
    }
};
