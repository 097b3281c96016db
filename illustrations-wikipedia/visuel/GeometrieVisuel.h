#pragma once

// Where the illustration screen draws its dots, brackets, leaders, labels and the selected label's
// bubble. Plain functions over points and rectangles in the view's coordinates (y downwards, in
// points), so that every placement is tested without a window; the view only paints what they give.
// Any number goes in, NaN and infinities included: nothing here converts to an integer.

#include "lexivor/DonneesVisuelFormatQuillane.h"

#include <vector>

namespace visuel {

struct PointVisuel {
    double x = 0, y = 0;
    bool operator==(const PointVisuel&) const = default;
};

// One step of a path: move, line, or cubic curve (two control points, then the end).
struct ElementChemin {
    enum Genre { Deplace, Ligne, Courbe };
    Genre genre = Deplace;
    PointVisuel point;
    PointVisuel controle1, controle2;
    bool operator==(const ElementChemin&) const = default;
};
using CheminVisuel = std::vector<ElementChemin>;

// The smallest rectangle holding every point of the path (control points included); empty path: 0.
RectangleVisuel BornesChemin(const CheminVisuel& chemin);
// Half-open, as clicks are tested: a point on the right or bottom edge is outside.
bool RectangleContient(const RectangleVisuel& r, PointVisuel p);
RectangleVisuel InsereRectangle(const RectangleVisuel& r, double marge);

// The height of a label's band: its underline lies this far below the place.
constexpr double kHauteurBandeEtiquette = 13;
constexpr double kLargeurBulle = 250;
constexpr double kLargeurMesureNom = 215;
constexpr double kLargeurDefinition = 242;

// A label's anchor (where its leader starts) and place (where its text goes).
struct AncreEtPlace {
    PointVisuel ancre, place;
};

// A fraction of a frame in view coordinates, rounded to whole points.
PointVisuel PointDansCadre(double fx, double fy, const RectangleVisuel& cadre);
// A point's label: the place moves to the anchor's height when its underline nearly meets it.
AncreEtPlace AncreEtPlacePoint(const Coordonnee& point, const PositionEtiquette& place, const RectangleVisuel& cadre);
AncreEtPlace AncreEtPlaceLien(const LienEtiquette& lien, const PositionEtiquette& place, const RectangleVisuel& cadre);
// A bracket's label, from the start point and corners that AjusteCrochet gave: a vertical back that
// spans the underline's height starts the leader there, so that it runs horizontally.
AncreEtPlace AncreEtPlaceCrochet(PointVisuel depart, PointVisuel b, PointVisuel c, const PositionEtiquette& place,
                                 const RectangleVisuel& cadre);
// A whole illustration's label: anchor and place are the same point, in its converted frame.
AncreEtPlace AncreEtPlaceIllustration(const PositionEtiquette& place, const RectangleVisuel& cadreConverti);

// The leader from the anchor down (or across) to the underline; `finHorizontale` is where its
// horizontal run ends, given as a length from the anchor's x. Empty when anchor and place meet.
CheminVisuel CheminFilet(PointVisuel ancre, PointVisuel place, double longueurHorizontale);

// A label that is not selected, its name measured at `largeurTexte`.
struct GeometrieEtiquette {
    PointVisuel origineTexte;
    RectangleVisuel fond;
    RectangleVisuel zoneSensible;
    CheminVisuel filet;
};
GeometrieEtiquette CalculeEtiquette(PointVisuel ancre, PointVisuel place, int direction, double largeurTexte);

// The selected label's bubble before insetting; `bornes` is the view's bounds.
RectangleVisuel CalculeRectBulleSelectionnee(PointVisuel ancre, PointVisuel place, int direction, double largeur,
                                             double hauteur, const RectangleVisuel& bornes);

struct GeometrieBulle {
    RectangleVisuel bulle; // inset by half a point: what is filled and stroked
    RectangleVisuel champNom, champDefinition;
    PointVisuel origineHautParleur;
    CheminVisuel filet;
};
// `hauteurDefinition` is ignored without a definition (the field then has height 0).
GeometrieBulle CalculeBulle(PointVisuel ancre, PointVisuel place, int direction, double hauteurNom,
                            bool avecDefinition, double hauteurDefinition, double largeurHautParleur,
                            const RectangleVisuel& bornes);

// A red dot: the rectangle filled and stroked (radius 2.5), also its hit region.
RectangleVisuel RectPoint(double fx, double fy, const RectangleVisuel& cadre);

// A bracket: its four points from fractions of the frame, adjusted; its path; its leader's start.
struct GeometrieCrochet {
    PointVisuel a, b, c, d;
    PointVisuel depart;
    CheminVisuel chemin; // empty for a kind other than 1 or 2
};
GeometrieCrochet CalculeCrochet(const CrochetEtiquette& crochet, const RectangleVisuel& cadre);

// A curved bracket: each polyline scaled by the picture's size alone.
std::vector<CheminVisuel> CheminsCrochetSpecial(const Liste<Liste<Coordonnee>>& polylignes, double largeurImage,
                                                double hauteurImage);

// The splitting of a cursor rectangle by the rectangles it must leave out: the pieces of `zone`
// outside every exclusion, which together cover exactly that area.
std::vector<RectangleVisuel> DecoupeRectCurseur(const RectangleVisuel& zone,
                                                const std::vector<RectangleVisuel>& exclusions);

} // namespace visuel

// The bracket geometry shared by the screen and its printing.
class CtrlAffichageVisuel {
public:
    // Arms of 5 points towards the side where A was given (or square to a slanted back), every point
    // on the half-point grid; `depart` the leader's start: the back's middle, or the bar's for kind 2.
    static void AjusteCrochet(visuel::PointVisuel& a, visuel::PointVisuel& b, visuel::PointVisuel& c,
                              visuel::PointVisuel& d, visuel::PointVisuel& depart, int genre);
};
