// The menu bar's Corrector and diagnostic menus: in the application's bar, disabled while no
// corrector window is the active one, handed to that window (by name) to validate as they open and
// to run their items.

#include "FixtureCtrlApp.h"

#include "application/qt/CtrlApp.h"
#include "application/qt/MenusCorrecteurApp.h"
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

// A window controller answering the menus as the corrector window does, noting what it is asked.
class FenetreCorrecteurEssai : public QuilZoomWindowController {
    Q_OBJECT
public:
    explicit FenetreCorrecteurEssai(QMainWindow* fenetre) : QuilZoomWindowController(fenetre) {
        setParent(fenetre);
    }
    std::vector<std::string> journal;

public slots:
    void menuCorrecteurVaSAfficher(QMenu* menu) {
        journal.push_back("correcteur " + menu->objectName().toStdString());
    }
    void menuDiagnosticVaSAfficher(QMenu* menu) {
        journal.push_back("diagnostic " + menu->objectName().toStdString());
    }
    bool executeElementMenu(QAction* element) {
        journal.push_back("execute " + element->property("actionCorrecteur").toByteArray().toStdString() +
                          " " + std::to_string(element->data().toULongLong()));
        return true;
    }
};

QStringList TitresMenus(const QMenuBar& barre) {
    QStringList titres;
    for (const QAction* entree : barre.actions())
        if (entree->menu())
            titres << entree->menu()->objectName();
    return titres;
}

} // namespace

TEST_F(FixtureCtrlApp, LaBarreOffreLesMenusCorrecteurEtDiagnostic) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    const QStringList menus = TitresMenus(*ctrl.DonneBarreMenus());
    ASSERT_TRUE(menus.contains(QStringLiteral("menuCorrecteur")));
    ASSERT_TRUE(menus.contains(QStringLiteral("menuDiagnostic")));
    // After the editing menu, before the prisms.
    EXPECT_EQ(menus.indexOf(QStringLiteral("menuCorrecteur")),
              menus.indexOf(QStringLiteral("menuEdition")) + 1);
    EXPECT_EQ(menus.indexOf(QStringLiteral("menuDiagnostic")),
              menus.indexOf(QStringLiteral("menuPrismes")) - 1);
    auto* diagnostic = ctrl.DonneBarreMenus()->findChild<QMenu*>(QStringLiteral("menuDiagnostic"));
    // "Article de guide" at index 1; no corrector window: disabled, and the application's
    // validation leaves the corrector's items alone.
    EXPECT_EQ(diagnostic->actions().value(1)->text(), QStringLiteral("Article de guide"));
    EXPECT_FALSE(diagnostic->menuAction()->isEnabled());
    ctrl.ValideActions();
    EXPECT_FALSE(diagnostic->actions().value(0)->isEnabled());
}

TEST(MenusCorrecteurApp, LaFenetrePrincipaleLesValideEtLesExecute) {
    essai::AssureApplicationQt();
    QMenuBar barre;
    const MenusCorrecteurApp menus = AjouteMenusCorrecteur(&barre);
    ASSERT_NE(menus.correcteur, nullptr);
    EXPECT_EQ(menus.correcteur->title(), QStringLiteral("Correcteur"));
    // Every item names the window's command it sends.
    for (QMenu* menu : {menus.correcteur, menus.diagnostic}) {
        for (const QAction* element : menu->actions()) {
            if (!element->isSeparator() && !element->menu()) {
                EXPECT_TRUE(element->property("actionCorrecteur").isValid()) << element->text().toStdString();
            }
        }
    }

    QMainWindow fenetre;
    auto* controleur = new FenetreCorrecteurEssai(&fenetre);
    QMainWindow autre;
    for (QMainWindow* active : {&autre, &fenetre}) {
        active->show();
        active->activateWindow();
        QApplication::setActiveWindow(active);
        const bool correcteur = active == &fenetre;
        SCOPED_TRACE(correcteur);
        EXPECT_EQ(DonneCorrecteurPrincipalPourMenus(), correcteur ? controleur : nullptr);
        controleur->journal.clear();
        MetsAJourMenusCorrecteur(menus);
        EXPECT_EQ(menus.correcteur->menuAction()->isEnabled(), correcteur);
        EXPECT_EQ(menus.diagnostic->menuAction()->isEnabled(), correcteur);
        // Opening a menu asks the window; an item chosen goes to it with its tag.
        emit menus.diagnostic->aboutToShow();
        menus.correcteur->actions().value(0)->setEnabled(true);
        menus.correcteur->actions().value(0)->trigger();
        const std::vector<std::string> attendu =
            correcteur ? std::vector<std::string>{"correcteur menuCorrecteur", "diagnostic menuDiagnostic",
                                                  "diagnostic menuDiagnostic", "execute cmdMenuCorrecteur 9"}
                       : std::vector<std::string>{};
        EXPECT_EQ(controleur->journal, attendu);
    }
}

#include "test_menus_correcteur_app.moc"
