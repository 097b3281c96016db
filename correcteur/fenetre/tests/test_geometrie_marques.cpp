// The geometry of the marks as exact numbers: thicknesses, the baseline offset used, dash and gap,
// the ends of a dotted break line, the side bars.

#include "correcteur/fenetre/AttributsSouligne.h"
#include "correcteur/fenetre/qt/GeometrieMarques.h"

#include <gtest/gtest.h>

using namespace GeometrieMarques;

namespace {

// The vertical segments of a plan (the side bars), by their x.
std::vector<double> Barres(const std::vector<Trait>& traits) {
    std::vector<double> x;
    for (const Trait& t : traits) {
        const QRectF cadre = t.chemin.boundingRect();
        if (t.chemin.elementCount() == 2 && cadre.width() == 0.0 && cadre.height() > 0.0)
            x.push_back(cadre.left());
    }
    return x;
}

TEST(GeometrieMarques, DecalageUtilise) {
    const struct {
        double donne, utilise;
    } cas[] = {{2.0, 2.0}, {4.0, 3.0}, {1.0, 1.0}, {8.0 / 3, 2.0}, {10.0, 7.5}};
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(DecalageUtilise(c.donne), c.utilise) << c.donne;
}

TEST(GeometrieMarques, EpaisseursDUneLigneDeDixSeptPoints) {
    EXPECT_DOUBLE_EQ(EpaisseurBase(17), 0.68);
    const struct {
        int mot;
        double epaisseur;
    } cas[] = {{0, 0.68}, {0x2, 0.68}, {0x10000, 1.36}, {0x10002, 1.36}, {0x20000, 1.7}, {0x20002, 1.7},
               {0x30000, 1.36}}; // thick is tested first
    for (const auto& c : cas)
        EXPECT_NEAR(EpaisseurSouligne(c.mot, 17), c.epaisseur, 1e-12) << std::hex << c.mot;
    EXPECT_NEAR(EpaisseurRupture(17), 1.02, 1e-12);
    EXPECT_DOUBLE_EQ(Amplitude(3), 1.2);
}

TEST(GeometrieMarques, PointillesEpaisEtLigneSousLaBase) {
    // A 17-point line, a given offset of 4 (used as 3): dashes of nearest(0.625 × 3) × 1.5 = 3, gaps of
    // nearest(2 × 0.68) = 1.
    const double t = EpaisseurSouligne(0x10002, 17);
    const double b = DecalageUtilise(4);
    EXPECT_EQ(TiretEtVide(0x10002, t, b, false), std::make_pair(3.0, 1.0));
    EXPECT_EQ(TiretEtVide(0x2, EpaisseurSouligne(0x2, 17), b, false), std::make_pair(2.0, 1.0));
    EXPECT_EQ(TiretEtVide(0x202, EpaisseurRupture(17), b, true), std::make_pair(2.0, 1.0));

    EntreeMarque e;
    e.mot = 0x10002;
    e.epaisseur = t;
    e.decalage = b;
    e.bande = Integral(QRectF(10.3, 0, 39.5, 17));
    const std::vector<Trait> traits = PlanifieMarque(e);
    ASSERT_EQ(traits.size(), 1u);
    const Trait& ligne = traits[0];
    EXPECT_EQ(ligne.tiret, 3.0);
    EXPECT_EQ(ligne.vide, 1.0);
    EXPECT_DOUBLE_EQ(ligne.epaisseur, 1.36);
    ASSERT_TRUE(ligne.clip.has_value());
    EXPECT_EQ(*ligne.clip, QRectF(10, 0, 40, 17));
    // y = 17 − (floor((1.36 + 3) / 2) + 1 − 0.68)
    EXPECT_EQ(ligne.chemin.elementAt(0).x, 10.0);
    EXPECT_NEAR(ligne.chemin.elementAt(0).y, 14.68, 1e-12);
    EXPECT_EQ(ligne.chemin.elementAt(1).x, 50.0);
}

TEST(GeometrieMarques, TraitSimpleEtVague) {
    EntreeMarque e;
    e.mot = 0;
    e.epaisseur = 0.68;
    e.decalage = 2;
    e.bande = QRectF(0, 0, 30, 17);
    std::vector<Trait> traits = PlanifieMarque(e);
    ASSERT_EQ(traits.size(), 1u);
    EXPECT_EQ(traits[0].tiret, 0.0);
    EXPECT_FALSE(traits[0].clip.has_value());
    // y = 17 − (floor((0.68 + 2) / 2) + 1 − 0.34)
    EXPECT_NEAR(traits[0].chemin.elementAt(0).y, 15.34, 1e-12);
    EXPECT_EQ(traits[0].chemin.elementAt(1).x, 30.0);

    // A wave along the band's bottom, a0 = 0.8 above it, clipped to the band inset by t/2.
    e.mot = 0x1;
    traits = PlanifieMarque(e);
    ASSERT_EQ(traits.size(), 1u);
    EXPECT_EQ(*traits[0].clip, QRectF(0.34, 0, 29.32, 17));
    const QRectF cadre = traits[0].chemin.boundingRect();
    EXPECT_NEAR(cadre.left(), 0.34, 1e-9);
    EXPECT_GE(cadre.right(), 0.34 + 29.32); // whole periods, at least the length
    EXPECT_NEAR(cadre.center().y(), 17 - 0.8, 0.05);

    // No side, no line.
    e.cotes = 0;
    EXPECT_TRUE(PlanifieMarque(e).empty());
}

TEST(GeometrieMarques, VagueVerticaleDeLaLongueurDUneLigne) {
    EntreeMarque e;
    e.mot = 0x101;
    e.epaisseur = 1.02;
    e.decalage = 3;
    e.rupture = true;
    e.bande = QRectF(20, 0, 8, 17);
    e.hauteurLigneDefaut = 12;
    const std::vector<Trait> traits = PlanifieMarque(e);
    ASSERT_EQ(traits.size(), 1u);
    const QRectF cadre = traits[0].chemin.boundingRect();
    // Near the band's left edge (A.x + 1.5 a0), from the band's bottom up by one line or more.
    EXPECT_NEAR(cadre.center().x(), 20 + 0.51 + 1.5 * 1.2, 0.05);
    EXPECT_NEAR(cadre.top(), 17 - 12, 1e-9);
    EXPECT_GE(cadre.bottom(), 17 - 1e-9);
    // Without a font the band's height is the length.
    e.hauteurLigneDefaut = 0;
    EXPECT_NEAR(PlanifieMarque(e)[0].chemin.boundingRect().top(), 0, 1e-9);
}

// A dotted break run laid as one piece: t 1, dash 2, gap 1 (period 3).
TEST(GeometrieMarques, RuptureSeTermineSurUnTiretEntierPuisLaBarre) {
    EntreeAlignement e;
    e.cr = e.runLigne = e.runTout = {0, 5};
    e.rectanglesCr = {QRectF(10, 0, 41, 17)};
    e.rectangleRunLigne = e.rectanglesCr[0];
    const QRectF bande(10, 14, 41, 3);
    const Alignement a = AligneRupture(e, bande, 1, 2, 1);
    EXPECT_EQ(a.gauche.x(), 8.0);
    EXPECT_EQ(a.droite.x(), 52.0);
    EXPECT_EQ(a.gauche.y(), 17.0);
    // The side strips of t at both ends are kept out of the clip.
    EXPECT_EQ(a.clip, QRectF(9, 0, 43, 17));
    // From the left, 14 whole periods and one whole dash; the right bar follows it at once.
    EXPECT_EQ(static_cast<int>(a.droite.x() - a.gauche.x()) % 3, 2);

    e.empechePatteFlottante = false;
    EXPECT_EQ(AligneRupture(e, bande, 1, 2, 1).droite.x(), 53.0);
}

TEST(GeometrieMarques, RuptureEnDeuxMorceauxGardeSesPointsEnPhase) {
    EntreeAlignement premier;
    premier.runLigne = premier.runTout = {0, 6};
    premier.rectangleRunLigne = QRectF(10, 0, 41, 17);
    EntreeAlignement second = premier;
    premier.cr = {0, 3};
    premier.rectanglesCr = {QRectF(10, 0, 20, 17)};
    second.cr = {3, 6};
    second.rectanglesCr = {QRectF(30, 0, 21, 17)};
    const QRectF bande(10, 14, 41, 3);
    const Alignement a = AligneRupture(premier, bande, 1, 2, 1);
    EXPECT_EQ(a.gauche.x(), 8.0);
    EXPECT_EQ(a.droite.x(), 30.0);
    EXPECT_EQ(a.clip, QRectF(9, 0, 21, 17));
    const Alignement b = AligneRupture(second, bande, 1, 2, 1);
    // The second piece's dots continue the first's: its left x lies a whole number of periods away.
    EXPECT_EQ(b.gauche.x(), 29.0);
    EXPECT_EQ(static_cast<int>(b.gauche.x() - a.gauche.x()) % 3, 0);
    EXPECT_EQ(b.droite.x(), 52.0); // where the one-piece run ends too
    EXPECT_EQ(b.clip, QRectF(30, 0, 22, 17));
}

TEST(GeometrieMarques, BarresDuCrochetSelonLesCotes) {
    const QRectF r(10, 0, 41, 25);
    const double b = 3;
    EXPECT_EQ(BandeRupture(0x202, r, b), QRectF(10, 22, 41, 3));
    EXPECT_EQ(BandeRupture(0x101, r, b), r);
    EXPECT_EQ(CotesRupture({0, 5}, {0, 5}), 8u | 1u | 4u);
    EXPECT_EQ(CotesRupture({0, 3}, {0, 5}), 8u | 1u);
    EXPECT_EQ(CotesRupture({3, 5}, {0, 5}), 8u | 4u);

    EntreeMarque e;
    e.mot = 0x202;
    e.epaisseur = 1;
    e.decalage = b;
    e.rupture = true;
    e.bande = BandeRupture(0x202, r, b);
    for (const unsigned cotes : {8u | 1u, 8u | 4u, 8u | 1u | 4u, 8u}) {
        e.cotes = cotes;
        EntreeAlignement al;
        al.runTout = al.runLigne = {0, 5};
        al.cr = {cotes & 1u ? 0 : 2, cotes & 4u ? 5 : 3};
        al.rectanglesCr = {r};
        al.rectangleRunLigne = r;
        e.alignement = al;
        const std::vector<Trait> traits = PlanifieMarque(e);
        const std::vector<double> barres = Barres(traits);
        EXPECT_EQ(barres.size(), (cotes & 1u ? 1u : 0u) + (cotes & 4u ? 1u : 0u)) << cotes;
        // Bars rise from the bottom of the rounded band to the top of the strip.
        for (const Trait& t : traits)
            if (t.chemin.boundingRect().width() == 0.0) {
                EXPECT_EQ(t.chemin.boundingRect().top(), 22.0);
                EXPECT_EQ(t.chemin.boundingRect().bottom(), 25.0);
            }
    }
}

TEST(GeometrieMarques, ArrondisEtModulo) {
    EXPECT_EQ(Proche(2.5), 3.0);
    EXPECT_EQ(Proche(-2.5), -3.0);
    EXPECT_EQ(Integral(QRectF(1.2, 0.5, 3.6, 2)), QRectF(1, 0, 4, 3));
    EXPECT_EQ(Integral(QRectF(1.2, 0.5, 3.6, 2), false, false), QRectF(1, 0, 4, 3));
    EXPECT_EQ(Integral(QRectF(1.6, 0, 3.6, 2), false, true), QRectF(2, 0, 4, 2));
}

} // namespace
