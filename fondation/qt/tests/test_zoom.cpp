// The text-size factor of the module windows, their controller (shared toolbar, commands, validation,
// menus of works), their window (keys, blocked and doubled events) and the view items of toolbars.

#include "fondation/qt/EchelleZoom.h"
#include "fondation/qt/QuilFenModule.h"
#include "fondation/qt/QuilToolbarItem.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/Valeur.h"

#include "DefautsEnMemoire.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

using Commande = QuilZoomWindowController::Commande;

// MetsFacteur stores the factor as given. DonneMultiplicateur bounds it, writes the bounded value
// back and returns its exponential, so reading the multiplier changes what DonneFacteur returns
// next.
TEST(EchelleZoom, MultiplicateurBorneLeFacteurALaLecture) {
    struct Cas {
        double facteur;
        double attenduApresLecture;
    };
    // 2.0 and -3.0 are brought back to the bounds, 0.004 on either side of zero becomes exactly 0,
    // and 0.5 is kept, for a multiplier of about 1.65.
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

TEST(EchelleZoom, LesPasAtteignentLesBornes) {
    EchelleZoom echelle;
    // Four steps of 0.1 go from 0 to the minimum, and each must be allowed before it is taken.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(echelle.EstPlusPetitPermis()) << i;
        echelle.AppliqueCommande(EchelleZoom::kPlusPetit);
    }
    EXPECT_FALSE(echelle.EstPlusPetitPermis());
    EXPECT_FALSE(echelle.EstCommandePermise(EchelleZoom::kPlusPetit));
    // The tag 0 is the reset, allowed as long as the factor is not 0 already; after the reset
    // below it is refused.
    EXPECT_TRUE(echelle.EstCommandePermise(0));

    echelle.AppliqueCommande(7); // any other tag resets
    EXPECT_EQ(echelle.DonneFacteur(), 0.0);
    EXPECT_FALSE(echelle.EstCommandePermise(0));
    // Eleven steps up from 0 must be enough to reach the maximum. The way there is longer than the
    // four steps down, as the bounds are not symmetrical.
    for (int i = 0; i < 11; ++i)
        echelle.AppliqueCommande(EchelleZoom::kPlusGrand);
    EXPECT_FALSE(echelle.EstPlusGrandPermis());
    EXPECT_FALSE(echelle.EstCommandePermise(EchelleZoom::kPlusGrand));
    EXPECT_TRUE(echelle.EstPlusPetitPermis());
}

// A module window with its controller; the controller is the window's child.
class ZoomTest : public ::testing::Test {
protected:
    ZoomTest() : controleur(new QuilZoomWindowController(&fenetre)) {}
    // The services are shared by all controllers and may point to the locals of the test that
    // installed them. Emptying them here keeps them from being used by the next test.
    ~ZoomTest() override { QuilZoomWindowController::InstalleServices({}); }

    // Finds a segment by its object name: the item's identifier, a dot and the segment's tag, such
    // as "TailleTexte.-1" for smaller text. The item must already be in the toolbar, otherwise the
    // result is null.
    QToolButton* Segment(const char* nom) {
        return controleur->DonneBarreOutils()->findChild<QToolButton*>(QString::fromLatin1(nom));
    }

    // Declared before the controller, so that it is built when the constructor passes its address.
    // As the parent, it also deletes the controller.
    QuilFenModule fenetre;
    QuilZoomWindowController* controleur;
};

TEST_F(ZoomTest, BoutonsEtCommandesSuiventLeFacteur) {
    controleur->AjouteElementPartage(QuilZoomWindowController::kIdTaille);
    // The spy does more than count: it is a listener, and without one the zoom commands are not
    // valid.
    QSignalSpy changements(controleur, &QuilZoomWindowController::changerTaille);
    for (int i = 0; i < 4; ++i)
        Segment("TailleTexte.-1")->click();
    EXPECT_EQ(changements.count(), 4);
    // Compared with a tolerance, because repeated additions of the step do not land exactly on the
    // bound.
    EXPECT_NEAR(controleur->DonneFacteurEchelle(), EchelleZoom::kMinimum, EchelleZoom::kTolerance);
    EXPECT_FALSE(Segment("TailleTexte.-1")->isEnabled());
    EXPECT_TRUE(Segment("TailleTexte.1")->isEnabled());
    EXPECT_FALSE(controleur->DonneCommande(Commande::ZoomMoins)->isEnabled());

    controleur->CmdZoom(std::nullopt); // no tag: back to the normal size, still announced
    EXPECT_EQ(controleur->DonneFacteurEchelle(), 0.0);
    EXPECT_EQ(changements.count(), 5);
    EXPECT_FALSE(controleur->DonneCommande(Commande::ZoomNormal)->isEnabled());
    EXPECT_TRUE(Segment("TailleTexte.-1")->isEnabled());

    // Triggering a disabled action does nothing, so the loop may run past the step that reaches
    // the maximum.
    for (int i = 0; i < 11; ++i)
        controleur->DonneCommande(Commande::ZoomPlus)->trigger();
    EXPECT_FALSE(Segment("TailleTexte.1")->isEnabled());
    EXPECT_FALSE(controleur->DonneCommande(Commande::ZoomPlus)->isEnabled());
    EXPECT_TRUE(controleur->DonneCommande(Commande::ZoomNormal)->isEnabled());
}

