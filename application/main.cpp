#include "VersionQuillane.h"
#include "application/MoteurLinguistique.h"
#include "application/RequetesTexteursCocoa.h"
#include "application/qt/AfficheurAlertesQt.h"
#include "application/qt/CApp.h"
#include "application/qt/CtrlApp.h"
#include "application/qt/FenetresAppliQt.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/qt/FabriqueModulesQt.h"
#include "application/qt/ServeurRequetesAppli.h"
#include "application/qt/Splash.h"
#include "fondrel/qt/BoucleQt.h"
#include "lexivor/Lexivor.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Answered before anything graphical exists: it must work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Quillane %s\n", QUILLANE_VERSION_TEXTE);
            return 0;
        }
    }
    std::vector<std::string> arguments(argv, argv + argc);

    CApp* app = CApp::DonneInstance();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    sdd::InstalleBoucleQt();
    // The splash picture lies with the engine's data (installed, or the source tree's).
    app->MetsImageSplash(Splash::TrouveImage(lexivor::DonneDossiersDonnees()));

    MoteurLexivor moteur;
    AfficheurAlertesQt afficheur;
    FabriqueModulesQt fabrique;
    ServicesCtrlApp services;
    services.moteur = &moteur;
    services.afficheur = &afficheur;
    services.fabrique = &fabrique;
    // Made when the start reaches it, so that requests wait for Appli.
    std::unique_ptr<ServeurRequetesAppli> serveur;
    services.demarreServeurRequetes = [&serveur] {
        serveur = std::make_unique<ServeurRequetesAppli>(CreeServicesRequetesAppli());
        serveur->Demarre();
    };
    services.libereServeurRequetes = [&serveur] { serveur.reset(); };
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    services.installeEtLanceAgent = [executable] {
        InstalleEtLanceAgentQuillane(DonneActionsAgentSysteme(executable));
    };
    services.dossierProduit =
        UniChemin::DepuisNatif(QDir(QCoreApplication::applicationDirPath())
                                   .absoluteFilePath(QStringLiteral("../share/quillane"))
                                   .toStdString());
    CtrlApp* ctrlApp = nullptr;
    FenetresAppliQt fenetres([&ctrlApp] { return ctrlApp ? ctrlApp->DonneAppli() : nullptr; });
    services.fenetres = &fenetres;
    services.ouvrePageService = [&fenetres](int tag, const std::function<bool(const UniChaine&)>& lanceur) {
        fenetres.OuvrePageService(tag, lanceur);
    };
    QuilDocumentController documents;
    services.documents = &documents;
    CtrlApp delegue(services, arguments);
    ctrlApp = &delegue;

    delegue.AvantDemarrage();
    if (!delegue.EstEnFin())
        delegue.ApresDemarrage();
    const int code = delegue.EstEnFin() ? 0 : QApplication::exec();
    sdd::DesinstalleBoucleQt();
    return code;
}
