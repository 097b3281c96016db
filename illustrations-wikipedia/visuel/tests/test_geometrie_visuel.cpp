/*
 * Checks the pure geometry behind the picture screen, without a window: leaders, labels, the
 * selection bubble, brackets, red points and the cutting of cursor areas. Fractions of a frame
 * become points, these become paths and rectangles, and the expected values are worked out by
 * hand. Many of them end in .5, and the comparisons are mostly exact, so a change of rounding
 * shows up here. The last test feeds in extreme numbers and looks at bounds instead of values.
 */
#include "GeometrieVisuel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace visuel;

namespace {

// The view in which bubbles must stay.
const RectangleVisuel kBornes{0, 0, 600, 400};

// The last point of a path: where the leader's horizontal run ends.
PointVisuel Fin(const CheminVisuel& c) { return c.back().point; }

// Counts the elements of one kind, so a test can tell a straight leader from a bent one without
// listing its points.
int NombreDe(const CheminVisuel& c, ElementChemin::Genre genre) {
    int n = 0;
    for (const ElementChemin& e : c)
        n += e.genre == genre;
    return n;
}

} // namespace

// The anchor is 10 + 0.5 × 200 = 110 and 20 + 0.25 × 100 = 45, with no half-point shift. As the
// place is the same, the path must be empty and not a line of zero length.
TEST(GeometrieVisuel, AncreEtPlaceConfonduesNeTracentAucunFilet) {
    const AncreEtPlace ap = AncreEtPlaceIllustration({0.5, 0.25, 7, 1}, {10, 20, 200, 100});
    EXPECT_EQ(ap.ancre, (PointVisuel{110, 45}));
    EXPECT_EQ(ap.ancre, ap.place);
    EXPECT_TRUE(CheminFilet(ap.ancre, ap.place, 50).empty());
    EXPECT_TRUE(CalculeEtiquette(ap.ancre, ap.place, 1, 40).filet.empty());
}

TEST(GeometrieVisuel, SoulignementATroisPointsDeLAncreDonneUnFiletHorizontal) {
    // The underline (38 + 13) is one point below the anchor: no vertical run.
    const CheminVisuel c = CheminFilet({100, 50}, {120, 38}, 30);
    ASSERT_EQ(NombreDe(c, ElementChemin::Ligne), 1);
    // The point before the last is where the horizontal run starts. It is at 51 + 0.5, and the run
    // ends 30 further on, at 130.
    EXPECT_EQ(c[c.size() - 2].point, (PointVisuel{100, 51.5}));
    EXPECT_EQ(Fin(c), (PointVisuel{130, 51.5}));
    // Four points off: down to the underline, then across.
    const CheminVisuel v = CheminFilet({100, 50}, {120, 41}, 30);
    // 41 + 13 = 54 is too far from 50 to be joined by a single line.
    ASSERT_EQ(NombreDe(v, ElementChemin::Ligne), 2);
    EXPECT_EQ(v[1].point, (PointVisuel{100.5, 54}));
    EXPECT_EQ(Fin(v), (PointVisuel{130.5, 54.5}));
}

