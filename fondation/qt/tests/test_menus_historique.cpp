// The history menus' entries kept as they open, the key of a swipe handed to the window's menu bar,
// and a popup menu that takes its entries' keys.

#include "fondation/qt/ElementMenuRiche.h"
#include "fondation/qt/MenusHistorique.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

QStringList Titres(const QMenu& menu) {
    QStringList titres;
    for (const QAction* element : menu.actions())
        titres << element->text();
    return titres;
}

// The entries kept stay at the bottom; the surplus goes, and what is missing comes, at the top; the
// first entry loses its key.
TEST(MenusHistorique, LesEntreesGardeesRestentEnBas) {
    QMenu menu;
    int faites = 0;
    const auto cree = [&] { return new QAction(QStringLiteral("n%1").arg(++faites), &menu); };
    AjusteMenuHistorique(menu, 2, cree);
    EXPECT_EQ(Titres(menu), (QStringList{"n2", "n1"}));
    menu.actions().front()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    AjusteMenuHistorique(menu, 3, cree);
    EXPECT_EQ(Titres(menu), (QStringList{"n3", "n2", "n1"}));
    EXPECT_TRUE(menu.actions()[1]->shortcut().isEmpty());
    AjusteMenuHistorique(menu, 1, cree);
    EXPECT_EQ(Titres(menu), (QStringList{"n1"}));
    AjusteMenuHistorique(menu, 0, cree);
    EXPECT_TRUE(menu.actions().isEmpty());
}

// An entry of the back menu moves back as far as its place, one of the forward menu forward; any other
// entry does not move.
TEST(MenusHistorique, LePasDUneEntree) {
    QMenu arriere, avant, autre;
    for (QMenu* menu : {&arriere, &avant, &autre})
        for (int i = 0; i < 3; ++i)
            menu->addAction(QStringLiteral("e%1").arg(i));
    EXPECT_EQ(DonnePasElementHistorique(*arriere.actions()[0], &arriere, &avant), -1);
    EXPECT_EQ(DonnePasElementHistorique(*arriere.actions()[2], &arriere, &avant), -3);
    EXPECT_EQ(DonnePasElementHistorique(*avant.actions()[1], &arriere, &avant), 2);
    EXPECT_EQ(DonnePasElementHistorique(*autre.actions()[0], &arriere, &avant), 0);
    EXPECT_EQ(DonnePasElementHistorique(*avant.actions()[0], nullptr, nullptr), 0);
}

struct CasTouches {
    const char* nom;
    bool avecBarre;
    bool elementActif;
    QKeySequence touches;
    bool declenche;
};

class TouchesBarreMenus : public ::testing::TestWithParam<CasTouches> {};

// Only an enabled item of the window's own bar, with that key, runs (the item may sit in a submenu).
TEST_P(TouchesBarreMenus, UnBalayageCommeLaTouche) {
    const CasTouches& cas = GetParam();
    QMainWindow fenetre;
    int declenchements = 0;
    if (cas.avecBarre) {
        auto* barre = new QMenuBar;
        fenetre.setMenuBar(barre);
        QMenu* historique = barre->addMenu(QStringLiteral("Historique"));
        QMenu* sousMenu = historique->addMenu(QStringLiteral("Aller"));
        QAction* retour = sousMenu->addAction(QStringLiteral("Retour"));
        retour->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence::Back});
        retour->setEnabled(cas.elementActif);
        QObject::connect(retour, &QAction::triggered, [&] { ++declenchements; });
    }
    EXPECT_EQ(DeclencheElementMenuPourTouches(fenetre, cas.touches), cas.declenche);
    EXPECT_EQ(declenchements, cas.declenche ? 1 : 0);
    // The window was not given a bar on the way.
    EXPECT_EQ(fenetre.menuWidget() != nullptr, cas.avecBarre);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TouchesBarreMenus,
    ::testing::Values(CasTouches{"elementActif", true, true, QKeySequence(Qt::ALT | Qt::Key_Left), true},
                      CasTouches{"elementInactif", true, false, QKeySequence(Qt::ALT | Qt::Key_Left), false},
                      CasTouches{"autreTouche", true, true, QKeySequence(Qt::ALT | Qt::Key_Right), false},
                      CasTouches{"sansBarre", false, true, QKeySequence(Qt::ALT | Qt::Key_Left), false}),
    [](const auto& info) { return std::string(info.param.nom); });

// The entry of the key pressed runs once the menu has closed; a disabled one or another key does not.
TEST(TouchesMenu, UnMenuAfficheSeulPrendLesTouchesDeSesEntrees) {
    QMenu menu;
    ActiveTouchesElementsMenu(menu);
    ElementMenuRiche* autre = CreeElementAutreLangue(UniChaine("Aussi 1 favori anglais…"), &menu);
    menu.addAction(autre);
    QAction* inactif = menu.addAction(QStringLiteral("Inactif"));
    inactif->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    inactif->setEnabled(false);
    bool menuFermeAuDeclenchement = false;
    int declenchements = 0;
    QObject::connect(autre, &QAction::triggered, [&] {
        ++declenchements;
        menuFermeAuDeclenchement = !menu.isVisible();
    });
    QObject::connect(inactif, &QAction::triggered, [&] { ++declenchements; });
    menu.popup(QPoint(10, 10));
    for (const auto& [touche, modificateurs] :
         {std::pair{Qt::Key_K, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_M, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)},
          std::pair{Qt::Key_L, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}}) {
        QKeyEvent evenement(QEvent::KeyPress, touche, modificateurs);
        QApplication::sendEvent(&menu, &evenement);
    }
    EXPECT_EQ(declenchements, 1);
    EXPECT_TRUE(menuFermeAuDeclenchement);
}

} // namespace
