#pragma once

// The classes the statistics file each sentence and each word under: a sentence by its length in
// words and by its reading ease, a word by how common it is. Each class is a prism under
// "Longueur des phrases", "Lisibilité" or "Fréquence des mots".
//
// The reading ease is Flesch's score out of 100 (206.835 − 1.015 × words − 84.6 × syllables per word
// for English), with Kandel and Moles's weights for French (207 − 1.015 × words − 73.6 × syllables per
// word): short sentences of short words score high.

#include "fondrel/Langue.h"

#include <cstdint>
#include <string_view>

class Prisme;

namespace lexivor {

class Thesaurus;
enum class eNature : std::uint8_t;

// The syllables of a word as the score counts them: its groups of vowels, a final mute "e" (or "es")
// after a consonant left out; at least 1 for a word with a letter, 0 without.
int CompteSyllabes(std::u16string_view mot, eLangue langue);
// The score of a sentence of `mots` words and `syllabes` syllables, kept within 0 … 100.
double IndiceLisibilite(int mots, int syllabes, eLangue langue);

// The class of a sentence of `mots` words (null for none); of a score.
const Prisme* PrismeLongueurPhrase(int mots);
const Prisme* PrismeLisibilite(double indice);
// The class of a word: grammatical (its reading's nature, or a word every text uses), common (the
// thesaurus gives its lemma several meanings), or less common. `lemme` may be empty.
const Prisme* PrismeFrequenceMot(std::u16string_view mot, std::u16string_view lemme, eNature nature,
                                 eLangue langue, const Thesaurus* thesaurus);

} // namespace lexivor
