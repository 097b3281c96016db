#include "application/impression/DispositionImpression.h"

#include <gtest/gtest.h>

namespace {

// Paper 200 × 300, printable zone 150 × 200 (top 60, bottom 40, left 40, right 10).
const PageImpression kPage{200, 300, {60, 40, 40, 10}};

TEST(DispositionVuesParPage, DeuxVuesParPageSousLeurTitre) {
    // One view with titles: the title line on top, the view under it over the rest of the zone.
    const DispositionVuesParPage une(kPage, 1, true);
    EXPECT_EQ(une.DonneNombreDePages(), 1);
    EXPECT_EQ(une.DonneRectTitre(0), (RectImpression{0, 0, 150, 20}));
    EXPECT_EQ(une.DonneRectVue(0), (RectImpression{0, 20, 150, 180}));
    // Three views: the third alone on page 2 takes the whole printable height.
    const DispositionVuesParPage trois(kPage, 3, false);
    EXPECT_EQ(trois.DonneNombreDePages(), 2);
    EXPECT_EQ(trois.DonneRectVue(1), (RectImpression{0, 100, 150, 100}));
    EXPECT_EQ(trois.DonneRectVue(2), (RectImpression{0, 300, 150, 200}));
    EXPECT_EQ(trois.DonnePageDeVue(2), 2);
    // Four views: the fourth in the lower half of page 2, right under its title.
    const DispositionVuesParPage quatre(kPage, 4, true);
    EXPECT_EQ(quatre.DonneRectTitre(3), (RectImpression{0, 400, 150, 20}));
    EXPECT_EQ(quatre.DonneRectVue(3), (RectImpression{0, 420, 150, 80}));
    // Views that do not exist, no views, no paper.
    EXPECT_EQ(quatre.DonneRectVue(4), RectImpression{});
    EXPECT_EQ(DispositionVuesParPage(kPage, 0, true).DonneNombreDePages(), 0);
    EXPECT_EQ(DispositionVuesParPage(PageImpression{0, 0, {}}, 3, true).DonneNombreDePages(), 0);
    EXPECT_EQ(DispositionVuesParPage(kPage, 3, true, 0).DonneNombreDePages(), 3);
}

TEST(EmpileVues, ReduitAuxLargeursEtPasseALaPageSuivante) {
    // 300 wide: halved to the 150 of the zone, and by the factor.
    EmpilementVues e = EmpileVues(kPage, {{300, 100}}, 0.5);
    ASSERT_EQ(e.vues.size(), 1u);
    EXPECT_DOUBLE_EQ(e.vues[0].facteur, 0.25);
    EXPECT_EQ(e.vues[0].cadre, (RectImpression{0, 12, 75, 25}));
    // The second passes the zone of page 1: it starts page 2, 12 below its top.
    e = EmpileVues(kPage, {{100, 150}, {100, 50}, {100, 10}});
    EXPECT_EQ(e.pages, 2);
    EXPECT_EQ(e.vues[1].cadre, (RectImpression{0, 312, 100, 50}));
    EXPECT_EQ(e.vues[2].cadre.y, 312 + 50 + 24);
    EXPECT_EQ(e.vues[2].page, 2);
    EXPECT_EQ(e.vues[1].tranches, (std::vector<TrancheVue>{{2, 312, 0, 50}}));
    // The first one, taller than the zone, starts where it is and goes on over the next page, down to
    // its end; the next view follows it there.
    e = EmpileVues(kPage, {{100, 250}, {100, 50}, {100, 10}});
    EXPECT_EQ(e.pages, 2);
    EXPECT_EQ(e.vues[0].cadre, (RectImpression{0, 12, 100, 250}));
    EXPECT_EQ(e.vues[0].tranches, (std::vector<TrancheVue>{{1, 12, 0, 188}, {2, 312, 188, 62}}));
    EXPECT_EQ(e.vues[1].cadre, (RectImpression{0, 312 + 62 + 24, 100, 50}));
    EXPECT_EQ(e.vues[2].page, 2);
    // A document three pages long, alone: each page holds its part.
    e = EmpileVues(kPage, {{100, 500}});
    EXPECT_EQ(e.pages, 3);
    EXPECT_EQ(e.vues[0].tranches,
              (std::vector<TrancheVue>{{1, 12, 0, 188}, {2, 312, 188, 188}, {3, 612, 376, 124}}));
    EXPECT_EQ(EmpileVues(kPage, {}).pages, 1);
    EXPECT_EQ(EmpileVues(PageImpression{}, {{10, 10}}).pages, 0);
}

TEST(AjusteBasDePage, UneRangeeCoupeeVaALaPageSuivante) {
    const std::vector<std::pair<double, double>> rangees{{0, 20}, {20, 20}, {40, 20}};
    struct Cas {
        double propose;
        double attendu;
    };
    const Cas cas[] = {{30, 20}, {40, 40}, {59.5, 40}, {60, 60}, {500, 500}, {0, 0}};
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(AjusteBasDePage(rangees, c.propose), c.attendu) << c.propose;
}

TEST(DecoupeEnPages, NeCoupeAucuneRangeeSaufTropHaute) {
    EXPECT_EQ(DecoupeEnPages(250, 100), (std::vector<double>{0, 100, 200}));
    EXPECT_EQ(DecoupeEnPages(0, 100), (std::vector<double>{0}));
    EXPECT_TRUE(DecoupeEnPages(250, 0).empty());
    EXPECT_TRUE(DecoupeEnPages(250, -3).empty());
    // Rows of 30 on pages of 100: each page ends on a row's top.
    EXPECT_EQ(DecoupeEnPages(150, 100, {{0, 30}, {30, 30}, {60, 30}, {90, 30}, {120, 30}}),
              (std::vector<double>{0, 90}));
    // A row of 250 is cut where each page ends; the next row, whole, shares its last page.
    EXPECT_EQ(DecoupeEnPages(270, 100, {{0, 250}, {250, 20}}), (std::vector<double>{0, 100, 200}));
}

} // namespace
