#pragma once

// Appli: the application's central object. One process-wide instance (DonneAppli), created by the
// application shell at launch. It owns the settings object (Prefs), starts the linguistic engine once
// and turns its load errors into alerts, keeps the registries of the open tool windows, of the
// corrector controllers and of the documents held in other applications, chooses the current
// corrector, spreads settings changes over them, shows every alert of the program as Fondrel's alert
// delegate, asks the questions that precede a relaunch or the clearing of saved data, and opens the
// modules for requests (TraiteRequete and the Ouvre…/Affiche… operations).
//
// The objects of the other subsystems are created through the module factory it is given; alerts go
// through the alert layer it is given; what belongs to the application shell (ending the event loop,
// the preferences window, relaunch, the modules window) goes through the shell interface, which may be
// absent (tests, tools).
//
// Ownership: documents given to Appli are Appli's (deleted when no module uses them any more);
// correctors and tool windows are not (they delete themselves when they close, and unregister).
// Main thread only; RafraichisCorrecteurCourant is what the engine side reaches, through the
// main-thread messenger.

#include "application/IReceveurReglagesAppli.h"
#include "fondation/ListeT.h"
#include "fondation/OptionRecherche.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/UniChaine.h"
#include "lexivor/TableErreursChargement.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class ChangementDicosPerso;
class CtrlCorrecteur;
class DocumentAppli;
class EtatAbstrait;
class FenAlerte;
class FenBibliotheque;
class FenGuides;
class FenModule;
class IAfficheurAlertes;
class IFabriqueModules;
class IHoteAppli;
class IMoteurLinguistique;
class InterfaceAnalex_MotResultat;
class Prefs;
class ReceveurNettoyageHistorique;
class ReceveurReponseAlerte;
struct BoutonsAlerte;
class Reglage;
class RequeteDictionnaire;
namespace rdico {
class MotPourAjoutDuCorrecteur;
}

class Appli : public DAlerteDeleguay, public IReceveurReglagesAppli {
public:
    // Results of the engine start.
    static constexpr int kMoteurPret = 0;
    static constexpr int kMoteurModulesIncompatibles = 1; // the caller starts an update check
    static constexpr int kMoteurModuleManquant = 2;       // the caller opens the modules window
    static constexpr int kMoteurEchecFatal = 3;

    // Families of saved data that EffaceDonnees clears.
    static constexpr int kDonneesCorrection = 1;
    static constexpr int kDonneesNavigationDictionnaires = 2;
    static constexpr int kDonneesNavigationGuides = 3;

    // Settings families of AfficheReglages.
    static constexpr int kFamilleGeneral = 0;
    static constexpr int kFamilleMenuContextuel = 2;

    struct Services {
        IFabriqueModules* fabrique = nullptr;   // required
        IMoteurLinguistique* moteur = nullptr;  // required
        IAfficheurAlertes* afficheur = nullptr; // null: alerts go to the standard error stream
        IHoteAppli* hote = nullptr;             // null: nothing is asked of the shell
    };

    // Installs itself as the alert delegate and as the process-wide instance, then creates the
    // settings object; when that fails, shows message 1, ends the application and shuts down.
    explicit Appli(const Services& services);
    // Not run on an ordinary quit. Deletes the documents and the settings object and uninstalls itself.
    ~Appli() override;
    Appli(const Appli&) = delete;
    Appli& operator=(const Appli&) = delete;

    // The process-wide instance, or null.
    static Appli* DonneAppli();

    Prefs* DonnePrefs() const { return monPrefs.get(); }

    // ---- Engine and life cycle
    // Starts the engine once (later calls return the first result): 0 nothing to do, 1 incompatible
    // modules, 2 one missing module, 3 fatal (the application is ending).
    int InitialiseMoteur();
    // Starts reading the languages InitialiseMoteur will load, in the background (before the splash
    // animates); nothing once the engine has started.
    void PrepareMoteur();
    // The engine start, then the modules window or the update check that its result asks for.
    int DemarreMoteur();
    // 2: the modules window; 1: the update check; anything else: nothing.
    void AfficheModulesOuMiseAJour(int resultat);
    // The load code turned into its alert and result; `fatal` tells whether the application must end.
    int SignaleErreursChargement(int masqueLangues, bool& fatal);
    // Starts the engine on the first call; later calls give the same answer.
    bool MoteurEstPret();
    int DonneCodeMoteur() const { return monCodeMoteur; }
    // −1 while the engine has not been started.
    int DonneResultatMoteur() const { return monResultatMoteur; }
    TableErreursChargement DonneErreursChargement() const { return mesErreursChargement; }
    // End of the start-up sequence: requests are served from now on.
    void TermineDemarrage();
    bool EstDemarree() const { return monEstDemarree; }
    // The application has been asked to end.
    bool EstEnFin() const { return monEnFin; }
    // Full shutdown (failure paths, performance test).
    void Termine();
    // Shows message n (when n > 0), ends the application and shuts down.
    void QuitteAvecMessage(int numero);
    // Shows message n (when n > 0) as an error alert, then ends the application.
    void QuitteAvecAlerte(int numero);

