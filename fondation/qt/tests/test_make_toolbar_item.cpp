// A window's own control as a toolbar item: the segmented control sits in the toolbar over its label,
// a click on an enabled segment sends the item's action with the control, the menu segment opens its
// menu and sends nothing, a disabled segment does nothing; in a toolbar shown as text the item's entry
// carries the menu. The palette's copy has the texts but no view.

#include "fondation/qt/MakeToolbarItem.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondation/qt/tests/OutilsEssaiVues.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A toolbar item's target that vouches for every item (the window's controller does so).
struct CibleElementEssai : QObject, IValidateurBarreOutils {
    bool validateToolbarItem(const QuilToolbarItem&) override { return true; }
};

} // namespace

TEST(MakeToolbarItem, UnControleSegmenteDansLaBarreDOutils) {
    QMainWindow fenetre;
    QuilZoomWindowController controleur(&fenetre);
    CibleElementEssai cible;
    QMenu menuHasard(QStringLiteral("Hasard"));
    menuHasard.addAction(QStringLiteral("Un nom"));
    menuHasard.addAction(QStringLiteral("Un verbe"));

    auto* segments = new DCBoutonSegmente(2);
    segments->setLabel(QStringLiteral("Découvrir"), 0);
    segments->setMenu(&menuHasard, 1);
    segments->setShowsMenuIndicator(true, 1);
    std::vector<QObject*> actions;
    DescriptionElementBarreOutils description;
    description.identifiant = QStringLiteral("MotHasard");
    description.libelle = QStringLiteral("Découvrir");
    description.libellePalette = QStringLiteral("Découvrir");
    description.bulle = QStringLiteral("Affiche un mot au hasard");
    description.cible = &cible;
    description.action = [&](QObject* emetteur) { actions.push_back(emetteur); };
    description.vue = segments;
    description.menu = &menuHasard;
    QuilToolbarItem* element = MakeToolbarItem(true, description, controleur.DonneBarreOutils());
    controleur.DonneBarreOutils()->addAction(element);
    controleur.personnaliserBarreOutils(QuilZoomWindowController::kModeIconesEtTexte);
    fenetre.resize(400, 120);
    ASSERT_TRUE(MontreEtActive(fenetre));

    EXPECT_EQ(element->DonneIdentifiant(), QStringLiteral("MotHasard"));
    EXPECT_EQ(element->toolTip(), description.bulle);
    EXPECT_EQ(element->property("libellePalette").toString(), description.libellePalette);
    EXPECT_EQ(element->DonneCible(), &cible);
    ASSERT_NE(element->DonneVue(), nullptr);
    EXPECT_TRUE(element->DonneVue()->isAncestorOf(segments));
    EXPECT_TRUE(segments->isVisible());
    auto* libelle = element->DonneVue()->findChild<QLabel*>(QString::fromLatin1(kNomLibelleElement));
    ASSERT_NE(libelle, nullptr);
    EXPECT_EQ(libelle->text(), description.libelle);
    EXPECT_TRUE(libelle->isVisible());

    EXPECT_TRUE(EcrisImageEssai(*controleur.DonneBarreOutils(), QStringLiteral("element_barre_outils.png")));

    // The enabled segment: the action, from the control.
    QTest::mouseClick(segments->bouton(0), Qt::LeftButton);
    EXPECT_EQ(actions, std::vector<QObject*>{segments});
    // The menu segment opens its menu, sends nothing.
    int ouvertures = 0;
    QObject::connect(&menuHasard, &QMenu::aboutToShow, [&] {
        ++ouvertures;
        QTimer::singleShot(0, &menuHasard, &QMenu::close);
    });
    QTest::mousePress(segments->bouton(1), Qt::LeftButton);
    QTest::mouseRelease(segments->bouton(1), Qt::LeftButton);
    EXPECT_EQ(ouvertures, 1);
    segments->performClick(1);
    EXPECT_EQ(ouvertures, 2);
    EXPECT_EQ(actions.size(), 1u);
    // A disabled segment does nothing.
    segments->setEnabled(false, 0);
    QTest::mouseClick(segments->bouton(0), Qt::LeftButton);
    segments->performClick(0);
    EXPECT_EQ(actions.size(), 1u);

    // The window validates the item through its target.
    element->Valide();
    EXPECT_TRUE(element->isEnabled());
    // Shown as text, the item is its menu entry, with the menu.
    ASSERT_NE(element->DonneFormeMenu(), nullptr);
    EXPECT_EQ(element->DonneFormeMenu()->text(), description.libelle);
    EXPECT_EQ(element->DonneFormeMenu()->menu(), &menuHasard);
}

TEST(MakeToolbarItem, SansMenuLEntreeEnvoieLActionEtLaCopieDePaletteNAPasDeVue) {
    std::vector<QObject*> actions;
    DescriptionElementBarreOutils description;
    description.identifiant = QStringLiteral("Remplacement");
    description.libelle = QStringLiteral("Remplacer");
    description.action = [&](QObject* emetteur) { actions.push_back(emetteur); };
    QObject parent;
    QuilToolbarItem* element = MakeToolbarItem(false, description, &parent);
    EXPECT_EQ(element->DonneVue(), nullptr);
    element->DonneFormeMenu()->trigger();
    element->trigger();
    EXPECT_EQ(actions, (std::vector<QObject*>{element, element}));
}
