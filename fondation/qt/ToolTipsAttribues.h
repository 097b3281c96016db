#pragma once

// Tool tips whose text carries attributes (fonts, colours, bold runs), kept on a view and shown as
// rich text when the mouse rests over it. A view may hold several; they are shown together, one
// paragraph each. A plain tool tip set on the view stays as it is and is not shown while attributed
// ones exist.
//
// Main thread only.

#include "vitrane/noyau/TexteAttribue.h"

#include <QString>

#include <vector>

class QWidget;

void ajouteToolTipAttribuay(QWidget& vue, const TexteAttribue& texte);
void enleveTousLesToolTipsAttribues(QWidget& vue);
std::vector<TexteAttribue> DonneToolTipsAttribues(const QWidget& vue);

// The rich text shown for the attributed tool tips of a view (empty when it has none).
QString DonneHtmlToolTipsAttribues(const QWidget& vue);
// One attributed text as the rich text of a tool tip.
QString DonneHtmlToolTip(const TexteAttribue& texte);
