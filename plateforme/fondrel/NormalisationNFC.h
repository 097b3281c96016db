#pragma once

// The composed form (NFC) of a text, as the engine analyses it and as corrections are written: "e" and
// a combining acute become "é".

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

// NFC form of `texte` in `sortie` and, when it differs, in `carte` the offset in `texte` of each offset
// of `sortie` (one more entry for the end); `carte` is left empty when the text was already composed.
void NormaliseNFC(const UniChaine& texte, UniChaine& sortie, std::vector<std::int32_t>& carte);
// The text is composed already (then NormaliseNFC leaves `carte` empty): a check, without a copy.
bool EstNFC(const UniChaine& texte);
UniChaine DonneNFC(const UniChaine& texte);
