/*
 * Puts the buttons in a real, active window, sends them mouse entries and exits, and checks the
 * image, underline or visibility that follows. The fixture builds the window afresh for each test
 * and registers its named images before a button is given their names. The percentage button is
 * checked through a small target object that counts its clicks. The language filter needs no
 * window, but it switches the interface language for a moment and has to put it back.
 */
#include "fondation/qt/Boutons.h"

#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include "OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window holding each button, shown and active so that hover applies.
class BoutonsTest : public ::testing::Test {
protected:
    // The layout makes maFenetre the parent of the widgets added to it, so the plain pointers own
    // nothing. monFond must be declared before monX: members are initialised in order of
    // declaration, and monX is built from monFond.
    BoutonsTest()
        : monRollover(new BoutonRolloverCocoa), monFond(new FondOptionsCocoa),
          monX(new BoutonXCocoa(monFond)), monTexte(new BoutonTexteRolloverCocoa) {
        auto* disposition = new QVBoxLayout(&maFenetre);
        disposition->addWidget(monRollover);
        disposition->addWidget(monFond);
        disposition->addWidget(monTexte);
        monFond->setFixedSize(120, 30);
        monFond->MetsCouleurFond(QColor(230, 236, 245));
        monFond->setBoutonX(monX);
        monX->move(100, 8);
        monX->initialiser();
        // Three distinct plain colours, so that comparing pixels tells which image is shown.
        EnregistreImageNommee(QStringLiteral("EssaiNormale"), Carre(Qt::blue));
        EnregistreImageNommee(QStringLiteral("EssaiPressee"), Carre(Qt::darkBlue));
        EnregistreImageNommee(QStringLiteral("EssaiRollover"), Carre(Qt::cyan));
        monRollover->setImageNormale(QStringLiteral("EssaiNormale"));
        monRollover->setImageDeprimee(QStringLiteral("EssaiPressee"));
        monRollover->setImageRollover(QStringLiteral("EssaiRollover"));
        monRollover->initialiser();
        monTexte->MetsTitreAttribue(TexteAttribue(UniChaine("Tout afficher")));
    }

    // Done here and not in the constructor, where ASSERT cannot be used. A failure in SetUp also
    // keeps the test's body from running in an inactive window.
    void SetUp() override { ASSERT_TRUE(MontreEtActive(maFenetre)); }

    static QPixmap Carre(QColor couleur) {
        QPixmap image(12, 12);
        image.fill(couleur);
        return image;
    }

    QWidget maFenetre;
    BoutonRolloverCocoa* monRollover;
    FondOptionsCocoa* monFond;
    BoutonXCocoa* monX;
    BoutonTexteRolloverCocoa* monTexte;
};

TEST_F(BoutonsTest, RolloverSelonLaSouris) {
    using B = BoutonRolloverCocoa;
    EXPECT_EQ(monRollover->DonneImageAffichee(), B::kImageNormale);
    EntreSouris(*monRollover);
    EXPECT_TRUE(monRollover->EstSurvole());
    EXPECT_EQ(monRollover->DonneImageAffichee(), B::kImageRollover);
    // Compared as QImage, because QPixmap has no equality operator.
    EXPECT_EQ(monRollover->DonnePixmapAffichee().toImage(), monRollover->imageRollover().toImage());
    // Pressed wins over hovered: the mouse is still over the button at this point.
    monRollover->setDown(true);
    EXPECT_EQ(monRollover->DonneImageAffichee(), B::kImageDeprimee);
    monRollover->setDown(false);
    QuitteSouris(*monRollover);
    EXPECT_FALSE(monRollover->EstSurvole());
    EXPECT_EQ(monRollover->DonneImageAffichee(), B::kImageNormale);

    // Disabled: the normal image, greyed.
    monRollover->setEnabled(false);
    EXPECT_EQ(monRollover->DonneImageAffichee(), B::kImageNormale);
    EXPECT_NE(monRollover->DonnePixmapAffichee().toImage(), monRollover->imageNormale().toImage());
}

// An image name that is not found gives a null image, and hovering then shows nothing at all. The
// normal image does not stand in for it.
TEST_F(BoutonsTest, RolloverSansImageNeMontreRien) {
    BoutonRolloverCocoa bouton(&maFenetre);
    bouton.setImageNormale(QStringLiteral("EssaiNormale"));
    bouton.setImageRollover(QStringLiteral("ImageQuiNExistePas"));
    bouton.initialiser();
    bouton.show();
    EXPECT_TRUE(bouton.imageRollover().isNull());
    EntreSouris(bouton);
    EXPECT_TRUE(bouton.DonnePixmapAffichee().isNull());
}

// The second window takes the activation away from maFenetre, so the same mouse entry that lights
// the button in the previous tests must now be ignored.
TEST_F(BoutonsTest, PasDeSurvolHorsDeLaFenetreActive) {
    QWidget autre;
    ASSERT_TRUE(MontreEtActive(autre));
    EntreSouris(*monRollover);
    EXPECT_FALSE(monRollover->EstSurvole());
    EXPECT_EQ(monRollover->DonneImageAffichee(), BoutonRolloverCocoa::kImageNormale);
}

