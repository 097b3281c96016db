#pragma once

// Light HTML (the notes of the prisms and of the dictionaries, the titles of the works: <b>, <i>,
// <u>, <br>, <p>, <font>, <span style>, <a href>, entities) read into an attributed text through Qt's
// HTML reader. Images and other embedded objects are left out; nothing is loaded. Malformed markup
// gives the text Qt makes of it; never fails.

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

// Quickly, for a view's own font: fonts keep only what the markup says of weight and slant.
// `espaceParagraphe`: points after each paragraph; `retrait`: points of indent of every line.
TexteAttribue AttrStringPourHTMLRapide(const UniChaine& html, double espaceParagraphe, double retrait);

// Everything the markup says: families, sizes, weights, slants, colours, links and paragraphs.
TexteAttribue AttrStringPourHTML(const UniChaine& html);

// The title of a menu entry: the menu's family, `taille` points (0: the menus' size), the markup's
// weight and slant (a bold word stays bold), and a line that does not fit ending as `coupure` says
// (StyleParagraphe::eCoupure; 4 cuts the tail).
TexteAttribue AttrStringPourHTMLMenuItemRapide(const UniChaine& html, double taille, int coupure);
