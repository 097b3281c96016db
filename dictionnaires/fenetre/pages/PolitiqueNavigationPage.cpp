#include "dictionnaires/fenetre/pages/PolitiqueNavigationPage.h"

#include "lexivor/XMLGenerateurOuvrage.h"

namespace {

bool EstExterieur(const std::string& schema) { return schema == "http" || schema == "https" || schema == "ftp"; }

// What the web engine can load itself (besides the program's own pages).
bool EstChargeable(const std::string& schema) {
    return schema == "http" || schema == "https" || schema == "quilpage" || schema == "about" || schema == "data";
}

} // namespace

DecisionNavigation DecideNavigationPage(const DemandeNavigationPage& d) {
    DecisionNavigation reponse;
    const bool interne = d.schema == "quildico" || d.schema == "wikipedia";
    // A page's script never sends the user outside; only a click does (type 0).
    const bool estLien = d.type == 0 || (d.type == 5 && d.schema == "quildico" && !d.clicTriple);
    // A script's way to an "http" address, which the page contract took for a link: never outside.
    if (d.type != 0 && d.schema == "http")
        return reponse;
    if (!estLien) {
        if (d.type == 1 || d.type == 4 || !EstChargeable(d.schema) || d.enChargement)
            return reponse;
        reponse.decision = eDecisionNavigation::kUtilise;
        return reponse;
    }
    if (EstExterieur(d.schema)) {
        reponse.decision = eDecisionNavigation::kOuvreDehors;
        return reponse;
    }
    if (interne && !d.pageGeneree) {
        // From outside content only the program's own selection-menu link.
        if (d.schema == "quildico" && XMLGenerateurOuvrage::DonneTypeLien(d.texteLien) == XMLGenerateurOuvrage::kLienMenuSelection) {
            reponse.decision = eDecisionNavigation::kRoute;
            reponse.lien = d.texteLien;
            reponse.typeLien = XMLGenerateurOuvrage::kLienMenuSelection;
        }
        return reponse;
    }
    if (d.schema == "quildico" && XMLGenerateurOuvrage::EstLienRessource(d.texteLien, &reponse.ressource)) {
        reponse.decision = eDecisionNavigation::kOuvreRessource;
        return reponse;
    }
    if (d.fragmentInterne) {
        reponse.decision = eDecisionNavigation::kAncre;
        return reponse;
    }
    if (!interne)
        return reponse;
    reponse.decision = eDecisionNavigation::kRoute;
    reponse.lien = d.texteLien;
    reponse.typeLien = XMLGenerateurOuvrage::DonneTypeLien(d.texteLien);
    return reponse;
}

eRouteLien DonneRouteLien(int typeLien, bool aSonOuvrage) {
    switch (typeLien) {
    case XMLGenerateurOuvrage::kLienPhylactere:
        return aSonOuvrage ? eRouteLien::kPhylactere : eRouteLien::kLienCliquay;
    case XMLGenerateurOuvrage::kLienMenuSelection:
        return eRouteLien::kMenuSelection;
    case XMLGenerateurOuvrage::kLienResultats:
        return eRouteLien::kResultats;
    case XMLGenerateurOuvrage::kLienDernierEtat:
        return eRouteLien::kDernierEtat;
    default:
        return eRouteLien::kLienCliquay;
    }
}
