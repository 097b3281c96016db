/*
 * Renders a box into an image prefilled with white, so a sampled pixel tells what the box painted
 * from what it left alone, and reads the geometry of its content and title to check the margins.
 * One test uses an opaque fill, the other a transparent one.
 */
#include "vitrane/DCRectangleArrierePlan.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

namespace {

TEST(DCRectangleArrierePlan, PeintSonFondEtPlaceSonContenuSousLeTitreDansSesMarges) {
    DCRectangleArrierePlan boite;
    boite.setFillColor(QColor(0x33, 0x66, 0xCC));
    boite.setBorderWidth(0);
    boite.setContentViewMargins(8, 8);
    auto* interieur = new QVBoxLayout(boite.contenu());
    interieur->setContentsMargins(0, 0, 0, 0);
    interieur->addWidget(new QLabel(QStringLiteral("A")));
    boite.resize(200, 120);
    boite.show();

    QImage image(boite.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    boite.render(&image);
    EXPECT_EQ(image.pixelColor(100, 60), QColor(0x33, 0x66, 0xCC));
    EXPECT_EQ(boite.contenu()->geometry().topLeft(), QPoint(8, 8));

    // A title takes the top; the content comes under it, still inside the margins.
    boite.setTitle(QStringLiteral("Comptes"));
    // Applies the pending layout at once: no event loop runs here to do it, and the geometries
    // read below could be stale.
    boite.layout()->activate();
    EXPECT_TRUE(boite.champTitre()->isVisible());
    EXPECT_GT(boite.contenu()->geometry().top(), boite.champTitre()->geometry().bottom());
    EXPECT_EQ(boite.contenu()->geometry().left(), 8);
    boite.setTitle(QString());
    EXPECT_FALSE(boite.champTitre()->isVisible());
}

TEST(DCRectangleArrierePlan, UnFondTransparentSansBordureNePeintRien) {
    DCRectangleArrierePlan boite;
    boite.setFillColor(Qt::transparent);
    boite.setBorderWidth(0);
    boite.resize(40, 40);
    QImage image(boite.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // DrawChildren without DrawWindowBackground keeps the widget's palette background out of the
    // image, which would otherwise hide the white.
    boite.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
}

} // namespace