TEST_F(ZoomTest, SansPersonnePourChangerDeTailleLeZoomEstInactif) {
    EXPECT_FALSE(controleur->validateMenuItem(controleur->DonneCommande(Commande::ZoomPlus)));
    // Connecting the spy is all that changes between the two answers: the command becomes valid as
    // soon as something listens to changerTaille.
    QSignalSpy changements(controleur, &QuilZoomWindowController::changerTaille);
    EXPECT_TRUE(controleur->validateMenuItem(controleur->DonneCommande(Commande::ZoomPlus)));
    // The works commands and the items of others are always usable.
    QAction autre;
    EXPECT_TRUE(controleur->validateMenuItem(&autre));
}

TEST_F(ZoomTest, PincementEtZoomIntelligent) {
    QSignalSpy changements(controleur, &QuilZoomWindowController::changerTaille);
    QNativeGestureEvent pince(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(),
                              QPointF(), QPointF(), 2.0, QPointF());
    QCoreApplication::sendEvent(&fenetre, &pince);
    // The gesture's 2.0 is taken from a factor of 0 and stored beyond the maximum. Reading the
    // multiplier just below is what brings it back.
    EXPECT_EQ(controleur->DonneFacteurEchelle(), 2.0);
    EXPECT_FLOAT_EQ(controleur->DonneMultiplicateurTaille(),
                    static_cast<float>(std::exp(EchelleZoom::kMaximum)));
    EXPECT_EQ(controleur->DonneFacteurEchelle(), EchelleZoom::kMaximum);
    QNativeGestureEvent intelligent(Qt::SmartZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                                    QPointF(), QPointF(), QPointF(), 0, QPointF());
    QCoreApplication::sendEvent(&fenetre, &intelligent);
    EXPECT_EQ(controleur->DonneFacteurEchelle(), 0.0);
    // One signal for the pinch and one for the smart zoom; the bounding done while reading the
    // multiplier announces nothing.
    EXPECT_EQ(changements.count(), 2);
    controleur->PrendsFacteurEchelle(std::nullopt);
    EXPECT_EQ(controleur->DonneFacteurEchelle(), 0.0);
}

TEST_F(ZoomTest, ElementsPartagesAvecImagesEtBulles) {
    const struct {
        const char* identifiant;
        const char* libelle;
        const char* bulle; // of the item; none for the switches
    } cas[] = {
        {QuilZoomWindowController::kIdCorrecteur, "Correcteur", "Lance le correcteur"},
        {QuilZoomWindowController::kIdDictionnaires, "Dictionnaires",
         "Ouvre les dictionnaires sur le mot sélectionné"},
        {QuilZoomWindowController::kIdGuides, "Guides", "Ouvre les guides"},
        {QuilZoomWindowController::kIdOuvrages, "Ouvrages", ""},
        {QuilZoomWindowController::kIdTaille, "Taille", ""},
    };
    for (const auto& c : cas) {
        // A shared item is an action carrying a widget, and its buttons are looked up inside that
        // widget.
        auto* element = qobject_cast<QWidgetAction*>(controleur->AjouteElementPartage(c.identifiant));
        ASSERT_NE(element, nullptr) << c.identifiant;
        EXPECT_EQ(element->text(), QString::fromUtf8(c.libelle));
        if (*c.bulle) {
            EXPECT_EQ(element->toolTip(), QString::fromUtf8(c.bulle));
        }
        // Every button shows an image (the desktop's, else a drawn one), never a text.
        for (QToolButton* bouton : element->defaultWidget()->findChildren<QToolButton*>()) {
            EXPECT_FALSE(bouton->icon().isNull()) << c.identifiant;
            EXPECT_TRUE(bouton->text().isEmpty()) << c.identifiant;
            EXPECT_FALSE(bouton->toolTip().isEmpty()) << c.identifiant;
        }
        // The identifier used to add an item also finds it again, as the same object.
        EXPECT_EQ(controleur->DonneElement(c.identifiant), element);
    }
    EXPECT_EQ(Segment("TailleTexte.-1")->toolTip(), QString::fromUtf8("Diminue la taille du texte"));
    EXPECT_EQ(Segment("DicoGuid.2")->toolTip(), QString::fromUtf8("Ouvre les guides"));
    // The corrector item is a plain one: its window enables it.
    EXPECT_EQ(qobject_cast<QuilToolbarItem*>(controleur->DonneElement("Corr")), nullptr);
    EXPECT_NE(qobject_cast<QuilToolbarItem*>(controleur->DonneElement("Dico")), nullptr);

    EXPECT_NE(controleur->AjouteElementPartage(QuilZoomWindowController::kIdEspaceFlexible), nullptr);
    // An unknown identifier adds nothing and leaves nothing to be found under that name.
    EXPECT_EQ(controleur->AjouteElementPartage(QStringLiteral("Autre")), nullptr);
    EXPECT_EQ(controleur->DonneElement(QStringLiteral("Autre")), nullptr);
}

