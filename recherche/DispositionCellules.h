#pragma once

// The layout arithmetic of the title-and-summary cells and of the cells of the works and guides
// lists, apart from any painting: rectangles from measures, so that tables of cases can test them.
// Rectangles are in the view's coordinates, y growing downwards. Arrondi goes to the nearest whole
// number, halves away from zero.

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

// Height and ascent of a string drawn as one line (0 for a missing string).
struct MesuresLigne {
    double hauteur = 0;
    double ascendante = 0;
};

enum eVarianteTitreEtResumay : int {
    kVarianteBase = 0,
    kVarianteSemiCompacte,
    kVarianteCompacte,
    kVarianteTitre,
    kVarianteOutline,
};

struct DispositionTitreEtResumay {
    QRectF titre;
    QRectF cardinalitay;
    QRectF resumay;
    QRectF icone; // null without an icon
};

namespace disposition_cellules {

// The first line of a cell is a band this high.
constexpr double kHauteurPremiereLigne = 22;
// The side of the progress indicator spinning where the count would be.
constexpr double kCoteIndicateur = 15;

double Arrondi(double x);

// The inset rectangle of frame `cadre`; `largeurVue` is the width of the list's viewport (the frame's
// own width is not used).
QRectF DonneRectInset(eVarianteTitreEtResumay variante, const QRectF& cadre, double largeurVue);

// Aligns the baselines of two strings (and centres the icon on the first): both rectangles move down to
// the larger ascent and take their line's height. Answers the taller line's height.
double AligneLignesBase(const MesuresLigne& m1, QRectF& rect1, const MesuresLigne& m2, QRectF& rect2,
                        const std::optional<QSizeF>& icone, QRectF* rectIcone);

// The base layout in the inset rectangle `r`: count at the right of the title line (`largeurCardinalitay`
// wide, or the indicator's side with `avecIndicateur`), icon at the left, summary under the 22-point
// first line.
DispositionTitreEtResumay CalculeDisposition(const QRectF& r, const MesuresLigne& titre,
                                             const MesuresLigne& cardinalitay, double largeurCardinalitay,
                                             const std::optional<QSizeF>& icone, bool avecIndicateur);

// The semi-compact layout: the base one with the title and count one point up, the summary four, and
// the title widened over the count (it carries the count).
DispositionTitreEtResumay CalculeDispositionSemiCompacte(const QRectF& r, const MesuresLigne& titre,
                                                         const MesuresLigne& cardinalitay,
                                                         double largeurCardinalitay);

// The compact layout: the title in the left half, the summary in the right half, one line centred.
DispositionTitreEtResumay CalculeDispositionCompacte(const QRectF& r, const MesuresLigne& titre,
                                                     const MesuresLigne& resumay);

// The title alone, centred vertically on its line height.
QRectF CalculeRectTitreSeul(const QRectF& r, double hauteurLigne);

// Where the in-place editor of a title goes: the title rectangle grown 2 points left and right, 1 above
// and below.
QRectF DonneCadreEdition(const QRectF& titre);

// ---- Summaries on several lines, with an optional source at the end of the last one

// A piece of the summary: its first character and its length.
struct MorceauResume {
    long debut = 0;
    long longueur = 0;
};

// Cuts a summary of `longueur` characters into at most `lignes` pieces: `suggere(debut)` gives how many
// characters fit on a line from `debut` (at least one is taken); the last piece holds all that remains.
std::vector<MorceauResume> DecoupeResume(long longueur, int lignes, const std::function<long(long)>& suggere);

// One drawing of the summary's lines, from the last up: the text (first character and length) to draw
// in a rectangle, truncated or not. Answers whether it drew a line.
using DessinMorceau = std::function<bool(long debut, long longueur, const QRectF& rect, bool tronque)>;
using DessinSource = std::function<void(const QRectF& rect)>;

// Lays out and draws the lines of a summary in `cadre`: the pieces with their heights, `lignes` lines,
// a source `largeurSource` wide (0 without one, at most the frame's width) flush right on the last line.
// Until a line below has drawn something, a line draws its piece and all later ones, truncated; once
// one has, a line draws its own piece whole. Nothing at all without pieces.
void DisposeLignesResume(const std::vector<MorceauResume>& morceaux, const std::vector<double>& hauteurs,
                         int lignes, const QRectF& cadre, double largeurSource, bool avecSource,
                         const DessinMorceau& dessineMorceau, const DessinSource& dessineSource);

// ---- The works and guides lists

// The frame of a quotation's lines in its cell's frame.
QRectF DonneCadreCitation(const QRectF& cadre);
// The selection of a row leaves its bottom point to the separator.
QRectF DonneRectSelectionRangee(const QRectF& rangee);
// The separator: the row's bottom point, from x 28 (the icons' column stays free).
QRectF DonneRectSeparateur(const QRectF& rangee);

} // namespace disposition_cellules
