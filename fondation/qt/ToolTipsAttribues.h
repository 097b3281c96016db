#pragma once

// Tool tips whose text carries attributes (fonts, colours, bold runs), kept on a view and shown as
// rich text when the mouse rests over it. A view may hold several; they are shown together, one
// paragraph each. A plain tool tip set on the view stays as it is and is not shown while attributed
// ones exist.
//
// Main thread only.

#include "vitrane/noyau/TexteAttribue.h"

#include <QRect>
#include <QString>

#include <vector>

class DCSliderAvecToolTips;
class QWidget;

void ajouteToolTipAttribuay(QWidget& vue, const TexteAttribue& texte);
// A tool tip of one cell of the view (a rectangle in its coordinates): shown only while the mouse
// rests in the cell, beside those of the whole view.
void ajouteToolTipAttribuayPourCellule(QWidget& vue, const TexteAttribue& texte, const QRect& cellule);
void enleveTousLesToolTipsAttribues(QWidget& vue);
std::vector<TexteAttribue> DonneToolTipsAttribues(const QWidget& vue);

// The rich text shown for the attributed tool tips of a view (empty when it has none); with a point,
// only the cells that hold it count.
QString DonneHtmlToolTipsAttribues(const QWidget& vue);
QString DonneHtmlToolTipsAttribues(const QWidget& vue, const QPoint& point);

// A slider's own attributed tool tip, and that of one of its tick marks.
void setAttributedToolTip(DCSliderAvecToolTips& curseur, const TexteAttribue& texte);
void setAttributedToolTipPourTickIndex(DCSliderAvecToolTips& curseur, const TexteAttribue& texte,
                                       int graduation);

// Adds the attributes to the text between each "<balise>" and the next "</balise>", and removes the
// tags; an opening tag without its closing tag stays as written.
void appliquerStyle(TexteAttribue& texte, const AttributsTexte& style, const UniChaine& balise);
// One attributed text as the rich text of a tool tip.
QString DonneHtmlToolTip(const TexteAttribue& texte);
