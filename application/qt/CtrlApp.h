#pragma once

// CtrlApp: the application delegate. It owns the main menu bar and the application-level actions,
// runs the start-up sequence in two halves (AvantDemarrage before the event loop's first turn,
// ApresDemarrage right after), serves the window-restoration requests, the command line and the quit
// sequence, and is the shell Appli talks to (IHoteAppli).
//
// Each start-up step is noted in a journal (DonneEtapes), in the order it ran.
//
// Window restoration: the identifiers (objectName) of the visible top-level windows marked with the
// property kProprieteRestaurable are saved at quit under the user default kCleFenetresOuvertes and
// replayed at the next start as restoration requests.
//
// Quit: the windows registered as IFenetreQuittable are asked first; the first one that refuses
// makes the quit wait for its answer (RepondsTerminaison).
//
// The windows of other modules (About, modules, documentation, preferences) are reached through
// IFenetresAppli (ServicesCtrlApp::fenetres); a prism command goes to the first object, from the
// widget that has the focus up through its parents, then that widget's window controller, that has a
// slot cmdPrisme(quint32).

#include "application/HoteAppli.h"
#include "application/qt/AideAppli.h"
#include "application/qt/LigneDeCommande.h"
#include "application/qt/MenusCorrecteurApp.h"
#include "application/qt/RestaurationFenetres.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Appli;
class BarresMenusFenetres;
class GardienPlacement;
class DefautsUtilisateurPrefs;
class IAfficheurAlertes;
class IFabriqueModules;
class IFenetresAppli;
class LecteurSelection;
class MenuDock;
class MenuEdition;
class IMiseAJour;
class IMoteurLinguistique;
class QAction;
class QMenu;
class QMenuBar;
class QSystemTrayIcon;
class QWidget;
class QTimer;
class QuilDocumentController;
class RelanceLangueAgent;
class SuiviFenetresModales;

// A window that may hold the quit back (a corrector with unsaved work, for instance).
class IFenetreQuittable {
public:
    virtual ~IFenetreQuittable() = default;
    // The application is about to quit: true when the window may close now; false when it asks the
    // user and answers later with CtrlApp::RepondsTerminaison.
    virtual bool AccepteDeFermerPourQuitter() = 0;
    // The quit goes on: the window closes.
    virtual void FermePourQuitter() = 0;
};

struct ServicesCtrlApp {
    IMoteurLinguistique* moteur = nullptr;  // required
    IAfficheurAlertes* afficheur = nullptr; // required
    IFabriqueModules* fabrique = nullptr;   // required
    IMiseAJour* miseAJour = nullptr;        // null: no updater
    IFenetresAppli* fenetres = nullptr;     // null: About, modules, documentation, preferences do nothing
    // The application's own documents (File menu, quit review, reopening); null: none.
    QuilDocumentController* documents = nullptr;
    // Starts the server of the external requests (at the step where it belongs); may be empty.
    std::function<void()> demarreServeurRequetes;
    // Releases that server (the full shutdown); may be empty.
    std::function<void()> libereServeurRequetes;
    // Makes sure this copy's agent runs (InstalleEtLanceAgentQuillane); may be empty.
    std::function<void()> installeEtLanceAgent;
    // A relaunched copy waits for the old process to end (empty: AttendsFinProcessus).
    std::function<void(int pid)> attendsFinProcessus;
    // Whether reading aloud works (empty: LecteurSelection::EstDisponible).
    std::function<bool()> syntheseDisponible;
    // Opens a URL with the desktop (empty: LanceUnURL).
    std::function<bool(const UniChaine& url)> lanceURL;
    // Opens the customer-service page of a Help tag (kAideUtilisationLogiciels, kAideContact,
    // kAideSoutien), asking for consent where the page receives facts, through `lanceur` (which opens
    // with lanceURL); may be empty (those entries then do nothing).
    std::function<void(int tag, const std::function<bool(const UniChaine& url)>& lanceur)> ouvrePageService;
    // Corrects a text without a window and writes the run's statistics to the file (the performance
    // run); empty: CorrigeTexteSansFenetre.
    std::function<bool(const UniChaine& texte, const std::string& sortie, std::string* erreur)> corrigeSansFenetre;
    // The folder of the installed documents (read-me, documentation).
    UniChemin dossierProduit;
    // The connectors' assistant (DonneAssistantConnecteursProgramme); empty: the Help entry does nothing.
    UniChemin assistantConnecteurs;
    // Starts a program on its own, not waited for (empty: LanceProcessus).
    std::function<bool(const std::vector<std::string>& argv)> lanceProgramme;
    // Asks the agent to open a module (1 corrector, 2 dictionaries, 3 guides) for the active
    // application when a connector serves it through the agent; false when it does not (empty:
    // DemandeModuleParAgent).
    std::function<bool(int module)> demandeModuleParAgent;
    // The agent's executable, for the relaunch after a change of interface language (empty: none).
    UniChemin executableAgent;
    // A request waits to be served (the command line's service, one received on the bus): the launch
    // belongs to it and no start-up window opens. Empty: none ever waits.
    std::function<bool()> requeteEnAttente;
};

