#pragma once

// Two lookups shared by many windows: the help-balloon (tooltip) text of a control, by number, so that
// every window labels its buttons from one translated table; and the position of a dictionary type in
// the fixed table of work types. The position, not the type, is what stored navigation states,
// serialised dictionary states and favourites hold, so the table never changes order.

#include <cstdint>

class UniChaine;

// Number of help-balloon texts (identifiers 0 to 63).
inline constexpr uint32_t kNombreBullesDAide = 64;
// Number of positions in the work-type table.
inline constexpr uint64_t kNombrePositionsTypeDictionnaire = 25;

// The translated text of the identifier; the empty string from 64 on. Texts 51 and 60 to 62 hold
// <b> and <i> markup for the panes that show them as attributed tooltips.
void DonneBulleDAide(UniChaine& sortie, uint32_t id);

// The first position (0 to 24) whose entry is the type; −1 when none is.
int64_t DonneIndexPourTypeDictionnaire(int type);
// The type at the position; 0 beyond the table.
int DonneTypeDictionnairePourIndex(uint64_t position);
