#pragma once

// Souligne: one underline of a sentence, a plain record (no widget). The engine's threads make them
// when an analysis arrives; the window draws them later, on the main thread.

#include <string>

class Souligne {
public:
    int premierJeton = 0;
    int dernierJeton = 0;
    int debut = 0; // range in the zone's text (UTF-16 units)
    int fin = 0;
    int genre = 0; // 1 spelling/grammar, 2 typography, 4 style
    std::string regle;
};
