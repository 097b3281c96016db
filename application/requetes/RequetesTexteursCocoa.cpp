/*
 * Queues requests and serves them from the main loop rather than inside the call that brought
 * them. RecoisRequete stores a request in maRequete and asks monService for a turn; that turn
 * calls SersSuivante until PrendSuivante finds nothing, and the event id picks one of three
 * handlers. The handlers read the fields of maRequete, so a request must be taken out before its
 * handler runs. A start under way parks the services in a shared list, and LibereApresDemarrage
 * asks for their turns again.
 */
#include "application/requetes/RequetesTexteursCocoa.h"

#include "application/requetes/RequeteTexteur.h"
#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"
#include "fondrel/Fils.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

int DonneUsagePourModule(int module) {
    // Modules 1, 2 and 3 give 0, 1 and 2; 0, 4 or a negative number gives 3.
    return (module >= 1 && module <= 3) ? module - 1 : 3;
}

// ---- Deferred serving

namespace {

bool gDemarrageEnCours = false;
// The services whose turn came while the start was under way.
std::vector<ServiceDiffere*>& ServicesRetenus() {
    static std::vector<ServiceDiffere*> retenus;
    return retenus;
}

} // namespace

ServiceDiffere::ServiceDiffere(std::function<bool()> sersSuivant)
    : monSersSuivant(std::move(sersSuivant)), monVivant(std::make_shared<bool>(true)) {}

ServiceDiffere::~ServiceDiffere() {
    *monVivant = false;
    // A service destroyed while held leaves the list, or LibereApresDemarrage would call a dead
    // object.
    std::erase(ServicesRetenus(), this);
}

void ServiceDiffere::RetiensJusquAuDemarrage() {
    gDemarrageEnCours = true;
}

void ServiceDiffere::LibereApresDemarrage() {
    gDemarrageEnCours = false;
    std::vector<ServiceDiffere*> retenus;
    // The swap empties the shared list before any service is planned, so the loop walks a vector
    // nothing else can change.
    retenus.swap(ServicesRetenus());
    for (ServiceDiffere* service : retenus) {
        service->monRetenu = false;
        service->Planifie();
    }
}

void ServiceDiffere::Planifie() {
    if (monPlanifie)
        return;
    monPlanifie = true;
    // The task holds the flag weakly, so it can tell whether the service still exists before it
    // touches `this`.
    std::weak_ptr<bool> vivant = monVivant;
    sdd::PosteSurBouclePrincipale([this, vivant] {
        auto etat = vivant.lock();
        if (etat && *etat)
            TourPlanifie();
    });
}

void ServiceDiffere::TourPlanifie() {
    // Lowered before serving, so that an item queued during this turn can post a task of its own.
    monPlanifie = false;
    if (gDemarrageEnCours) {
        if (!monRetenu) {
            monRetenu = true;
            ServicesRetenus().push_back(this);
        }
        return;
    }
    // Inside the alert of an item being served: that turn serves the rest once the alert is closed.
    if (EstEnService())
        return;
    SersTout();
}

void ServiceDiffere::SersTout() {
    // The destructor lowers the depth on every way out. A count is needed because SersTout can
    // nest: 1, 2, then 1 again, and EstEnService stays true until the outer call ends.
    struct Tour {
        int& profondeur;
        explicit Tour(int& p) : profondeur(p) { ++profondeur; }
        ~Tour() { --profondeur; }
    } tour(monEnService);
    // When an item throws, `encore` keeps its value of true and the loop goes on. It ends only
    // when monSersSuivant returns false.
    for (bool encore = true; encore;)
        sdd::ExecuteSansPropager([this, &encore] { encore = monSersSuivant(); }, "service différé");
}

// ---- Requests

RequetesTexteursCocoa::RequetesTexteursCocoa(IServicesRequetes& services, RequeteTexteur* requete)
    : mesServices(services), maRequete(requete ? *requete : RequeteTexteur::Donne()),
      monService([this] { return SersSuivante(); }) {}

