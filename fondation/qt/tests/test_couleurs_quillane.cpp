// The list colours by index, and the small system font.

#include "fondation/qt/CouleursQuillane.h"
#include "fondation/qt/PolicesQt.h"
#include "vitrane/CouleursQt.h"
#include "vitrane/FontesNommees.h"

#include <gtest/gtest.h>

namespace {

TEST(CouleursQuillane, LesCouleursDeListeParIndex) {
    const QColor fond = couleurFondListe();
    EXPECT_EQ(donneCouleurListe(1), fond);
    EXPECT_EQ(donneCouleurListe(5), fond);
    EXPECT_EQ(donneCouleurListe(3).rgba(), qRgba(128, 128, 128, 255));
    // The paler ones: lighter than the background, the first nearly grey, the second of full hue.
    for (int index : {0, 2, 4}) {
        const QColor c = donneCouleurListe(index);
        ASSERT_TRUE(c.isValid()) << index;
        EXPECT_GE(c.valueF(), fond.valueF()) << index;
    }
    EXPECT_EQ(donneCouleurListe(0), palisCouleur(fond, 0.6, 0.2));
    EXPECT_EQ(donneCouleurListe(2), palisCouleur(fond, 0.55, 1.0));
    EXPECT_EQ(donneCouleurListe(4), palisCouleur(fond, 0.55, 0.45));
    for (int index : {-1, 6, 100})
        EXPECT_FALSE(donneCouleurListe(index).isValid()) << index;
}

TEST(PolicesQt, LaPetitePoliceSystemeEstCelleDeLInterfaceEnPetit) {
    const QFont petite = DonnePetitePoliceSysteme();
    EXPECT_EQ(petite.family(), DonneFontInterface().family());
    EXPECT_DOUBLE_EQ(petite.pointSizeF(), kTaillePoliceSystemePetite);
}

} // namespace
