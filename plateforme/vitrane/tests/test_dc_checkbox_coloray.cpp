// The coloured check box: its box filled with its colour, a plain check box without one.

#include "vitrane/DCCheckboxColoray.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyleOptionButton>

namespace {

// The colour at the centre of the box (unticked: the fill).
QColor CentreDeLaBoite(DCCheckboxColoray& coche) {
    coche.resize(coche.sizeHint());
    const QImage image = coche.grab().toImage();
    QStyleOptionButton option;
    option.initFrom(&coche);
    const QRect boite = coche.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &coche);
    return image.pixelColor(boite.center());
}

} // namespace

TEST(DCCheckboxColoray, BoiteDeSaCouleur) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "needs a QApplication";
    DCCheckboxColoray coche(QStringLiteral("Phrases longues"));
    const QColor couleur(0x20, 0xa0, 0xe0);
    coche.setCouleur(couleur);
    EXPECT_EQ(CentreDeLaBoite(coche), couleur);
    // Ticked, the mark is drawn over the colour.
    const QImage vide = coche.grab().toImage();
    coche.setChecked(true);
    EXPECT_NE(coche.grab().toImage(), vide);
    coche.setChecked(false);
    // Without a colour, the style's own box.
    coche.setCouleur(QColor());
    EXPECT_NE(CentreDeLaBoite(coche), couleur);
}
