#pragma once

// The plug-in's own texts. The plug-in links its own copy of Fondrel, whose translations know nothing
// of the program's: its texts live in a catalogue of their own (domain "missivel"), kept beside the
// plug-in (locale/<langue>/LC_MESSAGES/missivel.mo in the plug-in's folder) and found from where the
// plug-in was loaded, so that it never depends on the folders the program was started from.
//
// The domain is registered when the plug-in is loaded, before any entry point runs; the language is
// the program's, handed over with its services and followed at every entry point.

#include "fondrel/Langue.h"
#include "fondrel/Traduction.h"
#include "fondrel/UniChaine.h"

// Every text of the plug-in is looked up in this domain: _TrD(DomaineTraductionMissivel, "…").
inline constexpr const char* DomaineTraductionMissivel = "missivel";

// Finds the plug-in's own files.
class Ressources_Missivel_PourTraduction {
public:
    // The folder of the plug-in's shared object, as loaded (links resolved); empty when unknown.
    static UniChemin donneChemin();
};

// The folder of the plug-in's catalogues: "locale" inside donneChemin().
UniChemin DonneDossierCataloguesMissivel();
// Makes the plug-in's texts follow the program's interface language (nothing when already so).
void AppliqueLangueMissivel(eLangue langue);
