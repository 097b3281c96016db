/*
 * Builds the corrector and diagnostic menus of the menu bar and routes their items, by method
 * name, to the corrector window that is active. No window pointer is kept:
 * DonneCorrecteurPrincipalPourMenus looks the window up again at each opening, click and focus
 * change. AjouteEntree stores a command name and a tag on each item, and executeElementMenu
 * receives the item that carries them. The state of the items comes from the window's two
 * "VaSAfficher" slots, called through Invoque, while Desactive covers the case where no window
 * answers.
 */
#include "application/qt/MenusCorrecteurApp.h"

#include "application/qt/SuiviFenetresModales.h"

#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QWindow>

#include <cstdint>

namespace {

constexpr const char* kProprieteAction = "actionCorrecteur";

// The commands' bits that the items carry.
constexpr std::uint64_t kCeCas = 0x1;
// A verb and a scope are combined with OR: "Corriger ce cas" carries 0x8 | 0x1 = 0x9, "Ignorer les
// cas identiques" 0x40 | 0x4 = 0x44. Each value must stay a single bit of its own for the two
// parts to be told apart.
constexpr std::uint64_t kCasIdentiques = 0x4;
constexpr std::uint64_t kCorriger = 0x8;
constexpr std::uint64_t kNePlusSignaler = 0x80;
constexpr std::uint64_t kIgnorer = 0x40;
constexpr std::uint64_t kPrecedente = 0x200;
constexpr std::uint64_t kSuivante = 0x400;
constexpr std::uint64_t kAjouterMot = 0x1000;
constexpr std::uint64_t kDocumentOriginal = 0x800000;
constexpr std::uint64_t kToutesDetections = 0x1000000;
constexpr std::uint64_t kGroupes = 0x2000000;
constexpr std::uint64_t kUniformiser = 0x4000000;

struct Entree {
    const char* action; // null: a separator
    const char* titre;
    std::uint64_t tag;
};

// The direct connection runs the slot before this returns, so a menu about to show is already up
// to date when it appears. False when the window is null or has no such slot taking a QMenu*.
bool Invoque(QObject* fenetre, const char* methode, QMenu* menu) {
    return fenetre && QMetaObject::invokeMethod(fenetre, methode, Qt::DirectConnection, Q_ARG(QMenu*, menu));
}

QAction* AjouteEntree(QMenu* menu, const Entree& e) {
    if (!e.action)
        return menu->addSeparator();
    QAction* element = menu->addAction(e.titre ? VersQString(_Tr(e.titre)) : QString());
    element->setProperty(kProprieteAction, QByteArray(e.action));
    element->setData(QVariant::fromValue<quint64>(e.tag));
    // The item is its own context object, so the connection ends with it. When no corrector window
    // answers, the click does nothing.
    QObject::connect(element, &QAction::triggered, element, [element] {
        QObject* fenetre = DonneCorrecteurPrincipalPourMenus();
        bool fait = false;
        if (fenetre)
            QMetaObject::invokeMethod(fenetre, "executeElementMenu", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, fait), Q_ARG(QAction*, element));
    });
    return element;
}

// Goes down into submenus, whose own entries stay as they are. A disabled action's shortcut is
// dead too, even with the menu closed. Nothing in this function's callers enables the items again:
// that is left to the window's slots.
void Desactive(QMenu* menu) {
    for (QAction* element : menu->actions()) {
        if (element->menu())
            Desactive(element->menu());
        else if (!element->isSeparator())
            element->setEnabled(false);
    }
}

// Appends without clearing, which lets the corrector menu be filled in two calls with the groups
// submenu between them.
void Remplis(QMenu* menu, std::initializer_list<Entree> entrees) {
    for (const Entree& e : entrees)
        AjouteEntree(menu, e);
}

} // namespace

QObject* DonneCorrecteurPrincipalPourMenus() {
    // indexOfMethod compares normalized text, so the signature is normalized, once. This slot
    // alone marks a controller as a corrector's; the diagnostic slot is not tested.
    static const QByteArray kSignature =
        QMetaObject::normalizedSignature("menuCorrecteurVaSAfficher(QMenu*)");
    // Under a modal window (even one modal to another window only) the menus serve nobody.
    if (SuiviFenetresModales::UneFenetreModaleEstOuverte())
        return nullptr;
    QuilZoomWindowController* controleur =
        QuilZoomWindowController::DonnePourFenetre(QApplication::activeWindow());
    if (!controleur || controleur->metaObject()->indexOfMethod(kSignature.constData()) < 0)
        return nullptr;
    return controleur;
}

