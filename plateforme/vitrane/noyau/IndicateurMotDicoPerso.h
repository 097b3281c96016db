#pragma once

// kIndicateurMotDicoPerso: the mark put before the title of a word that comes from one of the user's
// personal dictionaries (homograph buttons, proposal rows): a pencil and a no-break space, in the
// program's accent blue, so that it reads apart from the title that follows in the title's own font.

#include "vitrane/noyau/TexteAttribue.h"

extern const TexteAttribue kIndicateurMotDicoPerso;

// The title with the mark before it.
TexteAttribue AvecIndicateurMotDicoPerso(const TexteAttribue& titre);
