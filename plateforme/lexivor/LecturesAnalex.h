#pragma once

// The readings the analyser builds from the morphology of a language, for the services that read the
// index themselves (the co-occurrences of a word) and must give the same word results.

#include "lexivor/EntreesLexique.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ModuleLangue.h"

#include <vector>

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
// The readings of a word the spelling accepts (the analyser's, once it has checked it), each with
// `drapeauxCommuns` added; one reading without entry when no analysis explains it. What a search over
// the dictionary's own forms asks, without asking the spelling again.
std::vector<InterfaceAnalex_MotResultat> LecturesFormeCorrecte(const ModuleLangue& module, const UniChaine& mot,
                                                               std::uint32_t drapeauxCommuns);

} // namespace lexivor
