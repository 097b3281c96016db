/*
 * Exercises text whose characters carry attributes, stored as runs that follow one another without
 * gaps. The fixture builds three runs, and its tests edit them or a copy, then compare whole texts
 * or single runs, so that run boundaries are checked along with the characters. The later tests
 * build their own small texts to check font, colour and highlight changes, where a run lacking the
 * attribute is the case to watch.
 */
#include "vitrane/noyau/TexteAttribue.h"

#include <gtest/gtest.h>

namespace {

AttributsTexte Couleur(std::uint32_t rvb) {
    AttributsTexte a;
    a.couleur = CouleurRVBA::DepuisRVB(rvb);
    return a;
}

AttributsTexte Police(const char* famille, double taille, int graisse = PoliceTexte::kGraisseNormale) {
    AttributsTexte a;
    a.police = PoliceTexte{UniChaine(famille), taille, graisse, false};
    return a;
}

// "rouge" in red, then "vert" in green, then " nu" with nothing.
class TexteAttribueTest : public ::testing::Test {
protected:
    // The offsets used below come from here: red covers 0 to 4, green 5 to 8 and the bare run 9 to
    // 11, for a length of 12.
    void SetUp() override {
        monTexte.AjouteFin(UniChaine("rouge"), Couleur(0xFF0000));
        monTexte.AjouteFin(UniChaine("vert"), Couleur(0x00FF00));
        monTexte.AjouteFin(UniChaine(" nu"));
    }
    TexteAttribue monTexte;
};

TEST_F(TexteAttribueTest, RunsCouvrentLeTexteSansTrou) {
    const auto& runs = monTexte.DonneRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (TexteAttribue::Run{0, 5, Couleur(0xFF0000)}));
    EXPECT_EQ(runs[1], (TexteAttribue::Run{5, 4, Couleur(0x00FF00)}));
    EXPECT_EQ(runs[2], (TexteAttribue::Run{9, 3, AttributsTexte()}));
    long debut = -1, longueur = -1;
    // Position 7 lies inside the green run, so the run's start and length come back, not the
    // queried position. Position 12 equals the length: it gives empty attributes and a run length
    // of 0.
    EXPECT_EQ(monTexte.DonneAttributsA(7, &debut, &longueur), Couleur(0x00FF00));
    EXPECT_EQ(debut, 5);
    EXPECT_EQ(longueur, 4);
    EXPECT_TRUE(monTexte.DonneAttributsA(12, &debut, &longueur).EstVide());
    EXPECT_EQ(longueur, 0);
}

// New characters take the first replaced character's attributes, else the previous one's, else
// the next one's at the start.
TEST_F(TexteAttribueTest, RemplaceHeriteDesAttributs) {
    struct Cas {
        long debut, longueur;
        // {3, 4} starts on a red character although it also covers green ones. {5, 0} replaces
        // nothing and takes red from character 4, while {6, 0} takes green from character 5. {0,
        // 0} has nothing before it and takes red from character 0.
        std::uint32_t couleurAttendue;
    } cas[] = {{3, 4, 0xFF0000}, {5, 0, 0xFF0000}, {6, 0, 0x00FF00}, {0, 0, 0xFF0000}, {5, 2, 0x00FF00}};
    for (const Cas& c : cas) {
        TexteAttribue t = monTexte;
        t.Remplace(c.debut, c.longueur, UniChaine("XY"));
        EXPECT_EQ(t.DonneAttributsA(c.debut), Couleur(c.couleurAttendue)) << c.debut << "+" << c.longueur;
        EXPECT_EQ(t.Longueur(), monTexte.Longueur() - c.longueur + 2);
    }
    TexteAttribue vide;
    vide.Remplace(0, 0, UniChaine("a"));
    EXPECT_EQ(vide, TexteAttribue(UniChaine("a")));
}

TEST_F(TexteAttribueTest, PlagesHorsDuTexteNeChangentRien) {
    TexteAttribue t = monTexte;
    // 13 is one past the last valid insertion point, and -5 with length 2 ends before the text.
    // The range at 12 begins where the text ends, and negative lengths or starts with nothing to
    // cover are ignored.
    t.Remplace(13, 0, UniChaine("x"));
    t.Remplace(-5, 2, UniChaine("x"));
    t.AjouteAttributs(12, 4, Couleur(0x0000FF));
    t.AjouteAttributs(3, -1, Couleur(0x0000FF));
    t.Supprime(-1, 0);
    EXPECT_EQ(t, monTexte);
    // A range overlapping an end is clipped.
    t.AjouteAttributs(-3, 5, Couleur(0x0000FF));
    // The range from -3 of length 5 kept only characters 0 and 1. Here only 10 and 11 exist to be
    // deleted, which leaves ten characters.
    t.Supprime(10, 100);
    EXPECT_EQ(t.DonneTexte(), UniChaine("rougevert "));
    EXPECT_EQ(t.DonneRuns().front(), (TexteAttribue::Run{0, 2, Couleur(0x0000FF)}));
}

