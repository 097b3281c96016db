#pragma once

// The search options of a lookup: six flags and a language, passed by value. Flag 1: the string
// ended with "!"; flag 3: a string with wildcards is looked up as a word; flag 4: an unknown-word
// lookup; flags 0, 2 and 5 travel unchanged to the engine and the states.
//
// Saved states pack them into one integer: bit i holds flag i, the language sits from bit 6 up.

#include "fondrel/Langue.h"

#include <cstdint>

struct OptionRecherche {
    static constexpr int kNombreDrapeaux = 6;

    bool drapeaux[kNombreDrapeaux] = {};
    eLangue langue = kLangueIndefinie;

    OptionRecherche() = default;
    // Flags 0 to 4 off, flag 5 on, and the language.
    explicit OptionRecherche(eLangue l) : langue(l) { drapeaux[5] = true; }

    std::int32_t Emballe() const {
        // Unsigned arithmetic: a negative language keeps its bits without overflow.
        std::uint32_t valeur = static_cast<std::uint32_t>(static_cast<std::int32_t>(langue)) << 6;
        for (int i = 0; i < kNombreDrapeaux; ++i) {
            if (drapeaux[i])
                valeur |= 1u << i;
        }
        return static_cast<std::int32_t>(valeur);
    }

    static OptionRecherche Deballe(std::int32_t valeur) {
        OptionRecherche options;
        for (int i = 0; i < kNombreDrapeaux; ++i)
            options.drapeaux[i] = (valeur >> i) & 1;
        options.langue = static_cast<eLangue>(valeur >> 6); // arithmetic shift: the sign stays
        return options;
    }

    friend bool operator==(const OptionRecherche& a, const OptionRecherche& b) {
        for (int i = 0; i < kNombreDrapeaux; ++i) {
            if (a.drapeaux[i] != b.drapeaux[i])
                return false;
        }
        return a.langue == b.langue;
    }
};
