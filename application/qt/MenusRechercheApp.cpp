#include "application/qt/MenusRechercheApp.h"

#include "application/qt/MenusNavigationApp.h"

#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>

namespace {

// The tag of the find item (the search bar's "show" action) and of the criteria's entries.
constexpr int kTagRechercher = 1;
constexpr int kTagCriteres = 1;

// The platform's Find keys, Ctrl+F when it gives none.
QList<QKeySequence> TouchesRechercher() {
    QList<QKeySequence> touches = QKeySequence::keyBindings(QKeySequence::Find);
    if (touches.isEmpty())
        touches.append(QKeySequence(Qt::CTRL | Qt::Key_F));
    return touches;
}

} // namespace

MenusRechercheApp AjouteMenusRecherche(QMenu* rechercher, QMenu* ouvrages) {
    MenusRechercheApp menus;
    if (rechercher) {
        menus.rechercher = AjouteElementFenetre(rechercher, "Rechercher dans la page…", "actionPanneauRecherche",
                                                kTagRechercher, TouchesRechercher());
        // First of the submenu, where the windows look for it.
        QAction* premier = rechercher->actions().value(0);
        if (premier && premier != menus.rechercher) {
            rechercher->removeAction(menus.rechercher);
            rechercher->insertAction(premier, menus.rechercher);
            rechercher->insertSeparator(premier);
        }
        QAction* element = menus.rechercher;
        QObject::connect(rechercher, &QMenu::aboutToShow, element, [element] { MetsAJourElementFenetre(element, true); });
        QObject::connect(rechercher, &QMenu::aboutToHide, element, [element] { MetsAJourElementFenetre(element, false); });
    }
    if (ouvrages) {
        ouvrages->menuAction()->setData(kTagCriteres);
        // The window puts its criteria menu under it; an empty one until then.
        menus.criteres = AjouteElementFenetre(ouvrages, "Critères de recherche", "rechercheAvecCritere", kTagCriteres, {});
        auto* vide = new QMenu(ouvrages);
        vide->setObjectName(QStringLiteral("menuCriteresVide"));
        menus.criteres->setMenu(vide);
        // The window validates no entry of that name: only whether it answers counts.
        QAction* element = menus.criteres;
        QObject::connect(ouvrages, &QMenu::aboutToShow, element, [element] { MetsAJourElementFenetre(element, false); });
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (QAction* element : {menus.rechercher, menus.criteres})
            if (element) {
                QObject::connect(application, &QGuiApplication::focusWindowChanged, element,
                                 [element] { MetsAJourElementFenetre(element, false); });
                MetsAJourElementFenetre(element, false);
            }
    return menus;
}
