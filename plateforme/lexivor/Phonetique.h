#pragma once

// Phonetic transcription of the conjugation tables by the espeak-ng program (package espeak-ng), run
// as a subprocess with an argument vector, never through a shell and never linked: every text of a
// table in one call, one paragraph each. Without the program, on a time-out, on a failure, on
// output that is not UTF-8 or that does not give one line per text, there is no transcription and
// the reason says why.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <chrono>
#include <string>
#include <vector>

namespace lexivor {

// 1: the international phonetic alphabet (--ipa); 2: espeak-ng's ASCII notation (-x).
inline constexpr int kAlphabetPhonetiqueAPI = 1;
inline constexpr int kAlphabetPhonetiqueAscii = 2;
inline constexpr std::chrono::milliseconds kDelaiPhonetique{4000};

struct TranscriptionsPhonetiques {
    std::vector<UniChaine> transcriptions; // one per text; empty on failure
    UniChaine raison;                      // why there is none
    bool EstReussie() const { return raison.EstVide(); }
};

// The transcriptions of the texts in the language's voice.
TranscriptionsPhonetiques TranscritTextes(const std::vector<UniChaine>& textes, eLangue langue, int alphabet,
                                          std::chrono::milliseconds delai = kDelaiPhonetique);

// The program run ("espeak-ng", found in PATH, by default); another for the tests (a stand-in). An
// empty name restores the default.
void MetsProgrammePhonetique(const std::string& programme);
std::string DonneProgrammePhonetique();

} // namespace lexivor
