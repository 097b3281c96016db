#pragma once

// The summaries of a word, one per work that holds something for it: the text shown under the work in
// the list of works (light markup: <b>, <i>) and what the work holds (information bits), so that a page
// may refuse a summary lacking what it shows.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

namespace ResumesDicos {

// Works, in the summaries' own numbering.
enum eTypeResume : int {
    kResumeSynonymes = 3,
    kResumeAntonymes = 4,
    kResumeCombinatoire = 5,
    kResumeFamille = 6,
    kResumeCitations = 8,
    kResumeHistorique = 9,
    kResumeConjugaison = 10,
    kResumeChampLexical = 11,
    kResumeIllustrations = 12,
    kResumeDefinitions = 13,
    kNbTypesResumes = 14,
};

// Information bits of a definitions summary.
enum eInfoResume : std::uint8_t {
    kInfoDefinitions = 16,
    kInfoLocutions = 32,
};

struct Resume {
    int TypeDictionnaire = 0;
    std::uint8_t Info = 0;
    UniChaine ChaineResume;
};

using Liste = std::vector<Resume>;

} // namespace ResumesDicos