    // ---- Performance test
    void MetsTestPerformance(const UniChaine& fichierSortie, double tempsDepartMs);
    bool EstTestPerformance() const { return monTestPerformance; }
    const UniChaine& DonneFichierSortie() const { return monFichierSortie; }
    double DonneTempsDepart() const { return monTempsDepart; }

    // ---- Saved data
    // 1 the correction states, 2 the dictionaries' navigation, 3 the guides' navigation. A failure is
    // reported to the user and gives false.
    bool EffaceDonnees(int famille);
    // Asks whether to clear ("supprimerNavigation": families 2 and 3, "supprimerDonneesDeCorrection":
    // family 1); the answer "Effacer" clears them. False, and nothing asked, for another action.
    bool DemandeNettoyage(FenAlerte* parent, const UniChaine& action);
    // The relaunch question after the interface language changed; the settings module's receiver
    // (ReceveurLangueAffichageAChangay) gets the answer.
    void ProposeRelancePourLangue(FenAlerte* parent, ReceveurReponseAlerte* receveur);
    // An alert over a window (null parent: none); the answer's flag.
    unsigned MontreAlerte(FenAlerte* parent, const DAlerteInfo& info);
    void Relance(bool relancer);

    // ---- Tool windows
    // Tells the shell, shows the window unless it is a corrector, dictionaries or personal
    // dictionaries window, and registers it.
    void AjouteFenModule(FenModule* fenetre);
    // Unregisters a window; a window other than a corrector lets its document go first.
    void RetireFenModule(FenModule* fenetre);
    // Unregisters a window without touching its document (a window being destroyed).
    void OublieFenModule(FenModule* fenetre);
    bool FenModuleEstOuverte(int typeModule) const;
    // The registered windows, in order of registration.
    std::vector<FenModule*> DonneFenModules() const;
    // Closes every window but `epargnee`, then every corrector.
    void FermeTout(FenModule* epargnee);
    void FermeCorrecteurs();

    // ---- Correctors
    // Corrector windows open at once at most. Far more than a person works with side by side; beyond
    // it a burst of requests (a program calling the services in a loop) would open windows without
    // end. A correction that needs a new corrector once the bound is reached reuses the last one, as
    // when a single corrector window is allowed, and the services refuse it with a busy answer.
    static constexpr std::size_t kMaxCorrecteurs = 16;
    // Whether a new corrector may open while `reserves` more are promised to requests waiting.
    bool ResteUnePlaceDeCorrecteur(std::size_t reserves = 0) const;
    void RetireCorrecteur(CtrlCorrecteur* correcteur);
    const sdd::ListeT<CtrlCorrecteur*>& DonneCorrecteurs() const { return mesCorrecteurs; }
    CtrlCorrecteur* DonneCorrecteurCourant() const { return monCorrecteurCourant; }
    CtrlCorrecteur* DonneDernierCorrecteur() const;
    // The first corrector whose window is the main window.
    CtrlCorrecteur* DonneCorrecteurPrincipal() const;
    bool UnCorrecteurEstVisible() const;
    void ChoisisCorrecteurCourant();
    void RafraichisCorrecteurCourant();
    // The application leaves the foreground: correctors commit their edits, documents end their
    // corrections, and the corrections-ended flag is raised.
    void TermineCorrectionsTexteurs();
    bool SontCorrectionsTerminees() const { return mesCorrectionsTerminees; }
    void MetsCorrectionsTerminees(bool terminees) { mesCorrectionsTerminees = terminees; }

    // ---- Documents
    DocumentAppli* TrouveAgentTexteur(const UniChaine& identificateur) const;
    bool PossedeDocument(const DocumentAppli* document) const;
    const sdd::ListeT<DocumentAppli*>& DonneDocuments() const { return mesDocuments; }
    // A module lets the document go; the last one ends its correction (or brings its host forward)
    // and deletes it.
    void LibereAgentTexteur(int typeModule, DocumentAppli* document, bool ameneTexteurAuPremierPlan);
    // The document's host is gone: its corrector and windows forget it, and it is deleted.
    void OublieAgentTexteur(DocumentAppli* document);
    // The dictionaries window lets its document go (deleted, without host call, when unused).
    void DetacheDocumentDictionnaires(FenBibliotheque* fenetre);
    void FermeCorrecteurDuCourriel(const UniChaine& identificateurCourriel);
    DocumentAppli* DonneDocumentActif() const;

    // ---- Broadcasts
    void AppliqueReglagesAuxCorrecteurs(unsigned masque) override;
    void SignaleChangementDicosPerso(const ChangementDicosPerso& changement);
    // The login agent reads personal dictionaries again (IHoteAppli::DemandeRechargeDicoPersoAgent).
    void DemandeRechargeDicoPersoAgent(const UniChaine& identifiant);
    // The reopen event to the login agent (IHoteAppli::EnvoieReouvertureAgent); -600 without a shell.
    int EnvoieReouvertureAgent(bool parProcessus);
    void RafraichisFenetres() override;
    void AjustePolices(bool bulle, bool surlignes, bool soulignes);

