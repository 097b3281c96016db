/*
 * Takes each incoming request from reception to its handler in two stages. RecoisRequete stores
 * the parameters in the shared RequeteTexteur and posts one task to the main loop; that task runs
 * SersEnAttente, which empties the queue and picks a handler by event id. The handlers receive no
 * arguments: they read the request's fields from maRequete. An external request also leaves its
 * document there, and a later processing request starts from that document.
 */
#include "application/RequetesTexteursCocoa.h"

#include "application/RequeteTexteur.h"
#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"
#include "fondrel/Fils.h"

#include <cstdio>
#include <exception>

int DonneUsagePourModule(int module) {
    // Module 2 gives 1, while 0, 4 or a negative number gives 3, so the result stays within 0 to
    // 3.
    return (module >= 1 && module <= 3) ? module - 1 : 3;
}

RequetesTexteursCocoa::RequetesTexteursCocoa(IServicesRequetes& services, RequeteTexteur* requete)
    : mesServices(services), maRequete(requete ? *requete : RequeteTexteur::Donne()),
      monVivant(std::make_shared<bool>(true)) {}

RequetesTexteursCocoa::~RequetesTexteursCocoa() {
    *monVivant = false;
}

bool RequetesTexteursCocoa::RecoisRequete(uint32_t evenement, const ParametresRequete& p) {
    if (!EstEvenementRequeteConnu(evenement))
        return false;
    if (evenement == kEvenementFermeCourriel) {
        maRequete.MetsRequeteCourrielleur(p.identificateurCourriel);
    } else if (evenement == kEvenementRequeteTraitement) {
        maRequete.MetsRequeteTraitement(p.texteDirect);
    } else {
        int pid = p.pid;
        // The active application is asked for now, not at serving time: ActiveApplication will by
        // then have brought this program forward, and the caller could no longer be found that
        // way.
        if (pid == 0)
            pid = mesServices.DonnePidApplicationActive();
        maRequete.MetsRequeteExterne(evenement, p.codeModule, p.codeOuvrage, p.titre, p.mot, p.version,
                                     p.appelant, pid, p.texteur);
    }
    Planifie();
    return true;
}

void RequetesTexteursCocoa::Planifie() {
    // One posted task serves the whole queue, so further requests arriving before it runs need no
    // task of their own.
    if (monServicePlanifie)
        return;
    monServicePlanifie = true;
    std::weak_ptr<bool> vivant = monVivant;
    sdd::PosteSurBouclePrincipale([this, vivant] {
        auto etat = vivant.lock();
        if (etat && *etat)
            SersEnAttente();
    });
}

void RequetesTexteursCocoa::SersEnAttente() {
    // Lowered before the loop, so that a request recorded while another is being served can
    // schedule a new turn.
    monServicePlanifie = false;
    uint32_t evenement = 0;
    while (maRequete.PrendSuivante(evenement)) {
        if (evenement == kEvenementFermeCourriel)
            SersRequeteCourrielleur();
        else if (evenement == kEvenementRequeteTraitement)
            SersRequeteTraitement();
        else
            SersRequeteExterne();
    }
}

void RequetesTexteursCocoa::SersRequeteExterne() {
    // An exception stops at this request, and the loop in SersEnAttente goes on to the next one.
    try {
        mesServices.ActiveApplication();
        ServeurRequeteExterne();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Requête non servie : %s\n", e.what());
    } catch (...) {
    }
    // Reached after success and failure alike, so the module and panel do not outlast their
    // request.
    maRequete.monModule = 0;
    maRequete.monPanneau = 0;
}

void RequetesTexteursCocoa::ServeurRequeteExterne() {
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
        // The other cases go on with a null document: a refusal by the host, or module 2 without a
        // connector, still reaches TraiteRequete, which must accept null.
        if (!document && aucunTexteur && module == 1) {
            // A correction needs a text: the request ends here.
            mesServices.SignalePasDeTexteur();
            return;
        }
    }
    // Kept for a later SersRequeteTraitement, and set before the dispatch so that it holds even if
    // TraiteRequete throws.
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
    // The document may have been closed since it was stored, so the pointer is looked up among the
    // open ones before it is used.
    if (!document || !mesServices.PossedeDocument(document))
        return;
    try {
        mesServices.EnvoieRequeteTraitement(document, maRequete.maRequeteTraitement);
    } catch (...) {
    }
}