TEST(GeometrieVisuel, AncresEtPlacesDesPointsLiensEtCrochets) {
    const RectangleVisuel cadre{10, 20, 200, 100};
    AncreEtPlace p = AncreEtPlacePoint({0.5, 0.5}, {0.6, 0.2, 1, 1}, cadre);
    // 10 + 0.5 × 200 + 0.5 = 110.5 across, and 20 + 50 = 70 down. The place gets 1.5 across
    // instead: 130 becomes 131.5.
    EXPECT_EQ(p.ancre, (PointVisuel{110.5, 70}));
    EXPECT_EQ(p.place, (PointVisuel{131.5, 40}));
    // An underline one point off the anchor's height goes exactly on it.
    p = AncreEtPlacePoint({0.5, 0.5}, {0.6, 0.38, 1, 1}, cadre);
    // The place would be at 20 + 38 = 58 and its underline at 71; moving it up to 57 puts the
    // underline on 70, the anchor's height.
    EXPECT_EQ(p.place, (PointVisuel{131.5, 57}));
    const AncreEtPlace l = AncreEtPlaceLien({0.5, 0.5, 1, 0}, {0.6, 0.2, 1, 1}, cadre);
    // A link starts 1.5 lower than a point with the same fractions.
    EXPECT_EQ(l.ancre, (PointVisuel{110.5, 71.5}));
    // A vertical back spanning the underline starts the leader at its height.
    const PointVisuel b{20.5, 9.5}, c{20.5, 49.5}, depart{20.5, 29.5};
    const RectangleVisuel unite{0, 0, 100, 100};
    // The underline is at 20 + 13 = 33, between the back's ends 9.5 and 49.5, so the leader can
    // start straight from there.
    EXPECT_EQ(AncreEtPlaceCrochet(depart, b, c, {0.4, 0.2, 1, 1}, unite).ancre, (PointVisuel{20.5, 33}));
    EXPECT_EQ(AncreEtPlaceCrochet(depart, b, c, {0.4, 0.2, 1, 1}, unite).place, (PointVisuel{42, 20}));
    // Here the underline is at 45 + 13 = 58, below the back, so the middle stays the start. So it
    // does in the next check, where the back isn't vertical.
    EXPECT_EQ(AncreEtPlaceCrochet(depart, b, c, {0.4, 0.45, 1, 1}, unite).ancre, depart);
    EXPECT_EQ(AncreEtPlaceCrochet(depart, b, {30.5, 49.5}, {0.4, 0.2, 1, 1}, unite).ancre, depart);
}

// One direction with the text origin and the leader's end expected for a text 40 wide.
struct CasEtiquette {
    int direction;
    PointVisuel origine;
    double finFilet;
};

class EtiquetteParDirection : public testing::TestWithParam<CasEtiquette> {};

// The background reaches 3 beyond the text on both sides, 40 + 6 = 46, and the clickable zone is
// the same rectangle 2 lower. The underline is at 50 + 13 + 0.5 = 63.5 whatever the direction.
TEST_P(EtiquetteParDirection, PlaceLeTexteEtSouligneLEtiquette) {
    const CasEtiquette& cas = GetParam();
    const GeometrieEtiquette g = CalculeEtiquette({100.5, 100}, {150, 50}, cas.direction, 40);
    EXPECT_EQ(g.origineTexte, cas.origine);
    EXPECT_EQ(g.fond, (RectangleVisuel{cas.origine.x - 3, cas.origine.y, 46, 13}));
    EXPECT_EQ(g.zoneSensible, (RectangleVisuel{cas.origine.x - 3, cas.origine.y + 2, 46, 13}));
    EXPECT_DOUBLE_EQ(Fin(g.filet).x, cas.finFilet);
    EXPECT_DOUBLE_EQ(Fin(g.filet).y, 63.5);
}

// From a place at 150, direction 1 writes from 154, direction 2 centres on 150, and direction 3
// ends the text at 143 with the leader running left to 99. Direction 0 leaves the origin at (0, 0)
// but still gives a leader.
INSTANTIATE_TEST_SUITE_P(Directions, EtiquetteParDirection,
                         testing::Values(CasEtiquette{1, {154, 50}, 199}, CasEtiquette{2, {130, 50}, 199},
                                         CasEtiquette{3, {103, 50}, 99}, CasEtiquette{0, {0, 0}, 199}));

// One bubble placement, 250 by 40 in the bounds above; nom becomes part of the test's name, so it
// must be unique and free of spaces.
struct CasBulle {
    const char* nom;
    PointVisuel ancre, place;
    int direction;
    RectangleVisuel attendu;
};

class PlacementBulle : public testing::TestWithParam<CasBulle> {};

TEST_P(PlacementBulle, ResteDansLaVueSansCouvrirLAncre) {
    const CasBulle& cas = GetParam();
    EXPECT_EQ(CalculeRectBulleSelectionnee(cas.ancre, cas.place, cas.direction, 250, 40, kBornes), cas.attendu);
}

