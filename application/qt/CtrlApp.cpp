#include "application/qt/CtrlApp.h"

#include "application/modules/FenDicoPersoAbs.h"

#include "application/AfficheurAlertes.h"
#include "application/FenAlerte.h"
#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/dbus/DemarrageAgent.h"
#include "application/FabriqueModules.h"
#include "application/IdentiteProduit.h"
#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/dbus/InterfaceAgentQuillaneMac.h"
#include "application/dbus/ReouvertureAgent.h"
#include "application/MoteurLinguistique.h"
#include "application/Prefs.h"
#include "application/PrefsMacCocoa.h"
#include "application/ReglageAction.h"
#include "application/ReglagesQuillane.h"
#include "application/requetes/RequeteTexteur.h"
#include "application/StockPreferences.h"
#include "application/StockagesPrefs.h"
#include "application/dbus/RelanceLangueAgent.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/qt/BarresMenusFenetres.h"
#include "fondation/qt/PlacementFenetre.h"
#include "application/qt/CApp.h"
#include "application/qt/FenetresAppli.h"
#include "application/qt/LectureSelection.h"
#include "application/qt/MenuDock.h"
#include "application/qt/MenuEdition.h"
#include "application/qt/MenusOuvrages.h"
#include "application/qt/MiseAJour.h"
#include "application/qt/TestPerformanceAppli.h"
#include "application/qt/TraductionsQt.h"
#include "application/modules/CtrlCorrecteur.h"
#include "fondation/OptionRecherche.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "processus/UtilitairesProcessus.h"

#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "application/modules/CtrlPersonnalisation.h"
#include "vitrane/DCPopoverWrapper.h"

#include <QApplication>
#include <QMenuBar>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>

// The first occurrence of the product word replaced by the product's name.
QString CtrlApp::AvecNomProduit(QString titre) {
    const QString mot = QStringLiteral("Quillane");
    const qsizetype position = titre.indexOf(mot);
    if (position >= 0)
        titre.replace(position, mot.size(), VersQString(DonneNomProduit()));
    return titre;
}


CtrlApp::CtrlApp(ServicesCtrlApp services, std::vector<std::string> arguments, QObject* parent)
    : QObject(parent), mesServices(std::move(services)), mesArguments(std::move(arguments)),
      maRestauration([this](const std::string& identifiant) { OuvreFenetreRestauree(identifiant); }) {
    MenuDock::Services dock;
    dock.demandeModuleParAgent = mesServices.demandeModuleParAgent;
    dock.active = [this] { Active(); };
    dock.appli = [this] { return monAppli.get(); };
    dock.quitte = [this] { Quitte(); };
    monDock = std::make_unique<MenuDock>(std::move(dock));
    if (!mesServices.miseAJour) {
        maMiseAJourAbsente = std::make_unique<MiseAJourAbsente>();
        mesServices.miseAJour = maMiseAJourAbsente.get();
    }
    CreeMenus();
    // However the loop ends (quit command, relaunch, session end), the settings reach the disk.
    if (QCoreApplication::instance()) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr)
                prefs->EcritTout();
            // The pages' popovers (the page views' module keeps them in the program's manager) go
            // before the pages they point at.
            DCPopoverManager::manager().fermeTousLesPopovers();
        });
    }
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Installed first, so that it sees each window once its menu bar is in.
        monGardienPlacement = std::make_unique<GardienPlacement>();
        mesBarresFenetres = std::make_unique<BarresMenusFenetres>(maBarreMenus.get());
        monSuiviModales = std::make_unique<SuiviFenetresModales>([this] { SuisFenetresModales(); });
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState etat) {
            if (etat == Qt::ApplicationActive) {
                monActif = true;
                // Back in the foreground: the correctors whose window comes back read their documents
                // again.
                if (monAppli)
                    monAppli->MetsCorrectionsTerminees(false);
            } else if (monActif) {
                monActif = false;
                QuitteAvantPlan();
            }
        });
    }
    // Whatever brings the program forward (requests, services) goes through here.
    MetsActivationApplication([this] {
        if (QThread::currentThread() == thread())
            Active();
        else
            QMetaObject::invokeMethod(this, &CtrlApp::Active, Qt::QueuedConnection);
    });
    // The actions of the settings (clear the navigation, the correction states) ask their question.
    MetsObservateurActionsReglages([this](const UniChaine& action, QWidget* fenetre) {
        FenAlerte parent(fenetre);
        if (monAppli)
            monAppli->DemandeNettoyage(fenetre ? &parent : nullptr, action);
    });
}

