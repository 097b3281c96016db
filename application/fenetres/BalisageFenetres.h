#pragma once

// The markup of the modules and about windows ("b", "sup", "gris", "r") and its rendering as the
// rich text of Qt labels.

#include "fondation/InterpreteurChaineSemantique.h"

#include <QString>

// "b": bold (a run without a font: bold interface font at 18 points); "sup": raised and small.
const InterpreteurChaineSemantique& DonneBalisageModules();
// "sup" as above, "gris": grey text, "r": red text.
const InterpreteurChaineSemantique& DonneBalisageAPropos();

// Rich text of a label: bold, italic, raised, sizes, colours and links of the runs; line breaks kept.
QString VersHtmlLibelle(const TexteAttribue& texte);
// Markup interpreted (plain text on a markup error), then as rich text.
QString InterpreteEnHtml(const InterpreteurChaineSemantique& balisage, const UniChaine& texte);
