#include "application/RequetesTexteursCocoa.h"

#include "application/AgentTexteur.h"
#include "application/Appli.h"
#include "application/GestionnaireExtensionsTexteurs.h"
#include "application/RequeteTexteur.h"
#include "application/processus/UtilitairesProcessus.h"
#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Alertes.h"
#include "fondrel/Fils.h"
#include "fondrel/Traduction.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

int DonneUsagePourModule(int module) {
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
        if (pid == 0)
            pid = mesServices.DonnePidApplicationActive();
        maRequete.MetsRequeteExterne(evenement, p.codeModule, p.codeOuvrage, p.titre, p.mot, p.version,
                                     p.appelant, pid, p.texteur);
    }
    Planifie();
    return true;
}

void RequetesTexteursCocoa::Planifie() {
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
    try {
        mesServices.ActiveApplication();
        ServeurRequeteExterne();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Requête non servie : %s\n", e.what());
    } catch (...) {
    }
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
        document = mesServices.CreeDocument(infos, identificateur, DonneUsagePourModule(module), aucunTexteur);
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
    if (!document || !mesServices.PossedeDocument(document))
        return;
    try {
        mesServices.EnvoieRequeteTraitement(document, maRequete.maRequeteTraitement);
    } catch (...) {
    }
}

// ---- Services over the application

namespace {

class ServicesRequetesAppli final : public IServicesRequetes {
public:
    int DonnePidApplicationActive() override {
        const int pid = DonneApplicationActive();
        return pid == static_cast<int>(getpid()) ? 0 : pid;
    }

    void ActiveApplication() override {
        // Bringing the window forward belongs to the shell; the request only lowers the flag.
        if (Appli* appli = Appli::DonneAppli())
            appli->MetsCorrectionsTerminees(false);
    }

    UniChaine DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur& infos) override {
        return GestionnaireExtensionsTexteurs::DonneIdentificateurDocumentCourant(&infos);
    }

    DocumentAppli* TrouveDocument(const UniChaine& identificateur) override {
        Appli* appli = Appli::DonneAppli();
        return appli ? appli->TrouveAgentTexteur(identificateur) : nullptr;
    }

    DocumentAppli* CreeDocument(const InfosInterfaceTexteur& infos, const UniChaine& identificateur, int usage,
                                bool& aucunTexteur) override {
        AgentTexteur* agent = AgentTexteur::Cree(&infos, identificateur);
        aucunTexteur = agent == nullptr;
        if (agent && !agent->AccepteRequete(infos.version, infos.appelant, usage)) {
            delete agent;
            agent = nullptr;
        }
        return agent;
    }

    void SignalePasDeTexteur() override {
        const DAlerteInfo info(
            DAlerteInfo::kTypeDialogueAvertissement,
            _Tr("Quillane ne peut lancer le correcteur, car il n’y a pas d’application active ou "
                "l’application active n’est pas supportée."),
            _Tr("Veuillez vous assurer d’utiliser la version la plus récente d’Quillane (menu Aide > "
                "Recherche de mise à jour), et que l’intégration dans votre logiciel est correctement "
                "effectuée (menu Aide > Utilisation avec vos logiciels)."));
        DAlerteDeleguay::DAlerteParDeleguay(info);
    }

    void TraiteRequete(DocumentAppli* document, int module, int panneau, int langue) override {
        if (Appli* appli = Appli::DonneAppli())
            appli->TraiteRequete(document, module, panneau, langue);
        else
            delete document;
    }

    void FermeCorrecteurDuCourriel(const UniChaine& identificateurCourriel) override {
        if (Appli* appli = Appli::DonneAppli())
            appli->FermeCorrecteurDuCourriel(identificateurCourriel);
    }

    bool PossedeDocument(const DocumentAppli* document) override {
        Appli* appli = Appli::DonneAppli();
        return appli && appli->PossedeDocument(document);
    }

    void EnvoieRequeteTraitement(DocumentAppli* document, const UniChaine& requete) override {
        auto* agent = dynamic_cast<AgentTexteur*>(document);
        if (agent && agent->DonneAgent())
            agent->DonneAgent()->RecoisRequeteTexteur(requete);
    }
};

} // namespace

std::unique_ptr<IServicesRequetes> CreeServicesRequetesAppli() {
    return std::make_unique<ServicesRequetesAppli>();
}
