#pragma once

// WordNet's synsets (data.noun, data.verb, data.adj, data.adv), read in place by the offsets that the
// index files give (WordNet.h): the words of a synset, its gloss split into definition and quoted
// examples, and its pointers — among them `!` (antonym) and `+` (derivationally related form), which
// join two words rather than two synsets.
//
// Immutable once opened: any thread may read it without lock.

#include "fondrel/FichierProjete.h"
#include "fondrel/UniChaine.h"
#include "lexivor/WordNet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lexivor {

struct PointeurWordNet {
    std::string symbole;          // "!", "+", "@" …
    std::uint32_t offset = 0;     // of the target synset in data.<nature>
    eNatureWordNet nature = eNatureWordNet::kNom;
    std::uint8_t source = 0;      // the word of this synset (from 1); 0 for the whole synset
    std::uint8_t cible = 0;       // the word of the target synset (from 1); 0 for the whole synset
};

struct SynsetWordNet {
    std::uint32_t offset = 0;
    eNatureWordNet nature = eNatureWordNet::kNom;
    std::vector<std::string> mots;          // as WordNet writes them: "_" between words
    std::vector<PointeurWordNet> pointeurs;
    std::string definition;                 // the gloss without its examples
    std::vector<std::string> exemples;      // the gloss's quoted examples, quotes taken off
};

class SynsetsWordNet {
public:
    // The four data files of `dossier` (WordNet::TrouveDossier): ErreurFichier naming a missing one.
    static std::unique_ptr<SynsetsWordNet> Ouvre(const UniChemin& dossier);
    // The data folders' synsets, opened once per set of folders; null when WordNet is off.
    static std::shared_ptr<const SynsetsWordNet> Commun();

    // The synset at `offset`; none when the offset is not the start of a well-formed synset line.
    std::optional<SynsetWordNet> Synset(eNatureWordNet nature, std::uint32_t offset) const;
    // Every synset of a file, in its order; the malformed lines are skipped.
    void ParcoursSynsets(eNatureWordNet nature, const std::function<void(const SynsetWordNet&)>& f) const;
    // The stamp of the data files (names, sizes, dates).
    static std::uint64_t DonneSource(const UniChemin& dossier);

private:
    SynsetsWordNet() = default;
    std::array<sdd::FichierProjete, kNombreNaturesWordNet> mesDonnees;
};

// A line of a data file read into a synset; false when malformed.
bool LisSynsetWordNet(std::string_view ligne, SynsetWordNet& synset);

} // namespace lexivor
