// The pie: its selection and the notices around a change, the slice under a point (before and after a
// resize, a slice of 0 never found), a click that selects, the slices' labels, and the removal of slices.

#include "vitrane/DCTarte.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

std::unique_ptr<DCTarte> Tarte(std::initializer_list<double> valeurs) {
    auto tarte = std::make_unique<DCTarte>();
    for (double v : valeurs) {
        auto pointe = std::make_unique<DCPointeDeTarte>(QColor(Qt::darkGreen));
        pointe->setValeur(v);
        tarte->ajoutePointe(std::move(pointe));
    }
    tarte->resize(200, 200);
    return tarte;
}

TEST(DCTarte, LaSelectionEstAnnonceeAvantEtApresAvecLeNouvelIndex) {
    auto tarte = Tarte({1, 1, 2});
    EXPECT_EQ(tarte->selectedIndex(), -1);
    std::vector<std::pair<int, int>> avant; // (new index, index still shown)
    QObject::connect(tarte.get(), &DCTarte::selectionWillChange,
                     [&](int i) { avant.emplace_back(i, tarte->selectedIndex()); });
    QSignalSpy apres(tarte.get(), &DCTarte::selectionDidChange);
    struct Cas {
        int index;
        bool annonce;
        int selection;
    };
    const Cas cas[] = {
        {2, true, 2},   {2, false, 2}, // the same again: no notice
        {-5, false, 2},                // below −1: refused
        {-1, true, -1}, {7, true, 7},  // a row without a slice
        {0, true, 0},
    };
    int annonces = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.index);
        const int precedent = tarte->selectedIndex();
        tarte->setSelectedIndex(c.index);
        EXPECT_EQ(tarte->selectedIndex(), c.selection);
        if (c.annonce) {
            ++annonces;
            ASSERT_EQ(static_cast<int>(avant.size()), annonces);
            EXPECT_EQ(avant.back(), std::make_pair(c.index, precedent));
            EXPECT_EQ(apres.last().first().toInt(), c.index);
        }
        EXPECT_EQ(static_cast<int>(apres.size()), annonces);
    }
}

TEST(DCTarte, LaPointeSousUnPointSuitLaTailleEtIgnoreLesPointesVides) {
    auto tarte = Tarte({1, 0, 1, 2});
    for (const QSize taille : {QSize(200, 200), QSize(420, 160)}) {
        SCOPED_TRACE(taille.width());
        tarte->resize(taille);
        for (int i : {0, 2, 3}) {
            const QPointF centre = tarte->centrePointe(i);
            EXPECT_EQ(tarte->indexAtLocation(centre), i);
            EXPECT_EQ(tarte->pointeAtLocation(centre), tarte->pretePointe(i));
        }
        // The empty slice takes no room; the corners are background.
        EXPECT_TRUE(tarte->centrePointe(1).isNull());
        EXPECT_EQ(tarte->pointeAtLocation(QPointF(1, 1)), nullptr);
        EXPECT_EQ(tarte->pointeAtLocation(QPointF(taille.width() - 2, taille.height() - 2)), nullptr);
    }
    // The selected slice stands out and is still found where it is drawn.
    tarte->setSelectedIndex(3);
    EXPECT_EQ(tarte->indexAtLocation(tarte->centrePointe(3)), 3);
}

TEST(DCTarte, UnClicSurUnePointeLaChoisitUnClicAuFondNon) {
    auto tarte = Tarte({3, 1});
    tarte->show();
    QTest::mouseClick(tarte.get(), Qt::LeftButton, {}, tarte->centrePointe(1).toPoint());
    EXPECT_EQ(tarte->selectedIndex(), 1);
    QTest::mouseClick(tarte.get(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(tarte->selectedIndex(), 1);
}

TEST(DCTarte, LesEtiquettesDesQuatreSortes) {
    DCPointeDeTarte pointe;
    pointe.setChaine(QStringLiteral("noms"));
    pointe.setValeur(3);
    struct Cas {
        DCPointeDeTarte::eEtiquette sorte;
        QString attendu;
    };
    const Cas cas[] = {
        {DCPointeDeTarte::DCPointeDeTarteEtiquettePourcentage, QStringLiteral("37,5\u202f%")},
        {DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtPourcentage, QStringLiteral("noms\n37,5\u202f%")},
        {DCPointeDeTarte::DCPointeDeTarteEtiquetteCardinalite, QStringLiteral("3")},
        {DCPointeDeTarte::DCPointeDeTarteEtiquetteChaineEtCardinalite, QStringLiteral("noms\n3")},
    };
    for (const Cas& c : cas) {
        pointe.setEtiquette(c.sorte);
        EXPECT_EQ(pointe.texteEtiquette(8), c.attendu) << c.sorte;
    }
    // Nothing counted: a share of 0.
    pointe.setEtiquette(DCPointeDeTarte::DCPointeDeTarteEtiquettePourcentage);
    EXPECT_EQ(pointe.texteEtiquette(0), QStringLiteral("0\u202f%"));
}

TEST(DCTarte, EnleverUnePointeNeToucheQueLesSiennes) {
    auto tarte = Tarte({1, 2, 3});
    DCPointeDeTarte etrangere;
    tarte->enlevePointe(&etrangere);
    tarte->enlevePointe(nullptr);
    EXPECT_EQ(tarte->nombrePointes(), 3);
    DCPointeDeTarte* premiere = tarte->pretePointe(0);
    tarte->enlevePointe(tarte->pretePointe(2));
    EXPECT_EQ(tarte->nombrePointes(), 2);
    EXPECT_EQ(tarte->pretePointe(0), premiere);
    EXPECT_EQ(tarte->pretePointe(2), nullptr);
    EXPECT_DOUBLE_EQ(tarte->total(), 3.0);
    // A value for a slice that is not there changes nothing.
    tarte->setValeurDeLaPointe(10, 5);
    EXPECT_DOUBLE_EQ(tarte->total(), 3.0);
}

} // namespace
