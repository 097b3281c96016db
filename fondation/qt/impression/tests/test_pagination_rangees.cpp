#include "fondation/qt/impression/PaginationRangees.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A4 in points, margins of a table print (top 40, bottom 20 over a paper printable to its edges).
const MargesImpression kMarges{40, 20, 40, 10};

TEST(PaginationRangees, PagesEtRangeesParPage) {
    struct Cas {
        double hauteurPapier;
        MargesImpression marges;
        double hauteurRangee;
        long rangees;
        long parPage;
        long pages;
    };
    // Printable height 100 with rows of 10: 10 rows a page.
    const Cas cas[] = {
        {160, kMarges, 10, 25, 10, 3}, // remainder on a last page
        {160, kMarges, 10, 30, 10, 3}, // exact fill
        {160, kMarges, 10, 0, 10, 0},  // no rows, no pages
        {160, kMarges, 10, 1, 10, 1},
        {160, kMarges, 9.99, 10, 10, 1},
        {160, kMarges, 100, 3, 1, 3},   // a row exactly the printable height
        {160, kMarges, 250, 3, 1, 3},   // taller than the page: one row a page, cut
        {160, kMarges, 0, 500, 500, 1}, // rows of no height take no room
        {160, kMarges, -5, 7, 7, 1},
        {160, kMarges, std::numeric_limits<double>::quiet_NaN(), 2, 2, 1},
        {0, kMarges, 10, 5, 0, 0}, // no paper
        {-160, kMarges, 10, 5, 0, 0},
        {60, kMarges, 10, 5, 0, 0}, // margins leave nothing
        {50, kMarges, 10, 5, 0, 0}, // margins larger than the paper
        {std::numeric_limits<double>::quiet_NaN(), kMarges, 10, 5, 0, 0},
        {160, kMarges, std::numeric_limits<double>::infinity(), 5, 5, 1}, // not a size: no room
        {160, kMarges, 10, -4, 10, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "papier " << c.hauteurPapier << ", rangée " << c.hauteurRangee
                                        << ", " << c.rangees << " rangées");
        const PaginationRangees p(200, c.hauteurPapier, c.marges, c.hauteurRangee, c.rangees);
        EXPECT_EQ(p.DonneRangeesParPage(), c.parPage);
        EXPECT_EQ(p.DonneNombreDePages(), c.pages);
        EXPECT_GE(p.DonneHauteurZoneImprimable(), 0);
        // Every row lands on a page that exists, and the pages hold every row once.
        long comptees = 0;
        for (long page = 1; page <= p.DonneNombreDePages(); ++page) {
            const auto [premiere, fin] = p.DonneRangeesDeLaPage(page);
            for (long r = premiere; r < fin; ++r)
                EXPECT_EQ(p.DonnePageDeRangee(r), page);
            comptees += fin - premiere;
        }
        EXPECT_EQ(comptees, p.EstImprimable() ? std::max(0L, c.rangees) : 0);
    }
}

TEST(PaginationRangees, RectanglesDesPagesEtDesRangees) {
    const PaginationRangees p(200, 160, kMarges, 10, 25);
    EXPECT_EQ(p.DonneRectPage(0), RectImpression{});
    EXPECT_EQ(p.DonneRectPage(-3), RectImpression{});
    EXPECT_EQ(p.DonneRectPage(2), (RectImpression{0, 160, 200, 160}));
    // Row 10 at 10 rows a page is at the top of page 2.
    EXPECT_EQ(p.DonneRectRangee(10), (RectImpression{0, 160, 150, 10}));
    EXPECT_EQ(p.DonneRectRangee(13), (RectImpression{0, 190, 150, 10}));
    EXPECT_EQ(p.DonneRectRangeeDansSaPage(13), (RectImpression{40, 70, 150, 10}));
    EXPECT_EQ(p.DonneRectRangee(25), RectImpression{});
    EXPECT_EQ(p.DonneRectRangee(-1), RectImpression{});
    EXPECT_EQ(p.DonneRangeesDeLaPage(3), (std::pair<long, long>{20, 25}));
    EXPECT_EQ(p.DonneRangeesDeLaPage(4), (std::pair<long, long>{0, 0}));
}

TEST(PaginationRangees, UneRangeeTropHauteEstSeuleEtCoupee) {
    const PaginationRangees p(200, 160, kMarges, 250, 2);
    EXPECT_TRUE(p.RangeesCoupees());
    EXPECT_EQ(p.DonneRectRangee(1), (RectImpression{0, 160, 150, 100}));
    EXPECT_EQ(p.DonneRectRangeeDansSaPage(1), (RectImpression{40, 40, 150, 100}));
    EXPECT_FALSE(PaginationRangees(200, 160, kMarges, 100, 2).RangeesCoupees());
}

TEST(LargeursColonnes, LesColonnesVariablesPartagentLeReste) {
    struct Cas {
        std::vector<ColonneImpression> colonnes;
        double largeur;
        std::vector<double> attendu;
    };
    const Cas cas[] = {
        {{{100, true}, {50, false}}, 400, {100, 300}},
        {{{100, false}, {300, false}}, 200, {50, 150}},
        {{{100, true}, {200, true}}, 400, {100, 200}}, // nothing variable: widths kept
        {{{100, true}, {0, false}}, 400, {100, 0}},    // variable of no width: no share, no division
        {{{500, true}, {50, false}}, 400, {500, 0}},   // fixed wider than the paper
        {{{-20, false}, {60, false}}, 120, {0, 120}},
        {{}, 400, {}},
        {{{80, false}}, 0, {0}},
    };
    for (const Cas& c : cas) {
        const std::vector<double> largeurs = CalculeLargeursColonnes(c.colonnes, c.largeur);
        ASSERT_EQ(largeurs.size(), c.attendu.size());
        for (std::size_t i = 0; i < largeurs.size(); ++i)
            EXPECT_DOUBLE_EQ(largeurs[i], c.attendu[i]) << "colonne " << i << " sur " << c.largeur;
    }
}

TEST(MargesImpression, BordsNonImprimablesPlusLesMargesDemandees) {
    struct Cas {
        RectImpression zone;
        MargesImpression attendu;
    };
    const Cas cas[] = {
        // Paper 600 × 800 with 18 points it cannot print on each side.
        {{18, 18, 564, 764}, {18 + 40, 18 + 20, 58, 28}},
        {{0, 0, 600, 800}, {40, 20, 40, 10}},
        // Zones larger than the paper are brought back to it in that dimension only.
        {{-10, 18, 700, 764}, {58, 38, 40, 10}},
        {{18, -5, 564, 900}, {40, 20, 58, 28}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CalculeMargesImpression(600, 800, c.zone, 40, 20), c.attendu);
}

} // namespace
