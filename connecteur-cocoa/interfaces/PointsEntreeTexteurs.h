#pragma once

// The entry points of a connector plug-in: C functions looked up by name in the shared objects of
// the program's plug-in folder. A plug-in exports the ones it offers; each is optional.
//
// They are C++ functions with C linkage (no name mangling), so that lookup by name works; their
// arguments are the program's C++ types, hence a plug-in must be built from the same headers and
// compiler as the program. An exception must not leave them: the program treats one that does as
// an answer of "nothing".

#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"

#include <list>

class InterfaceAgentTexteur;
class InterfaceServicesProgramme;
class InterfaceTexteur;
class InterfaceTexteurPalette;

extern "C" {
// The texteur names the plug-in serves, joined by ";".
using FonctionDonneNomsTexteurs = void (*)(UniChaine& noms);
// A new connector object for a texteur name and a parameter, or null; the program owns it.
using FonctionCreeTexteur = InterfaceTexteur* (*)(const UniChaine& nomTexteur, const UniChaine& parametre);
using FonctionCreeTexteurPalette = InterfaceTexteurPalette* (*)(const UniChaine& nomTexteur,
                                                                const UniChaine& parametre);
// Whether the requesting host is served through this plug-in.
using FonctionAppelAvecAgentQuillaneEstSupportay = bool (*)(const InfosInterfaceTexteur* infos);
// The identifier of the request's document; false (and the identifier untouched) when not served.
using FonctionDonneIdentificateurDocumentCourant = bool (*)(const InfosInterfaceTexteur* infos,
                                                            UniChaine& identificateur);
// Appends the applications that the agent application may call the program for.
using FonctionDonneListeLogicielsSupportesParAgentQuillane =
    void (*)(std::list<InfoTexteurPourAgentQuillane>* liste);
// A new agent for the document, or null; the program owns it and deletes it through its virtual
// destructor.
using FonctionCreeAgentTexteur = InterfaceAgentTexteur* (*)(const InfosInterfaceTexteur* infos,
                                                            const UniChaine& identificateur);
// Hands the plug-in the program's services (ServicesProgramme.h): called after every load, before any
// other entry point; the services live as long as the process.
using FonctionMetsServicesProgramme = void (*)(InterfaceServicesProgramme* services);
// The plug-in's description, in the program's interface language, for the lists of what it loaded.
using FonctionDonneDescriptionExtension = void (*)(UniChaine& description);
}

inline constexpr const char* kSymboleDonneNomsTexteurs = "DonneNomsTexteurs";
inline constexpr const char* kSymboleCreeTexteur = "CreeTexteur";
inline constexpr const char* kSymboleCreeTexteurPalette = "CreeTexteurPalette";
inline constexpr const char* kSymboleAppelAvecAgentQuillaneEstSupportay =
    "AppelAvecAgentQuillaneEstSupportay";
inline constexpr const char* kSymboleDonneIdentificateurDocumentCourant =
    "DonneIdentificateurDocumentCourant";
inline constexpr const char* kSymboleDonneListeLogicielsSupportesParAgentQuillane =
    "DonneListeLogicielsSupportesParAgentQuillane";
inline constexpr const char* kSymboleCreeAgentTexteur = "CreeAgentTexteur";
inline constexpr const char* kSymboleMetsServicesProgramme = "MetsServicesProgramme";
inline constexpr const char* kSymboleDonneDescriptionExtension = "DonneDescriptionExtension";

// Exports an entry point from a plug-in built with hidden visibility.
#define QUILLANE_POINT_ENTREE extern "C" __attribute__((visibility("default")))
