#include "vitrane/ImagesNommees.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

TEST(ImagesNommees, EnregistreeAvantIntegreeInconnueNulle) {
    EXPECT_TRUE(DonneImageNommee(QString()).isNull());
    EXPECT_TRUE(DonneImageNommee(QStringLiteral("AucuneImageDeCeNom")).isNull());

    // The built-in close button, drawn darker when pressed.
    const QImage normale = DonneImageNommee(QStringLiteral("XFermer")).toImage();
    const QImage pressee = DonneImageNommee(QStringLiteral("XFermerPressed")).toImage();
    ASSERT_EQ(normale.size(), QSize(14, 14));
    EXPECT_LT(QColor(pressee.pixel(2, 7)).lightness(), QColor(normale.pixel(2, 7)).lightness());

    // A registered image wins over the built-in one of the same name.
    QPixmap rouge(5, 5);
    rouge.fill(Qt::red);
    EnregistreImageNommee(QStringLiteral("XFermer"), rouge);
    const QPixmap lue = DonneImageNommee(QStringLiteral("XFermer"));
    EXPECT_EQ(lue.size(), QSize(5, 5));
    EXPECT_EQ(lue.toImage().pixelColor(2, 2), QColor(Qt::red));
}

TEST(ImagesNommees, LesPoigneesPointentVersLeBasOuVersLeHaut) {
    const QImage bas = DonneImageNommee(QStringLiteral("PoigneeBas")).toImage();
    const QImage haut = DonneImageNommee(QStringLiteral("PoigneeHaut")).toImage();
    ASSERT_FALSE(bas.isNull());
    ASSERT_EQ(bas.size(), haut.size());
    // The chevron's tip, in the middle: near the bottom edge for "PoigneeBas", near the top for
    // "PoigneeHaut"; the other one's arms reach there at the sides only.
    const int milieu = bas.width() / 2;
    const int pied = bas.height() - 3;
    EXPECT_GT(bas.pixelColor(milieu, pied).alpha(), 0);
    EXPECT_EQ(bas.pixelColor(milieu, 2).alpha(), 0);
    EXPECT_GT(haut.pixelColor(milieu, 2).alpha(), 0);
    EXPECT_EQ(haut.pixelColor(milieu, pied).alpha(), 0);
}

// The works' icons that the contextual menus name: 16 points, a closed blue book for the
// dictionaries, an open book with a red bookmark for the guides.
TEST(ImagesNommees, LesIconesDesOuvragesSontDessinees) {
    const QImage dictionnaire = DonneImageNommee(QStringLiteral("IconeDictionnaire16")).toImage();
    const QImage guide = DonneImageNommee(QStringLiteral("IconeGuide16")).toImage();
    ASSERT_EQ(dictionnaire.size(), QSize(16, 16));
    ASSERT_EQ(guide.size(), QSize(16, 16));
    const QColor couverture = dictionnaire.pixelColor(8, 9);
    EXPECT_GT(couverture.blue(), couverture.red() + 60);
    const QColor signet = guide.pixelColor(12, 3);
    EXPECT_GT(signet.red(), signet.blue() + 80);
    EXPECT_NE(dictionnaire, guide);
}