// The top is the place less 10, kept between 5 and 400 - 20 - 40 = 340. The mirror is the place
// reflected across the anchor: for anchor 200 and place 230 it is 2 × 200 - 230 = 170, where the
// bubble starts. For anchor 500 and place 520 it is 480, where the bubble ends, so it starts at
// 230.
INSTANTIATE_TEST_SUITE_P(
    Cas, PlacementBulle,
    testing::Values(CasBulle{"ADroite", {100, 100}, {120, 100}, 1, {120, 90, 250, 40}},
                    CasBulle{"Centree", {300, 100}, {320, 100}, 2, {200, 90, 250, 40}},
                    CasBulle{"AGauche", {400, 100}, {380, 100}, 3, {140, 90, 250, 40}},
                    CasBulle{"BorneeAGauche", {300, 100}, {100, 100}, 3, {5, 90, 250, 40}},
                    // Clamped over its own anchor: a left-pointing bubble starts at the mirror.
                    CasBulle{"RetourneeAGauche", {200, 100}, {230, 100}, 3, {170, 90, 250, 40}},
                    // A right-pointing one ends there.
                    CasBulle{"RetourneeADroite", {500, 100}, {520, 100}, 1, {230, 90, 250, 40}},
                    CasBulle{"BorneeEnHaut", {100, 8}, {120, 8}, 1, {120, 5, 250, 40}},
                    // 20 points above the bottom, clear of the rights notice.
                    CasBulle{"BorneeEnBas", {100, 390}, {120, 390}, 1, {120, 340, 250, 40}}),
    [](const testing::TestParamInfo<CasBulle>& i) { return std::string(i.param.nom); });

TEST(GeometrieVisuel, BulleSansDefinitionNAQueSonNom) {
    // With no definition the height 99 is ignored: the bubble is 15 + 10 = 25 high.
    const GeometrieBulle g = CalculeBulle({100, 100}, {120, 100}, 1, 15, false, 99, 20, kBornes);
    EXPECT_EQ(g.bulle, (RectangleVisuel{120.5, 90.5, 249, 25}));
    EXPECT_EQ(g.champDefinition.hauteur, 0);
    EXPECT_EQ(g.champNom, (RectangleVisuel{124.5, 95.5, 222, 15}));
    EXPECT_EQ(g.origineHautParleur, (PointVisuel{345, 96}));
    // The leader ends at the bubble's near edge.
    EXPECT_DOUBLE_EQ(Fin(g.filet).x, 120.5 + 0.5);
    // With a definition, the heights add up as 5 + 15 + 4 + 30 + 5 = 59. The definition field is
    // 242 wide, 20 more than the name, which leaves room for the speaker.
    const GeometrieBulle d = CalculeBulle({100, 100}, {120, 100}, 1, 15, true, 30, 20, kBornes);
    EXPECT_EQ(d.bulle.hauteur, 59);
    EXPECT_EQ(d.champDefinition, (RectangleVisuel{124.5, 114.5, 242, 30}));
}

// Points are fractions scaled by the width and height given, so (0.5, 0.5) in 200 by 100 is (100,
// 50). Three points are joined by straight lines.
TEST(GeometrieVisuel, CrochetsCourbesDeTroisEtSixPoints) {
    const Liste<Liste<Coordonnee>> trois{Liste<Coordonnee>{{0, 0}, {0.5, 0.5}, {1, 0}}};
    const std::vector<CheminVisuel> c3 = CheminsCrochetSpecial(trois, 200, 100);
    ASSERT_EQ(c3.size(), 1u);
    EXPECT_EQ(c3[0], (CheminVisuel{{ElementChemin::Deplace, {0, 0}, {}, {}},
                                   {ElementChemin::Ligne, {100, 50}, {}, {}},
                                   {ElementChemin::Ligne, {200, 0}, {}, {}}}));
    const Liste<Liste<Coordonnee>> six{
        Liste<Coordonnee>{{0, 0}, {0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}, {0.4, 0.4}, {0.5, 0.5}}};
    const std::vector<CheminVisuel> c6 = CheminsCrochetSpecial(six, 100, 100);
    ASSERT_EQ(c6.size(), 1u);
    ASSERT_EQ(c6[0].size(), 4u);
    EXPECT_EQ(c6[0][1], (ElementChemin{ElementChemin::Ligne, {10, 10}, {}, {}}));
    // With six points, the third to fifth go together into one curve element, between two straight
    // lines; hence four elements and not six.
    EXPECT_EQ(c6[0][2], (ElementChemin{ElementChemin::Courbe, {20, 20}, {30, 30}, {40, 40}}));
    EXPECT_EQ(c6[0][3], (ElementChemin{ElementChemin::Ligne, {50, 50}, {}, {}}));
}

