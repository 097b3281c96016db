#pragma once

// What the stand-in for the corrector's zone wrapper records (see DoubleZoneAgentTexteur.cpp).

#include <string>
#include <vector>

namespace essai {

// One line per call: "cree", "calcule", "texteEntier", "resynchronise:<phrases>", "marque:<position>",
// "detruit".
std::vector<std::string>& JournalZones();

} // namespace essai
