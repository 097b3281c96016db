// The case-count badge as a cell drawn by a host widget: its size, what it draws (nothing below its
// minimum), its colours, and the click it sends when a press in the pill is released there. The view
// and the cell share the number text and the radius.

#include "correcteur/panneaux/CelluleNbCas.h"
#include "correcteur/panneaux/DessinNbCas.h"
#include "correcteur/panneaux/VueCelluleNbCas.h"
#include "CibleClics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// The cell drawn into a 40 × 20 transparent image; how many pixels it covered.
int PixelsDessines(const CelluleNbCas& cellule) {
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    cellule.drawInteriorWithFrame(
        peintre, QRectF(QPointF(2, 2), cellule.cellSize().isEmpty() ? QSizeF(20, 14) : cellule.cellSize()),
        nullptr);
    peintre.end();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(CelluleNbCas, TaillesDuTexteEtDeLaPilule) {
    struct Cas {
        unsigned nombre;
        eTailleControle taille;
        float multiplicateur;
        double policeAttendue;
    };
    const Cas cas[] = {{5, kTailleControleMini, 1.0f, 9},
                       {123, kTailleControleMini, 1.0f, 9},
                       {12, kTailleControlePetite, 1.0f, 11},
                       {12, kTailleControleNormale, 1.0f, 11},
                       {12, kTailleControleMini, 1.5f, 13.5}};
    for (const Cas& c : cas) {
        CelluleNbCas cellule;
        cellule.metsControlSize(c.taille);
        cellule.setTextSizeMultiplier(c.multiplicateur);
        cellule.metsNbCas(c.nombre);
        const TexteAttribue texte = cellule.donneTexteNombre();
        EXPECT_EQ(texte.DonneTexte(), UniChaine::DonneNombreFormatay(static_cast<long long>(c.nombre)));
        EXPECT_DOUBLE_EQ(texte.DonneAttributsA(0).police->taille, c.policeAttendue) << c.nombre;
        EXPECT_TRUE(texte.DonneAttributsA(0).police->EstGrasse());
        const QSizeF t = cellule.tailleNbCas();
        const double r = 0.45 * t.height();
        EXPECT_DOUBLE_EQ(cellule.rayonOvale(), r);
        EXPECT_DOUBLE_EQ(cellule.empietementOvale(), 0.25 * r);
        EXPECT_EQ(cellule.cellSize(), QSizeF(std::ceil(t.width() + 1.5 * r), std::ceil(t.height())))
            << c.nombre;
        EXPECT_EQ(cellule.donneRectOvale(QRectF(3, 4, 100, 100)), QRectF(QPointF(3, 4), cellule.cellSize()));
    }
    // Below 1: no size.
    CelluleNbCas vide;
    vide.metsNbCas(0);
    EXPECT_EQ(vide.cellSize(), QSizeF(0, 0));
}

TEST(CelluleNbCas, MemesChiffresQueLaVue) {
    // One number text and one radius for both forms of the badge.
    VueCelluleNbCas vue;
    vue.MetsNbCas(42);
    CelluleNbCas cellule;
    cellule.metsNbCas(42);
    EXPECT_EQ(vue.DonneTexteNombre(), cellule.donneTexteNombre());
    EXPECT_EQ(vue.DonneTailleTexte(), cellule.tailleNbCas());
    EXPECT_DOUBLE_EQ(vue.DonneRayonOvale(), cellule.rayonOvale());
}

TEST(CelluleNbCas, RienSousLeMinimum) {
    CelluleNbCas cellule;
    cellule.metsNbCas(0);
    // The default minimum 0 draws every count, 0 included.
    EXPECT_GT(PixelsDessines(cellule), 0);
    QWidget hote;
    cellule.setNbMin(1, &hote);
    EXPECT_EQ(cellule.nbMin(), 1u);
    EXPECT_EQ(PixelsDessines(cellule), 0);
    cellule.metsNbCas(1);
    EXPECT_GT(PixelsDessines(cellule), 0);
}

TEST(CelluleNbCas, CouleursAuRepos) {
    CelluleNbCas cellule;
    cellule.metsNbCas(4);
    // No colour: the list grey; the hover shade only for a cell with a target.
    EXPECT_EQ(cellule.donneCouleurRemplissage(false), DonneCouleurNbCasDefaut());
    const QColor rouge(200, 0, 0);
    cellule.metsCouleur(rouge);
    EXPECT_EQ(cellule.donneCouleurRemplissage(false).rgb(), rouge.rgb());
    EXPECT_EQ(cellule.donneCouleurRemplissage(true).rgb(), AssombrisCouleurNbCas(rouge, 0.2).rgb());
}

TEST(CelluleNbCas, UnClicRelacheDansLaPilule) {
    QWidget hote;
    CibleClics cible;
    CelluleNbCas cellule;
    cellule.metsNbCas(12);
    cellule.metsCible(&cible);
    const QRectF cadre(QPointF(10, 10), cellule.cellSize());
    const QPointF centre = cadre.center();

    // A press in a corner of the rectangle, outside the pill's curve, starts nothing.
    EXPECT_FALSE(cellule.startTrackingAt(cadre.topLeft() + QPointF(0.3, 0.3), cadre, &hote));
    EXPECT_FALSE(cellule.estEnfoncee());

    // Pressed inside: darker; dragged out: released; back in and released: the click, with the host.
    ASSERT_TRUE(cellule.startTrackingAt(centre, cadre, &hote));
    EXPECT_TRUE(cellule.estEnfoncee());
    EXPECT_EQ(cellule.donneCouleurRemplissage(false).rgb(),
              AssombrisCouleurNbCas(DonneCouleurNbCasDefaut(), 0.5).rgb());
    cellule.continueTracking(centre + QPointF(100, 0), &hote);
    EXPECT_FALSE(cellule.estEnfoncee());
    cellule.continueTracking(centre, &hote);
    cellule.stopTracking(centre, &hote, true);
    EXPECT_FALSE(cellule.estEnfoncee());
    EXPECT_EQ(cible.emetteurs, std::vector<QObject*>{&hote});

    // Released outside: no click.
    ASSERT_TRUE(cellule.startTrackingAt(centre, cadre, &hote));
    cellule.stopTracking(centre + QPointF(100, 0), &hote, true);
    EXPECT_EQ(cible.emetteurs.size(), 1u);
    EXPECT_TRUE(cellule.clicEstDansOvale(centre, cadre));
    EXPECT_FALSE(cellule.clicEstDansOvale(cadre.topLeft() + QPointF(0.3, 0.3), cadre));
}

} // namespace