CtrlApp::~CtrlApp() {
    // The defaults go with this object: nobody may reach them afterwards.
    QuilZoomWindowController::InstalleServices({});
    if (mesServices.documents) {
        mesServices.documents->MetsDefauts(nullptr);
        mesServices.documents->MetsDelegueRestauration({}, {});
    }
    MetsObservateurActionsReglages({});
    MetsActivationApplication({});
    CApp::DonneInstance()->MetsDelegue(nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Activation

void CtrlApp::Active() {
    maFenetreDemarragePlanifiee = false;
    if (monAppli)
        monAppli->MetsCorrectionsTerminees(false);
    QWidget* fenetre = QApplication::activeWindow();
    if (!fenetre) {
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible() && candidate->windowType() == Qt::Window) {
                fenetre = candidate;
                break;
            }
        }
    }
    if (fenetre) {
        fenetre->raise();
        fenetre->activateWindow();
    }
}

void CtrlApp::ActiveDepuisAutreLancement() {
    Active();
    const auto visibles = QApplication::topLevelWidgets();
    const bool uneFenetre = std::any_of(visibles.begin(), visibles.end(), [](QWidget* fenetre) {
        return fenetre->isVisible() && fenetre->windowType() == Qt::Window;
    });
    if (!uneFenetre && monAppli && monAppli->EstDemarree())
        monAppli->OuvreFenetreDemarrage();
}

int CtrlApp::OuvreFichiers(const std::vector<std::string>& fichiers) {
    if (!mesServices.documents)
        return 0;
    int ouverts = 0;
    for (const std::string& fichier : fichiers) {
        // The name as the system's bytes, made absolute before it becomes text: the documents keep an
        // absolute path as it is, a name that is not UTF-8 included.
        const std::optional<std::string> chemin = DonneCheminFichier(fichier);
        if (chemin && mesServices.documents->OuvreDocument(VersQString(UniChemin::DepuisNatif(*chemin))))
            ++ouverts;
    }
    if (!fichiers.empty()) {
        // The files claim the launch, even when none could be opened (each failure was reported).
        monDemarrageInitialFait = true;
        maFenetreDemarragePlanifiee = false;
    }
    return ouverts;
}

void CtrlApp::QuitteAvantPlan() {
    if (monAppli && monAppli->EstDemarree())
        monAppli->TermineCorrectionsTexteurs();
}

void CtrlApp::PlanifieFenetreDemarrage() {
    if (monTestPerformanceEnCours || maLangueApplication <= 0 || monDemarrageInitialFait)
        return;
    // A launch by a request (the command line's, or one on the bus) opens only what it asks for.
    if (mesServices.requeteEnAttente && mesServices.requeteEnAttente())
        return;
    monDemarrageInitialFait = true;
    maFenetreDemarragePlanifiee = true;
    QTimer::singleShot(200, this, &CtrlApp::OuvreFenetreDemarragePlanifiee);
}

void CtrlApp::OuvreFenetreDemarragePlanifiee() {
    if (!maFenetreDemarragePlanifiee)
        return;
    maFenetreDemarragePlanifiee = false;
    if (monAppli && !monAppli->EstEnFin() && monAppli->OuvreFenetreDemarrage())
        TermineSiRienNeSeVoit();
}

bool CtrlApp::MontreQuelqueChose() const {
    if (monDock && monDock->EstAffiche())
        return true;
    const auto fenetres = QApplication::topLevelWidgets();
    return std::any_of(fenetres.begin(), fenetres.end(), [](const QWidget* fenetre) {
        return fenetre->isVisible() && (fenetre->windowType() == Qt::Window || fenetre->windowType() == Qt::Dialog);
    });
}

void CtrlApp::TermineSiRienNeSeVoit() {
    if (monEnFin || MontreQuelqueChose())
        return;
    // Without a window nor a tray icon the user could neither see the program nor end it.
    std::fprintf(stderr, "Quillane : %s\n",
                 VersQString(_Tr("aucune fenêtre n’a pu s’ouvrir au démarrage ; Quillane s’arrête."))
                     .toLocal8Bit()
                     .constData());
    monCodeSortie = 1;
    TermineMaintenant();
}

