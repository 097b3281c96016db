#pragma once

// Reader of a MyThes thesaurus: an index (.idx) and its data (.dat).
//
//   .idx: encoding line, number of entries, then one "word|offset" line per entry
//   .dat: encoding line, then at each offset "word|number of meanings" followed by that many lines
//         "(category)|synonym|synonym…"
//
// The index is read whole at load and checked (count, offsets inside the data file); the data
// file stays on disk and each look-up reads only its entry, so the 18 MB English thesaurus costs
// a few megabytes of memory. UTF-8 and ISO-8859-1 thesauri are read; other encodings are refused.
// Look-ups are safe from any thread.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// One meaning of a word: its category as the thesaurus writes it ("(Nom)", "(noun)") and its synonyms.
struct SensSynonymes {
    UniChaine categorie;
    std::vector<UniChaine> synonymes;
    friend bool operator==(const SensSynonymes&, const SensSynonymes&) = default;
};

class Thesaurus {
public:
    // ErreurFichier when a file cannot be read, ErreurDeserialisation when the index is malformed.
    static std::unique_ptr<Thesaurus> Charge(const UniChemin& index, const UniChemin& donnees);
    ~Thesaurus();
    Thesaurus(const Thesaurus&) = delete;
    Thesaurus& operator=(const Thesaurus&) = delete;

    // The meanings of the word as written, else of its lower-case form; empty when absent (or when
    // its entry in the data file is unreadable).
    std::vector<SensSynonymes> DonneSynonymes(const UniChaine& mot) const;
    std::size_t DonneNombreEntrees() const { return mesEntrees.size(); }
    std::size_t DonneMemoire() const;

private:
    struct Entree {
        std::uint32_t debutMot;
        std::uint32_t longueurMot;
        std::uint64_t position;
    };

    Thesaurus() = default;
    std::string_view MotDe(const Entree& e) const { return {monPoolMots.data() + e.debutMot, e.longueurMot}; }
    const Entree* Trouve(std::string_view motUTF8) const;
    bool LisSens(const Entree& entree, std::vector<SensSynonymes>& sens) const;
    UniChaine Decode(std::string_view octets) const;

    bool monEstLatin1 = false;
    int monDescripteur = -1; // the data file, read with pread
    std::uint64_t maTailleDonnees = 0;
    std::string monPoolMots;
    std::vector<Entree> mesEntrees; // by word
};

} // namespace lexivor
