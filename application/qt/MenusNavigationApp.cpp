/*
 * Sends menu items to the active window's controller through a slot found by name, and enables
 * them only while that controller has the slot. The slot's name is kept in the item's object name,
 * so the whole path starts from the item: NomSlot gives the name, DonneFenetreActiveAvecSlot the
 * controller, and validateMenuItem has the last word before the slot is invoked. The history menu
 * refreshes its own items; those made with AjouteElementFenetre depend on their caller to run
 * MetsAJourElementFenetre when the focus or a menu changes.
 */
#include "application/qt/MenusNavigationApp.h"

#include "application/qt/SuiviFenetresModales.h"

#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QWindow>

namespace {

// The slot's name: the item's object name without its trailing ":".
QByteArray NomSlot(const QAction* element) {
    QByteArray nom = element->objectName().toLatin1();
    if (nom.endsWith(':'))
        nom.chop(1);
    return nom;
}

// The object name is the routing: "cmdFlecheGauche:" sends cmdFlecheGauche(QAction*), and renaming
// the item later would send it elsewhere. An empty `touches` gives an item without a shortcut.
QAction* AjouteElement(QMenu* menu, const char* titre, const char* slot, int tag, const QList<QKeySequence>& touches) {
    QAction* element = menu->addAction(VersQString(_Tr(titre)));
    element->setObjectName(QString::fromLatin1(slot) + QLatin1Char(':'));
    element->setData(tag);
    element->setShortcuts(touches);
    element->setProperty(kProprieteElementNavigation, true);
    QObject::connect(element, &QAction::triggered, element, [element] {
        auto* fenetre = qobject_cast<QuilZoomWindowController*>(DonneFenetrePourElementNavigation(element));
        if (fenetre && fenetre->validateMenuItem(element))
            QMetaObject::invokeMethod(fenetre, NomSlot(element).constData(), Qt::DirectConnection,
                                      Q_ARG(QAction*, element));
    });
    return element;
}

// The platform's keys, and the Alt+arrow every desktop knows when the platform gives none.
QList<QKeySequence> Touches(QKeySequence::StandardKey standard, Qt::Key fleche) {
    // Some platforms already bind Alt+arrow to Back and Forward, hence the test against a
    // duplicate. When added, it goes first because the first shortcut of an action is the one its
    // menu shows.
    QList<QKeySequence> touches = QKeySequence::keyBindings(standard);
    const QKeySequence alt(Qt::ALT | fleche);
    if (!touches.contains(alt))
        touches.prepend(alt);
    return touches;
}

} // namespace

QAction* AjouteElementFenetre(QMenu* menu, const char* titre, const char* slot, int tag,
                              const QList<QKeySequence>& touches) {
    return AjouteElement(menu, titre, slot, tag, touches);
}

void MetsAJourElementFenetre(QAction* element, bool valide) {
    if (!element)
        return;
    // The slot test comes first, so validateMenuItem is called only on a controller that answers
    // the item. With `valide` false, having the slot is enough.
    auto* fenetre = qobject_cast<QuilZoomWindowController*>(DonneFenetrePourElementNavigation(element));
    element->setEnabled(fenetre && (!valide || fenetre->validateMenuItem(element)));
}

// The active window's controller when it has a slot of that name taking an item, and no modal window
// is open; null otherwise.
static QuilZoomWindowController* DonneFenetreActiveAvecSlot(const QByteArray& slot) {
    if (SuiviFenetresModales::UneFenetreModaleEstOuverte())
        return nullptr;
    QuilZoomWindowController* controleur = QuilZoomWindowController::DonnePourFenetre(QApplication::activeWindow());
    if (!controleur)
        return nullptr;
    // For "cmdFlecheGauche" this looks up "cmdFlecheGauche(QAction*)". A slot with the same name
    // but other parameters does not count, since the invocation passes the item.
    const QByteArray signature = QMetaObject::normalizedSignature(slot + "(QAction*)");
    return controleur->metaObject()->indexOfMethod(signature.constData()) >= 0 ? controleur : nullptr;
}

QObject* DonneFenetrePourElementNavigation(const QAction* element) {
    return element ? DonneFenetreActiveAvecSlot(NomSlot(element)) : nullptr;
}

// Unlike the items built above, the slot is given by the caller and not read from the object name,
// and validateMenuItem is not consulted. A null item, like a missing slot, gives false.
bool EnvoieALaFenetreActive(QAction* element, const char* slot) {
    QuilZoomWindowController* controleur = element ? DonneFenetreActiveAvecSlot(QByteArray(slot)) : nullptr;
    return controleur && QMetaObject::invokeMethod(controleur, slot, Qt::DirectConnection, Q_ARG(QAction*, element));
}

MenuNavigationApp AjouteMenuNavigation(QMenuBar* barre, QAction* avant) {
    MenuNavigationApp resultat;
    if (!barre)
        return resultat;
    resultat.menu = new QMenu(VersQString(_Tr("Historique")), barre);
    resultat.menu->setObjectName(QStringLiteral("menuHistorique"));
    resultat.precedente = AjouteElement(resultat.menu, "Recherche précédente", "cmdFlecheGauche", 101,
                                        Touches(QKeySequence::Back, Qt::Key_Left));
    resultat.suivante = AjouteElement(resultat.menu, "Recherche suivante", "cmdFlecheDroite", 102,
                                      Touches(QKeySequence::Forward, Qt::Key_Right));
    resultat.menu->addSeparator();
    resultat.coller = AjouteElement(resultat.menu, "Coller dans le champ de recherche", "collerDansVedette", 103, {});
    barre->insertMenu(avant, resultat.menu);

    // Shown: each item as the window validates it. Hidden again: enabled for any window that answers,
    // the key then checked against the window's state when it is pressed.
    QObject::connect(resultat.menu, &QMenu::aboutToShow, resultat.menu,
                     [resultat] { MetsAJourMenuNavigation(resultat, true); });
    QObject::connect(resultat.menu, &QMenu::aboutToHide, resultat.menu,
                     [resultat] { MetsAJourMenuNavigation(resultat, false); });
    // Another window may have other slots, so the items are checked again at each focus change.
    // Validation is skipped here, because an item greyed now would keep its shortcut dead after
    // the window's state changes.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(application, &QGuiApplication::focusWindowChanged, resultat.menu,
                         [resultat] { MetsAJourMenuNavigation(resultat, false); });
    MetsAJourMenuNavigation(resultat, false);
    return resultat;
}

void MetsAJourMenuNavigation(const MenuNavigationApp& menu, bool valide) {
    bool unElementRepond = false;
    for (QAction* element : {menu.precedente, menu.suivante, menu.coller}) {
        if (!element)
            continue;
        auto* fenetre = qobject_cast<QuilZoomWindowController*>(DonneFenetrePourElementNavigation(element));
        // Counts a window that has the slot even if it then refuses the item. The menu can thus
        // still be opened when all its items are greyed, and is disabled only when no item finds a
        // window.
        unElementRepond = unElementRepond || fenetre;
        element->setEnabled(fenetre && (!valide || fenetre->validateMenuItem(element)));
    }
    if (menu.menu)
        menu.menu->menuAction()->setEnabled(unElementRepond);
}
