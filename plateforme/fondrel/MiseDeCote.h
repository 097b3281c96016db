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

// Renames without ever replacing what is at `cible`: 0, or the system's error code (EEXIST when the
// name is taken). Where the file system cannot refuse to replace, a hard link then the removal of
// the old name; only where it has no hard links either, a look before the rename (a narrow race).
int RenommeSansRemplacer(const std::string& source, const std::string& cible);

} // namespace sdd
