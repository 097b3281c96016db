// The columns of the correction bubble: their sizing (text, oval, triangles, kept scale), the oval
// of a single row, the triangles, the clicks of their own mode and the hand cursor of the messages.

#include "correcteur/fenetre/qt/QuilMatrix.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>
#include <QImage>
#include <QSignalSpy>

#include <cmath>

namespace {

// Q_OBJECT in a .cpp file needs the moc output compiled with it, which is why this file ends by
// including test_quil_matrix.moc. Each click is appended with its emitter, so a test can check
// both how many clicks came and which column sent them.
class DelegueOvale : public QObject {
    Q_OBJECT
public slots:
    void cliqueSurNbCas(QObject* emetteur) { emetteurs.push_back(emetteur); }

public:
    std::vector<QObject*> emetteurs;
};

QFont Police() {
    QFont police;
    police.setPointSizeF(11);
    return police;
}

// The row count is set before the cells are filled, so each index from 0 to size - 1 has a row to
// go to. Font and colour are the same everywhere, which leaves the text as the only thing that
// changes a cell's natural size.
void Remplis(QuilMatrix& colonne, const std::vector<QString>& textes) {
    colonne.renewRows(static_cast<int>(textes.size()));
    for (std::size_t i = 0; i < textes.size(); ++i)
        colonne.setCell(static_cast<int>(i), textes[i], Police(), Qt::black);
}

TEST(QuilMatrix, TailleDesCellules) {
    struct Cas {
        const char* quoi;
        std::vector<QString> textes;
        unsigned nbCas;
        bool triangle;
        bool ovale;
    };
    // A count of 0 means setNbCas is not called at all, so those cases test the column's initial
    // state. The oval is expected only with more than one case and exactly one row.
    const Cas cas[] = {
        {"texte seul", {QStringLiteral("Accord du nom")}, 0, false, false},
        {"un cas: pas d'ovale", {QStringLiteral("Accord")}, 1, false, false},
        {"trois cas sur une rangée: l'ovale", {QStringLiteral("Accord")}, 3, false, true},
        {"trois cas sur deux rangées: pas d'ovale",
         {QStringLiteral("Accord"), QStringLiteral("Nombre")},
         3,
         false,
         false},
        {"triangles", {QStringLiteral("Accord")}, 0, true, false},
        {"ovale et triangles", {QStringLiteral("Accord")}, 4, true, true},
    };
    for (const Cas& c : cas) {
        // A new column for each case keeps the count, triangle and scale of one case out of the
        // next.
        QuilMatrix colonne;
        colonne.resize(10, 10);
        Remplis(colonne, c.textes);
        colonne.setMontreTriangle(c.triangle);
        if (c.nbCas)
            colonne.setNbCas(c.nbCas);
        // The expected sizes all derive from this natural size instead of fixed numbers, so the
        // test does not depend on the font the machine offers.
        const QSizeF naturelle = colonne.naturalCellSize();
        colonne.sizeToFit();
        // The width is built from left to right in the order of the layout. With a natural width
        // of 60 and an oval 20 wide, the oval starts at 63, the triangle at 63 + 20 + 3 = 86, and
        // the cell ends at 86 + kTailleTriangle. Without the oval the triangle moves back to 63.
        double largeur = naturelle.width() + 3;
        if (c.ovale) {
            EXPECT_DOUBLE_EQ(colonne.positionOvale(), largeur) << c.quoi;
            largeur += colonne.ovale()->cellSize().width() + 3;
        }
        if (c.triangle) {
            EXPECT_DOUBLE_EQ(colonne.trianglePosition(), largeur) << c.quoi;
            largeur += QuilMatrix::kTailleTriangle;
        }
        EXPECT_EQ(colonne.ovaleVisible(), c.ovale) << c.quoi;
        EXPECT_EQ(colonne.cellSize(), QSizeF(largeur, naturelle.height() + 3)) << c.quoi;
        // Scale 1: the widget is the cells plus one point of height.
        EXPECT_EQ(colonne.size(),
                  QSize(static_cast<int>(std::lround(largeur)),
                        static_cast<int>(std::lround(
                            colonne.cellSize().height() * static_cast<double>(c.textes.size()) + 1))))
            << c.quoi;
    }
}

TEST(QuilMatrix, PremiereCelluleVide) {
    QuilMatrix colonne;
    colonne.resize(10, 10);
    Remplis(colonne, {QString()});
    // The count and the triangle are both switched on, so the zero width can come only from the
    // empty text of the first cell.
    colonne.setNbCas(5);
    colonne.setMontreTriangle(true);
    colonne.sizeToFit();
    // No width, no oval, no triangle room; the height is still the cell's plus 3.
    EXPECT_EQ(colonne.cellSize().width(), 0);
    EXPECT_EQ(colonne.cellSize().height(), colonne.naturalCellSize().height() + 3);
}

TEST(QuilMatrix, EchelleGardeeEtBornesVides) {
    QuilMatrix colonne;
    colonne.resize(10, 10);
    Remplis(colonne, {QStringLiteral("Accord")});
    // The scale is set before the first fit, and the starting size of 10 by 10 gives non-empty
    // bounds from which the ratio of widget to bounds can be read.
    colonne.scaleUnitSquareToSize(1.5);
    colonne.sizeToFit();
    const QSizeF cellule = colonne.cellSize();
    // The extra point of height is scaled with the cell: a cell 20 high gives 1.5 * 21 = 31.5,
    // rounded to 32.
    EXPECT_EQ(colonne.size(), QSize(static_cast<int>(std::lround(1.5 * cellule.width())),
                                    static_cast<int>(std::lround(1.5 * (cellule.height() + 1)))));
    // Refitted: still one and a half.
    colonne.sizeToFit();
    EXPECT_NEAR(colonne.width() / colonne.bounds().width(), 1.5, 1e-9);

    // Empty bounds: the cells' size as it is.
    QuilMatrix vide;
    // With a size of zero there is no ratio to keep. The result is then rounded up, without the
    // extra point of height: two rows of 20.4 give 41.
    vide.resize(0, 0);
    Remplis(vide, {QStringLiteral("Accord"), QStringLiteral("Nombre")});
    vide.sizeToFit();
    EXPECT_EQ(vide.size(), QSize(static_cast<int>(std::ceil(vide.cellSize().width())),
                                 static_cast<int>(std::ceil(2 * vide.cellSize().height()))));
}

TEST(QuilMatrix, TabulationDesCorrections) {
    // The correction after the check mark's tab starts at the 16-point stop, not at a default one.
    QuilMatrix colonne;
    colonne.renewRows(1);
    colonne.setCell(0, QStringLiteral("\u2713\tchat"), Police(), Qt::black, 16);
    const double largeurTexte = QFontMetricsF(Police()).horizontalAdvance(QStringLiteral("chat"));
    // The text before the tab counts only through the stop. If "chat" measures 25.3, the expected
    // width is 16 + 26 + 4 = 46, with 2 points of tolerance for differences in text layout.
    EXPECT_NEAR(colonne.naturalCellSize().width(), 16 + std::ceil(largeurTexte) + 4, 2);
}

TEST(QuilMatrix, Triangles) {
    QuilMatrix colonne;
    Remplis(colonne, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The triangles are off at first, and the row then gives an empty string instead of a closed
    // triangle.
    EXPECT_TRUE(colonne.triangleDeRangee(0).isEmpty());
    colonne.setMontreTriangle(true);
    colonne.setIndexTriangleOuvrable(1);
    EXPECT_EQ(colonne.triangleDeRangee(1), QStringLiteral("▶"));
    // The state applies to the openable row alone, here row 1. Its neighbours keep the closed
    // triangle.
    colonne.setTriangleState(1);
    EXPECT_EQ(colonne.triangleDeRangee(0), QStringLiteral("▶"));
    EXPECT_EQ(colonne.triangleDeRangee(1), QStringLiteral("▼"));
    EXPECT_EQ(colonne.triangleDeRangee(2), QStringLiteral("▶"));
}

TEST(QuilMatrix, ClicsDuModePropre) {
    QuilMatrix colonne;
    colonne.resize(10, 10);
    Remplis(colonne, {QStringLiteral("chats"), QStringLiteral("chat")});
    colonne.setQuilModeSouris(true);
    colonne.setDoubleAction(true);
    // The fit comes before cellFrame is read, since the click point must fall in the row at its
    // final size.
    colonne.sizeToFit();
    QSignalSpy actions(&colonne, &QuilMatrix::action);
    QSignalSpy doubles(&colonne, &QuilMatrix::doubleAction);
    const QPointF rangee1 = colonne.cellFrame(1).center();
    colonne.mouseDown(rangee1, 1);
    EXPECT_EQ(colonne.selectedRow(), 1);
    colonne.mouseDown(rangee1, 2);
    // A triple click does nothing.
    colonne.mouseDown(rangee1, 3);
    // The double click did not send a second action: the single click accounts for the one action,
    // and the double click for the one doubleAction.
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
    // Ignoring multiple clicks: the double does nothing either.
    colonne.setIgnoresMultiClick(true);
    colonne.mouseDown(rangee1, 2);
    EXPECT_EQ(doubles.count(), 1);
}

TEST(QuilMatrix, LOvaleDUneRangeeSeule) {
    DelegueOvale delegue;
    QuilMatrix colonne;
    colonne.resize(10, 10);
    colonne.setQuilModeSouris(true);
    colonne.setDelegate(&delegue);
    Remplis(colonne, {QStringLiteral("Accord")});
    QSignalSpy actions(&colonne, &QuilMatrix::action);

    // One case: no oval, the click goes to the cell.
    colonne.setNbCas(1);
    colonne.sizeToFit();
    // No oval is shown here, so the target is built by hand: a square of 10 at the oval's
    // position, whose centre lies 5 points to its right and at y = 6.
    const QPointF ovale = QRectF(colonne.positionOvale(), 1, 10, 10).center();
    EXPECT_FALSE(colonne.ovaleVisible());
    colonne.mouseDown(ovale, 1);
    EXPECT_EQ(actions.count(), 1);

    // Three cases: a press and release in the oval clicks it, with the column; no action.
    colonne.setNbCas(3);
    colonne.sizeToFit();
    ASSERT_TRUE(colonne.ovaleVisible());
    const QPointF centre = colonne.donneRectOvale().center();
    colonne.mouseDown(centre, 1);
    // The release goes through the event system as Qt would deliver it, while the press is a
    // direct call. The delegate is checked only after both.
    QMouseEvent relache(QEvent::MouseButtonRelease, centre, colonne.mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&colonne, &relache);
    EXPECT_EQ(delegue.emetteurs, std::vector<QObject*>{&colonne});
    // The spy has counted since the start of the test, so 1 is still the action of the earlier
    // click on the cell.
    EXPECT_EQ(actions.count(), 1);
    // The oval's left edge is rounded up to a whole point, for example from 63.4 to 64, and its
    // top stays at 1.
    EXPECT_EQ(colonne.donneRectOvale(),
              QRectF(std::ceil(colonne.positionOvale()), 1, colonne.ovale()->cellSize().width(),
                     colonne.ovale()->cellSize().height()));
}

TEST(QuilMatrix, CurseurEtAccessibilite) {
    QuilMatrix corrections;
    corrections.setDoubleAction(true);
    QuilMatrix messages;
    messages.resetCursorRects();
    // Qt raises WA_SetCursor when a widget is given a cursor of its own. Left unset, the column
    // shows its parent's cursor.
    EXPECT_FALSE(corrections.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(messages.cursor().shape(), Qt::PointingHandCursor);

    messages.resize(10, 10);
    Remplis(messages, {QStringLiteral("Accord du nom"), QStringLiteral("Nombre")});
    messages.scaleUnitSquareToSize(2);
    messages.sizeToFit();
    // QAccessible keeps the interface in its own cache, so the test must not delete it.
    QAccessibleInterface* colonne = QAccessible::queryAccessibleInterface(&messages);
    ASSERT_NE(colonne, nullptr);
    ASSERT_EQ(colonne->childCount(), 2);
    // The static cast gives access to methods that QAccessibleInterface lacks. Nothing checks it
    // at run time, so the children must stay of this type.
    auto* cellule = static_cast<AccessibiliteCelluleQuilMatrix*>(colonne->child(0));
    EXPECT_EQ(cellule->text(QAccessible::Value), QStringLiteral("Accord du nom"));
    // "Accord du nom" has 13 characters, so the range covers the whole text.
    EXPECT_EQ(cellule->DonnePlageVisible(), (std::pair<int, int>{0, 13}));
    // The accessible size is in widget points: the cell size is unscaled and must be multiplied by
    // the scale of 2.
    EXPECT_EQ(cellule->DonneTailleDansParent(), messages.cellSize() * 2);
}

TEST(QuilTextAttachmentCell, ImageAbaisseeALAscendante) {
    struct Cas {
        QSizeF taille;
        std::optional<double> ascendante;
        bool conteneur;
        QRectF attendu;
    };
    // For the taller image, 10.6 - 14 = -3.4 and the expected offset is the whole number -3. The
    // shorter one would give 11 - 10 = 1, but an image is never moved the other way, so it stays
    // at 0. Without an ascender there is nothing to align with and the image is not moved.
    const Cas cas[] = {
        {{12, 10}, 11.0, true, {0, 0, 12, 10}},  // shorter than the ascender: on the baseline
        {{12, 14}, 10.6, true, {0, -3, 12, 14}}, // taller: its top meets the ascender
        {{12, 14}, std::nullopt, true, {0, 0, 12, 14}},
        {{12, 10}, 11.0, false, {0, 0, 12, 8.7}}, // outside any text
    };
    for (const Cas& c : cas)
        EXPECT_EQ(QuilTextAttachmentCell::cellFrame(c.taille, c.ascendante, c.conteneur), c.attendu);
}

} // namespace

#include "test_quil_matrix.moc"