MenusCorrecteurApp AjouteMenusCorrecteur(QMenuBar* barre, QAction* avant) {
    MenusCorrecteurApp menus;
    if (!barre)
        return menus;
    menus.correcteur = new QMenu(VersQString(_Tr("Correcteur")), barre);
    menus.correcteur->setObjectName(QStringLiteral("menuCorrecteur"));
    Remplis(menus.correcteur,
            {
                {"cmdMenuCorrecteur", "Corriger ce cas", kCorriger | kCeCas},
                {"cmdMenuCorrecteur", "Corriger les cas identiques", kCorriger | kCasIdentiques},
                {"cmdMenuCorrecteur", "Ignorer ce cas", kIgnorer | kCeCas},
                {"cmdMenuCorrecteur", "Ignorer les cas identiques", kIgnorer | kCasIdentiques},
                {"cmdMenuCorrecteur", "Uniformiser avec cette graphie", kUniformiser},
                {"cmdMenuCorrecteur", "Ne plus signaler", kNePlusSignaler},
                {"cmdAjouter", "Ajouter à un dictionnaire personnel…", kAjouterMot},
                {nullptr, nullptr, 0},
                {"cmdFlecheGauche", "Détection précédente", kPrecedente},
                {"cmdFlecheDroite", "Détection suivante", kSuivante},
            });
    // The groups of the selected detection: their titles come with the selection.
    QMenu* groupes = menus.correcteur->addMenu(VersQString(_Tr("Détections du même groupe")));
    groupes->setObjectName(QStringLiteral("menuGroupesDetections"));
    // Both items start without a title; their tags, 0x2000000 and 0x2000001, differ only by the
    // low bit.
    Remplis(groupes,
            {{"cmdMenuCorrecteur", nullptr, kGroupes}, {"cmdMenuCorrecteur", nullptr, kGroupes | 1}});
    // cmdFlecheDroite and cmdFlecheGauche serve twice in this menu. Only the tag separates the
    // details panel items (1 and 0) from detection navigation (0x400 and 0x200), so these tags
    // must not be merged.
    Remplis(menus.correcteur,
            {
                {"cmdMenuCorrecteur", "Afficher toutes les détections", kToutesDetections},
                {"cmdMasquerDetectionsIgnorees", "Masquer les détections ignorées", 0},
                {nullptr, nullptr, 0},
                {"toutCorrigerTypo", "Tout corriger", 0},
                {"toutDecorrigerTypo", "Tout rétablir", 0},
                {nullptr, nullptr, 0},
                {"cmdFlecheDroite", "Afficher le panneau de détails", 1},
                {"cmdFlecheGauche", "Masquer le panneau de détails", 0},
                {"cmdMenuCorrecteur", "Modifier dans le document original", kDocumentOriginal},
            });

    menus.diagnostic = new QMenu(VersQString(_Tr("Diagnostic")), barre);
    menus.diagnostic->setObjectName(QStringLiteral("menuDiagnostic"));
    // The guide articles go from index 1 on, rebuilt by the window as the menu opens.
    Remplis(menus.diagnostic, {
                                  {"cmdErreur", "Explication", 0},
                                  {"cmdGramDiag", "Article de guide", 0},
                                  {nullptr, nullptr, 0},
                                  {"cmdNatureFonction", "Nature et fonction", 0},
                                  {"cmdAnalyseDetaillee", "Analyse détaillée", 0},
                              });

    for (QMenu* menu : {menus.correcteur, menus.diagnostic}) {
        // Both go before the same action, so the corrector menu comes first; with a null `avant`
        // they go to the end of the bar.
        barre->insertMenu(avant, menu);
        const bool diagnostic = menu == menus.diagnostic;
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, diagnostic] {
            Invoque(DonneCorrecteurPrincipalPourMenus(),
                    diagnostic ? "menuDiagnosticVaSAfficher" : "menuCorrecteurVaSAfficher", menu);
        });
    }
    // The context is menus.correcteur, so the updates stop once that menu is destroyed. The lambda
    // holds its own copy of the two pointers.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(application, &QGuiApplication::focusWindowChanged, menus.correcteur,
                         [menus] { MetsAJourMenusCorrecteur(menus); });
    MetsAJourMenusCorrecteur(menus);
    return menus;
}

// The window's slots run here with the menus closed, because a shortcut fires without any menu
// opening and needs items already validated. With no window, Invoque gets null and does nothing,
// so the items stay disabled.
void MetsAJourMenusCorrecteur(const MenusCorrecteurApp& menus) {
    QObject* fenetre = DonneCorrecteurPrincipalPourMenus();
    for (QMenu* menu : {menus.correcteur, menus.diagnostic}) {
        if (!menu)
            continue;
        menu->menuAction()->setEnabled(fenetre != nullptr);
        // Without the window, none of their items (nor their keys) may act.
        if (!fenetre)
            Desactive(menu);
        Invoque(fenetre, menu == menus.diagnostic ? "menuDiagnosticVaSAfficher" : "menuCorrecteurVaSAfficher",
                menu);
    }
}