class CtrlApp : public QObject, public IHoteAppli {
    Q_OBJECT
public:
    static constexpr const char* kCleFenetresOuvertes = RestaurationFenetres::kCleFenetresOuvertes;
    static constexpr const char* kProprieteRestaurable = RestaurationFenetres::kProprieteRestaurable;

    // Answers of DemandeTerminaison.
    static constexpr int kTerminaisonAnnulee = 0;
    static constexpr int kTerminaisonMaintenant = 1;
    static constexpr int kTerminaisonPlusTard = 2;

    // Objects of the four prism menus, in the order of their roots (correction, revision, statistics,
    // inspection).
    static constexpr const char* kMenusPrismes[4] = {"menuPrismeCorrection", "menuPrismeRevision",
                                                     "menuPrismeStatistiques", "menuPrismeInspection"};

    // `arguments`: the command line, program first.
    CtrlApp(ServicesCtrlApp services, std::vector<std::string> arguments, QObject* parent = nullptr);
    ~CtrlApp() override;

    // ---- Start-up
    // Translation domains, Appli (and its settings), the request server, defaults, pending
    // restoration requests from the saved list.
    void AvantDemarrage();
    // Engine (with the splash), languages, works menus, Appli started, performance run, restoration.
    void ApresDemarrage();
    const std::vector<std::string>& DonneEtapes() const { return mesEtapes; }
    // 0 none, 1 French, 2 English, 3 both; −1 before the engine start.
    int DonneLangueApplication() const { return maLangueApplication; }
    // The update check the updater must force at start-up.
    bool DoitForcerVerificationMiseAJour() const;
    Appli* DonneAppli() const { return monAppli.get(); }
    // The application has been asked to end (the event loop must not start, or stops).
    bool EstEnFin() const { return monEnFin; }
    // The process's exit code once it ends: 0, or 1 after a failed performance run.
    int DonneCodeSortie() const { return monCodeSortie; }

    // ---- Menus
    QMenuBar* DonneBarreMenus() const { return maBarreMenus.get(); }
    // The action of that objectName, or null.
    QAction* DonneAction(const QString& nom) const;
    QMenu* DonneMenuDictionnaires() const { return monMenuDictionnaires; }
    QMenu* DonneMenuGuides() const { return monMenuGuides; }
    // Enables the actions for the available languages and the windows present. While a modal window is
    // up (an alert, a print sheet, even modal to one window only) every item of the menus is disabled:
    // the other windows' menus hold the same actions.
    void ValideActions();
    // The Dock menu (corrector, dictionaries, guides) as the menu of a tray icon, when a tray exists;
    // null otherwise.
    QMenu* DonneMenuDock() const;
    // Fills a prism menu from its root (what its opening does); nothing before the window restoration
    // is over, nor for a menu that is not a prism menu.
    void MetsAJourMenuPrisme(QMenu* menu);
    // Sends the prism command up the chain from `depart` (null: the focus widget, else the active
    // window), then to the controller of its window; false when nothing took it.
    bool ChoisisPrisme(std::uint32_t identifiant, QObject* depart = nullptr);
    // Sends copy() up the chain from `depart` (null: the focus widget); false when nothing copies.
    bool CopieSelection(QObject* depart = nullptr);
    // The first object of that chain that copies, or null.
    static QObject* DonneCibleCopie(QObject* depart);
    // Runs the Help entry of that tag (kAide…).
    void ExecuteAide(int tag);
    // Reads the focus widget's selection aloud.
    void LisSelection();
    // The Dock menu's commands: the agent first, then the program's own road.
    void DockCorrecteur();
    void DockDictionnaires();
    void DockGuides();
    // The paths of the installed documents for the interface language.
    CheminsAppli DonneChemins() const;

    // ---- Activation
    // Brings the program forward, lowers the corrections-ended flag and cancels the start-up window:
    // whatever activates the program (a request, the Dock menu, a second launch) claims the launch.
    void Active();
    // A second launch: the program comes forward and, when it shows no window, opens the start-up
    // window.
    void ActiveDepuisAutreLancement();
    // Opens the files as documents (paths or file URLs, as the system's bytes); the number opened. Failures are reported
    // by the documents themselves.
    int OuvreFichiers(const std::vector<std::string>& fichiers);
    // The start-up window is scheduled and not yet opened.
    bool EstFenetreDemarragePlanifiee() const { return maFenetreDemarragePlanifiee; }

    // ---- Window restoration (RestaurationFenetres)
    using FinRestauration = RestaurationFenetres::FinRestauration;
    void AjouteRestauration(const std::string& identifiant, FinRestauration fin);
    // Serves the waiting requests, brings the documents back, and after the first restoration opens
    // the start-up window unless something claimed the launch.
    void RestaureFenetres();
    bool EstRestaurationComplete() const { return maRestauration.EstComplete(); }
    std::vector<std::string> DonneRestaurationsEnAttente() const { return maRestauration.DonneEnAttente(); }
    // The identifiers the next start will restore.
    std::vector<std::string> DonneFenetresOuvertes() const { return RestaurationFenetres::DonneFenetresOuvertes(); }