void CtrlApp::InstalleServicesFenetres() {
    Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr;
    if (prefs)
        mesDefauts = std::make_unique<DefautsUtilisateurPrefs>(*prefs);
    QuilZoomWindowController::Services zoom;
    zoom.menuOuvrages = [this](bool guides) { return guides ? monMenuGuides : monMenuDictionnaires; };
    zoom.panneauElement = [](const QAction& element) { return DonneCodeOuvragePourIndex(element.data().toInt() % 100); };
    zoom.remplisMenu = [](bool guides, int langue, QMenu* menu, std::function<void(int)> commande) {
        if (guides)
            RemplisMenuGuides(langue, menu, std::move(commande));
        else
            RemplisMenuDictionnaires(langue, menu, std::move(commande));
    };
    zoom.defauts = mesDefauts.get();
    zoom.barreMenus = [this] { return maBarreMenus.get(); };
    QuilZoomWindowController::InstalleServices(std::move(zoom));
    if (QuilDocumentController* documents = mesServices.documents) {
        documents->MetsDefauts(mesDefauts.get());
        // A document asked to reopen once the windows are restored is restored at once.
        documents->MetsDelegueRestauration([this] { return maRestauration.EstComplete(); },
                                           [this] { RestaureFenetres(); });
    }
}

void CtrlApp::LancePersonnalisationSiRequise() {
    const bool requete = mesServices.requeteEnAttente && mesServices.requeteEnAttente();
    if (!PeutProposerPersonnalisation(mesArguments, EcranDisponible(), requete))
        return;
    CtrlPersonnalisation* personnalisation = nullptr;
    try {
        personnalisation = mesServices.fabrique->DonnePersonnalisation();
    } catch (const ModuleAbsent&) {
        // Without its module there is nothing to personalise.
        return;
    }
    if (!personnalisation->EstPersonnalisationRequise())
        return;
    personnalisation->LancePersonnalisation();
    monDemarrageInitialFait = true;
    QTimer::singleShot(0, this, [this] {
        if (monAppli && !monAppli->EstEnFin())
            monAppli->OuvreFenetreDemarrage();
    });
}

// ---------------------------------------------------------------------------------------------------
// Start-up

void CtrlApp::AvantDemarrage() {
    // A copy started by a relaunch waits for the old process, which still holds the bus name.
    if (const int pid = DonnePidAAttendre(mesArguments); pid > 0) {
        if (mesServices.attendsFinProcessus)
            mesServices.attendsFinProcessus(pid);
        else
            AttendsFinProcessus(pid);
        Note("attente ancienne copie");
    }

    AjouterAuxDomainesDeTraduction(kDomaineTraductionQuillane);
    InitialiseLesDomainesDeTraduction();
    // The language chosen in the settings, else the system's.
    _InitLocale(PrefsMacCocoa::DonneLangueInterfaceImposee());
    // Qt's own dialogs and buttons speak the interface language too.
    if (!InstalleTraductionsQt(Traductions::DonneLanguePourApplicationCourante()))
        std::fprintf(stderr, "Quillane : %s\n",
                     VersQString(_Tr("les traductions de Qt ne sont pas installées (qt6-translations-l10n)"))
                         .toLocal8Bit()
                         .constData());
    Note("traductions");

    Appli::Services services;
    services.fabrique = mesServices.fabrique;
    services.moteur = mesServices.moteur;
    services.afficheur = mesServices.afficheur;
    services.hote = this;
    monAppli = std::make_unique<Appli>(services);
    Note("appli");
    if (monAppli->EstEnFin())
        return;

    InstalleServicesFenetres();

    if (mesServices.demarreServeurRequetes)
        mesServices.demarreServeurRequetes();
    Note("serveur requetes");

    if (Prefs* prefs = monAppli->DonnePrefs())
        prefs->EnregistreValeurParDefaut(UniChaine("smartQuotes"), sdd::Valeur("yes"));
    Note("defauts");

    if (Prefs* prefs = monAppli->DonnePrefs())
        maRestauration.Charge(*prefs);
    Note("restaurations en attente");
}