RequetesTexteursCocoa::~RequetesTexteursCocoa() = default;

bool RequetesTexteursCocoa::EstPleine() const {
    return maRequete.EstPleine();
}

bool RequetesTexteursCocoa::RecoisRequete(uint32_t evenement, const ParametresRequete& p) {
    if (!EstEvenementRequeteConnu(evenement) || maRequete.EstPleine())
        return false;
    bool enregistree = false;
    if (evenement == kEvenementFermeCourriel) {
        enregistree = maRequete.MetsRequeteCourrielleur(p.identificateurCourriel);
    } else if (evenement == kEvenementRequeteTraitement) {
        enregistree = maRequete.MetsRequeteTraitement(p.texteDirect);
    } else {
        int pid = p.pid;
        // Asked for while recording: serving starts with ActiveApplication, after which the caller
        // would no longer be the active application.
        if (pid == 0)
            pid = mesServices.DonnePidApplicationActive();
        enregistree = maRequete.MetsRequeteExterne(evenement, p.codeModule, p.codeOuvrage, p.titre, p.mot,
                                                   p.version, p.appelant, pid, p.texteur);
    }
    if (enregistree)
        monService.Planifie();
    return enregistree;
}

void RequetesTexteursCocoa::SersEnAttente() {
    monService.SersTout();
}

bool RequetesTexteursCocoa::SersSuivante() {
    uint32_t evenement = 0;
    if (!maRequete.PrendSuivante(evenement))
        return false;
    if (evenement == kEvenementFermeCourriel)
        SersRequeteCourrielleur();
    else if (evenement == kEvenementRequeteTraitement)
        SersRequeteTraitement();
    else
        SersRequeteExterne();
    return true;
}

void RequetesTexteursCocoa::SersRequeteExterne() {
    try {
        mesServices.ActiveApplication();
        ServeurRequeteExterne();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Requête non servie : %s\n", e.what());
    } catch (...) {
    }
    // Reset even after an exception. monDocument is left as it is, because a later
    // kEvenementRequeteTraitement needs it.
    maRequete.monModule = 0;
    maRequete.monPanneau = 0;
}

void RequetesTexteursCocoa::ServeurRequeteExterne() {
    // Local copies, so the final dispatch uses this request's values whatever the calls in between
    // do to maRequete.
    const int module = maRequete.monModule;
    const int panneau = maRequete.monPanneau;
    const InfosInterfaceTexteur infos(maRequete.monTitre, maRequete.monTexteur, module, panneau,
                                      maRequete.maVersion, maRequete.monAppelant, maRequete.monPid);
    const UniChaine identificateur = mesServices.DonneIdentificateurDocumentCourant(infos);
    DocumentAppli* document = mesServices.TrouveDocument(identificateur);
    if (!document) {
        bool aucunTexteur = false;
        document =
            mesServices.CreeDocument(infos, identificateur, DonneUsagePourModule(module), aucunTexteur);
        // Other null results go on: a refusal by the host, or module 2 without a connector, still
        // reaches TraiteRequete with a null document.
        if (!document && aucunTexteur && module == 1) {
            // A correction needs a text: the request ends here.
            mesServices.SignalePasDeTexteur();
            return;
        }
    }
    maRequete.monDocument = document;
    mesServices.TraiteRequete(document, module, panneau, 0);
}

void RequetesTexteursCocoa::SersRequeteCourrielleur() {
    if (maRequete.monIdentificateurCourriel.EstVide())
        return;
    try {
        mesServices.FermeCorrecteurDuCourriel(maRequete.monIdentificateurCourriel);
    } catch (...) {
    }
}

void RequetesTexteursCocoa::SersRequeteTraitement() {
    DocumentAppli* document = maRequete.monDocument;
    // The pointer may date from an earlier request, so ownership is checked before the document is
    // used.
    if (!document || !mesServices.PossedeDocument(document))
        return;
    try {
        mesServices.EnvoieRequeteTraitement(document, maRequete.maRequeteTraitement);
    } catch (...) {
    }
}
