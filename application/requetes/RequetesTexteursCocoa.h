#pragma once

// RequetesTexteursCocoa: records the requests that reach the program (over the session bus, or
// directly) in the pending request's queue and serves them on a later turn of the main loop, in the
// order they came. Serving a module request describes the calling application, finds the host's
// document among the open ones or makes one over the connector plug-ins, and hands it to the request
// dispatcher; a 'FeMC' request closes the corrector of a mail; a 'RePW' request passes its text to the
// agent of the document of the last served request while that document is still open.
//
// The queue is bounded: a request that finds it full is refused. Serving may show an alert, whose
// nested loop lets new requests in: they wait for the one being served, so that alerts never pile up
// one inside another.
//
// What serving needs of the rest of the program goes through IServicesRequetes, so that the road of a
// request can be followed without connectors or windows. Main thread only.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <memory>

class DocumentAppli;
class RequeteTexteur;
struct InfosInterfaceTexteur;

class IServicesRequetes {
public:
    virtual ~IServicesRequetes() = default;
    // The process of the active application; 0 when it is the program itself or unknown.
    virtual int DonnePidApplicationActive() = 0;
    // Brings the program forward and lowers the corrections-ended flag; may throw.
    virtual void ActiveApplication() = 0;
    virtual UniChaine DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur& infos) = 0;
    // An open document with this identifier, or null.
    virtual DocumentAppli* TrouveDocument(const UniChaine& identificateur) = 0;
    // A new document for the request, once it has accepted it (usage: module − 1 for modules 1 to 3,
    // else 3). Null with `aucunTexteur` set when no connector could make one; null without it when the
    // host refused (the document is then deleted).
    virtual DocumentAppli* CreeDocument(const InfosInterfaceTexteur& infos, const UniChaine& identificateur,
                                        int usage, bool& aucunTexteur) = 0;
    // The alert of a correction request that no connector can serve.
    virtual void SignalePasDeTexteur() = 0;
    virtual void TraiteRequete(DocumentAppli* document, int module, int panneau, int langue) = 0;
    virtual void FermeCorrecteurDuCourriel(const UniChaine& identificateurCourriel) = 0;
    virtual bool PossedeDocument(const DocumentAppli* document) = 0;
    virtual void EnvoieRequeteTraitement(DocumentAppli* document, const UniChaine& requete) = 0;
};

// The services over Appli, the connector plug-ins and AgentTexteur.
std::unique_ptr<IServicesRequetes> CreeServicesRequetesAppli();

// The parameters of a request, by their keys; missing ones keep these values.
struct ParametresRequete {
    uint32_t codeModule = 0;          // '----' (enumerated), for 'Modu'
    uint32_t codeOuvrage = 0;         // 'Ouvr'
    UniChaine titre;                  // 'titr'
    UniChaine mot;                    // 'mot '
    int32_t version = 0;              // 'Vers'
    UniChaine appelant;               // 'QuiA'
    int32_t pid = 0;                  // 'pid '
    UniChaine texteur;                // 'txtr'
    UniChaine identificateurCourriel; // 'idCo', for 'FeMC'
    UniChaine texteDirect;            // '----' as text, for 'RePW'
};

// ServiceDiffere: serves what its owner has queued on a later turn of the main loop, oldest first, one
// item at a time. However many items come, one task is posted for them all. A turn that starts while
// another is under way (its item showed an alert, whose nested loop runs the task) leaves the items to
// that one: a modal loop is never opened inside another for the same queue. Main thread only.
class ServiceDiffere {
public:
    // `sersSuivant` takes the oldest waiting item out and serves it; false when none waits. An
    // exception that escapes it is written to stderr and the next item is served.
    explicit ServiceDiffere(std::function<bool()> sersSuivant);
    // A task already posted then does nothing.
    ~ServiceDiffere();
    ServiceDiffere(const ServiceDiffere&) = delete;
    ServiceDiffere& operator=(const ServiceDiffere&) = delete;

    // Asks for a turn of the main loop, unless one is already asked for.
    void Planifie();
    // While the program starts, the turns wait: a request served before the start is over would
    // meet modules not ready yet (and be dropped). The program holds them from its first step and
    // lets them go once started; without that, turns run as soon as the loop turns. Main thread.
    static void RetiensJusquAuDemarrage();
    static void LibereApresDemarrage();
    // Serves every waiting item now, even inside a turn under way (for callers that need their item
    // served before they go on).
    void SersTout();
    bool EstEnService() const { return monEnService > 0; }

private:
    void TourPlanifie();

    std::function<bool()> monSersSuivant;
    std::shared_ptr<bool> monVivant;
    bool monPlanifie = false;
    int monEnService = 0;
    bool monRetenu = false;
};

// The usage a new document is asked to accept for a module.
int DonneUsagePourModule(int module);

class RequetesTexteursCocoa {
public:
    // `services` must outlive this object; `requete` is the process-wide one unless given.
    explicit RequetesTexteursCocoa(IServicesRequetes& services, RequeteTexteur* requete = nullptr);
    ~RequetesTexteursCocoa();
    RequetesTexteursCocoa(const RequetesTexteursCocoa&) = delete;
    RequetesTexteursCocoa& operator=(const RequetesTexteursCocoa&) = delete;

    // Records a request of class 'QulQ' and schedules its serving on the main loop. False (nothing
    // recorded) for an unknown id, and when the queue is full (EstPleine).
    bool RecoisRequete(uint32_t evenement, const ParametresRequete& parametres);
    bool EstPleine() const;

    // Serves every recorded request now, oldest first (the program's own documents, which need their
    // request served before they go on; the scheduled task serves the others).
    void SersEnAttente();

    // The road of the current request (also taken directly by the program's own documents).
    void ServeurRequeteExterne();

private:
    bool SersSuivante();
    void SersRequeteExterne();
    void SersRequeteCourrielleur();
    void SersRequeteTraitement();

    IServicesRequetes& mesServices;
    RequeteTexteur& maRequete;
    ServiceDiffere monService;
};
