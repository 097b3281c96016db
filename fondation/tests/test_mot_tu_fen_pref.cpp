/*
 * Checks the item built from an ignored word: its attributed name, its alert text and its link
 * back to the MotIgnore. Each test builds the MotIgnore first and keeps it alive, since the item
 * hands back its address, then reads what the item made of it.
 */
#include "fondation/MotTuFenPref.h"

#include "lexivor/Profil.h"

#include <gtest/gtest.h>

namespace {

TEST(MotTuFenPref, MotEnGrasSuiviDuDetail) {
    const MotIgnore mot(UniChaine("ca"), UniChaine("Accord du participe"), UniChaine("(accord)"));
    const auto item = MotTuFenPref::motTuFenPref(&mot);
    const TexteAttribue& nom = item->DonneNom();
    EXPECT_EQ(nom.DonneTexte(), UniChaine("ca (accord)"));
    ASSERT_EQ(nom.DonneRuns().size(), 2u);
    const TexteAttribue::Run& gras = nom.DonneRuns()[0];
    EXPECT_EQ(gras.debut, 0);
    EXPECT_EQ(gras.longueur, 2);
    // Stops the test when no font is set, as the next lines dereference it.
    ASSERT_TRUE(gras.attributs.police);
    EXPECT_TRUE(gras.attributs.police->EstGrasse());
    EXPECT_DOUBLE_EQ(gras.attributs.police->taille, 11);
    EXPECT_TRUE(gras.attributs.police->famille.EstVide()); // the interface's
    EXPECT_TRUE(nom.DonneRuns()[1].attributs.EstVide());
    EXPECT_EQ(item->DonneMotIgnore(), &mot);
}

TEST(MotTuFenPref, DetailVide) {
    const MotIgnore mot(UniChaine("œuvre"), UniChaine("Mot inconnu"));
    const MotTuFenPref item(&mot);
    // The separating space stays even when the detail is empty, but outside the bold run: 6
    // characters in the name, 5 of them bold.
    EXPECT_EQ(item.DonneNom().DonneTexte(), UniChaine("œuvre "));
    EXPECT_EQ(item.DonneNom().DonneRuns().front().longueur, 5);
}

TEST(MotTuFenPref, AlerteLueUneFois) {
    MotIgnore mot(UniChaine("ca"), UniChaine("Accord du participe"), UniChaine("(accord)"));
    const MotTuFenPref item(&mot);
    EXPECT_EQ(item.DonneAlerte(), UniChaine("Accord du participe"));
    // Changes the object behind the item's pointer. The first alert still comes back, so the item
    // holds a copy taken no later than the first DonneAlerte.
    mot = MotIgnore(UniChaine("ca"), UniChaine("Autre alerte"));
    EXPECT_EQ(item.DonneAlerte(), UniChaine("Accord du participe"));
}

// The alert of a word silenced from the corrector is the bubble the corrector showed for it.
TEST(MotTuFenPref, AlerteEstLaBulleDuCorrecteur) {
    const MotIgnore mot(UniChaine("truc"), UniChaine("Mot vague"), UniChaine("(mot vague)"),
                        UniChaine("<bulle>Mot vague</bulle>"), {"fr.style.mot-vague"});
    EXPECT_EQ(MotTuFenPref(&mot).DonneAlerte(), UniChaine("<bulle>Mot vague</bulle>"));
}

} // namespace
