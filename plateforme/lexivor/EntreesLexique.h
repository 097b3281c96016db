#pragma once

// Identity of the entries of the lexicons: the number every word result carries.
//
// French: the rank of the stem in fr.dic (from 1); one line of the .dic is one stem with its
// category, so the rank names both. English: a lemma with its part of speech, numbered from the
// rank of the lemma in en_US.dic and the part of speech, above kBaseEntreesAnglaises so that a
// number alone tells its language. Both stay the same as long as the data do (one version of the
// Debian packages). A word the spelling accepts but no entry explains has 0.
//
// The English lemmas and parts of speech come from one function, DonneLemmesAnglais: today the
// tagger lexicon (LexiqueAnglais) and the affix rules of en_US.dic; the place to read another
// source (WordNet) from.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

class IndexMorphologique;

inline constexpr std::int32_t kBaseEntreesAnglaises = 0x20000000;

// Part-of-speech classes of an English entry (the low 3 bits of its number).
enum eClasseAnglaise : std::uint32_t {
    kClasseAnglaiseAutre = 1,
    kClasseAnglaiseNom = 2,
    kClasseAnglaiseVerbe = 3,
    kClasseAnglaiseAdjectif = 4,
    kClasseAnglaiseAdverbe = 5,
};

std::int32_t NumeroEntreeAnglaise(std::uint32_t rang, eClasseAnglaise classe);
// The language an entry number belongs to; kLangueIndefinie for 0 or a negative number.
eLangue DonneLangueEntree(std::int32_t numero);
// The rank in the .dic behind a number of either language (0 for none).
std::uint32_t DonneRangEntree(std::int32_t numero);
eClasseAnglaise DonneClasseEntreeAnglaise(std::int32_t numero);
// The word-result flags (kMotNom …) and category key of an English class.
std::uint32_t DonneDrapeauxClasseAnglaise(eClasseAnglaise classe);

// A category key from a result's class flags: "nom", "npr", "verbe", "adj", "adv", "gram",
// "interj", or "autre"; letters only (it travels in fragments).
std::u16string_view DonneCleCategorie(std::uint32_t drapeaux);

// One English reading: its lemma (UTF-8) and part of speech.
struct LemmeAnglais {
    std::string lemme;
    eClasseAnglaise classe = kClasseAnglaiseAutre;
};
// The lemmas of an English word with their parts of speech, the most frequent first; the word's
// roots by the affix rules of `index` when the lexicon does not know it. Empty for a word neither
// knows.
std::vector<LemmeAnglais> DonneLemmesAnglais(std::string_view mot, const IndexMorphologique& index);

// The rank of the entry of `lemme` (as written, then in lower case) in the index; 0 when absent.
std::uint32_t DonneRangLemme(const IndexMorphologique& index, std::string_view lemme);

} // namespace lexivor
