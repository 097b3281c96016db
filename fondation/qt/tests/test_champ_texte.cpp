#include "fondation/qt/ChampTexte.h"

#include "OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The leftmost and rightmost columns holding ink (a pixel darker than the background).
std::pair<int, int> ColonnesEncrees(const QImage& image) {
    int gauche = image.width(), droite = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    return {gauche, droite};
}

QImage Dessine(StyleParagraphe::eAlignement alignement, int largeur) {
    ChampTexte champ;
    AttributsTexte attributs;
    StyleParagraphe style;
    style.alignement = alignement;
    attributs.paragraphe = style;
    champ.MetsTexteAttribue(TexteAttribue(UniChaine(u"mot"), attributs));
    champ.MetsCouleurTexte(QColor(Qt::black));
    champ.resize(largeur, champ.sizeHint().height());
    QImage image(champ.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    champ.render(&image);
    return image;
}

} // namespace

// A field wider than its text places the text by its paragraph's alignment.
TEST(ChampTexte, LeTexteSAligneSurLaLargeurDuChamp) {
    constexpr int kLargeur = 240;
    const auto [gaucheG, droiteG] = ColonnesEncrees(Dessine(StyleParagraphe::kAlignementGauche, kLargeur));
    const auto [gaucheD, droiteD] = ColonnesEncrees(Dessine(StyleParagraphe::kAlignementDroite, kLargeur));
    const auto [gaucheC, droiteC] = ColonnesEncrees(Dessine(StyleParagraphe::kAlignementCentre, kLargeur));
    ASSERT_GE(droiteG, gaucheG) << "no text drawn";
    const int largeurTexte = droiteG - gaucheG;
    EXPECT_LT(gaucheG, 4);
    EXPECT_GT(droiteD, kLargeur - 5);
    EXPECT_NEAR(droiteD - gaucheD, largeurTexte, 1);
    // Centred: as much room on each side, within a pixel or two of rounding.
    EXPECT_NEAR(gaucheC, kLargeur - 1 - droiteC, 3);
    EXPECT_NEAR(droiteC - gaucheC, largeurTexte, 1);
}