TEST_F(ZoomTest, CommandesDesOuvrages) {
    controleur->ConstruisBarreOutils({"Corr", "Dico", "Gram", "DicoGuid"});
    QSignalSpy correcteur(controleur, &QuilZoomWindowController::correcteurDemande);
    QSignalSpy dictionnaires(controleur, &QuilZoomWindowController::dictionnairesDemandes);
    QSignalSpy guides(controleur, &QuilZoomWindowController::guidesDemandes);
    // The corrector's button is reached through the widget of its item, not by a segment name.
    qobject_cast<QWidgetAction*>(controleur->DonneElement("Corr"))
        ->defaultWidget()
        ->findChild<QToolButton*>()
        ->click();
    Segment("DicoGuid.1")->click();
    Segment("DicoGuid.2")->click();
    // Neither a missing tag nor 3 names a segment, so both calls must leave the counts below at 1.
    controleur->CmdDicoGuid(std::nullopt);
    controleur->CmdDicoGuid(3);
    EXPECT_EQ(correcteur.count(), 1);
    ASSERT_EQ(dictionnaires.count(), 1);
    // The argument is the panel to open. A plain click sends 0, whereas an item of a menu sends
    // its own number.
    EXPECT_EQ(dictionnaires[0][0].toInt(), 0);
    EXPECT_EQ(guides.count(), 1);
}

