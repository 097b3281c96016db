#pragma once

// The words that carry meaning, filed by what they are and by what they designate:
// - by category (Lexique): the common nouns, the verbs (auxiliaries left out), the adjectives and the
//   adverbs (negations left out), from the tagger's chosen reading; function words are not filed;
// - by meaning (Sémantique): a noun designates a thing one can perceive (concrete) or an idea, a
//   quality, a state (abstract), as WordNet's lexicographer files place its first sense under
//   "physical entity" or "abstraction"; a noun of feeling (noun.feeling), and an adjective whose
//   first sense points to one, expresses an emotion. French words reach those categories through
//   the translations of the Debian French–English dictionary (dict-freedict-fra-eng), and only when
//   every translation WordNet knows agrees; otherwise the word is not filed.
// An emotion is positive or negative from the project's list of emotion words (lexivor/emotions.txt
// in the data folders), else from the dictionaries' own markers: « en bonne part » / « en mauvaise
// part » in the Littré, "in a good sense" / "in a bad sense" in GCIDE, when only one of the two is
// there. An emotion is filed under the emotions rather than under abstract, so that each word counts
// once in the meaning prisms.
//
// The table is derived from those files once and kept in the user's cache folder, built again when
// one of them changes. Immutable once built: any thread may read it.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Prisme;

namespace lexivor {

class Etiquetage;
struct Lecture;
enum class eNature : std::uint8_t;

enum class eClasseSens : std::uint8_t {
    kAucune = 0,
    kAbstrait,
    kConcret,
    kEmotion,         // neither positive nor negative as far as the sources say
    kEmotionPositive,
    kEmotionNegative,
};

// The prism of a meaning class (411, 412, 413, 414, 415); null for kAucune.
const Prisme* PrismeClasseSens(eClasseSens classe);
// The Lexique prism of a reading (421 … 424); null for a function word, a proper noun, a negation or
// an auxiliary (`auxiliaire`: the verb only carries the tense of the next one).
const Prisme* PrismeLexique(const Lecture& lecture, bool auxiliaire);
// The word `i` of a tagged sentence is an auxiliary: a form of "être"/"avoir" before a past
// participle, of "be"/"have"/"do" or a modal before a verb, over adverbs between them.
bool EstAuxiliaire(const Etiquetage& etiquetage, int i, eLangue langue);

// The polarity that the headword's own articles give a lemma, from their markers « en bonne part » /
// « en mauvaise part » (Littré) or "in a good sense" / "in a bad sense" (GCIDE): +1, -1, or 0 (none,
// or both).
int DonnePolariteOuvrages(eLangue langue, std::string_view lemme);

// The class WordNet's lexicographer file `numero` gives a noun's first sense (noun.Tops, 3, depends on
// the synset: kAucune here); kAucune for a number that is no noun file.
eClasseSens ClasseFichierLexicographe(int numero);

class ClassesSemantiques {
public:
    // Where the table comes from. Empty paths leave their part out.
    struct Sources {
        std::string dossierWordNet;      // index.* and data.* of wordnet-base
        std::string dicoFrancaisAnglais; // dictd base path, without ".index" (…/freedict-fra-eng)
        std::string listeEmotions;       // the project's list
        // The polarity that a language's dictionary text gives a lemma: +1, −1, or 0 (none, or both).
        std::function<int(eLangue, std::string_view)> polariteOuvrages;
    };

    // Builds the table; a source that cannot be read is left out, named on the error output.
    static std::shared_ptr<const ClassesSemantiques> Construis(const Sources& sources);
    // The stamp of the sources' files (and of the table's format).
    static std::uint64_t DonneSource(const Sources& sources);
    // The table of a cache file, when it is one for `source`; null otherwise.
    static std::shared_ptr<const ClassesSemantiques> Lis(std::string_view octets, std::uint64_t source);
    std::string Ecris(std::uint64_t source) const;

    // The sources of the data folders: WordNet, the dictionary, the list, the Littré and GCIDE.
    static Sources SourcesParDefaut();
    // The data folders' table: read from the cache folder, or built and written there; shared by the
    // process and taken again when the data folders change. Never null.
    static std::shared_ptr<const ClassesSemantiques> Commun();

    // The class of a lemma of that language and nature (kNom or kAdjectif; any other: kAucune).
    eClasseSens Classe(eLangue langue, eNature nature, std::u16string_view lemme) const;
    // The number of lemmas of a language and nature that have a class (what the table covers).
    std::size_t NombreLemmes(eLangue langue, eNature nature) const;

private:
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
    };
    using Table = std::unordered_map<std::u16string, eClasseSens, Hachage, std::equal_to<>>;
    // [français, anglais][nom, adjectif]
    static int Rang(eLangue langue, eNature nature);
    Table mesTables[4];
};

// The meaning prism of the word `i` of a tagged sentence (null: not filed), from its lemma and its
// written form.
const Prisme* PrismeSens(const ClassesSemantiques& classes, const Lecture& lecture, eLangue langue,
                         std::u16string_view lemme, std::u16string_view forme);

} // namespace lexivor
