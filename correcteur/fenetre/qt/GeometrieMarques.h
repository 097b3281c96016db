#pragma once

// The geometry of the detection marks, apart from any painting: thicknesses, the band a mark is
// drawn in, the wave, the dotted lines and their alignment across the pieces of a break run, the side
// bars. Every function gives numbers or paths; QuilLayoutManager paints them.
//
// Lengths are in points of the text's flipped coordinates (y grows downwards).

#include <QPainterPath>
#include <QRectF>

#include <optional>
#include <vector>

namespace GeometrieMarques {

// A character range [debut, fin).
struct Plage {
    int debut = 0;
    int fin = 0;
    int Longueur() const { return fin - debut; }
    bool operator==(const Plage&) const = default;
};

// Sides of a mark: the left end (its run starts here), the right end (its run ends here), the line.
enum : unsigned { kCoteGauche = 1, kCoteDroit = 4, kCoteLigne = 8 };

// The base thickness of a line `hauteur` high, and the thicknesses of an underline and a break mark.
double EpaisseurBase(double hauteur);
double EpaisseurSouligne(int mot, double hauteur);
double EpaisseurRupture(double hauteur);
// The baseline offset the drawing uses: three quarters of the given one when that is 2 or more.
double DecalageUtilise(double decalageDonne);
// The base amplitude of waves.
double Amplitude(double decalage);
// The band of a break mark in the rectangle of its characters: the strip under the baseline for a
// word with side bars, else the whole rectangle.
QRectF BandeRupture(int motRupture, const QRectF& rectangle, double decalage);
// The sides of a break mark drawn over `cr`, a piece of the break run `run`.
unsigned CotesRupture(Plage cr, Plage run);

// The integer nearest to x, halves away from zero.
double Proche(double x);
// A rectangle made integral edge by edge: an edge "outward" goes to the whole point outside, else to
// the nearest. Top and bottom always go outward here.
QRectF Integral(const QRectF& r, bool gaucheDehors = true, bool droiteDehors = true);

// Where a dotted break line starts and ends in a piece of its run, so that its dots stay in step from
// one piece to the next and it ends on a whole dash before the right bar.
struct EntreeAlignement {
    // The characters of this piece, the break run within the piece's line, the whole break run.
    Plage cr;
    Plage runLigne;
    Plage runTout;
    // The rectangles of cr (one per line it spans) and the single rectangle of the line's run.
    std::vector<QRectF> rectanglesCr;
    QRectF rectangleRunLigne;
    // The end adjustment (the drawing always asks for it).
    bool empechePatteFlottante = true;
};
struct Alignement {
    QRectF clip;
    QPointF gauche;
    QPointF droite;
};
// `bande`: the unrounded band of the mark; `t`: thickness; `s`, `v`: dash and gap lengths.
Alignement AligneRupture(const EntreeAlignement& entree, const QRectF& bande, double t, double s, double v);

// One stroke of a mark: its path, its clip (none: unclipped), its width and its dash pattern (tiret 0:
// a solid line; phase 0).
struct Trait {
    QPainterPath chemin;
    std::optional<QRectF> clip;
    double epaisseur = 0.0;
    double tiret = 0.0;
    double vide = 0.0;
};

// What one mark needs to be planned.
struct EntreeMarque {
    int mot = 0;           // style word or break word
    double epaisseur = 0;  // t
    double decalage = 0;   // b, as used
    unsigned cotes = kCoteLigne;
    QRectF bande;
    bool rupture = false;
    // The default line height of the font at the first character, for a vertical wave; 0 or less
    // when there is no font (the band's height is used).
    double hauteurLigneDefaut = 0.0;
    // For a dotted break mark: the pieces of its run (without: the band's ends).
    std::optional<EntreeAlignement> alignement;
};
// The strokes of one mark, in drawing order: the line (wave, dots or plain), then the side bars.
std::vector<Trait> PlanifieMarque(const EntreeMarque& entree);
// The dash and gap of a dotted mark.
std::pair<double, double> TiretEtVide(int mot, double t, double b, bool rupture);

} // namespace GeometrieMarques
