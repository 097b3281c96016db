// The menu bar's history items: in the application's bar after the menus that were there before
// them, disabled while no active window has their slots, validated by the window that has them (once
// more when an item fires), and sent to it by name.

#include "FixtureCtrlApp.h"

#include "application/qt/CtrlApp.h"
#include "application/qt/MenusNavigationApp.h"
#include "fondation/qt/QuilZoomWindowController.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using essai::FixtureCtrlApp;

namespace {

// A window with a history, as the dictionaries' one: back allowed or not, each command noted.
class FenetreHistoriqueEssai : public QuilZoomWindowController {
    Q_OBJECT
public:
    explicit FenetreHistoriqueEssai(QMainWindow* fenetre) : QuilZoomWindowController(fenetre) { setParent(fenetre); }
    bool validateMenuItem(QAction* element) override {
        return element->data().toInt() != 101 || reculPermis;
    }
    bool reculPermis = true;
    std::vector<std::string> journal;

public slots:
    void cmdFlecheGauche(QAction* element) { journal.push_back("arriere " + std::to_string(element->data().toInt())); }
    void cmdFlecheDroite(QAction* element) { journal.push_back("avant " + std::to_string(element->data().toInt())); }
    void collerDansVedette(QAction* element) { journal.push_back("coller " + std::to_string(element->data().toInt())); }
};

// A module window answering the application's Personal dictionary and Settings items itself.
class FenetreCommandesEssai : public QuilZoomWindowController {
    Q_OBJECT
public:
    explicit FenetreCommandesEssai(QMainWindow* fenetre) : QuilZoomWindowController(fenetre) { setParent(fenetre); }
    std::vector<std::string> journal;

public slots:
    void doCmdDicoPersonnel(QAction* element) { journal.push_back("dico perso " + element->objectName().toStdString()); }
    void cmdReglages(QAction* element) { journal.push_back("reglages " + element->objectName().toStdString()); }
};

void Active(QMainWindow& fenetre) {
    fenetre.show();
    fenetre.activateWindow();
    QApplication::setActiveWindow(&fenetre);
}

} // namespace

TEST_F(FixtureCtrlApp, LeMenuHistoriqueVientApresLesMenusExistants) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    QStringList menus;
    for (const QAction* entree : ctrl.DonneBarreMenus()->actions())
        if (entree->menu())
            menus << entree->menu()->objectName();
    EXPECT_EQ(menus.indexOf(QStringLiteral("menuHistorique")), menus.indexOf(QStringLiteral("menuAide")) - 1);
    EXPECT_GT(menus.indexOf(QStringLiteral("menuHistorique")), menus.indexOf(QStringLiteral("menuPrismes")));
    // The application's own validation leaves its items to the windows.
    auto* historique = ctrl.DonneBarreMenus()->findChild<QMenu*>(QStringLiteral("menuHistorique"));
    ASSERT_TRUE(historique);
    ctrl.ValideActions();
    EXPECT_FALSE(historique->actions().value(0)->isEnabled());
}

TEST(MenuNavigationApp, LaFenetreAHistoriqueLesValideEtLesRecoit) {
    essai::AssureApplicationQt();
    QMenuBar barre;
    const MenuNavigationApp menu = AjouteMenuNavigation(&barre);
    ASSERT_TRUE(menu.precedente && menu.suivante && menu.coller);
    EXPECT_TRUE(menu.precedente->shortcuts().contains(QKeySequence(Qt::ALT | Qt::Key_Left)));
    EXPECT_TRUE(menu.suivante->shortcuts().contains(QKeySequence(Qt::ALT | Qt::Key_Right)));
    EXPECT_EQ(menu.coller->data().toInt(), 103);

    QMainWindow fenetre;
    auto* controleur = new FenetreHistoriqueEssai(&fenetre);
    QMainWindow autre;
    new QuilZoomWindowController(&autre);
    // A window without history: nothing answers, every item disabled.
    Active(autre);
    MetsAJourMenuNavigation(menu, true);
    EXPECT_FALSE(menu.menu->menuAction()->isEnabled());
    EXPECT_FALSE(menu.precedente->isEnabled());
    EXPECT_EQ(DonneFenetrePourElementNavigation(menu.precedente), nullptr);

    Active(fenetre);
    controleur->reculPermis = false;
    MetsAJourMenuNavigation(menu, true);
    EXPECT_TRUE(menu.menu->menuAction()->isEnabled());
    EXPECT_FALSE(menu.precedente->isEnabled());
    EXPECT_TRUE(menu.suivante->isEnabled());
    // Closed again: enabled for the key, which the window checks when it is pressed.
    MetsAJourMenuNavigation(menu, false);
    EXPECT_TRUE(menu.precedente->isEnabled());
    menu.precedente->trigger();
    EXPECT_TRUE(controleur->journal.empty());
    controleur->reculPermis = true;
    menu.precedente->trigger();
    menu.suivante->trigger();
    menu.coller->trigger();
    EXPECT_EQ(controleur->journal, (std::vector<std::string>{"arriere 101", "avant 102", "coller 103"}));
}

// The application's Personal dictionary and Settings items go to the module window in front when it
// answers them (it knows the word at hand and its own settings family); any other window in front
// leaves them to the application.
TEST_F(FixtureCtrlApp, LesReglagesEtLeDicoPersoVontALaFenetreDevantQuiLesTraite) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    QMainWindow fenetre;
    auto* controleur = new FenetreCommandesEssai(&fenetre);
    QMainWindow autre;
    new QuilZoomWindowController(&autre);
    Active(fenetre);
    for (const char* nom : {"dicoPerso", "reglages"}) {
        QAction* element = ctrl.DonneAction(QString::fromLatin1(nom));
        ASSERT_TRUE(element) << nom;
        element->trigger();
    }
    EXPECT_EQ(controleur->journal, (std::vector<std::string>{"dico perso dicoPerso", "reglages reglages"}));
    Active(autre);
    EXPECT_FALSE(EnvoieALaFenetreActive(ctrl.DonneAction(QStringLiteral("dicoPerso")), "doCmdDicoPersonnel"));
    Active(fenetre);
    EXPECT_TRUE(EnvoieALaFenetreActive(ctrl.DonneAction(QStringLiteral("dicoPerso")), "doCmdDicoPersonnel"));
    EXPECT_FALSE(EnvoieALaFenetreActive(ctrl.DonneAction(QStringLiteral("dicoPerso")), "doCmdGuides"));
}

#include "test_menu_navigation_app.moc"
