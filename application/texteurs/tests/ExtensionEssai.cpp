// A test connector plug-in. One source, built into several plug-ins that differ by ESSAI_MODE:
//   ESSAI_COMPLET  every entry point, answering;
//   ESSAI_NUL      every entry point, answering nothing (null objects, false, empty identifier);
//   ESSAI_LANCE    every entry point throws;
//   ESSAI_VIDE     no entry point of a connector at all.
// Each plug-in also tells how many of its objects are alive (ObjetsEssaiVivants).

#include "application/texteurs/tests/AgentEssai.h"
#include "connecteur-cocoa/interfaces/PointsEntreeTexteurs.h"

#include <stdexcept>

#define ESSAI_COMPLET 1
#define ESSAI_NUL 2
#define ESSAI_LANCE 3
#define ESSAI_VIDE 4

QUILLANE_POINT_ENTREE int ObjetsEssaiVivants() {
    return essai::gObjetsVivants;
}

#if ESSAI_MODE != ESSAI_VIDE

namespace {

[[maybe_unused]] void Lance(const char* ou) {
    throw std::runtime_error(std::string("panne voulue dans ") + ou);
}

} // namespace

QUILLANE_POINT_ENTREE void DonneNomsTexteurs(UniChaine& noms) {
#if ESSAI_MODE == ESSAI_COMPLET
    // "texteuragent" makes agents, so that releasing by name can be seen.
    noms = UniChaine("TexteurA;texteurb;texteuragent");
#else
    noms = UniChaine("TexteurA");
#endif
}

QUILLANE_POINT_ENTREE InterfaceTexteur* CreeTexteur(const UniChaine& nom, const UniChaine& parametre) {
#if ESSAI_MODE == ESSAI_COMPLET
    if (nom.Egal(UniChaine("texteuragent"), UniChaine::kMalgrayCasse))
        return new essai::AgentEssai(nom + UniChaine("|") + parametre);
    return new essai::TexteurEssai(nom + UniChaine("|") + parametre);
#elif ESSAI_MODE == ESSAI_LANCE
    Lance("CreeTexteur");
    return nullptr;
#else
    return nullptr;
#endif
}

QUILLANE_POINT_ENTREE InterfaceTexteurPalette* CreeTexteurPalette(const UniChaine& nom,
                                                                  const UniChaine& parametre) {
#if ESSAI_MODE == ESSAI_COMPLET
    return new essai::PaletteEssai(nom + UniChaine("|") + parametre);
#elif ESSAI_MODE == ESSAI_LANCE
    Lance("CreeTexteurPalette");
    return nullptr;
#else
    return nullptr;
#endif
}

QUILLANE_POINT_ENTREE bool AppelAvecAgentQuillaneEstSupportay(const InfosInterfaceTexteur* infos) {
#if ESSAI_MODE == ESSAI_COMPLET
    return infos && infos->nomTexteur == UniChaine("servi");
#elif ESSAI_MODE == ESSAI_LANCE
    Lance("AppelAvecAgentQuillaneEstSupportay");
    return true;
#else
    return false;
#endif
}

QUILLANE_POINT_ENTREE bool DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur* infos,
                                                              UniChaine& identificateur) {
#if ESSAI_MODE == ESSAI_COMPLET
    identificateur = UniChaine("document de ") + (infos ? infos->nomTexteur : UniChaine());
    return true;
#elif ESSAI_MODE == ESSAI_LANCE
    identificateur = UniChaine("jamais vu");
    Lance("DonneIdentificateurDocumentCourant");
    return true;
#else
    // Answers yes with an empty identifier: the search goes on.
    identificateur = UniChaine();
    return true;
#endif
}

QUILLANE_POINT_ENTREE void
DonneListeLogicielsSupportesParAgentQuillane(std::list<InfoTexteurPourAgentQuillane>* liste) {
#if ESSAI_MODE == ESSAI_LANCE
    Lance("DonneListeLogicielsSupportesParAgentQuillane");
#else
    if (!liste)
        return;
    InfoTexteurPourAgentQuillane info;
    info.identifiant = UniChaine(ESSAI_MODE == ESSAI_COMPLET ? "essai.complet" : "essai.nul");
    liste->push_back(info);
#endif
}

QUILLANE_POINT_ENTREE InterfaceAgentTexteur* CreeAgentTexteur(const InfosInterfaceTexteur*,
                                                              const UniChaine& identificateur) {
#if ESSAI_MODE == ESSAI_COMPLET
    auto* agent = new essai::AgentEssai(identificateur);
    // An agent whose every call throws, from inside the plug-in.
    agent->lance = identificateur == UniChaine("agent en panne");
    return agent;
#elif ESSAI_MODE == ESSAI_LANCE
    Lance("CreeAgentTexteur");
    return nullptr;
#else
    return nullptr;
#endif
}

#endif
