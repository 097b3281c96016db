#pragma once

// Ordering, equality and hash functors of the sdd containers.
// Integers, enums and pointers compare by value (pointers by identity); UniChaine by its own
// operators; owned key objects (sdd::ClefPolymorphe) by their own equality and hash, two null
// keys being equal.

#include "fondrel/ClefPolymorphe.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace sdd {

template <class K> struct FonctionPlusPetit {
    bool operator()(const K& a, const K& b) const { return std::less<K>{}(a, b); }
};

template <class K> struct FonctionEgalite {
    bool operator()(const K& a, const K& b) const {
        if constexpr (kEstClefPossedee<K>) {
            if (!a || !b)
                return !a && !b;
            return a->Egal(*b);
        } else {
            return a == b;
        }
    }
};

template <class K> struct FonctionDeHache {
    std::uint64_t operator()(const K& clef) const {
        if constexpr (kEstClefPossedee<K>) {
            return clef ? clef->Hache() : 0;
        } else if constexpr (std::is_pointer_v<K>) {
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(clef));
        } else if constexpr (std::is_enum_v<K>) {
            return static_cast<std::uint64_t>(clef);
        } else {
            static_assert(std::is_integral_v<K>, "FonctionDeHache: type de clef sans fonction de hachage");
            return static_cast<std::uint64_t>(clef);
        }
    }
};

template <> struct FonctionDeHache<UniChaine> {
    std::uint64_t operator()(const UniChaine& clef) const { return clef.Hache(); }
};

} // namespace sdd
