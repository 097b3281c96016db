#pragma once

// A definition to highlight in a dictionary page, kept in standard sorted sets.
// Order: kind, then the flag (false first), then the first number, then the second.

#include <cstdint>

struct DefinitionASurligner {
    std::int32_t genre = 0;
    std::int32_t premierNumero = 0;
    std::int32_t secondNumero = 0;
    bool drapeau = false;

    friend bool operator<(const DefinitionASurligner& a, const DefinitionASurligner& b) {
        if (a.genre != b.genre)
            return a.genre < b.genre;
        if (a.drapeau != b.drapeau)
            return !a.drapeau;
        if (a.premierNumero != b.premierNumero)
            return a.premierNumero < b.premierNumero;
        return a.secondNumero < b.secondNumero;
    }
    friend bool operator==(const DefinitionASurligner&, const DefinitionASurligner&) = default;
};
