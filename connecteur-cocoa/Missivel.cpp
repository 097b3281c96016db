// Missivel: the connector plug-in that Quillane loads from its plug-in folder.
//
// It serves the program's own documents (texteur names beginning with "!!local!!-", found in the
// program's registry of live documents) and recognises the mail clients' requests. The agent for
// documents of other applications goes over the session bus and is not built yet: for those,
// CreeAgentTexteur answers null.
//
// No exception leaves an entry point.

#include "VersionQuillane.h"
#include "application/processus/UtilitairesProcessus.h"
#include "connecteur-cocoa/AgentTexteurLocal.h"
#include "connecteur-cocoa/interfaces/PointsEntreeTexteurs.h"
#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"

#include <atomic>
#include <list>
#include <utility>

namespace {

std::atomic<InterfaceRegistreTexteursLocaux*> gRegistre{nullptr};

// Texteur names of the mail clients are long: a short one is not theirs.
constexpr long kLongueurMinNomCourrielleur = 51;

QuilProtoTexteur* TrouveHoteLocal(const UniChaine& nomTexteur) {
    InterfaceRegistreTexteursLocaux* registre = gRegistre.load();
    return registre ? registre->TrouveTexteurLocal(nomTexteur) : nullptr;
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

QUILLANE_POINT_ENTREE void MetsRegistreTexteursLocaux(InterfaceRegistreTexteursLocaux* registre) {
    gRegistre.store(registre);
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
        UniChaine compose = ComposeIdentificateurDocument(infos->pid, UniChaine(), infos->nomTexteur);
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
        const UniChaine texteID = DonneTexteIDDansIdentificateur(identificateur);
        // Mail clients are reached over the session bus, by an agent still to come.
        if (!EstNomTexteurLocal(texteID))
            return nullptr;
        QuilProtoTexteur* hote = TrouveHoteLocal(texteID);
        if (!hote)
            return nullptr;
        UniChaine nomDocument = infos->titre;
        if (nomDocument.EstVide()) {
            try {
                nomDocument = hote->DonneNomDocument();
            } catch (...) {
            }
        }
        return new AgentTexteurLocal(identificateur, gRegistre.load(), texteID, std::move(nomDocument));
    } catch (...) {
        return nullptr;
    }
}
