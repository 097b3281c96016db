#pragma once

// Drawing attributed strings in the cells with QTextLayout: one line per run of equal baseline offset,
// truncated with "…" in the attributes of the text's last character, the background colours filled
// exactly behind their characters; and a summary on several lines with its source.
//
// Main thread (fonts).

#include "recherche/DispositionCellules.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <optional>

class QStyleOptionViewItem;

namespace dessin_chaines {

// Height and ascent of the text as one line.
MesuresLigne MesureLigne(const TexteAttribue& texte);
// Typographic width of the text as one line.
double DonneLargeur(const TexteAttribue& texte);
// How many characters from `debut` fit in `largeur` (a line break at a word where one exists).
long SuggereCoupure(const TexteAttribue& texte, long debut, double largeur);

// `morceau` cut at its end to `largeur` with `jeton` ("…") after what fits; unchanged when it fits;
// nothing when even the token does not fit.
std::optional<TexteAttribue> TronqueChaine(const TexteAttribue& morceau, const TexteAttribue& jeton, double largeur);

// Draws `texte` on one line from the top left of `rect`, its baseline one ascent below the top; runs
// without a colour take `couleurTexte`. Answers whether the last piece handled produced a line.
bool DessineChaine(QPainter& peintre, const TexteAttribue& texte, const QRectF& rect, bool tronque,
                   const QColor& couleurTexte);

// The height of a line of `texte` in a text field: `hauteur`, at most the maximum line height of the
// paragraph style of its first character when that style sets one.
double BorneHauteurLigne(const TexteAttribue& texte, double hauteur);

// Draws a summary on `lignes` lines in `cadre`, with `source` flush right on the last line; each piece
// is `ajoutHauteur` higher than its line height with leading. `commeChamp`: the lines are laid as a
// text field lays them, each piece at most its paragraph's maximum line height (the cells that draw
// their own lines measure the fonts alone).
void DessineResumay(QPainter& peintre, const TexteAttribue& resumay, const TexteAttribue& source,
                    const QRectF& cadre, int lignes, double ajoutHauteur, const QColor& couleurTexte,
                    bool commeChamp = false);

// Whether a selected row shows its strings in their selected form: the row is selected, and either the
// list's window is active (and, when asked, the list has the focus) or the popup's parent window is.
bool AppliqueFormeSelectionnee(bool selectionnee, bool ssiFocus, bool aLeFocus, bool fenetreActive,
                               bool parentActive);
// The same read from the options a view paints a row with.
bool AppliqueFormeSelectionnee(const QStyleOptionViewItem& option, bool ssiFocus);

} // namespace dessin_chaines