// The mouse goes into the ground, then into the cross, and leaves in the reverse order. Entering
// the ground is what makes the cross appear.
TEST_F(BoutonsTest, BoutonXSuitLeFond) {
    // isHidden reads the widget's own flag, so it tells the cross's state apart from that of its
    // parents.
    EXPECT_TRUE(monX->isHidden());
    // The fixture gives the cross no image names, so these three images come from the button
    // itself.
    EXPECT_FALSE(monX->imageNormale().isNull());
    EXPECT_FALSE(monX->imageDeprimee().isNull());
    EXPECT_FALSE(monX->imageRollover().isNull());
    EntreSouris(*monFond);
    EXPECT_FALSE(monX->isHidden());
    EntreSouris(*monX);
    EXPECT_EQ(monX->DonneImageAffichee(), BoutonRolloverCocoa::kImageRollover);
    EXPECT_TRUE(EcrisImageEssai(maFenetre, QStringLiteral("boutons.png")));
    QuitteSouris(*monX);
    QuitteSouris(*monFond);
    EXPECT_TRUE(monX->isHidden());
}

TEST_F(BoutonsTest, TexteSouligneSousLaSouris) {
    // Gives an optional: EXPECT_FALSE on it means that the attribute is absent, and an underline
    // explicitly set to false would fail. Leaving must therefore remove the attribute, not merely
    // turn it off.
    const auto souligne = [&] { return monTexte->DonneTitreAttribue().DonneAttributsA(0).souligne; };
    EXPECT_FALSE(souligne());
    EntreSouris(*monTexte);
    EXPECT_EQ(souligne(), std::optional<bool>(true));
    // "Tout afficher" has 13 characters, so 12 is the last one: the underline covers the whole
    // title.
    EXPECT_EQ(monTexte->DonneTitreAttribue().DonneAttributsA(12).souligne, std::optional<bool>(true));
    QuitteSouris(*monTexte);
    EXPECT_FALSE(souligne());
    EXPECT_EQ(monTexte->DonneTitreAttribue().DonneTexte(), UniChaine("Tout afficher"));
}

class Cible : public QObject {
    Q_OBJECT
public slots:
    void basculePourcentages() { ++clics; }

public:
    int clics = 0;
};

TEST_F(BoutonsTest, BoutonPourcentage) {
    Cible cible;
    std::unique_ptr<QPushButton> bouton(
        BoutonPourcentage::creerBoutonPourcentage(40, &cible, SLOT(basculePourcentages())));
    EXPECT_EQ(bouton->size(), QSize(30, 17));
    EXPECT_EQ(bouton->text(), QStringLiteral("%"));
    EXPECT_DOUBLE_EQ(bouton->font().pointSizeF(), 11);
    EXPECT_TRUE(bouton->isCheckable());
    EXPECT_EQ(bouton->toolTip(),
              QStringLiteral("Affiche le pourcentage du nombre de cas par rapport au nombre "
                             "total de mots porteurs de sens."));
    bouton->click();
    EXPECT_TRUE(bouton->isChecked());
    bouton->click();
    EXPECT_FALSE(bouton->isChecked());
    // Both clicks reach the slot, the one that unchecks as well as the one that checks.
    EXPECT_EQ(cible.clics, 2);
}

// The first half sets no language and so relies on French being the current one.
TEST(BoutonsFiltreLangue, OrdreSelonLaLangueDeLInterface) {
    std::unique_ptr<BoutonsFiltreLangue> francais(BoutonsFiltreLangue::boutonsFiltreLangue());
    EXPECT_EQ(francais->boutonLangue1()->DonneTag(), kFrancais);
    EXPECT_EQ(francais->boutonLangue2()->DonneTag(), kAnglais);
    EXPECT_EQ(francais->boutonLangue1()->text(), VersQString(_Tr("Français")));

    _InitLocale(kAnglais);
    std::unique_ptr<BoutonsFiltreLangue> anglais(BoutonsFiltreLangue::boutonsFiltreLangue());
    // _Tr follows the current language, so the expected titles must be taken while English is
    // still on.
    const QString titreAnglais = VersQString(_Tr("Anglais"));
    const QString titreFrancais = VersQString(_Tr("Français"));
    // Put back before the checks, for the tests that follow. It also shows that buttons already
    // built keep the order and titles of the language they were built in.
    _InitLocale(kFrancais);
    EXPECT_EQ(anglais->boutonLangue1()->DonneTag(), kAnglais);
    EXPECT_EQ(anglais->boutonLangue1()->text(), titreAnglais);
    EXPECT_EQ(anglais->boutonLangue2()->DonneTag(), kFrancais);
    EXPECT_EQ(anglais->boutonLangue2()->text(), titreFrancais);
}

} // namespace

#include "test_boutons.moc"
