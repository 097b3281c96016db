// The outline's system highlight: a selected row is filled across the whole width in the desktop's
// highlight colour, the same with or without the focus; without the option the style draws it.

#include "vitrane/DSelectionOutlineView.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

TEST(HighlightSystemeOutline, UneRangeeChoisieSeRemplitSurToutELaLargeur) {
    QStandardItemModel modele;
    for (const char* texte : {"un", "deux", "trois"})
        modele.appendRow(new QStandardItem(QString::fromLatin1(texte)));
    DSelectionOutlineView vue;
    vue.setModel(&modele);
    vue.setHeaderHidden(true);
    vue.resize(200, 120);
    QPalette palette = vue.palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 100, 200));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 200, 200));
    vue.setPalette(palette);
    vue.setCurrentIndex(modele.index(1, 0));
    const QRect rangee = vue.visualRect(modele.index(1, 0));
    const QPoint bordDroit(vue.viewport()->width() - 2, rangee.center().y());
    const QPoint bordGauche(1, rangee.center().y());

    const struct {
        bool option;
        bool rempli;
    } cas[] = {{true, true}, {false, false}};
    for (const auto& c : cas) {
        vue.setUtiliserHighlightSysteme(c.option);
        EXPECT_EQ(vue.utiliserHighlightSysteme(), c.option);
        // The view is not focused here: the system highlight keeps the active colour.
        const QImage image = vue.viewport()->grab().toImage();
        for (const QPoint& point : {bordGauche, bordDroit})
            EXPECT_EQ(image.pixelColor(point) == QColor(10, 100, 200), c.rempli) << c.option << " " << point.x();
        EXPECT_NE(vue.viewport()->grab().toImage().pixelColor(1, vue.visualRect(modele.index(0, 0)).center().y()),
                  QColor(10, 100, 200));
    }
}

} // namespace
