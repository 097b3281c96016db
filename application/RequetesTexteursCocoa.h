#pragma once

// RequetesTexteursCocoa: records the requests that reach the program (over the session bus, or
// directly) in the pending request's queue and serves them on a later turn of the main loop, in the
// order they came. Serving a module request describes the calling application, finds the host's
// document among the open ones or makes one over the connector plug-ins, and hands it to the request
// dispatcher; a 'FeMC' request closes the corrector of a mail; a 'RePW' request passes its text to the
// agent of the document of the last served request while that document is still open.
//
// What serving needs of the rest of the program goes through IServicesRequetes, so that the road of a
// request can be followed without connectors or windows. Main thread only.

#include "fondrel/UniChaine.h"

#include <cstdint>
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
    // recorded) for an unknown id.
    bool RecoisRequete(uint32_t evenement, const ParametresRequete& parametres);

    // Serves every recorded request, oldest first (the scheduled task calls it).
    void SersEnAttente();

    // The road of the current request (also taken directly by the program's own documents).
    void ServeurRequeteExterne();

private:
    void Planifie();
    void SersRequeteExterne();
    void SersRequeteCourrielleur();
    void SersRequeteTraitement();

    IServicesRequetes& mesServices;
    RequeteTexteur& maRequete;
    std::shared_ptr<bool> monVivant;
    bool monServicePlanifie = false;
};
