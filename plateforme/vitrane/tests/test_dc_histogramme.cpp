#include "vitrane/DCHistogramme.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

const QList<QColor> kCinqSeries = {QColor(255, 175, 84), QColor(153, 153, 153), QColor(255, 35, 0),
                                   QColor(102, 169, 77), QColor(153, 153, 153)};

QString Image(const char* nom) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/") + QString::fromLatin1(nom);
}

// Stacked bars: each series sits on the previous one, in colour order from the bottom, and a bar's
// length is its share of the largest total.
TEST(DCHistogramme, LesSeriesSEmpilentEtLaPlusHauteBarreRemplitLaPlace) {
    DCHistogramme h;
    h.setCouleurs(kCinqSeries);
    h.setCouleurBordureDesBandes(QColor());
    h.setDonnees({0, 0, 2, 1, 1, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 8, 0, 0});
    h.resize(h.sizeHint());
    ASSERT_EQ(h.nombreBandes(), 3);
    EXPECT_EQ(h.totalBande(0), 4.0);
    EXPECT_EQ(h.totalMaximal(), 8.0);
    // Natural width: three bands and two gaps within the margins.
    EXPECT_EQ(h.sizeHint().width(),
              static_cast<int>(std::ceil(3 * h.largeurBandes() + 2 * h.espacementBandes() + 8)));

    const QRectF actives = h.rectSegment(0, 2), corrigees = h.rectSegment(0, 3),
                 ignorees = h.rectSegment(0, 4);
    EXPECT_DOUBLE_EQ(actives.bottom(), h.rectBande(0).bottom());
    EXPECT_DOUBLE_EQ(corrigees.bottom(), actives.top());
    EXPECT_DOUBLE_EQ(ignorees.bottom(), corrigees.top());
    EXPECT_DOUBLE_EQ(actives.height(), 2 * corrigees.height());
    EXPECT_TRUE(h.rectSegment(0, 0).isEmpty());
    EXPECT_TRUE(h.rectSegment(1, 2).isEmpty());
    // The largest bar is twice the first one.
    EXPECT_NEAR(h.rectSegment(2, 2).height(), 2 * (actives.height() + corrigees.height() + ignorees.height()),
                1e-9);

    QImage image(h.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    h.render(&image);
    const QPoint milieu = h.rectSegment(2, 2).center().toPoint();
    EXPECT_EQ(image.pixelColor(milieu), kCinqSeries[2]);
    image.save(Image("histogramme_vertical.png"));
}

TEST(DCHistogramme, DesDonneesIncompletesOuFaussesComptentPourZero) {
    DCHistogramme h;
    h.setCouleurs(kCinqSeries);
    h.setDonnees({1, -3, std::numeric_limits<double>::quiet_NaN(), 2, 0, 5});
    ASSERT_EQ(h.nombreBandes(), 2);
    EXPECT_EQ(h.totalBande(0), 3.0);
    EXPECT_EQ(h.totalBande(1), 5.0);
    EXPECT_EQ(h.totalBande(2), 0.0);
    h.setDonnees({});
    EXPECT_EQ(h.nombreBandes(), 0);
    EXPECT_EQ(h.totalMaximal(), 0.0);
}

// A click anywhere in a bar's band makes it the clicked bar; a click between bands changes nothing.
TEST(DCHistogramme, UnClicDansUneBandeLaDesigne) {
    DCHistogramme h;
    h.setCouleurs({Qt::red});
    h.setDonnees({1, 4, 2});
    h.resize(h.sizeHint());
    h.show();
    QSignalSpy clics(&h, &DCHistogramme::clicked);
    struct Cas {
        QPointF point;
        int bande;
    };
    const QRectF b1 = h.rectBande(1);
    const Cas cas[] = {
        {h.rectBande(0).center(), 0},
        {QPointF(b1.center().x(), b1.top() + 2), 1}, // above the bar, in its band
        {h.rectBande(2).center(), 2},
    };
    for (const Cas& c : cas) {
        QTest::mouseClick(&h, Qt::LeftButton, {}, c.point.toPoint());
        EXPECT_EQ(h.clickedBar(), c.bande);
    }
    EXPECT_EQ(clics.count(), 3);
    const QPoint entre(static_cast<int>(h.rectBande(0).right() + h.espacementBandes() / 2), 20);
    QTest::mouseClick(&h, Qt::LeftButton, {}, entre);
    EXPECT_EQ(clics.count(), 3);
    EXPECT_EQ(h.clickedBar(), 2);
}

// The horizontal layout lays a fixed number of bands from the top, the first one the highest; its
// labels can be placed beside the bands from the plot's origin.
TEST(DCHistogramme, LaDispositionHorizontaleDeDixClasses) {
    DCHistogramme h;
    h.setOrientation(DCHistogramme::kHorizontal);
    h.setCouleurs({QColor(46, 87, 139)});
    h.setLargeurBandes(11);
    h.setEspacementBandes(4);
    h.setNombreBandesAffichees(10);
    h.setDonnees({9, 7, 7, 5, 3, 2});
    h.resize(220, h.sizeHint().height());
    EXPECT_EQ(h.sizeHint().height(), static_cast<int>(std::ceil(10 * 11 + 9 * 4 + 8)));
    const QPointF origine = h.origineGraphiquePourNbBandes(10);
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_DOUBLE_EQ(h.rectBande(j).top(), origine.y() + j * 15);
        EXPECT_DOUBLE_EQ(h.rectBande(j).height(), 11);
    }
    // Bars grow from the left; the longest is the first.
    EXPECT_DOUBLE_EQ(h.rectSegment(0, 0).left(), origine.x());
    EXPECT_GT(h.rectSegment(0, 0).width(), h.rectSegment(1, 0).width());
    EXPECT_NEAR(h.rectSegment(4, 0).width() * 3, h.rectSegment(0, 0).width(), 1e-9);
    // Bands without a bar: no segment, but still a place for a click.
    EXPECT_TRUE(h.rectSegment(7, 0).isEmpty());
    EXPECT_EQ(h.bandeAuPoint(h.rectBande(5).center()), 5);
    EXPECT_EQ(h.bandeAuPoint(h.rectBande(8).center()), -1);

    QImage image(h.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    h.render(&image);
    EXPECT_EQ(image.pixelColor(h.rectSegment(0, 0).center().toPoint()), QColor(46, 87, 139));
    image.save(Image("histogramme_horizontal.png"));
}

} // namespace
