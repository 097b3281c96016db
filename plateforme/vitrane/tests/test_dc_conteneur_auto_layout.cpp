/*
 * Checks the stacking of elements in a column or a row, first through the pure functions that
 * compute frames and natural size, then through the widget that applies the same rules to its
 * children.
 */
#include "vitrane/DCConteneurAutoLayout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>

namespace {

TEST(DCConteneurAutoLayout, Cadres) {
    const QMargins padding(20, 8, 8, 8); // left, top, right, bottom
    // After the size come the element's own gap before it, replacing the usual spacing, and how
    // far it overflows on each side.
    const std::vector<ElementAutoLayout> elements = {
        {QSize(50, 14)},
        {QSize(80, 20)},
        {QSize(10, 1), 10, 20, 20}, // a separator 10 below, reaching 20 beyond each side
        {QSize(30, 16)},
    };
    struct Cas {
        const char* quoi;
        bool colonne;
        std::vector<QRect> attendus;
        QSize taille;
    };
    // Column: width 200 - 28 = 172, the separator at 30 + 20 + 10 = 60. Row: the last frame ends
    // at 240, past the 200 available, because nothing is shrunk. Overflow does not count in the
    // natural size.
    const Cas cas[] = {
        {"colonne",
         true,
         {QRect(20, 8, 172, 14), QRect(20, 30, 172, 20), QRect(0, 60, 212, 1), QRect(20, 69, 172, 16)},
         QSize(20 + 80 + 8, 8 + 14 + 8 + 20 + 10 + 1 + 8 + 16 + 8)},
        {"rangée",
         false,
         {QRect(20, 8, 50, 84), QRect(90, 8, 80, 84), QRect(180, -12, 10, 124), QRect(210, 8, 30, 84)},
         QSize(20 + 50 + 20 + 80 + 10 + 10 + 20 + 30 + 8, 8 + 20 + 8)},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(DonneCadresAutoLayout(QRect(0, 0, 200, 100), padding, QSize(20, 8), c.colonne, elements), c.attendus)
            << c.quoi;
        EXPECT_EQ(DonneTailleAutoLayout(padding, QSize(20, 8), c.colonne, elements), c.taille) << c.quoi;
    }
    EXPECT_TRUE(DonneCadresAutoLayout(QRect(0, 0, 10, 10), padding, QSize(), true, {}).empty());
}

TEST(DCConteneurAutoLayout, SousVuesDansLOrdre) {
    DCConteneurAutoLayout conteneur;
    // Top comes first here, then left, whereas QMargins starts with left.
    conteneur.setPadding(8, 20, 8, 8);
    conteneur.setEspacement(20, 8);
    auto* premier = new QLabel(QStringLiteral("premier"));
    auto* second = new QLabel(QStringLiteral("second"));
    conteneur.ajouteSousVue(premier);
    conteneur.ajouteSousVue(second);
    EXPECT_EQ(conteneur.DonneSousVues(), (std::vector<QWidget*>{premier, second}));
    EXPECT_EQ(conteneur.padding(), QMargins(20, 8, 8, 8));
    conteneur.resize(200, 100);
    // Lays the children out at once, without showing the widget.
    conteneur.layout()->activate();
    EXPECT_EQ(premier->geometry().topLeft(), QPoint(20, 8));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the spacing.
    EXPECT_EQ(second->y(), premier->geometry().bottom() + 1 + 8);
    EXPECT_EQ(premier->width(), 200 - 28);
    EXPECT_EQ(conteneur.sizeHint().height(),
              8 + premier->sizeHint().height() + 8 + second->sizeHint().height() + 8);
}

} // namespace
