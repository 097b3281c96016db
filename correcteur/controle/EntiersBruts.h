#pragma once

// The integers of the corrector's binary files: raw little-endian values as they lie in memory, and
// the check of a count read from a file against the bytes left.

#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"

#include <cstddef>
#include <cstdint>
#include <string>

template <class T> void EcrisEntier(sdd::FluxSortie& flux, T valeur) {
    flux.Ecris(&valeur, sizeof valeur);
}

template <class T> T LisEntier(sdd::TamponMemoire& entree) {
    T valeur{};
    entree.Lis(&valeur, sizeof valeur);
    return valeur;
}

// `n` elements of at least `octetsMinimum` bytes each must fit in what is left of `entree`; otherwise
// ErreurDeserialisation naming `quoi`, before anything is allocated for them.
inline std::uint64_t VerifieCompteLu(std::int64_t n, const sdd::TamponMemoire& entree,
                                     std::size_t octetsMinimum, const char* quoi) {
    if (n < 0 || static_cast<std::uint64_t>(n) > entree.Restant() / octetsMinimum)
        throw sdd::exceptions::ErreurDeserialisation(
            UniChaine::DepuisUTF8(std::string(quoi) + " : " + std::to_string(n) + " annoncés, il reste " +
                                  std::to_string(entree.Restant()) + " octets"));
    return static_cast<std::uint64_t>(n);
}
