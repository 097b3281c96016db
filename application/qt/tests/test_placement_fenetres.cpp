// Where the program's windows open: inside the screen's available area, at a remembered frame when it
// fits, else at a sensible size, centred or cascaded. The windows are the program's own, opened as its
// commands open them, under the application delegate that watches every window.

#include "FixtureCtrlApp.h"

#include "application/fenetres/AffichageFenetres.h"
#include "application/fenetres/FenAProposDQuillane.h"
#include "application/fenetres/FenModulesQuillane.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondation/qt/PlacementFenetre.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using essai::FixtureCtrlApp;

class PlacementDesFenetres : public FixtureCtrlApp {
protected:
    void SetUp() override {
        mesServicesAvant = QuilZoomWindowController::DonneServices();
        QuilZoomWindowController::Services services = mesServicesAvant;
        services.defauts = &mesDefauts;
        QuilZoomWindowController::InstalleServices(services);
        // The delegate watches the windows from its creation on.
        CreeCtrl();
    }
    void TearDown() override {
        FermeTout();
        ctrl.reset();
        QuilZoomWindowController::InstalleServices(mesServicesAvant);
    }
    // Every window closed and nothing remembered: the next case starts from a clean desktop.
    void FermeTout() {
        for (auto it = mesCorrecteurs.rbegin(); it != mesCorrecteurs.rend(); ++it) {
            (*it)->fenetre()->close();
            it->reset();
        }
        mesCorrecteurs.clear();
        OublieFenetresAide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mesDefauts.valeurs.clear();
    }

    QWidget* OuvreCorrecteur() {
        mesCorrecteurs.push_back(std::make_unique<FenCorrecteurCocoa>(nullptr));
        QMainWindow* fenetre = mesCorrecteurs.back()->fenetre();
        fenetre->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenetre));
        return fenetre;
    }
    template <typename T> static T* Trouve() {
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (auto* trouvee = qobject_cast<T*>(fenetre); trouvee && trouvee->isVisible())
                return trouvee;
        return nullptr;
    }

    DefautsEnMemoire mesDefauts;
    QuilZoomWindowController::Services mesServicesAvant;
    std::vector<std::unique_ptr<FenCorrecteurCocoa>> mesCorrecteurs;
};

