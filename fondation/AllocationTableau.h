#pragma once

// Array allocation of the sdd containers: a size that would overflow, or memory that cannot be
// had, raises the allocation failure exception instead of std::bad_alloc.

#include "fondrel/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace sdd::detail {

// `nombre` value-initialised elements (zero for integers and pointers), from array new.
template <class T> T* AlloueTableau(long long nombre) {
    if (nombre < 0 || static_cast<unsigned long long>(nombre) > PTRDIFF_MAX / sizeof(T))
        exceptions::LanceEchecAllocation(SIZE_MAX);
    try {
        return new T[static_cast<std::size_t>(nombre)]();
    } catch (const std::bad_alloc&) {
        exceptions::LanceEchecAllocation(static_cast<std::size_t>(nombre) * sizeof(T));
    }
}

} // namespace sdd::detail