void CtrlApp::ApresDemarrage() {
    if (!monAppli || monAppli->EstEnFin())
        return;
    CApp* app = CApp::DonneInstance();
    app->MetsDelegue(this);
    const int resultat = app->Demarre();
    Note("moteur");
    app->AfficheModulesOuMiseAJour(resultat);
    // The end may also have been asked meanwhile (a signal while an alert of the start was shown).
    if (monAppli->EstEnFin() || monEnFin)
        return;

    const bool francais = mesServices.moteur->LangueDisponible(kFrancais);
    const bool anglais = mesServices.moteur->LangueDisponible(kAnglais);
    maLangueApplication = francais && anglais ? 3 : francais ? 1 : anglais ? 2 : 0;
    Note("langues");
    ValideActions();
    if (maLangueApplication == 0) {
        // Nothing to measure without a language: a performance run ends rather than wait headless.
        if (DonneTestPerformance(mesArguments)) {
            std::fprintf(stderr, "Quillane : %s\n",
                         _Tr("aucune langue n’est disponible, le texte ne peut pas être corrigé").EnUTF8().c_str());
            monCodeSortie = 1;
            monAppli->QuitteAvecMessage(0);
        }
        return;
    }

    RemplisMenusOuvrages();
    monDock->Installe();
    Note("menus ouvrages");

    monAppli->TermineDemarrage();
    Note("appli demarree");

    try {
        LancePersonnalisationSiRequise();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Quillane : %s\n", e.what());
    }

    if (mesServices.installeEtLanceAgent)
        mesServices.installeEtLanceAgent();
    Note("agent");

    if (auto demande = DonneTestPerformance(mesArguments)) {
        Note("test performance");
        LanceTestPerformance(*demande);
        return;
    }

    if (monEnFin)
        return;
    // Files named on the command line open as documents before the windows of the last session.
    OuvreFichiers(AnalyseArguments(mesArguments).fichiers);
    if (mesServices.documents)
        mesServices.documents->ReouvreDocumentsEnregistres();
    RestaureFenetres();
    Note("restauration");
    ValideActions();
}

bool CtrlApp::DoitForcerVerificationMiseAJour() const {
    return DoitForcerVerificationAuDemarrage(maLangueApplication);
}

// ---------------------------------------------------------------------------------------------------
// Window restoration

void CtrlApp::AjouteRestauration(const std::string& identifiant, FinRestauration fin) {
    maRestauration.Ajoute(identifiant, std::move(fin));
}

void CtrlApp::OuvreFenetreRestauree(const std::string& identifiant) {
    if (!monAppli)
        return;
    if (identifiant == "Dictionnaires") {
        OptionRecherche options{};
        monAppli->OuvreDictionnaires(0, UniChaine(), nullptr, nullptr, &options, false, 0);
    } else if (identifiant == "Guides") {
        monAppli->OuvreGuides(0, UniChaine());
    } else if (identifiant == "DicoPerso") {
        monAppli->OuvreDicoPerso(UniChaine());
    }
}

void CtrlApp::RestaureFenetres() {
    const bool premiere = !maRestauration.EstComplete();
    const std::size_t servies = maRestauration.Restaure();
    // Documents open at the last quit (and recovery copies left by a crash) come back too.
    const bool documentsRestaures = mesServices.documents && mesServices.documents->restaurerDocuments() &&
                                    !mesServices.documents->DonneDocuments().empty();
    if (premiere && servies == 0 && !documentsRestaures && monAppli && monAppli->DonneDocuments().EstVide())
        PlanifieFenetreDemarrage();
}

// ---------------------------------------------------------------------------------------------------
// Quit

void CtrlApp::AjouteFenetreQuittable(IFenetreQuittable* fenetre) {
    if (std::find(mesFenetresQuittables.begin(), mesFenetresQuittables.end(), fenetre) ==
        mesFenetresQuittables.end())
        mesFenetresQuittables.push_back(fenetre);
}

void CtrlApp::RetireFenetreQuittable(IFenetreQuittable* fenetre) {
    std::erase(mesFenetresQuittables, fenetre);
    if (maFenetreEnAttente == fenetre)
        maFenetreEnAttente = nullptr;
}