// Each case opens windows as a user would meet them; the last one opened is checked.
TEST_F(PlacementDesFenetres, ChaqueFenetreSOuvreDansLaZoneDeLEcran) {
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(zone.isValid());
    TableErreursChargement sansErreur;
    // Opened with no frame of its own: a main window at the area's top left, another window centred;
    // the cascaded ones anywhere inside.
    enum ePlace { kEnHautAGauche, kCentree, kDedans };
    const struct {
        const char* nom;
        std::function<QWidget*()> ouvre;
        ePlace place;
    } cas[] = {
        {"premier correcteur", [&] { return OuvreCorrecteur(); }, kEnHautAGauche},
        {"correcteurs en cascade après un premier agrandi",
         [&] {
             QWidget* premier = OuvreCorrecteur();
             premier->showMaximized();
             EXPECT_TRUE(QTest::qWaitFor([&] { return premier->isMaximized(); }, 2000));
             QCoreApplication::processEvents();
             OuvreCorrecteur();
             return OuvreCorrecteur();
         },
         kDedans},
        {"correcteur au cadre retenu qui ne tient plus dans l’écran",
         [&] {
             mesDefauts.MetsObjet(MemoireCadreFenetre::DonneCle(UniChaine(FenCorrecteurCocoa::kNomCadre)),
                                  sdd::Valeur(QStringLiteral("%1 %2 %3 %4")
                                                  .arg(zone.x() - 150)
                                                  .arg(zone.y() + zone.height() / 2)
                                                  .arg(zone.width() + 300)
                                                  .arg(zone.height())
                                                  .toStdString()
                                                  .c_str()));
             return OuvreCorrecteur();
         },
         kEnHautAGauche},
        {"fenêtre des modules",
         [&] {
             AfficheFenetreModules(sansErreur);
             return static_cast<QWidget*>(Trouve<FenModulesQuillane>());
         },
         kCentree},
        {"fenêtre À propos",
         [&] {
             AfficheFenetreAPropos(sansErreur, UniChaine());
             return static_cast<QWidget*>(Trouve<FenAProposDQuillane>());
         },
         kCentree},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* fenetre = c.ouvre();
        ASSERT_NE(fenetre, nullptr);
        QCoreApplication::processEvents();
        const QRect cadre = fenetre->frameGeometry();
        EXPECT_TRUE(zone.contains(cadre)) << "cadre " << cadre.x() << "," << cadre.y() << " " << cadre.width()
                                          << "×" << cadre.height() << " ; zone " << zone.width() << "×"
                                          << zone.height();
        // Centred up to the border, which the window manager chooses.
        if (c.place == kCentree) {
            EXPECT_LE((cadre.center() - zone.center()).manhattanLength(), PlacementFenetre::kBordureEstimee.top())
                << "centre " << cadre.center().x() << "," << cadre.center().y();
        }
        // A corrector with no frame that fits opens at its default size, as far as the area allows.
        if (c.place == kEnHautAGauche) {
            EXPECT_EQ(cadre.topLeft(), zone.topLeft());
            const QSize taille = FenCorrecteurCocoa::kTailleDefaut.boundedTo(
                zone.size().shrunkBy(PlacementFenetre::kBordureEstimee));
            EXPECT_GE(fenetre->width(), taille.width());
            EXPECT_GE(fenetre->height(), taille.height());
        }
        // Whatever it shows is on the screen: its last child too (the buttons at the bottom).
        for (QWidget* enfant : fenetre->findChildren<QWidget*>())
            if (enfant->isVisible() && !enfant->isWindow()) {
                const QRect dansEcran(enfant->mapToGlobal(QPoint(0, 0)), enfant->size());
                EXPECT_TRUE(zone.intersects(dansEcran) || dansEcran.isEmpty())
                    << enfant->metaObject()->className() << " " << enfant->objectName().toStdString();
            }
        FermeTout();
    }
}

// The placement itself, on a small area: a frame that fits stays, one that does not is brought in,
// centred or cascaded, never past an edge.
TEST(PlacementFenetre, LesCadresRestentDansLaZone) {
    const QRect zone(0, 30, 1000, 700);
    const QMargins bordure(2, 28, 2, 2);
    const struct {
        const char* nom;
        QRect obtenu;
        QRect attendu;
    } cas[] = {
        {"centré", PlacementFenetre::Centre(QSize(400, 300), zone, bordure), QRect(300, 243, 400, 300)},
        {"centré, trop grand", PlacementFenetre::Centre(QSize(1600, 1200), zone, bordure),
         QRect(2, 58, 996, 670)},
        {"ramené, débordant à droite", PlacementFenetre::RameneDans(QRect(900, 100, 300, 200), zone, bordure),
         QRect(698, 100, 300, 200)},
        {"ramené, au-dessus", PlacementFenetre::RameneDans(QRect(-50, 0, 300, 200), zone, bordure),
         QRect(2, 58, 300, 200)},
        {"en cascade", PlacementFenetre::Cascade(QRect(100, 100, 300, 200), QSize(300, 200), zone, bordure),
         QRect(122, 122, 300, 200)},
        {"en cascade au bord: reprend en haut à gauche",
         PlacementFenetre::Cascade(QRect(700, 520, 300, 200), QSize(300, 200), zone, bordure),
         QRect(2, 58, 300, 200)},
        {"en cascade plein écran",
         PlacementFenetre::Cascade(QRect(0, 0, 1000, 700), QSize(1000, 700), zone, bordure),
         QRect(2, 58, 996, 670)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.obtenu, c.attendu);
        EXPECT_TRUE(PlacementFenetre::TientDans(c.obtenu, zone, bordure));
    }
    EXPECT_FALSE(PlacementFenetre::TientDans(QRect(900, 100, 300, 200), zone, bordure));
}

} // namespace
