#pragma once

// Souligne: one underline of a sentence, a plain record (no widget). The engine's threads make them
// when an analysis arrives; the window draws them later, on the main thread.

#include <cstdint>
#include <string>

class Souligne {
public:
    int premierJeton = 0;
    int dernierJeton = 0;
    int debut = 0; // range in the zone's text (UTF-16 units)
    int fin = 0;
    int genre = 0; // 1 spelling/grammar, 2 typography, 4 style
    std::string regle;
    // Bits 0x000F: the style (0 = not shown; 7 and above once a correction is chosen); bits 0x0030:
    // the state (0 active, 1 corrected, 2 ignored, 3 no longer reported); 0x0040 list mode, 0x0080
    // hidden, 0x0100 retained. A new underline is hidden and retained.
    std::uint16_t drapeaux = 0x0180;

    int DonneStyle() const { return drapeaux & 0x000F; }
    int DonneEtat() const { return (drapeaux & 0x0030) >> 4; }
};
