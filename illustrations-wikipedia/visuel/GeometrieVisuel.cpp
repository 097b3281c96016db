/*
 * Turns positions stored as fractions of a frame into rectangles and paths in view coordinates,
 * keeping no state between calls. An anchor and place pair comes first, from the AncreEtPlace
 * function for the kind of label; a bracket must go through CalculeCrochet before that, because
 * its label needs the adjusted corners and start point. The pair then feeds CalculeEtiquette for a
 * plain label or CalculeBulle for the selected one, and both get their leader from CheminFilet.
 * Curved brackets and the splitting of cursor zones stand apart from this path.
 */
#include "GeometrieVisuel.h"

#include <algorithm>
#include <cmath>

namespace visuel {

namespace {

// The running bound is the first argument of min and max, so a NaN coordinate leaves it as it was;
// a NaN already in the bound stays there.
void Etend(double& minX, double& minY, double& maxX, double& maxY, PointVisuel p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
}

// Clamps the bubble between 5 points from the left and 5 from the right; true when it moved.
bool BorneHorizontalement(RectangleVisuel& r, const RectangleVisuel& bornes) {
    const double avant = r.x;
    // The right edge is tested last and wins when the view is too narrow for both margins: a
    // 250-point bubble in a 200-point view ends at x = -55.
    if (r.x < 5)
        r.x = 5;
    if (r.x + r.largeur > bornes.largeur - 5)
        r.x = bornes.largeur - 5 - r.largeur;
    return r.x != avant;
}

} // namespace

RectangleVisuel BornesChemin(const CheminVisuel& chemin) {
    if (chemin.empty())
        return {};
    // Seeded from the first point, not from zero, so that the view's origin is not drawn into the
    // box.
    double minX = chemin.front().point.x, maxX = minX;
    double minY = chemin.front().point.y, maxY = minY;
    for (const ElementChemin& e : chemin) {
        Etend(minX, minY, maxX, maxY, e.point);
        if (e.genre == ElementChemin::Courbe) {
            Etend(minX, minY, maxX, maxY, e.controle1);
            Etend(minX, minY, maxX, maxY, e.controle2);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A rectangle of zero or negative size contains no point.
bool RectangleContient(const RectangleVisuel& r, PointVisuel p) {
    return p.x >= r.x && p.x < r.x + r.largeur && p.y >= r.y && p.y < r.y + r.hauteur;
}

// A negative margin grows the rectangle; a margin over half its size gives a negative size, which
// is not clamped here.
RectangleVisuel InsereRectangle(const RectangleVisuel& r, double marge) {
    return {r.x + marge, r.y + marge, r.largeur - 2 * marge, r.hauteur - 2 * marge};
}

PointVisuel PointDansCadre(double fx, double fy, const RectangleVisuel& cadre) {
    return {std::round(fx * cadre.largeur + cadre.x), std::round(fy * cadre.hauteur + cadre.y)};
}

namespace {
PointVisuel PlaceDansCadre(const PositionEtiquette& place, const RectangleVisuel& cadre, double decalageX) {
    PointVisuel p = PointDansCadre(place.x, place.y, cadre);
    // Added after the rounding, so the half point in an offset of 1.5 survives.
    p.x += decalageX;
    return p;
}
} // namespace

// The tolerance is 3% of the frame's height. In a frame 400 high, with the anchor at y 120 and the
// place at 100, the underline at 113 is 7 points off (0.0175), so the place moves to 107 and
// CheminFilet draws no vertical part.
AncreEtPlace AncreEtPlacePoint(const Coordonnee& point, const PositionEtiquette& place, const RectangleVisuel& cadre) {
    AncreEtPlace r;
    r.ancre = PointDansCadre(point.x, point.y, cadre);
    r.ancre.x += 0.5;
    r.place = PlaceDansCadre(place, cadre, 1.5);
    // An underline that nearly meets the anchor's height is put exactly on it.
    if (std::abs(r.place.y - r.ancre.y + kHauteurBandeEtiquette) / cadre.hauteur < 0.03)
        r.place.y = r.ancre.y - kHauteurBandeEtiquette;
    return r;
}

AncreEtPlace AncreEtPlaceLien(const LienEtiquette& lien, const PositionEtiquette& place, const RectangleVisuel& cadre) {
    AncreEtPlace r;
    r.ancre = PointDansCadre(lien.x, lien.y, cadre);
    r.ancre.x += 0.5;
    r.ancre.y += 1.5;
    r.place = PlaceDansCadre(place, cadre, 1.5);
    return r;
}

AncreEtPlace AncreEtPlaceCrochet(PointVisuel depart, PointVisuel b, PointVisuel c, const PositionEtiquette& place,
                                 const RectangleVisuel& cadre) {
    AncreEtPlace r{depart, PlaceDansCadre(place, cadre, 2)};
    const double soulignement = r.place.y + kHauteurBandeEtiquette;
    const double haut = std::min(std::round(b.y), std::round(c.y));
    const double etendue = std::abs(std::round(b.y) - std::round(c.y));
    // Strict comparisons keep the leader off the corners: with a back from 100 to 160, an
    // underline at 130 moves the anchor there, while one at 100 or 160 leaves it at the given
    // start.
    if (std::round(b.x) == std::round(c.x) && soulignement > haut && soulignement - haut < etendue)
        r.ancre.y = soulignement;
    return r;
}

AncreEtPlace AncreEtPlaceIllustration(const PositionEtiquette& place, const RectangleVisuel& cadreConverti) {
    const PointVisuel p = PointDansCadre(place.x, place.y, cadreConverti);
    return {p, p};
}

// For an anchor at (100, 50) and a place at (140, 80), the descent is 80 - 50 + 13 = 43: a stroke
// from (100.5, 50) to (100.5, 93), then a run at y 93.5. A negative length runs to the left.
CheminVisuel CheminFilet(PointVisuel ancre, PointVisuel place, double longueurHorizontale) {
    CheminVisuel chemin;
    if (ancre == place)
        return chemin;
    const double descente = place.y - ancre.y + kHauteurBandeEtiquette;
    PointVisuel courant{std::round(ancre.x) + 0.5, ancre.y};
    chemin.push_back({ElementChemin::Deplace, courant, {}, {}});
    if (std::abs(descente) > 3) {
        courant.y += descente;
        chemin.push_back({ElementChemin::Ligne, courant, {}, {}});
    } else {
        // Within 3 points the leader is only its horizontal run.
        courant = {ancre.x, place.y + kHauteurBandeEtiquette};
    }
    courant.y += 0.5;
    chemin.push_back({ElementChemin::Deplace, courant, {}, {}});
    courant.x += longueurHorizontale;
    chemin.push_back({ElementChemin::Ligne, courant, {}, {}});
    return chemin;
}

// The direction tells on which side of the place the text lies: 3 to its left, 2 centred on it, 1
// to its right. With the place at x 160 and a text 50 wide, direction 1 writes from 164 to 214,
// and the leader's length takes it from the anchor to 218, just past the background's edge at 217.
GeometrieEtiquette CalculeEtiquette(PointVisuel ancre, PointVisuel place, int direction, double largeurTexte) {
    GeometrieEtiquette g;
    switch (direction) {
    case 3: g.origineTexte = {place.x - largeurTexte - 7, place.y}; break;
    case 2: g.origineTexte = {place.x - largeurTexte / 2, place.y}; break;
    case 1: g.origineTexte = {place.x + 4, place.y}; break;
    default: g.origineTexte = {0, 0}; break;
    }
    g.fond = {g.origineTexte.x - 3, g.origineTexte.y, largeurTexte + 6, kHauteurBandeEtiquette};
    g.zoneSensible = {g.origineTexte.x - 3, g.origineTexte.y + 2, largeurTexte + 6, kHauteurBandeEtiquette};
    // The leader underlines the label from end to end.
    const double longueur =
        direction == 3 ? (place.x - ancre.x) - (largeurTexte + 12) : (place.x - ancre.x) + (largeurTexte + 8);
    g.filet = CheminFilet(ancre, place, longueur);
    return g;
}

// Example for direction 1 in a view 600 wide, anchor at x 500, place at 520: the bubble is clamped
// from 520 to 345 and would cover the anchor, so the place is mirrored to 480 and the bubble
// starts at 230, ending left of the anchor. The anchor test uses the height before the vertical
// clamping below. Direction 2 has no other side and stays where it was clamped.
RectangleVisuel CalculeRectBulleSelectionnee(PointVisuel ancre, PointVisuel place, int direction, double largeur,
                                             double hauteur, const RectangleVisuel& bornes) {
    RectangleVisuel r{place.x, place.y - 10, largeur, hauteur};
    if (direction == 3)
        r.x = place.x - 240;
    else if (direction == 2)
        r.x = place.x - 120;
    if (BorneHorizontalement(r, bornes) && RectangleContient(InsereRectangle(r, -5), ancre)) {
        // Clamped onto its own anchor: the bubble goes to the anchor's other side.
        const double miroir = ancre.x - (place.x - ancre.x);
        if (direction == 3)
            r.x = miroir;
        else if (direction == 1)
            r.x = miroir - kLargeurBulle;
        BorneHorizontalement(r, bornes);
    }
    if (r.y < 5)
        r.y = 5;
    // The rights notice band takes the bottom 15 points.
    if (r.y + r.hauteur > bornes.hauteur - 20)
        r.y = bornes.hauteur - 20 - r.hauteur;
    return r;
}

GeometrieBulle CalculeBulle(PointVisuel ancre, PointVisuel place, int direction, double hauteurNom,
                            bool avecDefinition, double hauteurDefinition, double largeurHautParleur,
                            const RectangleVisuel& bornes) {
    GeometrieBulle g;
    if (!avecDefinition)
        hauteurDefinition = 0;
    // The 11 points are 5 above the name, 5 below the last field and 1 lost to the inset. A name
    // of 17 and a definition of 60 give 92.
    double hauteur = 11 + hauteurNom;
    if (avecDefinition)
        hauteur += 4 + hauteurDefinition;
    const RectangleVisuel r = CalculeRectBulleSelectionnee(ancre, place, direction, kLargeurBulle, hauteur, bornes);
    g.bulle = InsereRectangle(r, 0.5);
    g.champNom = {g.bulle.x + 4, g.bulle.y + 5, kLargeurBulle - largeurHautParleur - 8, hauteurNom};
    g.champDefinition = {g.bulle.x + 4, g.bulle.y + 5 + hauteurNom + 4, kLargeurDefinition, hauteurDefinition};
    // The extra half points cancel the bubble's inset, so the button lands on whole points when
    // the bubble and the button's width are whole.
    g.origineHautParleur = {g.bulle.x + g.bulle.largeur - largeurHautParleur - 5 + 0.5, g.bulle.y + 5.5};
    // The leader stops at the bubble's edge facing the anchor. It keeps the height of the original
    // place, even if the bubble was moved vertically.
    const double bord = g.bulle.x > ancre.x ? g.bulle.x : g.bulle.x + g.bulle.largeur;
    g.filet = CheminFilet(ancre, place, bord - ancre.x);
    return g;
}

RectangleVisuel RectPoint(double fx, double fy, const RectangleVisuel& cadre) {
    const PointVisuel centre = PointDansCadre(fx, fy, cadre);
    return {centre.x - 2.5, centre.y - 2.5, 5, 5};
}

GeometrieCrochet CalculeCrochet(const CrochetEtiquette& crochet, const RectangleVisuel& cadre) {
    // Left unrounded, because AjusteCrochet compares the corners exactly to tell a straight back
    // from a slanted one, and rounds afterwards.
    auto enVue = [&](const Coordonnee& c) {
        return PointVisuel{c.x * cadre.largeur + cadre.x, c.y * cadre.hauteur + cadre.y};
    };
    GeometrieCrochet g{enVue(crochet.a), enVue(crochet.b), enVue(crochet.c), enVue(crochet.d), {}, {}};
    CtrlAffichageVisuel::AjusteCrochet(g.a, g.b, g.c, g.d, g.depart, crochet.monGenre);
    auto ligne = [&](PointVisuel p) { g.chemin.push_back({ElementChemin::Ligne, p, {}, {}}); };
    auto deplace = [&](PointVisuel p) { g.chemin.push_back({ElementChemin::Deplace, p, {}, {}}); };
    if (crochet.monGenre == 1) {
        deplace(g.a);
        ligne(g.b);
        ligne(g.c);
        ligne(g.d);
    } else if (crochet.monGenre == 2) {
        deplace(g.a);
        ligne(g.b);
        deplace(g.c);
        ligne(g.d);
        // Equal x means vertical arms, hence a horizontal bar between them; otherwise the bar is
        // vertical. AjusteCrochet has already put the start point halfway along the arms.
        if (g.a.x == g.b.x) {
            deplace({g.a.x, g.depart.y});
            ligne({g.c.x, g.depart.y});
        } else {
            deplace({g.depart.x, g.a.y});
            ligne({g.depart.x, g.a.y + (g.c.y - g.a.y)});
        }
    }
    return g;
}

std::vector<CheminVisuel> CheminsCrochetSpecial(const Liste<Liste<Coordonnee>>& polylignes, double largeurImage,
                                                double hauteurImage) {
    std::vector<CheminVisuel> chemins;
    for (const Liste<Coordonnee>& polyligne : polylignes) {
        const std::vector<Coordonnee>& c = polyligne.Vecteur();
        if (c.size() < 2)
            continue;
        auto p = [&](std::size_t i) { return PointVisuel{c[i].x * largeurImage, c[i].y * hauteurImage}; };
        CheminVisuel chemin{{ElementChemin::Deplace, p(0), {}, {}}, {ElementChemin::Ligne, p(1), {}, {}}};
        // After the first two points, each curve takes three and the last point ends a line: 9
        // points give two curves. Below 4 the unsigned subtraction could wrap, hence the test.
        // When the count is not a multiple of three, the one or two points left before the last
        // are skipped.
        const std::size_t courbes = c.size() >= 4 ? (c.size() - 3) / 3 : 0;
        for (std::size_t k = 0; k < courbes; ++k)
            chemin.push_back({ElementChemin::Courbe, p(3 * k + 2), p(3 * k + 3), p(3 * k + 4)});
        if (c.size() >= 3)
            chemin.push_back({ElementChemin::Ligne, p(c.size() - 1), {}, {}});
        chemins.push_back(std::move(chemin));
    }
    return chemins;
}

// Each exclusion cuts the pieces left by the previous ones, so pieces never overlap. Cutting (30,
// 40, 20, 10) out of a 100 by 100 zone leaves strips 30 and 50 wide, plus 20 by 40 above and 20 by
// 50 below.
std::vector<RectangleVisuel> DecoupeRectCurseur(const RectangleVisuel& zone,
                                                const std::vector<RectangleVisuel>& exclusions) {
    std::vector<RectangleVisuel> pieces{zone};
    for (const RectangleVisuel& e : exclusions) {
        std::vector<RectangleVisuel> restes;
        for (const RectangleVisuel& r : pieces) {
            const double g = std::max(r.x, e.x), d = std::min(r.x + r.largeur, e.x + e.largeur);
            const double h = std::max(r.y, e.y), b = std::min(r.y + r.hauteur, e.y + e.hauteur);
            // Rectangles that merely touch do not overlap, and the piece is kept whole.
            if (!(g < d && h < b)) {
                restes.push_back(r);
                continue;
            }
            // Left and right strips at full height, then above and below between them.
            const RectangleVisuel morceaux[] = {
                {r.x, r.y, g - r.x, r.hauteur},
                {d, r.y, r.x + r.largeur - d, r.hauteur},
                {g, r.y, d - g, h - r.y},
                {g, b, d - g, r.y + r.hauteur - b},
            };
            for (const RectangleVisuel& m : morceaux)
                if (m.largeur > 0 && m.hauteur > 0)
                    restes.push_back(m);
        }
        pieces = std::move(restes);
    }
    return pieces;
}

} // namespace visuel

// The incoming `a` only chooses the side of a straight back, and the incoming `d` is always
// overwritten. Coinciding `b` and `c` take the first branch and so never reach the division.
void CtrlAffichageVisuel::AjusteCrochet(visuel::PointVisuel& a, visuel::PointVisuel& b, visuel::PointVisuel& c,
                                        visuel::PointVisuel& d, visuel::PointVisuel& depart, int genre) {
    constexpr double kBras = 5;
    if (b.x == c.x) {
        const double cote = b.x > a.x ? -kBras : kBras;
        a = {b.x + cote, b.y};
        d = {c.x + cote, c.y};
    } else if (b.y == c.y) {
        const double cote = b.y > a.y ? -kBras : kBras;
        a = {b.x, b.y + cote};
        d = {c.x, c.y + cote};
    } else {
        const double dx = b.x - c.x, dy = b.y - c.y;
        const double k = kBras / std::sqrt(dx * dx + dy * dy);
        // The back's direction turned by a right angle and scaled to 5 points: from (100, 50) to
        // (130, 90), k is 0.1 and `a` becomes (104, 47).
        a = {b.x - k * dy, b.y + k * dx};
        d = {c.x - k * dy, c.y + k * dx};
    }
    for (visuel::PointVisuel* p : {&a, &b, &c, &d})
        *p = {std::round(p->x), std::round(p->y)};
    depart = {(b.x + c.x) / 2, (b.y + c.y) / 2};
    // On the half-point grid, so that one-point strokes stay sharp.
    for (visuel::PointVisuel* p : {&a, &b, &c, &d, &depart})
        *p = {p->x + 0.5, p->y - 0.5};
    // Computed from points already shifted by the half point, so it is not shifted again.
    if (genre == 2)
        depart = a.x != b.x ? visuel::PointVisuel{(a.x + b.x) / 2, (b.y + c.y) / 2}
                            : visuel::PointVisuel{(b.x + c.x) / 2, (a.y + b.y) / 2};
}