// The back of the bracket runs from b to c; a tells on which side the arms lie.
struct CasCrochet {
    const char* nom;
    int genre;
    PointVisuel a, b, c;
    PointVisuel attenduA, attenduD, depart;
};

class AjustementCrochet : public testing::TestWithParam<CasCrochet> {};

TEST_P(AjustementCrochet, BrasVersLeCoteDonneEtDepartAuMilieu) {
    const CasCrochet& cas = GetParam();
    // d is a result, not an input: the odd starting value would show if it were left unset.
    PointVisuel a = cas.a, b = cas.b, c = cas.c, d{-99, -99}, depart;
    // Changes the points in place, so the checks below compare with the case's own untouched
    // values.
    CtrlAffichageVisuel::AjusteCrochet(a, b, c, d, depart, cas.genre);
    EXPECT_EQ(a, cas.attenduA);
    EXPECT_EQ(d, cas.attenduD);
    EXPECT_EQ(depart, cas.depart);
    // The back is rounded, then moved half a point right and half a point up.
    EXPECT_EQ(b.x, std::round(cas.b.x) + 0.5);
    EXPECT_EQ(c.y, std::round(cas.c.y) - 0.5);
}

// Arms are cut to a length of 5 whatever the input: 20.5 becomes 15.5 or 25.5. For an oblique back
// they are perpendicular to it, (4, -3) from (0.5, -0.5) giving (4.5, -3.5). The start is the
// back's middle, (9.5 + 49.5) / 2 = 29.5; with genre 2 a vertical back has it halfway along the
// arms, at (20.5 + 15.5) / 2 = 18.
INSTANTIATE_TEST_SUITE_P(
    Cas, AjustementCrochet,
    testing::Values(
        CasCrochet{"VerticalBrasAGauche", 1, {10, 10}, {20, 10}, {20, 50}, {15.5, 9.5}, {15.5, 49.5}, {20.5, 29.5}},
        CasCrochet{"VerticalBrasADroite", 1, {30, 10}, {20, 10}, {20, 50}, {25.5, 9.5}, {25.5, 49.5}, {20.5, 29.5}},
        CasCrochet{"HorizontalBrasEnHaut", 1, {10, 0}, {10, 10}, {50, 10}, {10.5, 4.5}, {50.5, 4.5}, {30.5, 9.5}},
        CasCrochet{"HorizontalBrasEnBas", 1, {10, 20}, {10, 10}, {50, 10}, {10.5, 14.5}, {50.5, 14.5}, {30.5, 9.5}},
        CasCrochet{"Oblique", 1, {0, 0}, {0, 0}, {30, 40}, {4.5, -3.5}, {34.5, 36.5}, {15.5, 19.5}},
        CasCrochet{"BarreVertical", 2, {10, 10}, {20, 10}, {20, 50}, {15.5, 9.5}, {15.5, 49.5}, {18, 29.5}},
        CasCrochet{"BarreHorizontal", 2, {10, 0}, {10, 10}, {50, 10}, {10.5, 4.5}, {50.5, 4.5}, {30.5, 7}},
        CasCrochet{"BarreOblique", 2, {0, 0}, {0, 0}, {30, 40}, {4.5, -3.5}, {34.5, 36.5}, {2.5, 19.5}}),
    [](const testing::TestParamInfo<CasCrochet>& i) { return std::string(i.param.nom); });

