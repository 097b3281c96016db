#pragma once

// Spelling proposals put in the order a writer expects: the slip that was most likely made comes
// first. Nuspell's proposals are pooled with forms of our own that the dictionary accepts (accent
// and cedilla variants, doubled or single consonants, spellings that sound the same), then each is
// given the cost of the slips that lead from the word to it: a missing accent or cedilla costs
// little, a doubled or single consonant little more, a letter swapped with a neighbour on the
// keyboard (AZERTY for French, QWERTY for English) or with one that sounds alike less than any
// other letter; a proposal that sounds like the word gains. Ties go to the more common word.
//
// How common a word is: no word-frequency list ships with the system, so a list of our own of the
// grammatical words that every text uses comes first, then the number of meanings the language's
// thesaurus gives the word (a word with many meanings is a common word), then nothing.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/IndexFormes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

class Graphie;
class ModuleLangue;
class Thesaurus;

// The cost of writing `mot` for `proposition` in `langue` (0: the same; about 1 a plain slip).
double CoutProposition(std::u16string_view mot, std::u16string_view proposition, eLangue langue);

// One of the grammatical words that every text uses ("le", "de", "the" …), whatever its case.
bool EstMotGrammatical(std::u16string_view mot, eLangue langue);
// How common a word is, from 0 (nothing known) to 4 (a grammatical word); 1 + log2 of the meanings
// the thesaurus gives it otherwise.
double FrequenceUsage(std::u16string_view mot, eLangue langue, const Thesaurus* thesaurus);

// What a word sounds like, roughly: two spellings with the same key are heard alike.
std::u16string ClePhonetique(std::u16string_view mot, eLangue langue);

// Forms near `mot` that a writer often means (accents, cedilla, doubled consonants, spellings that
// sound alike), before the dictionary is asked about them; at most `maximum`.
std::vector<std::u16string> FormesVoisines(std::u16string_view mot, eLangue langue, std::size_t maximum);

// The proposals for `mot`, best first, at most `maximum`: Nuspell's (`nuspell`, UTF-8, in its
// order) and the near forms the module's dictionary (or `graphie`, when given) accepts.
std::vector<UniChaine> ClasseSuggestions(std::u16string_view mot, const std::vector<std::string>& nuspell,
                                         const ModuleLangue& module, std::size_t maximum,
                                         const Graphie* graphie = nullptr);

// The proposals for `mot`, best first, at most `maximum`, from the forms the dictionary's index
// found near it (IndexFormes::Cherche): weighed as above, written with the word's capitals, and
// kept when the spelling (`graphie`, else the module's dictionary) accepts them.
std::vector<UniChaine> ClasseCandidats(std::u16string_view mot, const std::vector<IndexFormes::Candidat>& candidats,
                                       const ModuleLangue& module, std::size_t maximum,
                                       const Graphie* graphie = nullptr);

} // namespace lexivor
