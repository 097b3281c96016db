#include "VersionQuillane.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/MoteurLinguistique.h"
#include "application/texteurs/MotResultatTexte.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/dbus/InterfaceAgentQuillaneMac.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/hote/DocumentsHotes.h"
#include "application/hote/InstallationHote.h"
#include "application/hote/ServicesDBus.h"
#include "application/qt/ActivationDBus.h"
#include "application/qt/AfficheurAlertesQt.h"
#include "application/qt/CApp.h"
#include "application/qt/AideAppli.h"
#include "application/qt/CtrlApp.h"
#include "application/qt/FabriqueModulesQt.h"
#include "application/qt/FenetresAppliQt.h"
#include "application/qt/GardienSignaux.h"
#include "application/qt/IconeAppli.h"
#include "application/qt/LigneDeCommande.h"
#include "application/qt/ServeurRequetesAppli.h"
#include "application/qt/Splash.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/ReglagesAllocateur.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/BoucleQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TablesDerivees.h"
#include "vitrane/SansUtilisateur.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void Erreur(const std::string& message) {
    std::fprintf(stderr, "Quillane : %s\n", message.c_str());
}

// What the command line settles before anything graphical exists; true when the process is done, with
// its exit code.
bool TraiteAvantInterface(int argc, char** argv, const std::vector<std::string>& arguments, int* code) {
    // Errors and help are given in the interface language.
    AjouterAuxDomainesDeTraduction(kDomaineTraductionQuillane);
    InitialiseLesDomainesDeTraduction();
    _InitLocale(kLangueIndefinie);

    const ArgumentsProgramme lus = AnalyseArguments(arguments);
    if (!lus.erreur.empty()) {
        Erreur(lus.erreur);
        std::fprintf(stderr, "%s\n", _Tr("Essayez « Quillane --help ».").EnUTF8().c_str());
        *code = 2;
        return true;
    }
    if (lus.aide) {
        std::fputs(DonneTexteAide(std::filesystem::path(arguments.front()).filename().string()).c_str(), stdout);
        *code = 0;
        return true;
    }
    if (lus.testPerformance) {
        // The performance run shows nothing: it needs no screen.
        if (!EcranDisponible() && !PlateformeSansEcran())
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // It shows no word origins: the derived tables are read when kept, never built by it.
        lexivor::TablesDerivees::MetsLectureSeule();
        return false;
    }
    // "-correcteur", "-dictionnaires", "-guides": handed to the running copy when there is one;
    // otherwise kept, and served by this copy once it has started.
    if (lus.service) {
        if (TraiteServiceLigneDeCommande(argc, argv, code))
            return true;
        if (!EcranDisponible()) {
            Erreur(_Tr("aucune copie de Quillane ne tourne et aucun écran n’est disponible pour en ouvrir une")
                       .EnUTF8());
            *code = 1;
            return true;
        }
        return false;
    }
    // A plain second launch (with or without files) hands over to the running copy.
    if (ConfieLancementACopieEnCours(lus.fichiers, code))
        return true;
    if (!EcranDisponible() && !PlateformeSansEcran()) {
        Erreur(_Tr("aucun écran n’est disponible (ni DISPLAY ni WAYLAND_DISPLAY)").EnUTF8());
        *code = 1;
        return true;
    }
    return false;
}

// The performance run has ended: what it had to write is written.
bool gTestPerformanceFini = false;

