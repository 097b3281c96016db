#pragma once

// The process's memory as the system sees it.

#include <cstdint>

namespace sdd {

// Resident memory of the process, in bytes (0 when unknown).
std::uint64_t DonneMemoireResidente();

// Gives the system back the free pages the allocator keeps (those of every thread's heap): worth
// its cost once a large piece of work has freed what it used, never on a hot path.
void RendsMemoireLibre();

} // namespace sdd
