// The tab button: checked by a click, dimmed without losing its clicks, its fitting width following
// its title and its font (not its check state), and a tag that keeps a language.

#include "vitrane/DCBoutonLangue.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

// Dimming and disabling are separate states: a dimmed button still takes the click and becomes
// checked, while a disabled one leaves the count at 1.
TEST(DCBoutonLangue, UnClicCocheLOngletMemeAttenue) {
    DCBoutonLangue bouton(QStringLiteral("Répétitions"));
    // The button is never shown, so it gets its size by hand: mouseClick aims at the widget's
    // centre, which has to lie inside a real area.
    bouton.resize(bouton.fittingSize());
    QSignalSpy clics(&bouton, &QAbstractButton::clicked);
    EXPECT_TRUE(bouton.isCheckable());
    EXPECT_FALSE(bouton.isChecked());

    bouton.setEstAttenuay(true);
    QTest::mouseClick(&bouton, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 1);
    EXPECT_TRUE(bouton.isChecked());

    bouton.setEnabled(false);
    QTest::mouseClick(&bouton, Qt::LeftButton);
    EXPECT_EQ(clics.count(), 1);
}

// The four rows cross two independent choices: the check state picks the colour, and dimming
// multiplies that colour's alpha by kOpaciteAttenuay.
TEST(DCBoutonLangue, CouleurDuTitreSelonCocheEtAttenuation) {
    DCBoutonLangue bouton(QStringLiteral("Tournures"));
    const QColor texte = bouton.palette().color(QPalette::ButtonText);
    const struct {
        bool coche;
        bool attenue;
        QColor couleur;
        double opacite;
    } cas[] = {
        {false, false, texte, 1.0},
        {true, false, DCBoutonLangue::CouleurAccent(), 1.0},
        {false, true, texte, DCBoutonLangue::kOpaciteAttenuay},
        {true, true, DCBoutonLangue::CouleurAccent(), DCBoutonLangue::kOpaciteAttenuay},
    };
    for (const auto& c : cas) {
        bouton.setChecked(c.coche);
        bouton.setEstAttenuay(c.attenue);
        const QColor couleur = bouton.couleurTitre();
        // rgb() reports an opaque colour whatever the alpha, so this compares the tint alone; the
        // opacity is compared on the next line, with a small tolerance for rounding.
        EXPECT_EQ(couleur.rgb(), c.couleur.rgb()) << c.coche << c.attenue;
        EXPECT_NEAR(couleur.alphaF(), c.couleur.alphaF() * c.opacite, 0.01) << c.coche << c.attenue;
    }
}

TEST(DCBoutonLangue, LaLargeurSuitLeTitreEtLaPolicePasLaCoche) {
    DCBoutonLangue court(QStringLiteral("Mots"));
    DCBoutonLangue long_(QStringLiteral("Vocabulaire et tournures"));
    EXPECT_GT(long_.fittingSize().width(), court.fittingSize().width());

    QFont police = long_.font();
    police.setPointSizeF(10);
    long_.setFont(police);
    // Measured at 10 points, then again at 12 on the same button: a width remembered from the
    // earlier font would fail the comparison.
    const QSize petite = long_.fittingSize();
    police.setPointSizeF(12);
    long_.setFont(police);
    EXPECT_GT(long_.fittingSize().width(), petite.width());
    EXPECT_EQ(long_.sizeHint(), long_.fittingSize());

    const QSize avant = long_.fittingSize();
    long_.setChecked(true);
    EXPECT_EQ(long_.fittingSize(), avant);
}

// The language and the tag are one value seen two ways: setLangue() shows through tag() as the
// language's number, and setTag() also accepts a plain number such as 42.
TEST(DCBoutonLangue, LeTagGardeUneLangue) {
    DCBoutonLangue bouton(QStringLiteral("Anglais"));
    EXPECT_EQ(bouton.tag(), 0);
    bouton.setLangue(kAnglais);
    EXPECT_EQ(bouton.langue(), kAnglais);
    EXPECT_EQ(bouton.tag(), static_cast<std::int64_t>(kAnglais));
    bouton.setTag(42);
    EXPECT_EQ(bouton.tag(), 42);
}
