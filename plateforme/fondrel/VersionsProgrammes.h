#pragma once

// The version of an installed program, for reports and the about window.

#include "fondrel/UniChaine.h"

#include <string>

// Short version of a program: ours (same file as the running program) gives the build's version;
// another gives the upstream part of the version of the Debian package owning the path
// ("1:7.4.7-1+deb12u1" → "7.4.7"). Empty when unknown (relative path, no package, no dpkg).
UniChaine DonneApplicationShortVersion(const UniChemin& cheminExecutable);

namespace sdd {
// The upstream part of a Debian package version: without its epoch and its Debian revision.
std::string DonneVersionAmont(std::string versionDebian);
} // namespace sdd
