#pragma once

// Locks shared by many small objects (a book's sentences and records), chosen by the object's
// address: an object that only locks for short sections need not carry a mutex of its own (40 bytes
// or more, times every sentence of a book).
//
// Each family (a type of the caller's) has its own locks. Two objects of a family may share one, so a
// section that holds a family's lock must take no other lock of that family.

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace sdd {

template <typename Famille, std::size_t N = 64>
std::mutex& VerrouPartage(const void* objet) {
    static std::mutex verrous[N];
    // The address mixed (objects of one size lie at regular steps), its high bits taken.
    const std::uint64_t melange = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(objet)) >> 4) *
                                  0x9E3779B97F4A7C15ULL;
    return verrous[(melange >> 32) % N];
}

} // namespace sdd
