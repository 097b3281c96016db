/*
 * Checks that a token search matches across ligatures and apostrophe shapes, may skip words, and
 * separates upper from lower case when the third argument is true.
 */
#include "vitrane/noyau/RechercheJetons.h"

#include <gtest/gtest.h>

TEST(TesteCandidatRechercheParJetons, LigaturesEtApostrophesNeComptentPas) {
    EXPECT_TRUE(
        testeCandidatRechercheParJetons(UniChaine("Cœur de l’eau"), UniChaine("coeur l'eau"), false, 0));
    EXPECT_TRUE(testeCandidatRechercheParJetons(UniChaine("Cœur de l’eau"), UniChaine("eau"), false,
                                                kRechercheMotEntier));
    EXPECT_FALSE(testeCandidatRechercheParJetons(UniChaine("Cœur"), UniChaine("cœur"), true, 0));
}