TEST_F(ZoomTest, MenusCopiesDeLApplicationPuisRemplisDansLaLangueDeLaFenetre) {
    QMenu dictionnairesAppli;
    // The data stands for the application's own numbering of its items; panneauElement turns it
    // into a panel with the remainder by 100, so 101, 102 and 201 give 1, 2 and 1.
    dictionnairesAppli.addAction(QStringLiteral("Définitions"))->setData(101);
    dictionnairesAppli.addSeparator();
    dictionnairesAppli.addAction(QStringLiteral("Synonymes"))->setData(102);
    QMenu guidesAppli;
    guidesAppli.addAction(QStringLiteral("Grammaire"))->setData(201);
    std::vector<std::pair<bool, int>> remplissages;
    QuilZoomWindowController::Services services;
    services.menuOuvrages = [&](bool g) { return g ? &guidesAppli : &dictionnairesAppli; };
    services.panneauElement = [](const QAction& element) { return element.data().toInt() % 100; };
    // Records which menu is filled and in which language, then leaves a single item that answers
    // with 7, a number that none of the copied items gives.
    services.remplisMenu = [&](bool g, int langue, QMenu* menu, std::function<void(int)> commande) {
        remplissages.emplace_back(g, langue);
        menu->clear();
        QObject::connect(menu->addAction(QStringLiteral("Rempli")), &QAction::triggered, menu,
                         [commande] { commande(7); });
    };
    // Must come before the bar is built, so that the menus to copy are known by then.
    QuilZoomWindowController::InstalleServices(services);
    controleur->MetsLangue(2);
    controleur->ConstruisBarreOutils({"Dico", "Gram", "DicoGuid"});
    QSignalSpy dictionnaires(controleur, &QuilZoomWindowController::dictionnairesDemandes);
    QSignalSpy guides(controleur, &QuilZoomWindowController::guidesDemandes);

    // The works switch's segments hold copies, which answer with the panel of the item.
    QMenu* copie = Segment("DicoGuid.1")->menu();
    // Two items and the separator between them. The copy must keep this order, because the items
    // are reached by index below.
    ASSERT_EQ(copie->actions().size(), 3);
    EXPECT_TRUE(copie->actions()[1]->isSeparator());
    copie->actions()[2]->trigger();
    ASSERT_EQ(dictionnaires.count(), 1);
    // "Synonymes" holds 102, and 102 % 100 = 2.
    EXPECT_EQ(dictionnaires[0][0].toInt(), 2);
    Segment("DicoGuid.2")->menu()->actions()[0]->trigger();
    ASSERT_EQ(guides.count(), 1);
    EXPECT_EQ(guides[0][0].toInt(), 1);

    // A button's menu is refilled as it opens, in the window's language; other menus are left alone.
    QMenu* menuGuides = controleur->DonneMenuBouton(true);
    EXPECT_EQ(menuGuides->actions().size(), 1); // the copy
    // Emitted by hand to stand for the opening of the menu, without showing a popup.
    emit menuGuides->aboutToShow();
    ASSERT_EQ(remplissages.size(), 1u);
    EXPECT_EQ(remplissages[0], std::make_pair(true, 2));
    menuGuides->actions()[0]->trigger();
    // The last signal is read, since the first came from the copied item triggered earlier.
    EXPECT_EQ(guides.last()[0].toInt(), 7);
    emit controleur->DonneMenuBouton(false)->aboutToShow();
    EXPECT_EQ(remplissages.back(), std::make_pair(false, 2));
    emit copie->aboutToShow();
    // Still the two fillings of the buttons' menus: opening the copy held by the switch added
    // none.
    EXPECT_EQ(remplissages.size(), 2u);
}

TEST_F(ZoomTest, ModeDAffichageDeLaBarre) {
    controleur->AjouteElementPartage(QuilZoomWindowController::kIdTaille);
    // isVisible() is true only when every ancestor is shown, so the label could not be checked in
    // a hidden window.
    fenetre.show();
    QAction* iconesSeules = controleur->DonneCommande(Commande::IconesSeules);
    QAction* iconesEtTexte = controleur->DonneCommande(Commande::IconesEtTexte);
    auto libelle = [&] {
        auto* taille = qobject_cast<QWidgetAction*>(controleur->DonneElement("TailleTexte"));
        return taille->defaultWidget()->findChild<QLabel*>()->isVisible();
    };
    iconesEtTexte->trigger();
    EXPECT_FALSE(controleur->EstModeIconesSeules());
    EXPECT_TRUE(libelle());
    // Validation does two things: it says whether the item is usable and it sets its check mark
    // from the current mode. The mark is therefore read after the call.
    EXPECT_TRUE(controleur->validateMenuItem(iconesSeules));
    EXPECT_FALSE(iconesSeules->isChecked());
    controleur->validateMenuItem(iconesEtTexte);
    EXPECT_TRUE(iconesEtTexte->isChecked());

    iconesSeules->trigger();
    EXPECT_TRUE(controleur->EstModeIconesSeules());
    EXPECT_FALSE(libelle());
    // Validates the items together, so both marks are up to date without asking for each one.
    controleur->ValideElements();
    EXPECT_TRUE(iconesSeules->isChecked());
    EXPECT_FALSE(iconesEtTexte->isChecked());
    // A mode that is neither (text only) checks neither item.
    controleur->DonneBarreOutils()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    controleur->ValideElements();
    EXPECT_FALSE(iconesSeules->isChecked());
    EXPECT_FALSE(iconesEtTexte->isChecked());
}

TEST_F(ZoomTest, ImpressionParCeQueDonneLaFenetre) {
    QAction* imprimer = controleur->DonneCommande(Commande::Imprimer);
    // Without a printing function the command is not valid, and the shortcut pressed next must do
    // nothing.
    EXPECT_FALSE(controleur->validateMenuItem(imprimer));
    QTest::keyClick(&fenetre, Qt::Key_P, Qt::ControlModifier);
    int impressions = 0;
    controleur->MetsImpression([&] { ++impressions; });
    EXPECT_TRUE(controleur->validateMenuItem(imprimer));
    imprimer->trigger();
    QTest::keyClick(&fenetre, Qt::Key_P, Qt::ControlModifier);
    // One from the command and one from the second Ctrl+P; the first key press came before the
    // function was set.
    EXPECT_EQ(impressions, 2);
}

