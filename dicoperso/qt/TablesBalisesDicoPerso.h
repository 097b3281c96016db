#pragma once

// The markup of the word-editing panel's texts as Qt rich text: attribute labels, explanations and
// messages ("" small font, "i", "b", "br/"); inflection labels ("sup": the mini font raised by 0.4
// of its size).

#include "fondrel/UniChaine.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QString>

class InterpreteurChaineSemantique;

const InterpreteurChaineSemantique& DonneTableBalisesPanneauEdition();
const InterpreteurChaineSemantique& DonneTableBalisesFlexion();
// The text interpreted with the table (as written when its markup is wrong), as HTML for a label.
TexteAttribue InterpreteBalises(const InterpreteurChaineSemantique& table, const UniChaine& texte);
QString HtmlPourEtiquette(const TexteAttribue& texte);
