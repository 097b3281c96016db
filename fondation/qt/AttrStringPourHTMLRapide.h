#pragma once

// Light HTML (the notes of the prisms: <b>, <i>, <u>, <br>, <p>, <a href>, entities) read into an
// attributed text, quickly, through Qt's HTML reader. Fonts keep only what the markup says (bold,
// italic), so the text takes the font of the view that shows it. Images and other embedded objects
// are left out; nothing is loaded. Malformed markup gives the text Qt makes of it; never fails.
//
// `espaceParagraphe`: points after each paragraph; `retrait`: points of indent of every line.

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

TexteAttribue AttrStringPourHTMLRapide(const UniChaine& html, double espaceParagraphe, double retrait);
