#pragma once

// A formatted text of the engine (colours, bold, italic, underline and sizes of its runs) as the
// attributed text the views draw: `base` over the whole text, each run's emphasis on top of it. A
// run's smaller or larger size is 2 points off the base size (the small system size when the base
// has none).

#include "fondrel/UniChaineFormatee.h"
#include "vitrane/noyau/TexteAttribue.h"

TexteAttribue TexteAttribueDepuisFormatee(const UniChaineFormatee& texte, const AttributsTexte& base);
