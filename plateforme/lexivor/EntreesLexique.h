#pragma once

// Identity of the entries of the lexicons: the number every word result carries.
//
// French: the rank of the stem in fr.dic (from 1); one line of the .dic is one stem with its
// category, so the rank names both. English: a lemma with its part of speech, above
// kBaseEntreesAnglaises so that a number alone tells its language:
//   kBaseEntreesAnglaises + rang × 16 + source × 8 + class
// where source 1 is WordNet (rang: the place of the lemma's line in WordNet's index of its part of
// speech, from 1) and source 0 the dictionary (rang: the lemma's rank in en_US.dic), for the words
// WordNet lacks ("the", "of", names). Both stay the same as long as the data do (one version of the
// Debian packages). A word the spelling accepts but no entry explains has 0.
//
// The English lemmas and parts of speech come from one function, DonneLemmesAnglais: WordNet's
// index files, exception lists and detachment rules (WordNet.h), ordered and filtered by the
// tagger lexicon's counts (LexiqueAnglais); the tagger lexicon and the affix rules of en_US.dic
// alone when WordNet is off, and for the words WordNet lacks.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <optional>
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

std::int32_t NumeroEntreeAnglaise(std::uint32_t rang, eClasseAnglaise classe, bool wordnet = false);
// The English entry of one of WordNet's entry numbers (WordNet::DonneLemmes); 0 for none.
std::int32_t NumeroEntreeWordNet(std::uint32_t entreeWordNet);
// WordNet's entry number behind an English entry of WordNet; 0 for any other number.
std::uint32_t DonneEntreeWordNet(std::int32_t numero);
// The language an entry number belongs to; kLangueIndefinie for 0 or a negative number.
eLangue DonneLangueEntree(std::int32_t numero);
// The rank behind a number of either language (0 for none): in the .dic, or in WordNet's index for
// an English entry of WordNet.
std::uint32_t DonneRangEntree(std::int32_t numero);
eClasseAnglaise DonneClasseEntreeAnglaise(std::int32_t numero);
// The word-result flags (kMotNom …) and category key of an English class.
std::uint32_t DonneDrapeauxClasseAnglaise(eClasseAnglaise classe);

// A category key from a result's class flags: "nom", "npr", "verbe", "adj", "adv", "gram",
// "interj", or "autre"; letters only (it travels in fragments).
std::u16string_view DonneCleCategorie(std::uint32_t drapeaux);

// One English reading: its lemma (UTF-8, blanks between words), part of speech and entry number
// (0 when no entry has it).
struct LemmeAnglais {
    std::string lemme;
    eClasseAnglaise classe = kClasseAnglaiseAutre;
    std::int32_t numero = 0;
};
// The lemmas of an English word with their parts of speech, the most frequent first: WordNet's
// (those of the parts of speech the tagger lexicon gives the word, when it knows it), then the
// lexicon's for a part of speech WordNet lacks; the word's roots by the affix rules of `index` when
// neither knows it. Empty for a word none knows.
std::vector<LemmeAnglais> DonneLemmesAnglais(std::string_view mot, const IndexMorphologique& index);
// The lemma and part of speech of an English entry number; empty when it names no entry (another
// data version, WordNet off).
std::optional<LemmeAnglais> DonneLemmeEntreeAnglaise(std::int32_t numero, const IndexMorphologique& index);

// The rank of the entry of `lemme` (as written, then in lower case) in the index; 0 when absent.
std::uint32_t DonneRangLemme(const IndexMorphologique& index, std::string_view lemme);

} // namespace lexivor
