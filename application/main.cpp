#include "VersionQuillane.h"
#include "application/MoteurLinguistique.h"
#include "application/RequetesTexteursCocoa.h"
#include "application/qt/AfficheurAlertesQt.h"
#include "application/qt/CApp.h"
#include "application/qt/CtrlApp.h"
#include "application/qt/FenetresAppliQt.h"
#include "application/hote/InstallationHote.h"
#include "application/hote/ServicesDBus.h"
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
    // "-correcteur", "-dictionnaires", "-guides": handed to the running copy when there is one; otherwise
    // kept, and served by this copy once it has started.
    int codeService = 0;
    if (TraiteServiceLigneDeCommande(argc, argv, &codeService)) {
        sdd::DesinstalleBoucleQt();
        return codeService;
    }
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
    // The own documents answer as text hosts and the services are offered on the same bus name.
    QuilDocumentController documents;
    std::unique_ptr<ServeurRequetesAppli> serveur;
    std::unique_ptr<InstallationHote> hote;
    services.demarreServeurRequetes = [&serveur, &hote, &documents] {
        serveur = std::make_unique<ServeurRequetesAppli>(CreeServicesRequetesAppli());
        const bool enregistre = serveur->Demarre();
        hote = std::make_unique<InstallationHote>(documents, *serveur->DonneRequetes());
        if (enregistre)
            hote->EnregistreServicesSurLeBus();
    };
    services.libereServeurRequetes = [&serveur, &hote] {
        hote.reset();
        serveur.reset();
    };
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
    services.documents = &documents;
    CtrlApp delegue(services, arguments);
    ctrlApp = &delegue;

    delegue.AvantDemarrage();
    if (!delegue.EstEnFin())
        delegue.ApresDemarrage();
    if (!delegue.EstEnFin() && hote) {
        QString raison;
        if (!ServeServiceLigneDeCommandeEnAttente(hote->DonneServices(), &raison) && !raison.isEmpty())
            std::fprintf(stderr, "Quillane: %s\n", raison.toLocal8Bit().constData());
    }
    const int code = delegue.EstEnFin() ? 0 : QApplication::exec();
    sdd::DesinstalleBoucleQt();
    return code;
}
