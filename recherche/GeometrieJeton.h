#pragma once

// The token of the dictionaries' search field apart from any widget: its rectangles, its colours and
// the pressed state a drag leaves, as plain functions so that tables of cases can test them.
// Rectangles are in the field's coordinates, y growing downwards.

#include <QColor>
#include <QPointF>
#include <QRectF>

namespace geometrie_jeton {

// The token reaches at most this close to the right of the text area, and is this much wider than
// its text (12 points of margin on each side, the arrow sitting in the right one).
constexpr double kRetraitDroite = 22;
constexpr double kSupplementLargeur = 28;
constexpr double kMargeTexte = 12;
constexpr double kLargeurFleche = 16;
// A press dragged further than this from the token withdraws its pressed look and its action.
constexpr double kToleranceGlisse = 15;
constexpr double kRayonCoins = 4;
constexpr double kCoteImageFleche = 8;

// The token in the text area `zoneTexte` (between the search and cancel buttons) for a text
// `largeurTexte` wide: the area's top and height, its left edge one point in, W + 28 wide but never
// past 22 points before the area's right edge.
QRectF DonneRectJeton(const QRectF& zoneTexte, double largeurTexte);
// The arrow part: the token's rightmost 16 points.
QRectF DonneRectMenuJeton(const QRectF& jeton);
// What is filled: the token one point narrower, rounded by 4.
QRectF DonneRectContour(const QRectF& jeton);
// Where the text goes: the token less 12 points on the left and on the right.
QRectF DonneRectTexte(const QRectF& jeton);
// The baseline's y for a line of these metrics centred in `texte`: round((h − (a + d + l)) / 2 + d)
// above its bottom.
double DonneLigneBase(const QRectF& texte, double ascendante, double descendante, double interligne);
// The 8-point arrow, its lower left corner 2.5 points before the text's right edge, on the baseline.
QRectF DonneRectFleche(const QRectF& texte, double ligneBase);

// The pressed state while the button moves: 1 within 15 points of the token, −1 further.
int DonneEtatPendantGlisse(const QRectF& jeton, const QPointF& point);

// The token's fill: by editing first, then the window's activity, then hover; pressed (state 1),
// blended with black at 0.2.
QColor DonneCouleurRemplissage(bool edite, bool fenetreActive, bool survol, int etat);

} // namespace geometrie_jeton
