// Missivel: the connector plug-in that Quillane loads from its plug-in folder.
//
// It serves the requests of the mail clients' connectors and of the program's own documents (texteur
// names beginning with "!!local!!-", found in the program's registry of live documents). Each served
// request gets a TexteurCocoa, which reaches a mail's text on the session bus and a document of the
// program through the registry.
//
// Whatever the plug-in must share with the program (its live documents, its language, its alerts, the
// mail setting and the sending of mails) comes through the program's services, handed over after every
// load. No exception leaves an entry point.

#include "VersionQuillane.h"
#include "connecteur-cocoa/TexteurCocoa.h"
#include "connecteur-cocoa/TraductionMissivel.h"
#include "connecteur-cocoa/bus/AccesBusHotesTexteur.h"
#include "connecteur-cocoa/interfaces/PointsEntreeTexteurs.h"
#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"
#include "connecteur-cocoa/interfaces/ServicesProgramme.h"
#include "fondrel/Permanent.h"
#include "processus/UtilitairesProcessus.h"

#include <atomic>
#include <list>
#include <memory>
#include <utility>

namespace {

std::atomic<InterfaceServicesProgramme*> gServices{nullptr};

// Texteur names of the mail clients are long: a short one is not theirs.
constexpr long kLongueurMinNomCourrielleur = 51;

InterfaceRegistreTexteursLocaux* Registre() {
    InterfaceServicesProgramme* services = gServices.load();
    return services ? services->DonneRegistreTexteursLocaux() : nullptr;
}

QuilProtoTexteur* TrouveHoteLocal(const UniChaine& nomTexteur) {
    InterfaceRegistreTexteursLocaux* registre = Registre();
    return registre ? registre->TrouveTexteurLocal(nomTexteur) : nullptr;
}

// What every agent reaches its host through; lives as long as the plug-in, since agents live as long
// as the program keeps them (and keeps the plug-in loaded for them).
AccesBusHotesTexteur& Environnement() {
    static auto* environnement = sdd::Permanent(new AccesBusHotesTexteur(nullptr));
    return *environnement;
}

// The program may have changed its language since the last call.
void SuisLangueDuProgramme() {
    if (InterfaceServicesProgramme* services = gServices.load())
        AppliqueLangueMissivel(services->DonneLangueInterface());
}

bool EstServi(const InfosInterfaceTexteur* infos) {
    if (!infos)
        return false;
    if (infos->appelant.Contient(UniChaine("ModuleQuillaneGoogleChromeWebSocket")))
        return false;
    // The program's own documents: only a live one.
    if (EstNomTexteurLocal(infos->nomTexteur))
        return TrouveHoteLocal(infos->nomTexteur) != nullptr;
    if (infos->nomTexteur.Longueur() < kLongueurMinNomCourrielleur)
        return false;
    return infos->nomTexteur.CommencePar(UniChaine("Mail-")) ||
           infos->nomTexteur.CommencePar(UniChaine("Microsoft Outlook-"));
}

InfoTexteurPourAgentQuillane Logiciel(const char* identifiant, std::initializer_list<const char*> versions) {
    InfoTexteurPourAgentQuillane info;
    info.identifiant = UniChaine(identifiant);
    for (const char* version : versions)
        info.versions.emplace_back(version);
    info.indicateur1 = false;
    info.indicateur2 = true;
    return info;
}

} // namespace

// Entry point looked up by name, so that the program can check what it loaded.
QUILLANE_POINT_ENTREE const char* DonneNomEtVersionExtension() {
    return "Missivel " QUILLANE_VERSION_TEXTE;
}

QUILLANE_POINT_ENTREE void MetsServicesProgramme(InterfaceServicesProgramme* services) {
    gServices.store(services);
    try {
        Environnement().MetsServices(services);
        SuisLangueDuProgramme();
    } catch (...) {
    }
}

QUILLANE_POINT_ENTREE void DonneDescriptionExtension(UniChaine& description) {
    try {
        SuisLangueDuProgramme();
        description = _TrD(DomaineTraductionMissivel,
                           "Accès au texte des courriels de Mail et d’Outlook, et des documents de Quillane");
    } catch (...) {
    }
}

QUILLANE_POINT_ENTREE void DonneNomsTexteurs(UniChaine& noms) {
    try {
        noms = UniChaine("com.apple.iWork.Pages;com.apple.iWork.Numbers;com.apple.iWork.Keynote");
    } catch (...) {
    }
}

QUILLANE_POINT_ENTREE bool AppelAvecAgentQuillaneEstSupportay(const InfosInterfaceTexteur* infos) {
    try {
        return EstServi(infos);
    } catch (...) {
        return false;
    }
}

QUILLANE_POINT_ENTREE bool DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur* infos,
                                                              UniChaine& identificateur) {
    try {
        if (!EstServi(infos))
            return false;
        UniChaine compose = ConstruisIdentificateurDocument(infos->pid, UniChaine(), infos->nomTexteur);
        if (compose.EstVide())
            return false;
        identificateur = std::move(compose);
        return true;
    } catch (...) {
        return false;
    }
}

QUILLANE_POINT_ENTREE void
DonneListeLogicielsSupportesParAgentQuillane(std::list<InfoTexteurPourAgentQuillane>* liste) {
    if (!liste)
        return;
    try {
        liste->push_back(Logiciel("com.apple.iWork.Pages", {"4", "5"}));
        liste->push_back(Logiciel("com.apple.iWork.Numbers", {"2", "3"}));
        liste->push_back(Logiciel("com.apple.iWork.Keynote", {"5", "6"}));
        liste->push_back(Logiciel("com.apple.TextEdit", {"1"}));
    } catch (...) {
    }
}

QUILLANE_POINT_ENTREE InterfaceAgentTexteur* CreeAgentTexteur(const InfosInterfaceTexteur* infos,
                                                              const UniChaine& identificateur) {
    try {
        if (!EstServi(infos))
            return nullptr;
        SuisLangueDuProgramme();
        // A document of the program is served only while it lives: an identifier naming another
        // (closed or forged) one gets nothing.
        const UniChaine texteID = DonneTexteIDIdentificateur(identificateur);
        if (EstNomTexteurLocal(texteID) && !TrouveHoteLocal(texteID))
            return nullptr;
        auto agent = std::make_unique<TexteurCocoa>(identificateur, Environnement());
        try {
            agent->Initialise(infos->pid, DonneTitreTexteIdentificateur(identificateur), texteID);
        } catch (...) {
            // A host that cannot be reached gives an agent that says so, never an exception.
            agent->Romps();
        }
        agent->MetsNomDocument(infos->titre);
        return agent.release();
    } catch (...) {
        return nullptr;
    }
}
