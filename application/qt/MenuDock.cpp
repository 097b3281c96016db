/*
 * Puts a tray icon on the desktop and runs the commands of its menu. Installe builds menu and
 * icon; the module commands use neither, so they also work when called directly. Each command
 * passes its module code to DemandeParAgent and stops there on true; on false it calls the
 * activation service and opens the module in this process. Empty callbacks in mesServices fall
 * back to a default or are skipped.
 */
#include "application/qt/MenuDock.h"

#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/requetes/IQuilDocument.h"
#include "application/IdentiteProduit.h"
#include "application/requetes/PontDocuments.h"
#include "application/dbus/InterfaceAgentQuillaneMac.h"
#include "application/qt/CtrlApp.h"
#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"
#include "fondation/OptionRecherche.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "processus/UtilitairesProcessus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include <cstdio>
#include <exception>

// True means the request was issued; nothing here waits for the module to open.
bool DemandeModuleParAgent(int module) {
    const int pid = DonneApplicationActive();
    // Also keeps a negative pid out of the unsigned cast below, where -1 would become 4294967295.
    if (pid <= 0)
        return false;
    const InfosInterfaceTexteur infos(UniChaine(), UniChaine(), module, 0, UniChaine(), UniChaine(), pid);
    if (!GestionnaireExtensionsTexteurs::AppelAvecAgentQuillaneEstSupportay(&infos))
        return false;
    LanceOuvrageQuillaneAvecPid(static_cast<std::uint32_t>(module), static_cast<std::uint32_t>(pid));
    return true;
}

MenuDock::MenuDock(Services services, QObject* parent) : QObject(parent), mesServices(std::move(services)) {}

// Defined here because the unique_ptr members need the complete QMenu and QSystemTrayIcon, which
// the header only declares.
MenuDock::~MenuDock() = default;

bool MenuDock::Installe() {
    // The icon doubles as the installed flag, so a second call adds nothing. After a failure for
    // want of a tray it is still null, and a later call can try again.
    if (monIcone)
        return true;
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    monMenu = std::make_unique<QMenu>();
    monMenu->addAction(VersQString(_Tr("Correcteur")), this, &MenuDock::Correcteur);
    monMenu->addAction(VersQString(_Tr("Dictionnaires")), this, &MenuDock::Dictionnaires);
    monMenu->addAction(VersQString(_Tr("Guides")), this, &MenuDock::Guides);
    // A tray icon is the program's only handle when it shows no window: it must be able to end it.
    monMenu->addSeparator();
    QAction* quitter = monMenu->addAction(CtrlApp::AvecNomProduit(VersQString(_Tr("Quitter Quillane"))), this, [this] {
        if (mesServices.quitte)
            mesServices.quitte();
    });
    quitter->setObjectName(QStringLiteral("quitterDock"));
    monIcone = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
    monIcone->setToolTip(VersQString(DonneNomProduit()));
    // The icon does not take ownership of the menu. monIcone is declared after monMenu, so it is
    // destroyed first and never points to a dead menu.
    monIcone->setContextMenu(monMenu.get());
    monIcone->show();
    return true;
}

bool MenuDock::EstAffiche() const {
    return monIcone && monIcone->isVisible();
}

bool MenuDock::DemandeParAgent(int module) const {
    try {
        return mesServices.demandeModuleParAgent ? mesServices.demandeModuleParAgent(module)
                                                 : DemandeModuleParAgent(module);
    } catch (const std::exception& e) {
        // A failed request counts as a refusal: the command goes on to open the module itself.
        std::fprintf(stderr, "Quillane : %s\n", e.what());
        return false;
    }
}

Appli* MenuDock::DonneAppli() const {
    return mesServices.appli ? mesServices.appli() : Appli::DonneAppli();
}

void MenuDock::Correcteur() {
    if (DemandeParAgent(kTypeModuleCorrecteur))
        return;
    // Only after the agent has been asked: coming forward earlier would change the active
    // application that DemandeModuleParAgent looks up.
    if (mesServices.active)
        mesServices.active();
    // The text on the clipboard goes to the corrector in a working document.
    if (IDocDeTravail* document =
            CreeDocDeTravailDepuisPressePapier(kProvenancePressePapier, UniChaine(kPressePapierGeneral)))
        LanceRequeteDocument(document, kTypeModuleCorrecteur, 0);
}

void MenuDock::Dictionnaires() {
    if (DemandeParAgent(kTypeModuleDictionnaires))
        return;
    if (mesServices.active)
        mesServices.active();
    // Without an Appli the command ends here, with the program already brought forward.
    if (Appli* appli = DonneAppli()) {
        OptionRecherche options{};
        appli->OuvreDictionnaires(0, UniChaine(), nullptr, nullptr, &options, false, 0);
    }
}

void MenuDock::Guides() {
    if (DemandeParAgent(kTypeModuleGuides))
        return;
    if (mesServices.active)
        mesServices.active();
    if (Appli* appli = DonneAppli())
        appli->OuvreGuidesPourVedette(0, UniChaine(), 0);
}