    // A module's question: the answer goes to the receiver (not owned; it outlives the question). A
    // null parent, or one without window, asks without parent; without an alert layer (tools) the
    // cancel answer comes at once.
    void DemandeQuestion(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons,
                         ReceveurReponseAlerte* receveur);

    // ---- Alert delegate: alerts without parent
    int AfficheAlerte(const DAlerteInfo& info) override;
    unsigned AfficheAlerteRappel(const DAlerteInfo& info, const UniChaine& cle) override;

    // ---- Requests and opening of the modules
    // Serves a request for a module (1 corrector, 2 dictionaries, 3 guides, 5 personal dictionaries,
    // 7 settings) with a panel and a language. Appli takes over the document: it joins the document
    // list, and when no module took it (request ignored, engine not ready, corrector or window not
    // created, document refused) it is deleted at the end of the request.
    void TraiteRequete(DocumentAppli* document, int typeModule, int panneau, int langue);
    void OuvreCorrecteur(DocumentAppli* document);
    CtrlCorrecteur* CreeCorrecteur();
    // Closes every tool window that is neither a corrector nor of the type spared.
    void FermeAutresFenModules(int typeEpargne);
    // The registered window of the type, created and registered when there is none; null when the
    // engine failed or the window could not be created.
    FenModule* DonneFenModule(int typeModule);
    // The build has that module's window: the commands that would open a missing one are disabled.
    bool ContientModule(int typeModule) const;
    void OuvreDictionnaires(int ouvrage, const UniChaine& mot, DocumentAppli* document,
                            const InterfaceAnalex_MotResultat* motResultat, OptionRecherche* options,
                            bool garderEtat, int langue);
    // Shows a state in the dictionaries window; the caller keeps its reference.
    void AfficheEtatDictionnaires(EtatAbstrait* etat, bool nePasAfficher);
    void LanceRequeteDictionnaire(RequeteDictionnaire* requete);
    // An article (language in the low 32 bits, number in the high 32 bits; number 0: the last one).
    void OuvreGuides(std::uint64_t article, const UniChaine& surlignage);
    void OuvreGuidesPourVedette(int guide, const UniChaine& vedette, int langue);
    void OuvreDicoPerso(const UniChaine& nomDictionnaire);
    void AfficheMotDicoPerso(const UniChaine& identificateur);
    void AfficheAjoutMotDicoPerso(const UniChaine& mot);
    void AfficheAjoutMotsDicoPerso(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots);
    void AfficheReglages(int famille, int langue);
    void AfficheReglagesPourNoeud(Reglage* noeud, int langue);
    // The "preferences.fenetres.demarrage" value that opens nothing at start.
    static constexpr int kDemarrageRien = 6;
    // The window chosen by "preferences.fenetres.demarrage", when launched without a request; an
    // untitled document in place of a module this build lacks. False when the setting asks for none.
    bool OuvreFenetreDemarrage();
    // A yes-or-no setting of the program's settings (false when it has none).
    bool DonneReglageBooleen(const char* cle) const;
    // The same for the running program's settings (false without a program).
    static bool DonneReglageBooleenAppli(const char* cle);

private:
    // The languages the engine loads: the settings' default analysis languages.
    int DonneMasqueLanguesMoteur() const;
    friend class ReceveurNettoyageHistorique;

    void InitialiseApresPrefs();
    void VerifieLanguesActives();
    int DonneReglageEntier(const char* cle, int parDefaut) const;
    FenModule* DonneFenModuleOuverte(int typeModule) const;
    bool EstEnregistree(const FenModule* fenetre) const;
    // Removes and deletes a document of the list that no module uses.
    void LibereSiInutilise(DocumentAppli* document);
    void RetireEtDetruis(DocumentAppli* document);
    void SignaleEchecEffacement(int famille, const UniChaine& raison);

    Services mesServices;
    std::list<FenModule*> mesFenModules;
    std::unique_ptr<ReceveurNettoyageHistorique> monReceveurNettoyage;
    bool monEstDemarree = false;
    bool monEnFin = false;
    bool monTestPerformance = false;
    UniChaine monFichierSortie;
    double monTempsDepart = 0;
    CtrlCorrecteur* monCorrecteurCourant = nullptr;
    sdd::ListeT<CtrlCorrecteur*> mesCorrecteurs{16};
    sdd::ListeT<DocumentAppli*> mesDocuments{16}; // owned
    TableErreursChargement mesErreursChargement;
    int monCodeMoteur = 0;
    int monResultatMoteur = -1;
    int monMoteurPret = -1; // −1 not asked yet
    bool mesCorrectionsTerminees = false;
    std::unique_ptr<Prefs> monPrefs;
    DAlerteDeleguay* monDeleguayPrecedent = nullptr;
};

// The alert shown when a host refused to prepare its text for a module.
void AfficheCommandeEchouee();
