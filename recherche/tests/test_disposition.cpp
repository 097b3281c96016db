// The layout arithmetic of the cells, without painting: insets, the title line, the summary's pieces
// and the order in which its lines are drawn, and the rows of the works list.

#include "recherche/DessinChaines.h"
#include "recherche/DispositionCellules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace disposition_cellules;

namespace {

// Rectangles are compared as text so that a failure prints readable numbers. to_string keeps six
// decimals, so smaller differences pass as equal.
std::string Texte(const QRectF& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) + "," +
           std::to_string(r.height());
}

// A macro rather than a function, so that a failure is reported at the line of the test that used
// it.
#define EXPECT_RECT(r, x, y, w, h) EXPECT_EQ(Texte(r), Texte(QRectF(x, y, w, h)))

TEST(DispositionCellules, InsetDeChaqueVariante) {
    struct Cas {
        eVarianteTitreEtResumay variante;
        QRectF cadre;
        QRectF attendu;
    };
    // The third argument, 400, sets the right edge and the frame's own width of 300 plays no part:
    // 16 + 372 = 388 leaves 12 points, 20 + 369 = 389 leaves 11. The outline keeps its frame's x
    // of 10 and also ends at 389. The y and the height pass through unchanged.
    const std::vector<Cas> cas = {
        {kVarianteBase, QRectF(0, 5, 300, 40), QRectF(16, 5, 372, 40)},
        {kVarianteSemiCompacte, QRectF(0, 5, 300, 40), QRectF(16, 5, 372, 40)},
        {kVarianteCompacte, QRectF(0, 5, 300, 40), QRectF(20, 5, 369, 40)},
        {kVarianteTitre, QRectF(0, 5, 300, 40), QRectF(20, 5, 369, 40)},
        {kVarianteOutline, QRectF(10, 5, 300, 40), QRectF(10, 5, 379, 40)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Texte(DonneRectInset(c.variante, c.cadre, 400)), Texte(c.attendu)) << c.variante;
}

// Height first, then ascent. The title's ascent is 2 points larger than the count's, so the count
// has to sit 2 points lower for the baselines to meet.
const MesuresLigne kTitre{17, 13};
const MesuresLigne kCardinalitay{15, 11};

TEST(DispositionCellules, LigneDeTitreDeVingtDeuxPointsAlignee) {
    const DispositionTitreEtResumay d = CalculeDisposition(QRectF(16, 0, 372, 60), kTitre, kCardinalitay, 30,
                                                           std::nullopt, false);
    // Baselines on the larger ascent, then both centred in the 22-point band.
    EXPECT_RECT(d.cardinalitay, 358, 5, 30, 15);
    // The aligned pair is 17 points high, so its top is (22 - 17) / 2 = 2.5, rounded to 3, and the
    // count starts at 3 + 2 = 5. The count takes the last 30 points up to 388, and an 8-point gap
    // leaves the title 358 - 8 - 16 = 334.
    EXPECT_RECT(d.titre, 16, 3, 334, 17);
    EXPECT_RECT(d.resumay, 16, 22, 372, 38);
    EXPECT_TRUE(d.icone.isNull());
    EXPECT_EQ(d.titre.y() + kTitre.ascendante, d.cardinalitay.y() + kCardinalitay.ascendante);
}

TEST(DispositionCellules, IconeCentreeSurLeTitre) {
    const DispositionTitreEtResumay d =
        CalculeDisposition(QRectF(16, 0, 372, 60), kTitre, kCardinalitay, 30, QSizeF(16, 16), false);
    // The icon is centred on the title's rectangle: 3 + (17 - 16) / 2 = 3.5, rounded to 4. The
    // title then starts at 16 + 16 + 6 = 38, and its right end does not move.
    EXPECT_RECT(d.icone, 16, 4, 16, 16);
    EXPECT_EQ(d.titre.x(), 38);
    EXPECT_EQ(d.titre.width(), 358 - 38 - 8);
}

TEST(DispositionCellules, IndicateurDeQuinzeAuBoutDeLaLigneDeTitre) {
    const DispositionTitreEtResumay d = CalculeDisposition(QRectF(16, 0, 372, 60), kTitre, kCardinalitay, 80,
                                                           std::nullopt, true);
    // The count's width of 80 is ignored when the indicator is shown: a 15-point square takes its
    // place, from 388 - 15 = 373, and the title gains the room.
    EXPECT_RECT(d.cardinalitay, 373, 4, 15, 15);
    EXPECT_EQ(d.cardinalitay.right(), 388);
    EXPECT_EQ(d.titre.width(), 373 - 16 - 8);
}

TEST(DispositionCellules, SemiCompacteRemonteEtElargitLeTitre) {
    const DispositionTitreEtResumay d = CalculeDispositionSemiCompacte(QRectF(16, 0, 372, 40), kTitre, kCardinalitay, 30);
    // Title and count move up one point from the base layout, and the title runs under the count
    // to the full 372. The summary starts 4 points higher, at 18, but keeps the height left under
    // a 22-point band, 40 - 22 = 18, so it ends at 36.
    EXPECT_RECT(d.titre, 16, 2, 372, 17);
    EXPECT_RECT(d.cardinalitay, 358, 4, 30, 15);
    EXPECT_RECT(d.resumay, 16, 18, 372, 18);
}

// The semi-compact title carries its count: the title line is the same whatever the count's width, so
// the painting need not measure it.
TEST(DispositionCellules, SemiCompacteTitreIndependantDeLaLargeurDuNombre) {
    const QRectF r(16, 0, 372, 40);
    const DispositionTitreEtResumay sans = CalculeDispositionSemiCompacte(r, kTitre, kCardinalitay, 0);
    // The widths go from nothing to the whole line, with fractions between, so a rounding that
    // depended on the count would show.
    for (const double largeur : {0.0, 7.3, 30.0, 123.45, 372.0}) {
        const DispositionTitreEtResumay d = CalculeDispositionSemiCompacte(r, kTitre, kCardinalitay, largeur);
        EXPECT_EQ(Texte(d.titre), Texte(sans.titre)) << largeur;
        EXPECT_EQ(Texte(d.resumay), Texte(sans.resumay)) << largeur;
    }
}

TEST(DispositionCellules, CompacteEnDeuxMoitiesCentrees) {
    const DispositionTitreEtResumay d = CalculeDispositionCompacte(QRectF(20, 0, 369, 21), kTitre, kCardinalitay);
    // Two halves of 181 with 7 points between them make up the 369. The title is centred, (21 -
    // 17) / 2 = 2, and the summary is set by the baseline instead: 2 + 13 = 4 + 11, where plain
    // centring would give 3.
    EXPECT_RECT(d.titre, 20, 2, 181, 17);
    EXPECT_RECT(d.resumay, 208, 4, 181, 15);
    // A title alone is shifted down by the same 2 points but keeps the full height of 21. The
    // editing frame below is the title's rectangle grown by 2 points at each side and 1 above and
    // below.
    EXPECT_RECT(CalculeRectTitreSeul(QRectF(20, 0, 369, 21), 17), 20, 2, 369, 21);
    EXPECT_RECT(DonneCadreEdition(d.titre), 18, 1, 185, 19);
}

TEST(DispositionCellules, DecoupeDuResume) {
    struct Cas {
        long longueur;
        int lignes;
        std::vector<std::pair<long, long>> attendu;
    };
    // The last line allowed takes whatever is left, even when it is too long, so that drawing can
    // truncate it: 30 characters on 2 lines give 12 and 18. A short text yields no empty second
    // piece, and zero lines or zero length yields nothing.
    const std::vector<Cas> cas = {
        {30, 2, {{0, 12}, {12, 18}}},
        {30, 3, {{0, 12}, {12, 12}, {24, 6}}},
        {30, 1, {{0, 30}}},
        {5, 2, {{0, 5}}},
        {30, 0, {}},
        {0, 2, {}},
    };
    for (const Cas& c : cas) {
        std::vector<std::pair<long, long>> obtenu;
        for (const MorceauResume& m : DecoupeResume(c.longueur, c.lignes, [](long) { return 12L; }))
            obtenu.emplace_back(m.debut, m.longueur);
        EXPECT_EQ(obtenu, c.attendu) << c.longueur << " en " << c.lignes;
    }
}

// What the summary's lines draw, in order: text, rectangle, truncation.
struct Trace {
    std::vector<std::string> dessins;
    std::vector<QRectF> sources;
    double largeurMinimale = 5; // narrower: not even the ellipsis fits

    void Dispose(const std::vector<MorceauResume>& morceaux, int lignes, double source, bool avecSource) {
        // Each line measures 16.4, which the layout brings to whole points: the second line starts
        // at 20 + 16 = 36 and has the 24 points left down to 60.
        std::vector<double> hauteurs(morceaux.size(), 16.4);
        DisposeLignesResume(
            morceaux, hauteurs, lignes, QRectF(10, 20, 200, 40), source, avecSource,
            [this](long debut, long longueur, const QRectF& r, bool tronque) {
                dessins.push_back(std::to_string(debut) + "+" + std::to_string(longueur) + "@" + Texte(r) +
                                  (tronque ? " …" : ""));
                // The answer steers the layout: false means that nothing could be drawn in that
                // width, and the line above then takes over the whole text.
                return r.width() >= largeurMinimale;
            },
            [this](const QRectF& r) { sources.push_back(r); });
    }
};

TEST(DispositionCellules, TroisLignesDansDeuxFinissentParLEllipse) {
    Trace t;
    t.Dispose({{0, 12}, {12, 18}}, 2, 0, false);
    // The last line first, with the rest truncated; the line above whole.
    EXPECT_EQ(t.dessins, (std::vector<std::string>{"12+18@" + Texte(QRectF(10, 36, 200, 24)) + " …",
                                                   "0+12@" + Texte(QRectF(10, 20, 200, 40))}));
    EXPECT_TRUE(t.sources.empty());
}

TEST(DispositionCellules, SourceAuBoutDeLaDerniereLigne) {
    Trace t;
    t.Dispose({{0, 12}, {12, 18}}, 2, 60, true);
    ASSERT_EQ(t.sources.size(), 1u);
    // The source is set against the right edge, 210 - 60 = 150, and the summary's last line gives
    // up those 60 points, 200 - 60 = 140.
    EXPECT_RECT(t.sources[0], 150, 36, 60, 24);
    EXPECT_EQ(t.dessins.front(), "12+18@" + Texte(QRectF(10, 36, 140, 24)) + " …");
}

TEST(DispositionCellules, SourceTropLargeLaLignePrecedenteReprendLeResume) {
    Trace t;
    t.Dispose({{0, 12}, {12, 18}}, 2, 900, true);
    ASSERT_EQ(t.sources.size(), 1u);
    EXPECT_RECT(t.sources[0], 10, 36, 200, 24);
    // Line 2 has no room: line 1 takes the whole summary and truncates it.
    EXPECT_EQ(t.dessins, (std::vector<std::string>{"12+18@" + Texte(QRectF(10, 36, 0, 24)) + " …",
                                                   "0+30@" + Texte(QRectF(10, 20, 200, 40)) + " …"}));
}

TEST(DispositionCellules, ResumeCourtSourceSeuleSurLaLigneDeux) {
    Trace t;
    t.Dispose({{0, 5}}, 2, 60, true);
    ASSERT_EQ(t.sources.size(), 1u);
    EXPECT_RECT(t.sources[0], 150, 36, 60, 24);
    // The last piece of the summary is drawn with truncation allowed, even when it is short and
    // sits on the first line.
    EXPECT_EQ(t.dessins, (std::vector<std::string>{"0+5@" + Texte(QRectF(10, 20, 200, 40)) + " …"}));
}

TEST(DispositionCellules, SansResumeRienPasMemeLaSource) {
    Trace t;
    // A source is asked for with a width that would fit; without a piece of summary it is still
    // not drawn.
    t.Dispose({}, 2, 60, true);
    EXPECT_TRUE(t.dessins.empty());
    EXPECT_TRUE(t.sources.empty());
}

TEST(DispositionCellules, RangeeDeLaListeDesOuvrages) {
    // The selection leaves the row's last point free, 56 - 1 = 55, and the separator fills it at
    // 40 + 55 = 95. The quotation's frame moves in by 2 at the left and top and loses 6 in width,
    // while its height stays.
    EXPECT_RECT(DonneRectSelectionRangee(QRectF(0, 40, 250, 56)), 0, 40, 250, 55);
    EXPECT_RECT(DonneRectSeparateur(QRectF(0, 40, 250, 56)), 28, 95, 250, 1);
    EXPECT_RECT(DonneCadreCitation(QRectF(28, 60, 200, 34)), 30, 62, 194, 34);
}

TEST(DispositionCellules, FormeSelectionnee) {
    struct Cas {
        bool selectionnee, ssiFocus, focus, active, parentActive, attendu;
    };
    // Three conditions must hold together: the row is selected, the view has the focus if that is
    // asked for, and either its window or the parent window is active.
    const std::vector<Cas> cas = {
        {false, false, true, true, true, false}, // not selected
        {true, false, false, true, false, true}, // active window, focus not asked
        {true, true, false, true, false, false}, // focus asked, another view has it
        {true, true, true, true, false, true},
        {true, true, false, false, true, true},  // a popup whose parent window is active
        {true, false, true, false, false, false}, // inactive window
    };
    for (const Cas& c : cas)
        EXPECT_EQ(dessin_chaines::AppliqueFormeSelectionnee(c.selectionnee, c.ssiFocus, c.focus, c.active,
                                                            c.parentActive),
                  c.attendu);
}

} // namespace