int Execute(int argc, char** argv) {
    // Answered before anything else: it must work anywhere.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Quillane %s\n", QUILLANE_VERSION_TEXTE);
            return 0;
        }
    }
    std::vector<std::string> arguments(argv, argv + argc);
    int codeAvant = 0;
    if (TraiteAvantInterface(argc, argv, arguments, &codeAvant))
        return codeAvant;

    const bool testPerformance = AnalyseArguments(arguments).testPerformance;
    // The performance run ends by _Exit below: its corrector and analyses are not freed one by one.
    if (testPerformance)
        sdd::MetsFinSansLiberation();
    CApp* app = CApp::DonneInstance();
    // The web panels' module loads Qt WebEngine long after the application is made; WebEngine needs the
    // contexts shared from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The performance run shows no window: decoding the icon's pictures and painting the splash would
    // be its only graphical work.
    if (!testPerformance) {
        // The windows, the task list and the tray icon show the program's icon.
        if (!InstalleIconeAppli())
            Erreur(_Tr("l’icône du programme est introuvable").EnUTF8());
        // The splash picture lies with the engine's data (installed, or the source tree's).
        app->MetsImageSplash(Splash::TrouveImage(lexivor::DonneDossiersDonnees()));
    }
    sdd::InstalleBoucleQt();

    MoteurLexivor moteur;
    AfficheurAlertesQt afficheur;
    // The performance run is a script's: even on a display, nobody answers its alerts.
    MetsSansUtilisateur(testPerformance);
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
    CtrlApp* ctrlApp = nullptr;
    services.demarreServeurRequetes = [&serveur, &hote, &documents, &ctrlApp] {
        serveur = std::make_unique<ServeurRequetesAppli>(CreeServicesRequetesAppli());
        const bool enregistre = serveur->Demarre();
        hote = std::make_unique<InstallationHote>(documents, *serveur->DonneRequetes());
        if (enregistre) {
            hote->EnregistreServicesSurLeBus();
            AdaptateurApplicationDBus::Actions actions;
            actions.active = [&ctrlApp] {
                if (ctrlApp)
                    ctrlApp->ActiveDepuisAutreLancement();
            };
            // Handed files come forward by themselves, without the start-up window.
            actions.ouvre = [&ctrlApp](const std::vector<std::string>& fichiers) {
                if (ctrlApp) {
                    ctrlApp->Active();
                    ctrlApp->OuvreFichiers(fichiers);
                }
            };
            actions.quitte = [&ctrlApp] {
                if (ctrlApp)
                    ctrlApp->Quitte();
            };
            // The desktop entry's actions: the services as the command line's options give them.
            actions.service = [&hote](const std::string& nom) {
                if (hote)
                    hote->DonneServices().TraiteService(UniChaine::DepuisUTF8(nom), DonneAppelServices(QString(), nullptr));
            };
            serveur->InstalleAdaptateurApplication(std::move(actions));
        }
    };
    services.libereServeurRequetes = [&serveur, &hote] {
        hote.reset();
        serveur.reset();
    };
    services.requeteEnAttente = [] {
        return ServiceLigneDeCommandeEstEnAttente() || RequeteTexteur::Donne().AEnAttente();
    };
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    const ActionsAgent actionsAgent = DonneActionsAgentSysteme(executable);
    services.installeEtLanceAgent = [actionsAgent] { InstalleEtLanceAgentQuillane(actionsAgent); };
    services.executableAgent = UniChemin::DepuisNatif(actionsAgent.executableAgent);
    // Installed or run from its build tree, the program finds its documents where that layout puts them.
    services.dossierProduit = DonneDossierProduitProgramme(sdd::DonneDossierModule());
    services.assistantConnecteurs = DonneAssistantConnecteursProgramme(sdd::DonneDossierModule());
    FenetresAppliQt fenetres([&ctrlApp] { return ctrlApp ? ctrlApp->DonneAppli() : nullptr; });
    services.fenetres = &fenetres;
    services.ouvrePageService = [&fenetres](int tag, const std::function<bool(const UniChaine&)>& lanceur) {
        fenetres.OuvrePageService(tag, lanceur);
    };
    services.documents = &documents;

    // The documents of the dictionaries and guides open on the word the engine reads in the selection;
    // the corrected mails are registered with the agent.
    AgentTexteur::MetsFabriqueMotResultat(CreeMotResultatPourTexte);
    // A document printed through its host shows the print dialog.
    MetsImpressionDocuments([](QuilDocument* document) {
        if (document)
            document->printShowingPrintPanel();
    });
    std::shared_ptr<InterfaceAgentQuillane> agent(CreeInterfaceAgentQuillane());
    AgentTexteur::MetsEnregistreurCourriel([agent](const UniChaine& identificateur, const UniChaine& texte) {
        agent->EnregistreCorrectionDuTexteur(identificateur, texte);
    });

    CtrlApp delegue(services, arguments);
    ctrlApp = &delegue;
    fabrique.MetsCtrlApp(&delegue);
    // The end of the session and Ctrl+C write what must be kept before the program ends.
    GardienSignaux signaux([&delegue](int signal) { delegue.TermineSurSignal(signal); });

    // Requests that arrive while the program starts wait for the start to be over.
    ServiceDiffere::RetiensJusquAuDemarrage();
    delegue.AvantDemarrage();
    if (!delegue.EstEnFin())
        delegue.ApresDemarrage();
    ServiceDiffere::LibereApresDemarrage();
    if (!delegue.EstEnFin() && hote) {
        QString raison;
        if (!ServeServiceLigneDeCommandeEnAttente(hote->DonneServices(), &raison) && !raison.isEmpty())
            Erreur(raison.toStdString());
    }
    const int code = delegue.EstEnFin() ? delegue.DonneCodeSortie() : QApplication::exec();
    // A signal ends the loop without the application's end: the engine's background builds (the
    // co-occurrence tables) must stop before the statics they read are destroyed.
    if (lexivor::EstInitialisee())
        lexivor::FinaliseLib();
    AgentTexteur::MetsEnregistreurCourriel({});
    AgentTexteur::MetsFabriqueMotResultat({});
    MetsImpressionDocuments({});
    fabrique.MetsCtrlApp(nullptr);
    sdd::DesinstalleBoucleQt();
    gTestPerformanceFini = testPerformance && delegue.EstEnFin();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    sdd::AppliqueReglagesAllocateur(argv);
    const int code = Execute(argc, argv);
    if (gTestPerformanceFini) {
        // The application has shut down (settings written, the engine finalised): what is left are the
        // engine's caches and dictionaries, which the system takes back faster than freeing them would.
        // An index of forms still being written in the background leaves a temporary file, which the
        // next writer cleans.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
