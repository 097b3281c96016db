// The bottom bar's background: a separating line along the top edge over a gradient that darkens
// downwards; a view without a style paints nothing of its own.

#include "vitrane/CouleurFondView.h"

#include <QImage>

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
