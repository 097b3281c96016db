#pragma once

// The arithmetic of the table that shows each occurrence with its context (the words prism, the free
// search): the widths of its three columns and the plain text a copy of its rows gives. Plain C++.

#include "fondrel/UniChaine.h"

#include <array>
#include <vector>

struct LargeursColonnesContexte {
    double cote = 0;   // the text before and the text after
    double centre = 0; // the word
};

// The middle column holds the widest word (measured at text size 1, then scaled) with 3 points of
// margin on each side; the two sides share the rest of the visible width equally.
LargeursColonnesContexte CalculeLargeursColonnesContexte(const std::vector<double>& largeursMots,
                                                         double multiplicateur, double largeurVisible);

// The texts before, of and after the word of a row.
using RangeeContexte = std::array<UniChaine, 3>;

// One line per row, its three texts joined by tabs; every line ends with a newline when `finsDeLigne`
// (a copy of more than one row), none otherwise.
UniChaine TexteCopieContexte(const std::vector<RangeeContexte>& rangees, bool finsDeLigne);
