#pragma once

// Counting in base 2.

#include <bit>
#include <cstdint>

// The number of binary digits of `valeur` (0 for 0): 1 → 1, 2 → 2, 255 → 8.
constexpr unsigned TailleEnBase2(std::uint64_t valeur) {
    return static_cast<unsigned>(std::bit_width(valeur));
}