TEST_F(TexteAttribueTest, VoisinsEgauxFusionnes) {
    // Turning green into red makes the first two runs equal, so they join into one of 5 + 4 = 9
    // characters.
    monTexte.AjouteAttributs(5, 4, Couleur(0xFF0000));
    ASSERT_EQ(monTexte.DonneRuns().size(), 2u);
    EXPECT_EQ(monTexte.DonneRuns()[0].longueur, 9);
    monTexte.RetireAttributs(0, 12, AttributsTexte::kTous);
    EXPECT_EQ(monTexte, TexteAttribue(UniChaine("rougevert nu")));
}

TEST_F(TexteAttribueTest, SousTexteEtConcatenation) {
    // Characters 3 to 6 straddle the boundary at 5. Run starts are counted from the extract, so
    // green begins at 2.
    const TexteAttribue milieu = monTexte.SousTexte(3, 4);
    EXPECT_EQ(milieu.DonneTexte(), UniChaine("geve"));
    ASSERT_EQ(milieu.DonneRuns().size(), 2u);
    EXPECT_EQ(milieu.DonneRuns()[1], (TexteAttribue::Run{2, 2, Couleur(0x00FF00)}));
    EXPECT_EQ(monTexte.SousTexte(0, 5) + monTexte.SousTexte(5, 7), monTexte);
    TexteAttribue t = monTexte;
    // The source is also the target, so its old content must survive the edit: the full 12
    // characters land in front of the remaining 7.
    t.Remplace(0, 5, t); // itself
    EXPECT_EQ(t.SousTexte(0, 12), monTexte);
}

TEST(TexteAttribue, OperationsSurLesPolices) {
    TexteAttribue t(UniChaine("ab"), Police("Serif", 10, PoliceTexte::kGraisseGrasse));
    t.AjouteFin(UniChaine("c"), Police("", 0));
    t.AjouteFin(UniChaine("d"));

    TexteAttribue agrandi = t;
    agrandi.MultiplieTailles(1.5);
    EXPECT_EQ(agrandi.DonneAttributsA(0).police->taille, 15);
    EXPECT_EQ(agrandi.DonneAttributsA(2).police->taille, 0); // the interface size, unknown here
    EXPECT_FALSE(agrandi.DonneAttributsA(3).police);
    agrandi = t;
    // The second argument stands in for a size of 0: 13 × 2 = 26. Without it, a size of 0 stays 0.
    agrandi.MultiplieTailles(2, 13);
    EXPECT_EQ(agrandi.DonneAttributsA(2).police->taille, 26);

    TexteAttribue change = t;
    // Family and size change but the weight stays, so the first run remains bold.
    change.ChangePolice(UniChaine("Sans"), 11);
    EXPECT_EQ(change.DonneAttributsA(0), Police("Sans", 11, PoliceTexte::kGraisseGrasse));
    EXPECT_EQ(change.DonneAttributsA(3), Police("Sans", 11)); // a run without a font gets one

    change = t;
    change.ChangeTaille(9);
    EXPECT_EQ(change.DonneAttributsA(0).police->taille, 9);
    EXPECT_FALSE(change.DonneAttributsA(3).police);
}

TEST(TexteAttribue, ChangeCouleur) {
    TexteAttribue t(UniChaine("ab"), Couleur(0x8040FF));
    t.AjouteFin(UniChaine("c"));
    TexteAttribue uni = t;
    uni.ChangeCouleur(CouleurRVBA::Blanc());
    EXPECT_EQ(uni, TexteAttribue(UniChaine("abc"), Couleur(0xFFFFFF)));
    TexteAttribue teinte = t;
    // With true, each channel is multiplied by the tint over 255: 0x80 stays 0x80, 0x40 × 0x80 /
    // 255 gives 0x20, and 0xFF × 0 gives 0.
    teinte.ChangeCouleur(CouleurRVBA::DepuisRVB(0xFF8000), true);
    EXPECT_EQ(teinte.DonneAttributsA(0), Couleur(0x802000));
    EXPECT_EQ(teinte.DonneAttributsA(2), Couleur(0x000000)); // no colour: black
}

TEST(TexteAttribue, TexteSurligne) {
    AttributsTexte fond;
    fond.couleurFond = CouleurRVBA::DepuisRVB(0x123456);
    fond.couleur = CouleurRVBA::DepuisRVB(0x654321);
    TexteAttribue simple(UniChaine("abc"), fond);
    EXPECT_EQ(simple.DonneTexteSurligne(), TexteAttribue(UniChaine("abc"), Couleur(0xFFFFFF)));

    AttributsTexte choisi;
    choisi.couleurSelection = CouleurRVBA::DepuisRVB(0xFFFF00);
    // A selection colour takes precedence over the white used elsewhere in highlighted text.
    simple.AjouteAttributs(1, 1, choisi);
    const TexteAttribue surligne = simple.DonneTexteSurligne();
    EXPECT_EQ(*surligne.DonneAttributsA(1).couleur, CouleurRVBA::DepuisRVB(0xFFFF00));
    EXPECT_EQ(*surligne.DonneAttributsA(2).couleur, CouleurRVBA::Blanc());
    for (const auto& run : surligne.DonneRuns())
        EXPECT_FALSE(run.attributs.couleurFond);
}

} // namespace