TEST_F(ZoomTest, LesTouchesLaisseesParLesVuesVontAuControleur) {
    controleur->AjouteElementPartage(QuilZoomWindowController::kIdTaille);
    // A plain QWidget ignores key presses, so Qt passes them on to its parent, the window.
    // setCentralWidget() takes ownership of it.
    auto* vue = new QWidget;
    fenetre.setCentralWidget(vue);
    QSignalSpy changements(controleur, &QuilZoomWindowController::changerTaille);
    // With a step of 0.1 the factor goes to -0.1, back to 0 with Ctrl and plus, to 0.1 with Ctrl
    // and equal, which also counts as larger, then to 0 with Ctrl and 0. Each of the four keys
    // sends one signal.
    QTest::keyClick(vue, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(controleur->DonneFacteurEchelle(), -EchelleZoom::kPas, 1e-9);
    QTest::keyClick(vue, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(vue, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_NEAR(controleur->DonneFacteurEchelle(), EchelleZoom::kPas, 1e-9);
    QTest::keyClick(vue, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(controleur->DonneFacteurEchelle(), 0.0);
    EXPECT_EQ(changements.count(), 4);
    // At the normal size the reset is not usable: the key does nothing.
    QTest::keyClick(vue, Qt::Key_0, Qt::ControlModifier);
    QTest::keyClick(vue, Qt::Key_A);
    EXPECT_EQ(changements.count(), 4);
}

// A view that counts what reaches it.
class VueCompteuse : public QWidget {
public:
    // Kept in order of arrival, so a test can check the sequence and not just the number of
    // events.
    std::vector<QEvent::Type> recus;

protected:
    void mousePressEvent(QMouseEvent*) override { recus.push_back(QEvent::MouseButtonPress); }
    void mouseDoubleClickEvent(QMouseEvent*) override { recus.push_back(QEvent::MouseButtonDblClick); }
    void mouseReleaseEvent(QMouseEvent*) override { recus.push_back(QEvent::MouseButtonRelease); }
    void keyPressEvent(QKeyEvent* e) override {
        recus.push_back(QEvent::KeyPress);
        // Left unaccepted, the key goes on to the parent, as with a view that has no use for it.
        e->ignore();
    }
};

// Doubles the clicks with the right button and drops the key presses of F2.
class FenetreFiltrante : public QuilFenModule {
protected:
    // The type is tested before the cast, since events of every kind may be passed in. A release
    // of F2 is not blocked.
    bool DevraitBloquerEvenement(const QEvent& e) const override {
        return e.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(e).key() == Qt::Key_F2;
    }
    // Concerns the press alone: the release that follows must reach the view once.
    bool DevraitDoublerEvenement(const QEvent& e) const override {
        return e.type() == QEvent::MouseButtonPress &&
               static_cast<const QMouseEvent&>(e).button() == Qt::RightButton;
    }
};

TEST(QuilFenModule, EvenementsBloquesEtDoubles) {
    FenetreFiltrante fenetre;
    auto* vue = new VueCompteuse;
    fenetre.setCentralWidget(vue);
    fenetre.resize(200, 200);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));

    QTest::mousePress(vue, Qt::RightButton);
    QTest::mouseRelease(vue, Qt::RightButton);
    // The doubled press arrives as a press followed by a double click, then comes a single
    // release.
    EXPECT_EQ(vue->recus, (std::vector{QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                       QEvent::MouseButtonRelease}));
    vue->recus.clear();
    QTest::mousePress(vue, Qt::LeftButton);
    EXPECT_EQ(vue->recus, std::vector{QEvent::MouseButtonPress});
    vue->recus.clear();
    // Sends a press and a release, but the view records presses only, so an empty list means that
    // the press was stopped before reaching it.
    QTest::keyClick(vue, Qt::Key_F2);
    EXPECT_TRUE(vue->recus.empty());
    QTest::keyClick(vue, Qt::Key_F3);
    EXPECT_EQ(vue->recus, std::vector{QEvent::KeyPress});
    // Ends the left press made above, so that no button is left down for the tests that follow.
    QTest::mouseRelease(vue, Qt::LeftButton);
}

// Refuses the items named "Refuse".
class ValidateurEssai final : public QObject, public IValidateurBarreOutils {
public:
    bool validateToolbarItem(const QuilToolbarItem& element) override {
        // Counted before answering, so the total tells who was asked, whatever the answer.
        ++questions;
        return element.DonneIdentifiant() != QLatin1String("Refuse");
    }
    int questions = 0;
};

TEST_F(ZoomTest, ElementsAVueValidesParLeurCibleLeDelegueOuLeControleur) {
    // Puts in the toolbar an item with a button as its view and the given target, which may be
    // null. The toolbar is the item's parent and deletes it.
    auto cree = [&](const char* identifiant, QObject* cible) {
        auto* element = new QuilToolbarItem(QString::fromLatin1(identifiant), controleur->DonneBarreOutils());
        element->MetsVue(new QToolButton);
        element->MetsCible(cible);
        controleur->DonneBarreOutils()->addAction(element);
        return element;
    };
    ValidateurEssai cible;
    ValidateurEssai delegue;
    QObject cibleMuette;
    // The three items share the refused name, so their state depends only on who is asked. The
    // first target can validate and refuses. The second cannot, so the delegate is asked and
    // refuses. The third item has no target and goes straight to the controller, which is why the
    // delegate counts a single question.
    QuilToolbarItem* parCible = cree("Refuse", &cible);
    QuilToolbarItem* parDelegue = cree("Refuse", &cibleMuette);
    QuilToolbarItem* parControleur = cree("Refuse", nullptr);
    QAction forme(QStringLiteral("Refuse"));
    parDelegue->MetsFormeMenu(&forme);
    auto* sansVue = new QuilToolbarItem(QStringLiteral("SansVue"), controleur->DonneBarreOutils());
    // Disabled beforehand, because validation by the controller would enable it and so betray
    // itself.
    sansVue->setEnabled(false);
    controleur->DonneBarreOutils()->addAction(sansVue);

    controleur->MetsDelegueBarreOutils(&delegue);
    controleur->ValideElements();
    EXPECT_FALSE(parCible->isEnabled());
    EXPECT_FALSE(parDelegue->isEnabled());
    EXPECT_FALSE(forme.isEnabled()); // the menu form follows its item
    EXPECT_FALSE(parDelegue->DonneVue()->isEnabled());
    EXPECT_TRUE(parControleur->isEnabled()); // the controller accepts every item
    EXPECT_FALSE(sansVue->isEnabled());      // nothing asks for an item without a view
    EXPECT_EQ(cible.questions, 1);
    EXPECT_EQ(delegue.questions, 1);

    // Without a delegate, a target that does not answer falls back on the controller.
    controleur->MetsDelegueBarreOutils(nullptr);
    // Asks again for this item alone; its menu form must follow it back to enabled as it followed
    // it to disabled.
    parDelegue->Valide();
    EXPECT_TRUE(parDelegue->isEnabled());
    EXPECT_TRUE(forme.isEnabled());
}

TEST_F(ZoomTest, FacteurEnregistreDansLesDefautsDeLApplication) {
    DefautsEnMemoire defauts;
    QuilZoomWindowController::Services services;
    services.defauts = &defauts;
    QuilZoomWindowController::InstalleServices(services);
    const UniChaine cle("bibliotheque");
    // Called directly, the command changes the factor even though nothing listens to changerTaille
    // here. Two steps of 0.1 give the 0.2 read back below.
    controleur->CmdZoom(EchelleZoom::kPlusGrand);
    controleur->CmdZoom(EchelleZoom::kPlusGrand);
    controleur->EnregistreFacteurEchelle(cle);

    QMainWindow autre;
    // A second controller on another window: it can get the factor only through the defaults in
    // the shared services.
    auto* relu = new QuilZoomWindowController(&autre);
    relu->RestaureFacteurEchelle(cle);
    EXPECT_NEAR(relu->DonneFacteurEchelle(), 0.2, 1e-6);
    relu->RestaureFacteurEchelle(UniChaine("absente"));
    // A key that was never saved resets the factor to 0 instead of keeping the 0.2 restored just
    // before.
    EXPECT_EQ(relu->DonneFacteurEchelle(), 0.0);
    EXPECT_EQ(QuilZoomWindowController::DonnePourFenetre(&autre), relu);
    // The lookup also accepts a widget inside a window, here the toolbar, and finds the controller
    // of that window and not the other one.
    EXPECT_EQ(QuilZoomWindowController::DonnePourFenetre(controleur->DonneBarreOutils()), controleur);
}

} // namespace
