// The text-size factor of the module windows and its controller.

#include "FixtureCtrlApp.h"

#include "application/qt/EchelleZoom.h"
#include "application/qt/QuilZoomWindowController.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QToolBar>

#include <cmath>

namespace {

using essai::FixtureCtrlApp;

// The setter stores its value as given; reading the multiplier first corrects the stored factor,
// then returns its exponential. So 2.0 comes down to kMaximum, 0.004 snaps to 0 and gives a
// multiplier of 1, and 0.5 stays as it is and gives about 1.65.
TEST(EchelleZoom, MultiplicateurBorneLeFacteurALaLecture) {
    struct Cas {
        double facteur;
        double attenduApresLecture;
    };
    const Cas cas[] = {
        {2.0, EchelleZoom::kMaximum}, {-3.0, EchelleZoom::kMinimum}, {0.004, 0.0}, {-0.004, 0.0}, {0.5, 0.5}};
    for (const Cas& c : cas) {
        EchelleZoom echelle;
        echelle.MetsFacteur(c.facteur);
        EXPECT_EQ(echelle.DonneFacteur(), c.facteur); // untouched until read
        const float multiplicateur = echelle.DonneMultiplicateur();
        EXPECT_EQ(echelle.DonneFacteur(), c.attenduApresLecture) << c.facteur;
        EXPECT_FLOAT_EQ(multiplicateur, static_cast<float>(std::exp(c.attenduApresLecture)));
    }
}

// Walks from the normal size to each bound. Four reductions are allowed and a fifth is refused;
// after the reset, eleven enlargements are enough to reach the top.
TEST(EchelleZoom, LesPasAtteignentLesBornes) {
    EchelleZoom echelle;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(echelle.EstPlusPetitPermis()) << i;
        echelle.AppliqueCommande(EchelleZoom::kPlusPetit);
    }
    EXPECT_FALSE(echelle.EstPlusPetitPermis());
    EXPECT_FALSE(echelle.EstCommandePermise(EchelleZoom::kPlusPetit));
    // Tag 0 is the return to the normal size. It is allowed here because the factor is below 0,
    // and refused further down once the factor is 0 again.
    EXPECT_TRUE(echelle.EstCommandePermise(0));

    echelle.AppliqueCommande(7); // any other tag resets
    EXPECT_EQ(echelle.DonneFacteur(), 0.0);
    EXPECT_FALSE(echelle.EstCommandePermise(0));
    for (int i = 0; i < 11; ++i)
        echelle.AppliqueCommande(EchelleZoom::kPlusGrand);
    EXPECT_FALSE(echelle.EstPlusGrandPermis());
    EXPECT_FALSE(echelle.EstCommandePermise(EchelleZoom::kPlusGrand));
    EXPECT_TRUE(echelle.EstPlusPetitPermis());
}

class ZoomTest : public FixtureCtrlApp {
protected:
    // The controller takes the window's address, so fenetre must stay declared before controleur:
    // it is then built first and destroyed last. The text-size item is added here because Bouton
    // searches the toolbar for its actions.
    ZoomTest() : controleur(&fenetre) {
        controleur.AjouteElementPartage(QuilZoomWindowController::kIdTaille);
    }
    // Finds an action by its object name, the item's name followed by the command tag, as in
    // "TailleTexte.-1". An unknown name gives null, which the tests would dereference.
    QAction* Bouton(const char* nom) {
        return controleur.DonneBarreOutils()->findChild<QAction*>(QString::fromLatin1(nom));
    }
    QMainWindow fenetre;
    QuilZoomWindowController controleur;
};

// The toolbar buttons and the actions of DonneActionZoom must both follow the bounds: after four
// reductions the smaller button and its action are off, while the larger button stays on.
TEST_F(ZoomTest, BoutonsEtCommandesSuiventLeFacteur) {
    QSignalSpy changements(&controleur, &QuilZoomWindowController::changerTaille);
    for (int i = 0; i < 4; ++i)
        controleur.CmdZoom(EchelleZoom::kPlusPetit);
    EXPECT_EQ(changements.count(), 4);
    EXPECT_FALSE(Bouton("TailleTexte.-1")->isEnabled());
    EXPECT_TRUE(Bouton("TailleTexte.1")->isEnabled());
    EXPECT_FALSE(controleur.DonneActionZoom(EchelleZoom::kPlusPetit)->isEnabled());

    controleur.CmdZoom(std::nullopt); // no tag: back to the normal size, still announced
    EXPECT_EQ(controleur.DonneFacteurEchelle(), 0.0);
    EXPECT_EQ(changements.count(), 5);
    EXPECT_FALSE(controleur.DonneActionZoom(0)->isEnabled());
    EXPECT_TRUE(Bouton("TailleTexte.-1")->isEnabled());
}

// A pinch stores 2.0 unclipped, and reading the multiplier brings it down to the maximum. The two
// signals counted are those of the pinch and of the smart zoom, so that correction on reading is
// not announced.
TEST_F(ZoomTest, PincementEtZoomIntelligent) {
    QSignalSpy changements(&controleur, &QuilZoomWindowController::changerTaille);
    controleur.Pince(2.0);
    EXPECT_EQ(controleur.DonneFacteurEchelle(), 2.0);
    EXPECT_FLOAT_EQ(controleur.DonneMultiplicateurTaille(),
                    static_cast<float>(std::exp(EchelleZoom::kMaximum)));
    EXPECT_EQ(controleur.DonneFacteurEchelle(), EchelleZoom::kMaximum);
    controleur.ZoomIntelligent();
    EXPECT_EQ(controleur.DonneFacteurEchelle(), 0.0);
    EXPECT_EQ(changements.count(), 2);
}

TEST_F(ZoomTest, ElementsPartagesConnus) {
    for (const char* id :
         {QuilZoomWindowController::kIdCorrecteur, QuilZoomWindowController::kIdDictionnaires,
          QuilZoomWindowController::kIdGuides, QuilZoomWindowController::kIdOuvrages})
        EXPECT_TRUE(controleur.AjouteElementPartage(QString::fromLatin1(id))) << id;
    EXPECT_FALSE(controleur.AjouteElementPartage(QStringLiteral("Autre")));

    QSignalSpy guides(&controleur, &QuilZoomWindowController::guidesDemandes);
    // The count covers the three calls together: exactly one of them asks for the guides, and the
    // missing tag raises no error.
    controleur.CmdDicoGuid(2);
    controleur.CmdDicoGuid(std::nullopt);
    controleur.CmdDicoGuid(3);
    EXPECT_EQ(guides.count(), 1);
}

TEST_F(ZoomTest, FacteurEnregistreDansLesReglages) {
    MetsLangues(3);
    Demarre();
    const UniChaine cle("bibliotheque");
    controleur.CmdZoom(EchelleZoom::kPlusGrand);
    controleur.CmdZoom(EchelleZoom::kPlusGrand);
    controleur.EnregistreFacteurEchelle(cle);

    QMainWindow autre;
    QuilZoomWindowController relu(&autre);
    relu.RestaureFacteurEchelle(cle);
    EXPECT_NEAR(relu.DonneFacteurEchelle(), 0.2, 1e-6);
    // Reuses the controller that has just restored 0.2 (two steps of 0.1), to show that an unknown
    // key sets the factor back to 0 and does not keep the previous one.
    relu.RestaureFacteurEchelle(UniChaine("absente"));
    EXPECT_EQ(relu.DonneFacteurEchelle(), 0.0);
}

} // namespace
