/*
 * Checks how a font name splits into family, weight and slant, and how a missing size is replaced.
 */
#include "vitrane/FontesNommees.h"

#include <gtest/gtest.h>

TEST(FontesNommees, FacesEtVariantes) {
    const QFont moyenne = FonteAvecNom(UniChaine("HelveticaNeue-Medium"), 11);
    EXPECT_EQ(moyenne.family(), "HelveticaNeue");
    EXPECT_EQ(moyenne.weight(), QFont::Medium);
    EXPECT_EQ(moyenne.pointSizeF(), 11);
    const QFont grasItalique = FonteAvecNom(UniChaine("DejaVuSans-BoldOblique"), 9);
    EXPECT_EQ(grasItalique.weight(), QFont::Bold);
    EXPECT_TRUE(grasItalique.italic());
    EXPECT_EQ(FonteAvecNom(UniChaine("Noto Sans-Extra"), 9).family(), "Noto Sans-Extra"); // no style suffix
    // This form takes a number before the size: 1 gives Medium. A size of 0 means the interface's
    // size.
    EXPECT_EQ(FonteAvecNom(UniChaine("HelveticaNeue"), 1, 11).weight(), QFont::Medium);
    EXPECT_EQ(FonteAvecNom(UniChaine("HelveticaNeue"), 0, 0).pointSizeF(), DonneTailleInterface());
}
