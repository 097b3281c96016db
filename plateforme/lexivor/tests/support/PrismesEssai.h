#pragma once

// A prism of the engine's table by its identifier, as the tests write it: P(101).

#include "lexivor/Prisme.h"

#include <cstdint>

inline const Prisme* P(std::uint32_t identifiant) {
    return Prisme::TrouvePrisme(identifiant);
}
