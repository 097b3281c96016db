#pragma once

// The short words the rules name in their lists (pronouns, determiners, linking words …), each
// given a number of its own. A sentence's tokens are numbered once, one lookup each; from then on,
// whether a token is in a list is a bit test instead of a comparison with each of the list's words.
//
// Every list is defined at namespace scope: its words are numbered while the program starts,
// before any sentence is read, so the numbering never changes under the threads that read it.
// Internal to the engine.

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace lexivor::detail {

// The most words that the lists of one kind of text (UTF-16 or 8-bit) may name together.
inline constexpr std::size_t kMotsNumerotesMax = 512;

template <class Car> class NumerotationMots {
public:
    using Vue = std::basic_string_view<Car>;

    static NumerotationMots& Commune() {
        static NumerotationMots numerotation;
        return numerotation;
    }

    // The word's number, 0 when no list names it (the empty word among them).
    std::uint16_t Numero(Vue mot) const {
        if (mot.empty() || mot.size() > maLongueurMax)
            return 0;
        for (std::size_t k = Hache(mot) & kMasque;; k = (k + 1) & kMasque) {
            const Case c = mesCases[k];
            if (!c.numero)
                return 0;
            if (c.longueur == mot.size() && Vue(mesLettres).substr(c.debut, c.longueur) == mot)
                return c.numero;
        }
    }

    // Numbers a word (its number when it has one); only while the program starts.
    std::uint16_t Ajoute(Vue mot) {
        if (mot.empty() || mot.size() > 0xFFFF)
            return 0;
        std::size_t k = Hache(mot) & kMasque;
        for (; mesCases[k].numero; k = (k + 1) & kMasque)
            if (mesCases[k].longueur == mot.size() &&
                Vue(mesLettres).substr(mesCases[k].debut, mesCases[k].longueur) == mot)
                return mesCases[k].numero;
        if (monNombre + 1u >= kMotsNumerotesMax)
            return 0; // beyond the room: never found, as if no list named it (a test checks the room)
        mesCases[k] = {++monNombre, static_cast<std::uint16_t>(mot.size()),
                       static_cast<std::uint32_t>(mesLettres.size())};
        mesLettres += mot;
        if (mot.size() > maLongueurMax)
            maLongueurMax = mot.size();
        return monNombre;
    }

    std::size_t Nombre() const { return monNombre; }

private:
    // Twice as many slots as words: the probes stay short. A slot is small, so that the table
    // stays in the nearest cache.
    static constexpr std::size_t kCases = 2 * kMotsNumerotesMax;
    static constexpr std::size_t kMasque = kCases - 1;
    struct Case {
        std::uint16_t numero = 0; // 0: empty
        std::uint16_t longueur = 0;
        std::uint32_t debut = 0; // in mesLettres
    };
    // The length and three letters: enough to tell the lists' short words apart, at a cost that
    // does not grow with the word.
    static std::size_t Hache(Vue mot) {
        using U = std::make_unsigned_t<Car>;
        const std::uint32_t premiere = static_cast<U>(mot.front());
        const std::uint32_t deuxieme = static_cast<U>(mot[mot.size() > 1 ? 1 : 0]);
        const std::uint32_t derniere = static_cast<U>(mot.back());
        std::uint32_t h = static_cast<std::uint32_t>(mot.size()) * 0x9E3779B1u ^ premiere * 0x85EBCA77u ^
                          deuxieme * 0xC2B2AE3Du ^ derniere * 0x27D4EB2Fu;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        return h ^ (h >> 13);
    }

    std::array<Case, kCases> mesCases{};
    std::basic_string<Car> mesLettres; // the words end to end
    std::uint16_t monNombre = 0;
    std::size_t maLongueurMax = 0;
};

// A list of words, tested by the words' numbers.
template <class Car> class ListeMots {
public:
    ListeMots(std::initializer_list<std::basic_string_view<Car>> mots) {
        for (const auto m : mots)
            Ajoute(m);
    }
    // Only while the program starts, as the constructor.
    void Ajoute(std::basic_string_view<Car> mot) {
        if (const std::uint16_t numero = NumerotationMots<Car>::Commune().Ajoute(mot))
            mesBits.set(numero);
    }
    bool Contient(std::uint16_t numero) const { return mesBits[numero]; }
    // A word not numbered yet: looks its number up.
    bool ContientMot(std::basic_string_view<Car> mot) const {
        return Contient(NumerotationMots<Car>::Commune().Numero(mot));
    }

private:
    std::bitset<kMotsNumerotesMax> mesBits;
};

using MotsFR = ListeMots<char16_t>;
using MotsEN = ListeMots<char>;

inline std::uint16_t NumeroMot(std::u16string_view mot) {
    return NumerotationMots<char16_t>::Commune().Numero(mot);
}
inline std::uint16_t NumeroMot(std::string_view mot) {
    return NumerotationMots<char>::Commune().Numero(mot);
}

} // namespace lexivor::detail
