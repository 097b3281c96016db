#include "vitrane/CouleursQt.h"

#include <gtest/gtest.h>

TEST(CouleursQt, QDtoNSColorGardeLesSeizeBits) {
    const QColor c = QDtoNSColor(0xDEDE, 0x0000, 0x1717);
    const QRgba64 v = c.rgba64();
    EXPECT_EQ(v.red(), 0xDEDE);
    EXPECT_EQ(v.green(), 0);
    EXPECT_EQ(v.blue(), 0x1717);
    EXPECT_EQ(c.alpha(), 255);
    // Doubled bytes give the byte itself.
    EXPECT_EQ(QDtoNSColor(0x2A2A, 0xBFBF, 0x5555).rgb(), qRgb(0x2A, 0xBF, 0x55));
}

TEST(CouleursQt, FonceCouleurAssombritEtApprofondit) {
    const QColor fond(200, 230, 160, 100);
    const QColor fonce = fonceCouleur(fond, 1.0, 0.4);
    EXPECT_LT(fonce.lightnessF(), fond.lightnessF()); // visibly darker under the selection
    EXPECT_GT(fonce.hsvSaturationF(), fond.hsvSaturationF());
    EXPECT_NEAR(fonce.hsvHueF(), fond.hsvHueF(), 0.01);
    EXPECT_EQ(fonce.alpha(), 100);
    // Brightness alone.
    const QColor moitie = fonceCouleur(QColor(200, 100, 50), 0.5, 0.0);
    EXPECT_EQ(moitie.rgb(), qRgb(100, 50, 25));
}

TEST(CouleursQt, UnGrisResteGris) {
    for (const double saturation : {0.0, 0.4, 1.0}) {
        const QColor gris = fonceCouleur(QColor(200, 200, 200), 0.8, saturation);
        EXPECT_EQ(gris.red(), gris.green());
        EXPECT_EQ(gris.green(), gris.blue());
        EXPECT_EQ(gris.red(), 160);
    }
}

// Packed colours read red from the low byte; the high byte plays no part and the colour is opaque.
TEST(CouleursQt, colorWithTupleRGBLitLeRougeDansLOctetBas) {
    EXPECT_EQ(colorWithTupleRGB(0x00FFE5CCu).rgba(), qRgba(0xCC, 0xE5, 0xFF, 0xFF));
    EXPECT_EQ(colorWithTupleRGB(0xAB000000u).rgba(), qRgba(0, 0, 0, 0xFF));
}

TEST(CouleursQt, PalisCouleurEclaircitEtAdoucit) {
    const QColor bleu(40, 80, 160, 200);
    const QColor pale = palisCouleur(bleu, 0.6, 0.2);
    EXPECT_GT(pale.valueF(), bleu.valueF());
    EXPECT_LT(pale.hsvSaturationF(), bleu.hsvSaturationF());
    EXPECT_NEAR(pale.hsvHueF(), bleu.hsvHueF(), 0.01);
    EXPECT_EQ(pale.alpha(), 200);
    // Nothing asked, nothing changed; all of it, white.
    EXPECT_EQ(palisCouleur(QColor(200, 100, 50), 0, 1).rgb(), qRgb(200, 100, 50));
    EXPECT_EQ(palisCouleur(QColor(200, 100, 50), 1, 0).rgb(), qRgb(255, 255, 255));
}
