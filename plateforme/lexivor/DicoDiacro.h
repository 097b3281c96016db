#pragma once

// diacro::DicoDiacroPub: the origins of words (etymology) that the engine gives its word objects and
// that the statistics name. A dictionary holds origin languages (a 16-bit code, the group of languages
// it belongs to, its name) and words (a language of the text, a lemma, the period the word was born in,
// and its origin languages, first the nearest).
//
// File format (UTF-8 text, one entry per line, fields separated by '|', blanks around fields ignored;
// empty lines and lines starting with '#' are skipped):
//
//   langue | 12 | 1 | latin               origin language 12, of group 1, named "latin"
//   mot | fr | maison | XIIe siècle | 12  a French word, its birth, its origin languages (codes
//                                          separated by ','; every one declared by a "langue" line
//                                          before it)
//
// Codes run from 1 to 65535, groups from 1 to 255; a lemma is matched without regard to case. A
// malformed file is refused whole with sdd::exceptions::ErreurDeserialisation naming the line.
//
// The process-wide dictionary answers from the origins derived from the dictionary texts installed
// here (lexivor::TablesDerivees: the Littré's ÉTYMOLOGIE and HISTORIQUE for French, GCIDE's etymology
// brackets for English), made again when the data folders change; each of its words is marked derived.
// Those tables are read or built in the background: until they are ready the words have no origins
// (the dictionary of the previous data folders, or an empty one, answers). Without the works it is
// empty and the reason is kept. Any thread may read it.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/TablesDerivees.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace diacro {

class DicoDiacroPub {
public:
    // ErreurDeserialisation when malformed.
    static std::shared_ptr<const DicoDiacroPub> Lis(std::string_view texte);
    // ErreurFichier when it cannot be read, ErreurDeserialisation when malformed.
    static std::shared_ptr<const DicoDiacroPub> Charge(const UniChemin& chemin);
    // The origins of derived tables: their languages and words, each word marked derived (answered
    // by the tables themselves, not copied).
    static std::shared_ptr<const DicoDiacroPub> DepuisTables(std::shared_ptr<const lexivor::TablesDerivees> tables);
    // The process-wide dictionary (never null; empty when the works are missing).
    static std::shared_ptr<const DicoDiacroPub> Commun();
    // Why the process-wide dictionary is empty; empty when it was read.
    static UniChaine DonneErreurCommun();
    // Changes before Commun() hands out another dictionary than the one it last did (the tables ready,
    // the data folders changed): counts made with different answers are told apart without asking
    // for the dictionary.
    static std::uint64_t DonneGeneration();

    // The name of an origin language of the process-wide dictionary; empty when unknown.
    static UniChaine DonneChaineLangueSimple(std::uint16_t code);
    // When a word of a language was born, from the process-wide dictionary; empty when unknown.
    static UniChaine DonneChaineNaissanceMot(eLangue langue, const UniChaine& lemme);
    // The translated name of a group of origin languages (the births of words the statistics count: 1
    // ancient languages, 2 Romance, 3 Germanic, 4 other); empty for another group.
    static UniChaine DonneChaineNaissanceMot(std::uint8_t groupe);

    UniChaine DonneNomLangue(std::uint16_t code) const;
    UniChaine DonneNaissance(eLangue langue, const UniChaine& lemme) const;
    // Appends the origins of a word, nearest first.
    void DonneEtymologies(eLangue langue, const UniChaine& lemme, std::vector<EntreeEtymologie>& entrees) const;
    // The word's origin was derived from a work rather than written by hand.
    bool EstDerive(eLangue langue, const UniChaine& lemme) const;
    std::size_t DonneNombreMots() const;
    std::size_t DonneNombreLangues() const { return mesLangues.size(); }

private:
    struct Langue {
        std::uint8_t groupe = 0;
        UniChaine nom;
    };
    struct Mot {
        UniChaine naissance;
        std::vector<EntreeEtymologie> origines;
        bool derive = false;
    };
    const Mot* Trouve(eLangue langue, const UniChaine& lemme) const;
    bool TrouveDansTables(eLangue langue, const UniChaine& lemme, lexivor::TablesDerivees::VueOrigine& vue) const;

    std::map<std::uint16_t, Langue> mesLangues;
    std::map<std::pair<int, std::u16string>, Mot> mesMots;
    std::shared_ptr<const lexivor::TablesDerivees> mesTables;
};

} // namespace diacro
