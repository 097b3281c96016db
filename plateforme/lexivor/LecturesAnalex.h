#pragma once

// The readings the analyser builds from the morphology of a language, for the services that read the
// index themselves (the co-occurrences of a word) and must give the same word results.

#include "lexivor/EntreesLexique.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/InterfaceAnalex.h"

namespace lexivor {

// The reading of a word through one analysis of its language's morphology index (its entry, lemma,
// category and flags), with `drapeaux` added.
InterfaceAnalex_MotResultat LectureIndex(eLangue langue, const UniChaine& mot,
                                         const IndexMorphologique::AnalyseRacine& analyse,
                                         std::uint32_t drapeaux);
// The reading of an English word as a lemma of that class and entry, with `drapeaux` added.
InterfaceAnalex_MotResultat LectureAnglaise(const UniChaine& mot, const std::string& lemme,
                                            eClasseAnglaise classe, std::int32_t numero,
                                            std::uint32_t drapeaux);

} // namespace lexivor
