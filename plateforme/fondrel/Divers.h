#pragma once

// Small system services: clock, system version, processes, URLs, program versions, sentence ranges.

#include "fondrel/UniChaine.h"

#include <string>
#include <string_view>
#include <vector>

// Monotonic time (since the machine started) in units of 1/unitesParSeconde s: 60 gives ticks,
// 1000 milliseconds. A unit count below 1 counts in seconds.
double DonneTempsAbsolu(long unitesParSeconde);

// Version of the distribution: VERSION_ID of /etc/os-release split at '.' ("12" → 12.0.0,
// "22.04" → 22.4.0). Missing parts are 0; all three are 0 when the file gives no VERSION_ID.
void DonneVersionOS(int& majeure, int& mineure, int& correctif);
// For reports: PRETTY_NAME of /etc/os-release and the kernel release,
// e.g. "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
UniChaine DonneVersionOSTexte();

// Opens an http, https, mailto or file URL with the desktop's handler (xdg-open), without waiting.
// Any other scheme, and URLs holding spaces or control characters, are refused: false, nothing run.
// Also false when xdg-open cannot be started.
bool LanceUnURL(const UniChaine& url);

// Short version of a program: ours (same file as the running program) gives the build's version;
// another gives the upstream part of the version of the Debian package owning the path
// ("1:7.4.7-1+deb12u1" → "7.4.7"). Empty when unknown (relative path, no package, no dpkg).
UniChaine DonneApplicationShortVersion(const UniChemin& cheminExecutable);

// The sentence around [debut, fin) of texte: from just after the previous sentence end (., !, ?, …
// followed by a space, closing quotes or brackets allowed between) or line break, spaces skipped,
// to just after the next sentence end (its closing quotes and brackets included) or line break.
// Bounds outside the text are clamped; debutPhrase <= debut <= fin <= finPhrase on return.
void DEtenduePhrasePourEtendueDansChaine(const UniChaine& texte, long debut, long fin, long& debutPhrase,
                                         long& finPhrase);

namespace sdd {

// Runs argv[0] (searched in PATH when it holds no '/') with argv as its arguments, never through a
// shell; stdin is /dev/null. With attendre, waits and returns the exit status (128 + signal when
// killed), capturing standard output into *sortie and standard error into *erreurs when given (a stream
// not captured is shared with ours). Without attendre, returns 0 once started (the child runs in its own
// session, its standard output discarded, and is reaped in the background).
// A program that cannot be started gives −errno (−ENOENT when missing).
int LanceProcessus(std::vector<std::string> argv, bool attendre, std::string* sortie = nullptr,
                   std::string* erreurs = nullptr);

// Fields of an os-release file (shell-like KEY=value lines, quoted values unescaped).
struct InfosOsRelease {
    std::string versionId;
    std::string nomComplet; // PRETTY_NAME
};
InfosOsRelease LisOsRelease(std::string_view contenu);

// Whether LanceUnURL would accept this URL.
bool EstURLAutorisee(const UniChaine& url);

} // namespace sdd
