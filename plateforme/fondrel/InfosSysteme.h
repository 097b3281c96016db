#pragma once

// What the system says of itself: the distribution's version and name, the kernel's release.

#include "fondrel/UniChaine.h"

#include <string>
#include <string_view>

// Version of the distribution: VERSION_ID of /etc/os-release split at '.' ("12" → 12.0.0,
// "22.04" → 22.4.0). Missing parts are 0; all three are 0 when the file gives no VERSION_ID.
void DonneVersionOS(int& majeure, int& mineure, int& correctif);
// For reports: PRETTY_NAME of /etc/os-release and the kernel release,
// e.g. "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
UniChaine DonneVersionOSTexte();

namespace sdd {

// Fields of an os-release file (shell-like KEY=value lines, quoted values unescaped).
struct InfosOsRelease {
    std::string versionId;
    std::string nomComplet; // PRETTY_NAME
};
InfosOsRelease LisOsRelease(std::string_view contenu);

} // namespace sdd
