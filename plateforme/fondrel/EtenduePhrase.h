#pragma once

// The sentence a range of text belongs to, by punctuation and line breaks alone.

#include "fondrel/UniChaine.h"

// The sentence around [debut, fin) of texte: from just after the previous sentence end (., !, ?, …
// followed by a space, closing quotes or brackets allowed between) or line break, spaces skipped,
// to just after the next sentence end (its closing quotes and brackets included) or line break.
// Bounds outside the text are clamped; debutPhrase <= debut <= fin <= finPhrase on return.
void DEtenduePhrasePourEtendueDansChaine(const UniChaine& texte, long debut, long fin, long& debutPhrase,
                                         long& finPhrase);
