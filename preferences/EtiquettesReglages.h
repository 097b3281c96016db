#pragma once

// The labels and tooltips of generated settings panels: their light markup ("b", "i", "sup",
// "gris", "br/", "marque"; "u" in tooltips only) through two tag tables of the markup interpreter,
// built once per process. The label table serves label views, check-box and radio titles and menu
// items; the tooltip table is a copy of it that wraps lines instead of truncating them and knows "u".
//
// Titles and descriptions are outside text: a markup error never throws, the text is shown as
// written, in the table's font.
//
// Main thread only (the tables read the application's palette when first built).

#include "fondation/InterpreteurChaineSemantique.h"

class DesactivableTextField;
class QWidget;

const InterpreteurChaineSemantique& DonneTableEtiquettes();
const InterpreteurChaineSemantique& DonneTableToolTips();
// What the two above build, once.
InterpreteurChaineSemantique ConstruisTableEtiquettes();
InterpreteurChaineSemantique ConstruisTableToolTips(const InterpreteurChaineSemantique& etiquettes);

// A title interpreted with the label table (check boxes, radio buttons, menu items).
TexteAttribue DonneTexteEtiquette(const UniChaine& texte);
// A new label view for the text, in the small control size's font.
DesactivableTextField* labelAvecChaine(const UniChaine& texte, QWidget* parent = nullptr);
// The attributed text of a tooltip (thin no-break spaces kept).
TexteAttribue attributedToolTip(const UniChaine& texte);

// The "marque" tag: the span in upper case, mini font, dark blue, followed by " —". Returns the
// length the span has once written (upper case may lengthen it: "ß" → "SS").
InterpreteurChaineSemantique::FonctionBalise CreeFonctionMarque();