void CtrlApp::Quitte() {
    // The own documents are reviewed first: cancelling one of their questions stops the quit.
    if (mesServices.documents && !maFenetreEnAttente && !mesServices.documents->ReviseDocumentsNonEnregistres(true))
        return;
    if (DemandeTerminaison() == kTerminaisonMaintenant)
        TermineMaintenant();
}

int CtrlApp::DemandeTerminaison() {
    if (maFenetreEnAttente)
        return kTerminaisonPlusTard;
    for (IFenetreQuittable* fenetre : mesFenetresQuittables) {
        if (!fenetre->AccepteDeFermerPourQuitter()) {
            maFenetreEnAttente = fenetre;
            return kTerminaisonPlusTard;
        }
    }
    if (!mesServices.miseAJour->EstMiseAJourEnCours())
        return kTerminaisonMaintenant;
    constexpr unsigned kQuitter = 128;
    constexpr unsigned kAnnuler = 512;
    BoutonsAlerte boutons;
    boutons.jeu = kQuitter | kAnnuler;
    boutons.parDefaut = kQuitter;
    boutons.annulation = kAnnuler;
    boutons.titres = {{kQuitter, _Tr("Quitter")}, {kAnnuler, _Tr("Annuler")}};
    const UniChaine message =
        DepuisQString(AvecNomProduit(VersQString(_Tr("La fermeture d’Quillane arrêtera le processus de mise "
                                                     "à jour.\nSouhaitez-vous tout de même quitter?"))));
    const DAlerteInfo info(DAlerteInfo::kTypeDialogueQuestion, message);
    return mesServices.afficheur->Affiche(nullptr, info, boutons) == kQuitter ? kTerminaisonMaintenant
                                                                              : kTerminaisonAnnulee;
}

void CtrlApp::RepondsTerminaison(bool accepte) {
    IFenetreQuittable* fenetre = maFenetreEnAttente;
    if (!fenetre)
        return;
    maFenetreEnAttente = nullptr;
    if (!accepte)
        return;
    // That window agreed; the others are asked again only if they come after it.
    auto position = std::find(mesFenetresQuittables.begin(), mesFenetresQuittables.end(), fenetre);
    for (auto it = position == mesFenetresQuittables.end() ? position : position + 1;
         it != mesFenetresQuittables.end(); ++it) {
        if (!(*it)->AccepteDeFermerPourQuitter()) {
            maFenetreEnAttente = *it;
            return;
        }
    }
    TermineMaintenant();
}

void CtrlApp::TermineSurSignal(int signal) {
    if (monEnFin) {
        // Asked again while ending: something holds the end back; the signal takes its usual effect.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    if (Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr)
        RestaurationFenetres::Sauve(*prefs);
    // Nothing may be asked now: what is not saved stays as a recovery copy, offered at the next start.
    if (mesServices.documents) {
        mesServices.documents->EnregistreDocumentsOuverts();
        mesServices.documents->AutoEnregistreDocuments();
    }
    // The word being edited in the personal dictionaries is kept when the engine accepts it.
    if (FenDicoPersoAbs* dicoPerso = FenDicoPersoAbs::DonneGlobalExistante())
        dicoPerso->EnregistreSansQuestion();
    if (Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr)
        prefs->EcritTout();
    // A performance run stopped before its analysis (the loop turns while the engine loads) has
    // measured nothing: its script must not take the end for a success.
    if (DonneTestPerformance(mesArguments))
        monCodeSortie = TestPerformanceAppli::FinSurSignal(signal);
    TermineApplication();
}

void CtrlApp::FermeTout() {
    if (mesServices.documents) {
        const std::vector<QuilDocument*> documents = mesServices.documents->DonneDocuments();
        for (QuilDocument* document : documents) {
            // A cancelled question keeps that document and the ones after it.
            if (!document->Ferme(true))
                break;
        }
    }
    if (monAppli)
        monAppli->FermeTout(nullptr);
}

void CtrlApp::TermineMaintenant() {
    if (Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr)
        RestaurationFenetres::Sauve(*prefs);
    if (mesServices.documents)
        mesServices.documents->EnregistreDocumentsOuverts();
    const std::vector<IFenetreQuittable*> fenetres = mesFenetresQuittables;
    for (IFenetreQuittable* fenetre : fenetres)
        fenetre->FermePourQuitter();
    // Closed, each corrector writes what the user decided about its document to the cache; left to
    // the end of the process, those decisions were lost.
    if (monAppli)
        monAppli->FermeCorrecteurs();
    // Appli::Termine does not run on this road; the personal-dictionaries window writes its setting
    // as it goes.
    mesServices.fabrique->DetruisFenetreDicoPerso();
    if (Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr)
        prefs->EcritTout();
    mesServices.fabrique->DetruisPersonnalisation();
    TermineApplication();
}

// ---------------------------------------------------------------------------------------------------
// Performance run

bool CtrlApp::LanceTestPerformance(const DemandeTestPerformance& demande) {
    monTestPerformanceEnCours = true;
    const TestPerformanceAppli test(mesServices.documents, mesServices.corrigeSansFenetre);
    monCodeSortie = test.Lance(demande, monAppli.get());
    if (monAppli)
        monAppli->QuitteAvecMessage(0);
    else
        TermineApplication();
    return monCodeSortie == 0;
}

// ---------------------------------------------------------------------------------------------------
// IHoteAppli

void CtrlApp::SignaleFenModule(FenModule* fenetre) {
    CApp::DonneInstance()->SignaleFenModule(fenetre);
}

void CtrlApp::LibereRequetesTexteurs() {
    if (mesServices.libereServeurRequetes)
        mesServices.libereServeurRequetes();
}

void CtrlApp::TermineApplication() {
    monEnFin = true;
    if (QCoreApplication::instance()) {
        const int code = monCodeSortie;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
                                  Qt::QueuedConnection);
    }
}

