/*
 * Checks how attributed text keeps its runs when pieces are joined. Runs are compared as whole
 * values, so start, length and attributes must match together. The first test covers merging equal
 * neighbours and shifting runs, the second clipping to the text and lookup by position.
 */
#include "fondrel/ChaineTemplateAvecAttributs.h"
#include "fondrel/UniChaineFormatee.h"

#include <gtest/gtest.h>

namespace {

using RunFormat = UniChaineFormatee::Run;

TEST(UniChaineFormatee, RunsFusionnesQuandMemesAttributs) {
    // " : " carries the attributes of "Erreur", so the two merge into one run of 6 + 3 = 9
    // characters.
    UniChaineFormatee f("Erreur", UniChaineFormatee::kCouleurRouge, UniChaineFormatee::kStyleGras);
    f += UniChaineFormatee(" : ", UniChaineFormatee::kCouleurRouge, UniChaineFormatee::kStyleGras);
    f += UniChaine("fichier ");
    f += UniChaineFormatee("", UniChaineFormatee::kCouleurBleu); // nothing to show, no run
    f += UniChaineFormatee("été", UniChaineFormatee::kCouleurDefaut, UniChaineFormatee::kStyleItalique,
                           UniChaineFormatee::kTaillePetite);
    EXPECT_EQ(f.DonneTexte(), UniChaine("Erreur : fichier été"));
    const std::vector<RunFormat> attendus = {{0, 9, 1, 1, 0}, {9, 8, 0, 0, 0}, {17, 3, 0, 2, 1}};
    EXPECT_EQ(f.DonneRuns(), attendus);
    // The text is 20 characters long, so the appended copy of the first run starts at 20.
    f += f;
    EXPECT_EQ(f.DonneRuns().size(), 6u);
    EXPECT_EQ(f.DonneRuns()[3], (RunFormat{20, 9, 1, 1, 0}));
    EXPECT_TRUE(UniChaineFormatee().DonneRuns().empty());
}

TEST(ChaineTemplateAvecAttributs, RunsRognesEtConcatenation) {
    sdd::UniChaineAvecAttributs s(UniChaine("Bonjour"));
    // Seven characters from position 3 leave four, hence the clipped length.
    s.AjouteAttribut(3, 100, 0x10, UniChaine("Titre"));
    s.AjouteAttribut(9, 2, 0x20); // beyond the text: dropped
    s.AjouteTexte(UniChaine(" à tous"), 0x01);
    ASSERT_EQ(s.DonneAttributs().size(), 2u);
    EXPECT_EQ(s.DonneAttributs()[0].longueur, 4);
    EXPECT_EQ(s.DonneAttributA(8)->style, 0x01u);
    EXPECT_EQ(s.DonneAttributA(3)->nom, UniChaine("Titre"));
    EXPECT_EQ(s.DonneAttributA(0), nullptr);

    sdd::ChaineNAvecAttributs n(sdd::ChaineN("abc", UniChaine::kMacRoman));
    n.AjouteTexte(sdd::ChaineN("\x8E"), 7);
    EXPECT_EQ(n.DonneTexte().EnUniChaine(), UniChaine("abcé"));
    EXPECT_EQ(n.DonneAttributs()[0].debut, 3);
}

} // namespace
