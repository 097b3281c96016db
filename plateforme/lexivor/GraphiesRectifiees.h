#pragma once

// Which entries of a French dictionary are spelt after the 1990 rectifications and which before,
// read from the dictionary itself. Debian's French dictionaries come in variants that replace one
// another (hunspell-fr-classical, -revised, -comprehensive: the same files, packages in conflict);
// the comprehensive one holds both spellings, and the setting « Orthographe de référence » chooses
// between them. Two entries are the same word written two ways when they share their flags and
// fields and their roots differ by one rectification: the circumflex left off i and u
// ("connaitre"/"connaître", "cout"/"coût"), the grave accent before a mute syllable
// ("évènement"/"événement"), the diaeresis on the u it is read on ("ambigüité"/"ambiguïté"), and
// "ognon"/"oignon". The words the rectifications keep as they were ("dû", "mûr", "sûr", "jeûne",
// "crû", whose circumflex tells them apart) are no pair. A dictionary with one spelling only has few
// pairs or none: the setting then narrows nothing.
//
// Immutable once built: concurrent readers need no lock.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace lexivor {

class IndexMorphologique;

class GraphiesRectifiees {
public:
    enum eGraphie : std::uint8_t {
        kCommune = 0,        // both spellings write it so, or it has no other spelling
        kRectifiee = 1,      // the rectified spelling of a word the dictionary also has as before
        kTraditionnelle = 2, // the spelling of before, which the rectifications replaced
    };

    static std::unique_ptr<GraphiesRectifiees> Construis(const IndexMorphologique& index);

    // The spelling of the entry numbered `numero` (kCommune for an unknown number).
    eGraphie DonneGraphie(std::uint32_t numero) const;
    // Pairs found (for the log and the tests).
    std::size_t DonneNombrePaires() const { return monNombrePaires; }

    // The spellings of before that a rectified root may come from, one rectification each (UTF-8).
    static std::vector<std::string> FormesTraditionnelles(std::string_view racine);

private:
    std::vector<std::uint8_t> mesGraphies; // [numero - 1]
    std::size_t monNombrePaires = 0;
};

} // namespace lexivor
