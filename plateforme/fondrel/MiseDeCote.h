#pragma once

// A damaged file is never overwritten nor deleted: it is renamed, in its own folder,
// "<nom>.endommage-AAAAMMJJ-HHMMSS" (local time), with "-2", "-3"… added when that name is taken, so
// that what was there can still be looked at or mended by hand. The rename never replaces anything.
//
// Standard C++ and POSIX only: the privileged settings helper builds this file on its own, without
// the rest of Fondrel.

#include <string>

namespace sdd {

// The new path; an empty string when the file could not be renamed, `erreur` (when given) then
// receiving the system's error code.
std::string MetsFichierDeCote(const std::string& cheminNatif, int* erreur = nullptr);

} // namespace sdd
