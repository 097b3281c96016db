// The flat text button: its size follows its title and its size class, its frame follows the mouse,
// the press and the check state, and a click reaches its owner.

#include "vitrane/DCBoutonTexteYosemite.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

TEST(DCBoutonTexteYosemite, LaTailleSuitLeTitreEtLaClasse) {
    DCBoutonTexteYosemite court(QStringLiteral("Tout"));
    DCBoutonTexteYosemite long_(QStringLiteral("Tout corriger la typographie"));
    EXPECT_GT(long_.sizeHint().width(), court.sizeHint().width());
    EXPECT_EQ(long_.sizeHint().height(), court.sizeHint().height());

    const QSize normale = long_.sizeHint();
    long_.MetsTaille(DCBoutonTexteYosemite::kTaillePetite);
    EXPECT_LT(long_.sizeHint().width(), normale.width());
    EXPECT_LT(long_.sizeHint().height(), normale.height());
}

TEST(DCBoutonTexteYosemite, CadreSelonSurvolPressionEtEtat) {
    DCBoutonTexteYosemite bouton(QStringLiteral("Rétablir"));
    bouton.resize(bouton.sizeHint());
    EXPECT_EQ(bouton.DonneCadre(), DCBoutonTexteYosemite::kCadreAucun);

    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&bouton, &entree);
    EXPECT_EQ(bouton.DonneCadre(), DCBoutonTexteYosemite::kCadreSurvol);
    bouton.setDown(true);
    EXPECT_EQ(bouton.DonneCadre(), DCBoutonTexteYosemite::kCadreEnfonce);
    bouton.setDown(false);

    // Disabled under the mouse: no frame, and none when enabled again until the mouse comes back.
    bouton.setEnabled(false);
    EXPECT_EQ(bouton.DonneCadre(), DCBoutonTexteYosemite::kCadreAucun);
    bouton.setEnabled(true);
    EXPECT_EQ(bouton.DonneCadre(), DCBoutonTexteYosemite::kCadreAucun);

    bouton.setCheckable(true);
    bouton.setChecked(true);
    EXPECT_EQ(bouton.DonneCadre(), DCBoutonTexteYosemite::kCadreEnfonce);
}

TEST(DCBoutonTexteYosemite, UnClicArriveAuProprietaireSaufDesactive) {
    DCBoutonTexteYosemite bouton(QStringLiteral("Tout corriger"));
    bouton.resize(bouton.sizeHint());
    QSignalSpy clics(&bouton, &QAbstractButton::clicked);
    QTest::mouseClick(&bouton, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 1);
    bouton.setEnabled(false);
    QTest::mouseClick(&bouton, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 1);
}
