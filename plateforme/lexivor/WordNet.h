#pragma once

// English lemmas and their parts of speech from WordNet's own files (Debian's wordnet-base, in
// /usr/share/wordnet), read in place: the four index files (index.noun, index.verb, index.adj,
// index.adv: one line a lemma and part of speech, sorted) and the four exception lists (noun.exc …:
// irregular forms and their bases), each mapped and checked whole when opened. An inflected word
// finds its lemmas as WordNet itself does: the exception lists first, then its detachment rules
// ("-ses" → "-s", "-ies" → "-y", "-ing" → "" …), each result kept only when the index has it.
//
// Each (lemma, part of speech) has an entry number: (part of speech + 1) × 2^28 + the place of its
// line in its index file. Never 0, above every French entry number (a rank in fr.dic), the same for
// a given version of the files, and read back to its lemma without any table.
//
// Immutable once opened: any thread may read it without lock.

#include "fondrel/FichierProjete.h"
#include "fondrel/UniChaine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// WordNet's parts of speech, in the order of its files.
enum class eNatureWordNet : std::uint8_t { kNom = 0, kVerbe = 1, kAdjectif = 2, kAdverbe = 3 };
inline constexpr int kNombreNaturesWordNet = 4;
// The letter WordNet writes in its index lines: n, v, a, r.
char DonneLettreNature(eNatureWordNet nature);
// "noun", "verb", "adj", "adv": the files' suffix and stem.
const char* DonneNomFichierNature(eNatureWordNet nature);

struct LemmeWordNet {
    std::string lemme;            // as WordNet writes it: lower case, "_" between words
    eNatureWordNet nature = eNatureWordNet::kNom;
    std::uint32_t entree = 0;     // never 0
    bool operator==(const LemmeWordNet&) const = default;
};

class WordNet {
public:
    // The files of `dossier`, opened and checked: ErreurFichier naming the file when an index or
    // exception list is missing or damaged (a truncated line, missing fields, a bad offset, lines
    // out of order). The data.* files are only used to bound the synset offsets, when present.
    static std::unique_ptr<WordNet> Ouvre(const UniChemin& dossier);

    // WordNet's folder among the data folders (lexivor::DonneDossiersDonnees): the first that holds
    // index.noun, in its "wordnet" subfolder or in itself; empty when none.
    static UniChemin TrouveDossier();
    // The data folders' WordNet, opened once per set of folders and shared; null when it is off: a
    // missing package or a damaged file, told once on the error output, naming the package or
    // the file (DonneErreurCommun keeps that text). The rest of the engine works without it.
    static std::shared_ptr<const WordNet> Commun();
    static UniChaine DonneErreurCommun();

    // The stamp of a folder's files (names, sizes, dates): what an index built from them is keyed by.
    static std::uint64_t DonneSource(const UniChemin& dossier);
    // The files that stamp covers.
    static std::vector<UniChemin> DonneFichiers(const UniChemin& dossier);

    ~WordNet();
    WordNet(const WordNet&) = delete;
    WordNet& operator=(const WordNet&) = delete;

    // The lemmas of an English word in any inflection (case and surrounding blanks ignored, blanks
    // and "_" alike), each with its part of speech and entry: the word itself when WordNet has it,
    // the bases of its exception lists, then what the detachment rules give, in the order noun,
    // verb, adjective, adverb, each (lemma, part of speech) once. Empty for a word WordNet lacks.
    std::vector<LemmeWordNet> DonneLemmes(std::string_view mot) const;
    // The entry of `lemme` (WordNet's spelling) with that part of speech; 0 when it has none.
    std::uint32_t DonneEntree(std::string_view lemme, eNatureWordNet nature) const;
    // Back from an entry number; empty for a number that is none of these files'.
    std::optional<LemmeWordNet> DonneLemme(std::uint32_t entree) const;
    // The synset offsets (into data.<nature>) of an entry, in WordNet's order of senses.
    std::vector<std::uint32_t> DonneSynsets(std::uint32_t entree) const;
    // The bases an exception list gives for an irregular form ("went" → "go"); empty when none.
    std::vector<std::string_view> DonneBasesIrregulieres(std::string_view forme, eNatureWordNet nature) const;
    // Every (irregular form, base) pair of an exception list, in the file's order (the irregular
    // verbs of verb.exc). `f` returns false to stop.
    void ParcoursExceptions(eNatureWordNet nature,
                            const std::function<bool(std::string_view forme, std::string_view base)>& f) const;
    // Every lemma of an index file, in its order (sorted). `f` returns false to stop.
    void ParcoursLemmes(eNatureWordNet nature,
                        const std::function<bool(std::string_view lemme, std::uint32_t entree)>& f) const;
    std::size_t DonneNombreLemmes(eNatureWordNet nature) const;

    const UniChemin& DonneDossier() const { return monDossier; }

private:
    struct Fichier {
        sdd::FichierProjete projection;
        std::vector<std::uint32_t> lignes; // where each line after the licence starts
        UniChemin chemin;
    };
    WordNet() = default;
    std::string_view Ligne(const Fichier& f, std::size_t i) const;
    // The line of `cle` in a sorted file (its first field), or npos.
    std::size_t Cherche(const Fichier& f, std::string_view cle) const;
    void AjouteSiPresent(std::string&& lemme, eNatureWordNet nature, std::vector<LemmeWordNet>& sortie) const;

    UniChemin monDossier;
    std::array<Fichier, kNombreNaturesWordNet> mesIndex;
    std::array<Fichier, kNombreNaturesWordNet> mesExceptions;
};

} // namespace lexivor
