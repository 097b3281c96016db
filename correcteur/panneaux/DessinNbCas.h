#pragma once

// What the two forms of the case-count badge share (the view VueCelluleNbCas and the cell
// CelluleNbCas drawn by a host widget): the number text, the pill's radius, the list grey that fills
// a badge given no colour, and the darkening under the mouse and while pressed. One pill, one rule.

#include "fondation/TaillesControle.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>
#include <QSizeF>

#include <cstdint>

// The list colour of index 3, a middle grey, that fills a badge given no colour.
QColor DonneCouleurNbCasDefaut();

// Blends a colour toward black by a fraction: 0.2 under the mouse, 0.5 pressed, 0 unchanged.
QColor AssombrisCouleurNbCas(const QColor& couleur, double niveau);

// Bold at `taillePolice`, in white.
AttributsTexte DonneAttributsNbCas(double taillePolice);

// The number as a badge shows it: formatted for the interface, bold at `taillePolice`, in white, every
// font scaled by `multiplicateur`.
TexteAttribue DonneTexteNbCas(std::int64_t nombre, double taillePolice, double multiplicateur);

// The size of that text as drawn; zero for an empty text.
QSizeF DonneTailleTexteNbCas(const TexteAttribue& texte);

// The pill's corner radius for a text height.
inline double DonneRayonOvaleNbCas(double hauteurTexte) {
    return 0.45 * hauteurTexte;
}
