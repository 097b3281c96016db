#pragma once

// The rows of the recurrent-words statistics, apart from their views: one row per recurrent word of
// the text, owning its word key by value (a row never points into the controller's list, which the
// next refresh frees), and the category filter of the table. Plain logic, no toolkit.

#include "fondrel/UniChaine.h"
#include "lexivor/MotsMoteur.h"

#include <cstdint>
#include <vector>

struct MotRecurrent;

struct RangeeMotRecurrent {
    UniChaine mot;
    UniChaine categorie;
    std::int32_t frequence = 0;
    // The word's key, the row's own.
    sMotPourPrismeMots infoMot;
    // The key's word class (0 … 5), 0 without a key.
    int categGrossiere = 0;
    // The row's place in the controller's list, from 1 (0 is no row).
    int tag = 0;
};

namespace mots_recurrents {

// The rows of the controller's list, in its order, tagged from 1.
std::vector<RangeeMotRecurrent> ConstruisRangees(const std::vector<MotRecurrent>& mots);
// The table's filter by the tag of the category pop-up: 1 every lexical word, 2 verbs, 3 nouns,
// 4 adverbs, 5 adjectives, 6 other lexical words; any other tag keeps every row.
bool RetenuParFiltre(int tagFiltre, int categGrossiere);
// The rows the histogram shows: at most `nombre` of those the filter keeps, the most frequent first
// (rows of equal frequency in the list's order); their indexes in `rangees`.
std::vector<std::size_t> PlusFrequentes(const std::vector<RangeeMotRecurrent>& rangees, int tagFiltre,
                                        std::size_t nombre);

} // namespace mots_recurrents