TEST(GeometrieVisuel, CheminDesCrochetsSelonLeurGenre) {
    const RectangleVisuel cadre{0, 0, 100, 100};
    // In this frame the fractions give the same points as the first vertical case above, so its
    // results apply here.
    const CrochetEtiquette crochet{{0.1, 0.1}, {0.2, 0.1}, {0.2, 0.5}, {0.1, 0.5}, 1, 4};
    EXPECT_EQ(NombreDe(CalculeCrochet(crochet, cadre).chemin, ElementChemin::Ligne), 3);
    CrochetEtiquette barre = crochet;
    barre.monGenre = 2;
    const GeometrieCrochet g = CalculeCrochet(barre, cadre);
    ASSERT_EQ(NombreDe(g.chemin, ElementChemin::Ligne), 3);
    // The bar runs vertically through the start point, by the back's height.
    EXPECT_EQ(g.chemin[g.chemin.size() - 2].point, (PointVisuel{g.depart.x, g.a.y}));
    EXPECT_EQ(g.chemin.back().point, (PointVisuel{g.depart.x, g.c.y}));
    // An unknown genre draws nothing, but the start point is still computed.
    barre.monGenre = 5;
    const GeometrieCrochet rien = CalculeCrochet(barre, cadre);
    EXPECT_TRUE(rien.chemin.empty());
    EXPECT_EQ(rien.depart, (PointVisuel{20.5, 29.5}));
    // From the arm's end 15.5 to the back 20.5 is 5 wide, and from 9.5 to 49.5 is 40 high.
    EXPECT_EQ(BornesChemin(CalculeCrochet(crochet, cadre).chemin), (RectangleVisuel{15.5, 9.5, 5, 40}));
}

TEST(GeometrieVisuel, PointRougeCentreSurLeDemiPoint) {
    // The centre is (110, 70); a side of 5 puts the edges 2.5 away, at 107.5 and 67.5.
    EXPECT_EQ(RectPoint(0.5, 0.5, {10, 20, 200, 100}), (RectangleVisuel{107.5, 67.5, 5, 5}));
}

TEST(GeometrieVisuel, DecoupeDuCurseurAutourDeLaBulle) {
    const RectangleVisuel r{0, 0, 100, 50};
    EXPECT_EQ(DecoupeRectCurseur(r, {{200, 200, 10, 10}}), std::vector<RectangleVisuel>{r});
    // The left and right pieces take the full height, and those above and below just the hole's
    // width, so they never overlap: 2000 + 2000 + 200 + 400 = 5000 - 400.
    const std::vector<RectangleVisuel> pieces = DecoupeRectCurseur(r, {{40, 10, 20, 20}});
    EXPECT_EQ(pieces, (std::vector<RectangleVisuel>{{0, 0, 40, 50}, {60, 0, 40, 50}, {40, 0, 20, 10}, {40, 30, 20, 20}}));
    // A hole that covers the whole rectangle leaves no piece.
    EXPECT_TRUE(DecoupeRectCurseur(r, {{-5, -5, 200, 200}}).empty());
    // Cut on the right only: one piece, the empty ones left out.
    EXPECT_EQ(DecoupeRectCurseur(r, {{80, -10, 50, 100}}), (std::vector<RectangleVisuel>{{0, 0, 80, 50}}));
}

// Most results are dropped on purpose: reaching the end is the check. NaN fails ordered
// comparisons and 1e300 overflows when multiplied by itself, so both can upset code that clamps or
// rounds.
TEST(GeometrieVisuel, NombresQuelconquesSansPlantage) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double v : {nan, inf, -inf, 1e300, -1e300}) {
        const RectangleVisuel cadre{v, v, v, v};
        AncreEtPlacePoint({v, v}, {v, v, 1, 1}, cadre);
        AncreEtPlaceLien({v, v, 1, 0}, {v, v, 1, 2}, cadre);
        CalculeEtiquette({v, v}, {0, v}, 3, v);
        CalculeBulle({v, v}, {v, 0}, 1, v, true, v, v, cadre);
        CalculeCrochet({{v, v}, {v, 0}, {0, v}, {v, v}, 2, 1}, cadre);
        // What the paint walks stays bounded whatever the numbers: at most one path per polyline, at
        // most four cursor pieces around one hole.
        EXPECT_LE(CheminsCrochetSpecial(Liste<Liste<Coordonnee>>{Liste<Coordonnee>{{v, v}, {v, v}, {v, v}, {v, v}}}, v, v)
                      .size(),
                  1u)
            << v;
        EXPECT_LE(DecoupeRectCurseur(cadre, {{v, 0, v, 1}}).size(), 4u) << v;
    }
}
