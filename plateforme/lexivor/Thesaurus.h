#pragma once

// Reader of a MyThes thesaurus: an index (.idx) and its data (.dat).
//
//   .idx: encoding line, number of entries, then one "word|offset" line per entry
//   .dat: encoding line, then at each offset "word|number of meanings" followed by that many lines
//         "(category)|synonym|synonym…"
//
// The index is checked whole at load: count, syntax, offsets inside the data file, encoding. A
// program asks for a few dozen of its words, so when it is UTF-8 with its words in byte order, as
// the distributions' thesauri are, it is not copied into the heap: it stays mapped read-only and a
// look-up is a binary search over the lines of the mapped text. The first word of every 16 KB block
// is kept in memory (5 KB for the 3 MB English index) so that a look-up reads one block only: a page
// fault maps the cached pages around the one touched too, and a search over the whole file would
// leave most of it resident after a score of look-ups. An ISO-8859-1 index (its words must be
// converted) or an unsorted one is kept as a sorted table of its words. The data file stays on disk
// and each look-up reads only its entry. UTF-8 and ISO-8859-1 thesauri are read; other encodings are
// refused. Look-ups are safe from any thread.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // How many meanings DonneSynonymes would give, without decoding them: what the ranking of
    // proposals and the word-frequency class ask of every word.
    std::size_t DonneNombreSens(const UniChaine& mot) const;
    std::size_t DonneNombreEntrees() const { return monNombreEntrees; }
    std::size_t DonneMemoire() const;

private:
    struct Entree {
        std::uint32_t debutMot;
        std::uint32_t longueurMot;
        std::uint64_t position;
    };

    Thesaurus() = default;
    std::string_view MotDe(const Entree& e) const { return {monPoolMots.data() + e.debutMot, e.longueurMot}; }
    // The position in the data file of the word's first entry; false when absent.
    bool Trouve(std::string_view motUTF8, std::uint64_t& position) const;
    bool TrouveDansIndex(std::string_view motUTF8, std::uint64_t& position) const;
    void PlaceReperes();
    std::string_view MotDeRepere(const Entree& e) const {
        return {monPoolReperes.data() + e.debutMot, e.longueurMot};
    }
    // The entry at `position`, whole: its meanings into `sens` (null: only counted) and their number.
    bool LisSens(std::string_view motUTF8, std::uint64_t position, std::vector<SensSynonymes>* sens,
                 std::size_t& nombreSens) const;
    UniChaine Decode(std::string_view octets) const;

    bool monEstLatin1 = false;
    int monDescripteur = -1; // the data file, read with pread
    std::uint64_t maTailleDonnees = 0;
    std::size_t monNombreEntrees = 0;
    // A sorted UTF-8 index: the file mapped read-only, where its first entry line starts, and the
    // first entry of each block of the file as a mark (its word and where its line starts).
    const char* monIndex = nullptr;
    std::size_t maTailleIndex = 0;
    std::size_t monDebutEntrees = 0;
    std::string monPoolReperes;
    std::vector<Entree> mesReperes;
    // Any other index: its words (UTF-8) and their entries, by word.
    std::string monPoolMots;
    std::vector<Entree> mesEntrees;
    // What DonneNombreSens answered: every analysis thread asks it of the words of its sentences, and
    // each answer reads and parses the entry's meanings from the data file.
    mutable std::mutex monMutexNombres;
    mutable std::unordered_map<std::u16string, std::size_t> mesNombresSens;
};

} // namespace lexivor
