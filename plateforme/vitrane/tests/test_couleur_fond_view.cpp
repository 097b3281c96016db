// The bottom bar's background: a separating line along the top edge over a gradient that darkens
// downwards; a view without a style paints nothing of its own.

#include "vitrane/CouleurFondView.h"
#include "vitrane/tests/EcritureImagesEssai.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage Image(CouleurFondView& vue) {
    vue.resize(120, 30);
    QImage image(vue.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    vue.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(CouleurFondView, LaBarreDuBas) {
    CouleurFondView barre(nullptr, CouleurFondView::kStyleBarreDuBas);
    const QImage image = Image(barre);
    const QColor ligne = image.pixelColor(60, 0);
    const QColor haut = image.pixelColor(60, 2);
    const QColor bas = image.pixelColor(60, 29);
    EXPECT_EQ(ligne.rgb(), barre.palette().color(QPalette::Mid).rgb());
    EXPECT_EQ(haut.alpha(), 255);
    EXPECT_GT(haut.lightness(), bas.lightness());

    CouleurFondView vide;
    EXPECT_EQ(vide.DonneStyle(), 0);
    EXPECT_EQ(Image(vide).pixelColor(60, 15).alpha(), 0);
}

// Styles 3 to 7: each paints its own background and its separating lines where its bar needs them, in
// the line colour when one is given; a sheet of every style is written for review.
TEST(CouleurFondView, LesStylesDesBarres) {
    const QColor ligne(201, 201, 201);
    const struct {
        int style;
        bool ligneHaut;
        bool ligneBas;
    } cas[] = {
        {CouleurFondView::kStyleBarreLangue, false, true}, {CouleurFondView::kStyleBarreOptions, true, true},
        {CouleurFondView::kStyleBarreTitre, false, true},  {CouleurFondView::kStyleBarrePortee, false, true},
        {CouleurFondView::kStyleBarrePlate, true, false},
    };
    QImage planche(120, 30 * 6, QImage::Format_ARGB32);
    planche.fill(Qt::white);
    QPainter peintre(&planche);
    int rang = 0;
    for (const auto& c : cas) {
        CouleurFondView vue(nullptr, c.style);
        vue.MetsCouleurLigne(ligne);
        EXPECT_EQ(vue.DonneCouleurLigne(), ligne);
        const QImage image = Image(vue);
        EXPECT_EQ(image.pixelColor(60, 15).alpha(), 255) << c.style;
        EXPECT_EQ(image.pixelColor(60, 0).rgb() == ligne.rgb(), c.ligneHaut) << c.style;
        EXPECT_EQ(image.pixelColor(60, 29).rgb() == ligne.rgb(), c.ligneBas) << c.style;
        peintre.drawImage(0, 30 * rang++, image);
    }
    CouleurFondView bas(nullptr, CouleurFondView::kStyleBarreDuBas);
    peintre.drawImage(0, 30 * rang, Image(bas));
    // Without a line colour, the palette's.
    EXPECT_EQ(bas.DonneCouleurLigne(), bas.palette().color(QPalette::Mid));
    peintre.end();
    EXPECT_TRUE(EcrisImageEssai(planche, QStringLiteral("fonds_barres.png")));
}
