#pragma once

// What each work holds for a word, counted the way its page counts it: the one measure behind the
// summaries under the list of works and the random draws of words holding a work. The counts come
// from the works' own readers (the Littré, GCIDE, WordNet, the thesauri, verbiste, the co-occurrence
// table and the derived tables); none of them waits for a table still being built: a work whose
// table is not ready yet holds nothing for now.
//
// Any thread (the readers are shared and read-only).

#include "fondrel/Langue.h"

class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

namespace lexivor {

// Definitions and phrases together: the definitions generator is built once for both.
struct ComptesDefinitions {
    int definitions = 0;
    int locutions = 0;
};
ComptesDefinitions CompteDefinitions(const InterfaceAnalex& analex, const InterfaceAnalex_MotResultat& mot,
                                     bool avecLocutions);

// Whether a language's works can hold anything for a work number (InterfaceAnalex::eTypOuvrage): false
// for the antonyms and the illustrated dictionary in English, the unknown word, the encyclopaedia, a
// work whose data are not installed, and any number outside the works.
bool OuvragePossible(int ouvrage, eLangue langue);

// How many items the work shows for the word result; 0 for an empty, unknown or several-words
// result, and for a work that is not possible in its language.
int CompteOuvrage(const InterfaceAnalex& analex, const InterfaceAnalex_MotResultat& mot, int ouvrage);

} // namespace lexivor
