// The style tab row: its tabs take its font size, whether they came before or after the sizes, and the
// largest size never falls below the smallest.

#include "preferences/ConteneurOngletsStyle.h"
#include "vitrane/DCBoutonLangue.h"

#include <QHBoxLayout>

#include <gtest/gtest.h>

TEST(ConteneurOngletsStyle, LesOngletsPrennentLaPlusGrandeTaille) {
    ConteneurOngletsStyle rangee;
    auto* disposition = new QHBoxLayout(&rangee);
    auto* avant = new DCBoutonLangue(QStringLiteral("Répétitions"));
    disposition->addWidget(avant);
    rangee.setTaillePoliceMinimale(10);
    rangee.setTaillePoliceMaximale(12);
    auto* apres = new DCBoutonLangue(QStringLiteral("Tournures"));
    disposition->addWidget(apres);
    // A tab made with the row as its parent.
    auto* enfant = new DCBoutonLangue(QStringLiteral("Vocabulaire"), &rangee);
    disposition->addWidget(enfant);
    rangee.show();

    EXPECT_EQ(rangee.taillePoliceActuelle(), 12);
    EXPECT_EQ(rangee.onglets().size(), 3);
    for (DCBoutonLangue* onglet : rangee.onglets())
        EXPECT_EQ(onglet->font().pointSize(), 12) << onglet->text().toStdString();

    rangee.setTaillePoliceMaximale(8);
    EXPECT_EQ(rangee.taillePoliceMaximale(), 10);
    EXPECT_EQ(avant->font().pointSize(), 10);
    rangee.setTaillePoliceMinimale(14);
    EXPECT_EQ(rangee.taillePoliceMaximale(), 14);
    EXPECT_EQ(apres->font().pointSize(), 14);
}