void CtrlApp::AligneFioleSurAgent() {
    Prefs* prefs = monAppli ? monAppli->DonnePrefs() : nullptr;
    ReglagesQuillane* arbre = prefs ? prefs->DonneReglages() : nullptr;
    Reglage* fiole = arbre ? arbre->ChercheReglage(ReglagesQuillane::kCleAfficherFiole) : nullptr;
    if (!fiole)
        return;
    // The menu-bar icon is hidden only when the agent says so.
    const StockPreferences agent(kDomaineAgentQuillane);
    fiole->MetsValeurBooleen(!LisDrapeauReglages(agent.DonneDictionnaire(), {"SansMenu"}));
}

bool CtrlApp::AfficheReglages(Reglage* noeud, int langue) {
    AligneFioleSurAgent();
    const bool change = mesServices.fenetres && mesServices.fenetres->AffichePreferences(noeud, langue);
    if (DoitQuitterApresAction(mesArguments))
        TermineApplication();
    return change;
}

void CtrlApp::RelanceAvecLangueAgent(bool relancer) {
    const PrefsLingPub* prefsLing = PrefsLingPub::Commun();
    const int choix = prefsLing ? prefsLing->DonneLangueInterface() : 1;
    const UniChaine langue(choix == 3 ? "en" : choix == 2 ? "fr" : "");
    // A new change replaces the check under way.
    maRelance = std::make_unique<RelanceLangueAgent>(mesServices.executableAgent);
    RelanceLangueAgent::Actions actions;
    actions.quitte = [this] { Quitte(); };
    maRelance->MetsActions(std::move(actions));
    maRelance->Lance(langue, relancer);
}

void CtrlApp::CreeDocumentSansTitre() {
    if (mesServices.documents)
        mesServices.documents->NouveauDocument();
}

UniChaine CtrlApp::DonneMotRequeteEnAttente() const {
    return RequeteTexteur::Donne().monMot;
}

void CtrlApp::AfficheFenetreModules() {
    if (mesServices.fenetres)
        mesServices.fenetres->AfficheModules();
}

void CtrlApp::VerifieMisesAJour() {
    mesServices.miseAJour->Verifie();
}

void CtrlApp::DemandeRechargeDicoPersoAgent(const UniChaine& identifiant) {
    // An agent that is not running simply does not answer.
    const std::unique_ptr<InterfaceAgentQuillane> agent(CreeInterfaceAgentQuillane());
    agent->ActualiseListeRechargeDicoPerso(identifiant);
}

int CtrlApp::EnvoieReouvertureAgent(bool parProcessus) {
    return ::EnvoieReouvertureAgent(parProcessus);
}