    // ---- Quit
    void AjouteFenetreQuittable(IFenetreQuittable* fenetre);
    void RetireFenetreQuittable(IFenetreQuittable* fenetre);
    // The Quit command: asks, then ends when everyone agreed.
    void Quitte();
    // Asks the windows, then the updater; one of kTerminaison….
    int DemandeTerminaison();
    // The answer of the window that held the quit back.
    void RepondsTerminaison(bool accepte);
    bool EstTerminaisonEnAttente() const { return maFenetreEnAttente != nullptr; }
    // Closes the windows, saves the open windows and the settings, ends the event loop.
    void TermineMaintenant();
    // The session ends or the terminal asked the program to stop (SIGTERM, SIGINT, SIGHUP): nothing is
    // asked; unsaved documents are kept as recovery copies, the open windows and the settings are
    // written, and the event loop ends.
    void TermineSurSignal(int signal);
    // "Tout fermer": the documents (each asked as its own Close asks), then the tool windows.
    void FermeTout();

    // ---- Performance run (TestPerformanceAppli), then the full shutdown. False when nothing could be
    // measured (the exit code is then 1).
    bool LanceTestPerformance(const DemandeTestPerformance& demande);

    // ---- IHoteAppli
    void SignaleFenModule(FenModule* fenetre) override;
    void LibereRequetesTexteurs() override;
    void TermineApplication() override;
    bool AfficheReglages(Reglage* noeud, int langue) override;
    void RelanceAvecLangueAgent(bool relancer) override;
    void CreeDocumentSansTitre() override;
    UniChaine DonneMotRequeteEnAttente() const override;
    void AfficheFenetreModules() override;
    void VerifieMisesAJour() override;
    void DemandeRechargeDicoPersoAgent(const UniChaine& identifiant) override;
    int EnvoieReouvertureAgent(bool parProcessus) override;

    // The first occurrence of the product word in a title replaced by the product's name.
    static QString AvecNomProduit(QString titre);

private:
    void CreeMenus();
    void CreeMenusPrismes();
    bool SyntheseEstDisponible() const;
    bool LanceURL(const UniChaine& url) const;
    void RemplisMenusOuvrages();
    // A modal window came or went: every menu item follows (the documents' and the corrector's too).
    void SuisFenetresModales();
    void Note(const char* etape) { mesEtapes.emplace_back(etape); }
    QAction* AjouteAction(QMenu* menu, const char* nom, const QString& titre);
    // The menu-bar icon setting follows the agent's "SansMenu" before the preferences show.
    void AligneFioleSurAgent();
    // After restoration: the start-up window unless something claimed the launch.
    void PlanifieFenetreDemarrage();
    void OuvreFenetreDemarragePlanifiee();
    // A window or the tray icon shows: the user can reach the program.
    bool MontreQuelqueChose() const;
    // A start that meant to show a window and shows nothing ends, rather than run where nobody sees it.
    void TermineSiRienNeSeVoit();
    // What the module windows and the documents need of the shell, once the settings exist.
    void InstalleServicesFenetres();
    // The first-use personalisation, when its module is there and asks for it.
    void LancePersonnalisationSiRequise();
    // The application left the foreground.
    void QuitteAvantPlan();
    // The module window of a restored identifier.
    void OuvreFenetreRestauree(const std::string& identifiant);

    ServicesCtrlApp mesServices;
    std::unique_ptr<IMiseAJour> maMiseAJourAbsente;
    std::vector<std::string> mesArguments;
    std::vector<std::string> mesEtapes;
    std::unique_ptr<Appli> monAppli;
    std::unique_ptr<QMenuBar> maBarreMenus;
    // The Edit menu's commands (its items live in the bar: it goes before the bar).
    std::unique_ptr<MenuEdition> monMenuEdition;
    QMenu* monMenuDictionnaires = nullptr;
    QMenu* monMenuGuides = nullptr;
    QMenu* monMenuAide = nullptr;
    QMenu* mesMenusPrismes[4] = {};
    MenusCorrecteurApp mesMenusCorrecteur;
    std::unique_ptr<SuiviFenetresModales> monSuiviModales;
    std::unique_ptr<LecteurSelection> monLecteur;
    std::unique_ptr<MenuDock> monDock;
    std::unique_ptr<GardienPlacement> monGardienPlacement;
    std::unique_ptr<BarresMenusFenetres> mesBarresFenetres;
    // The user defaults over the settings object, for the windows that keep values there.
    std::unique_ptr<DefautsUtilisateurPrefs> mesDefauts;
    std::unique_ptr<RelanceLangueAgent> maRelance;
    bool maFenetreDemarragePlanifiee = false;
    bool monDemarrageInitialFait = false;
    bool monActif = false;
    int maLangueApplication = -1;
    bool monTestPerformanceEnCours = false;
    bool monEnFin = false;
    int monCodeSortie = 0;

    RestaurationFenetres maRestauration;

    std::vector<IFenetreQuittable*> mesFenetresQuittables;
    IFenetreQuittable* maFenetreEnAttente = nullptr;
};
