#pragma once

// IdArticle: a guide article of one language, as one 64-bit value: the language (eLangue) in the low
// 32 bits, the article number in the high 32 bits. A number of 0 designates no article. The value
// converts to and from std::uint64_t, so that menus, tags and settings carry it as a plain number.
//
// Its text (Serialise) is "<language>_<number>" in decimal, as the bubble's article links write it;
// Deserialise gives 0 for an empty or malformed text, never a partial value.

#include "fondrel/UniChaine.h"

#include <cstdint>

class IdArticle {
public:
    constexpr IdArticle() = default;
    constexpr IdArticle(std::uint64_t valeur) : maValeur(valeur) {}
    constexpr IdArticle(std::uint32_t langue, std::uint32_t numero)
        : maValeur((static_cast<std::uint64_t>(numero) << 32) | langue) {}

    constexpr operator std::uint64_t() const { return maValeur; }
    constexpr std::uint32_t DonneLangue() const { return static_cast<std::uint32_t>(maValeur & 0xFFFFFFFFu); }
    constexpr std::uint32_t DonneNumero() const { return static_cast<std::uint32_t>(maValeur >> 32); }
    constexpr bool EstVide() const { return DonneNumero() == 0; }

    UniChaine Serialise() const;
    static IdArticle Deserialise(const UniChaine& texte);

private:
    std::uint64_t maValeur = 0;
};
