#pragma once

// The words of a sentence keyed by what they are: a word key (an identity of the engine and a value)
// and the occurrences of that key in the sentence. The sentence records build them with their
// analysis; the statistics and the repetition groups of the text read them.

#include "correcteur/controle/ReferenceJeton.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class CleMot {
public:
    CleMot() = default;
    CleMot(std::uint32_t identite, std::int32_t valeur) : monIdentite(identite), maValeur(valeur) {}

    std::uint32_t DonneIdentite() const { return monIdentite; }
    std::int32_t DonneValeur() const { return maValeur; }

    // Identity first (unsigned), then value (signed).
    friend bool operator<(const CleMot& a, const CleMot& b) {
        return a.monIdentite != b.monIdentite ? a.monIdentite < b.monIdentite : a.maValeur < b.maValeur;
    }
    friend bool operator==(const CleMot& a, const CleMot& b) {
        return a.monIdentite == b.monIdentite && a.maValeur == b.maValeur;
    }
    friend bool operator!=(const CleMot& a, const CleMot& b) { return !(a == b); }

private:
    std::uint32_t monIdentite = 0;
    std::int32_t maValeur = 0;
};

class OccurrenceMot {
public:
    OccurrenceMot(Affichage* phrase, int jeton, std::array<std::uint8_t, 4> drapeaux, std::int32_t valeur)
        : maReference(phrase, jeton), mesDrapeaux(drapeaux), maValeur(valeur) {}

    const ReferenceJeton& DonneReference() const { return maReference; }
    // The word object's four flags, in the engine's order.
    std::uint8_t DonneDrapeau(int i) const { return mesDrapeaux[static_cast<std::size_t>(i)]; }
    std::uint8_t DonneDrapeau2() const { return mesDrapeaux[1]; }
    // The word's identity count in the full form, the identity itself in the single form.
    std::int32_t DonneValeur() const { return maValeur; }

private:
    ReferenceJeton maReference;
    std::array<std::uint8_t, 4> mesDrapeaux;
    std::int32_t maValeur;
};

// Every key of a sentence with its occurrences, in token order.
using DonneesMots = std::map<CleMot, std::vector<OccurrenceMot>>;
