// The services of the requests over Appli, the connector plug-ins and AgentTexteur (apart, so that
// the road of the requests links without them).

#include "application/Appli.h"
#include "application/requetes/RequetesTexteursCocoa.h"
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Alertes.h"
#include "fondrel/Traduction.h"
#include "processus/UtilitairesProcessus.h"

#include <unistd.h>

namespace {

// Passes the steps of the road of requests on to Appli and the agents. Appli::DonneAppli() may
// answer null, so it is tested at each use: lookups then answer null or false and actions do
// nothing, except TraiteRequete, which must still dispose of its document.
class ServicesRequetesAppli final : public IServicesRequetes {
public:
    // The program itself is reported as 0, so that it is never taken for the other program whose
    // text is meant.
    int DonnePidApplicationActive() override {
        const int pid = DonneApplicationActive();
        return pid == static_cast<int>(getpid()) ? 0 : pid;
    }

    // The leading :: below is needed: without it the name would find this method and call it
    // without end.
    void ActiveApplication() override {
        // The shell brings its window forward (and a request claims the launch: no start-up window).
        ::ActiveApplication();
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

    // Null has two meanings, told apart by `aucunTexteur`: true when no agent could be made, false
    // when an agent was made but refused the request.
    DocumentAppli* CreeDocument(const InfosInterfaceTexteur& infos, const UniChaine& identificateur,
                                int usage, bool& aucunTexteur) override {
        AgentTexteur* agent = AgentTexteur::Cree(&infos, identificateur);
        aucunTexteur = agent == nullptr;
        // A refused agent has not been handed to anyone yet, so it is deleted here; an accepted
        // one goes to the caller.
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

    // The caller gives the document up with this call. With no Appli to take it, it is deleted, so
    // the caller must not rely on the pointer afterwards.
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

    // The cast gives null for a null document and for one that is not an AgentTexteur; the request
    // is then dropped silently, as it is when the agent has no connector agent behind it.
    void EnvoieRequeteTraitement(DocumentAppli* document, const UniChaine& requete) override {
        auto* agent = dynamic_cast<AgentTexteur*>(document);
        if (agent && agent->DonneAgent())
            agent->DonneAgent()->RecoisRequeteTexteur(requete);
    }
};

} // namespace

// The class is local to this file, so callers get it only through the interface, and they own the
// result.
std::unique_ptr<IServicesRequetes> CreeServicesRequetesAppli() {
    return std::make_unique<ServicesRequetesAppli>();
}
