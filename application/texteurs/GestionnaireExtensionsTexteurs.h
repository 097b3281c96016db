#pragma once

// GestionnaireExtensionsTexteurs: the only place where the program finds its connector plug-ins,
// looks up their exported C entry points by name and calls them.
//
// Plug-ins are the ".so" files of the program's own plug-in folder: <program folder>/../lib/quillane/
// plugins, and, when the program runs from its build tree, the folder where the build puts them.
// Nothing is looked for anywhere else (never in parent folders: that would load foreign code), and a
// file or folder that anyone may write to is skipped.
// Every operation lists the folder afresh, so that a plug-in added while the program runs is found
// by the next operation. A plug-in that answered a lookup stays loaded until the process ends, so
// that its functions and the objects it made stay valid; one without the entry point is unloaded.
//
// An exception raised inside a plug-in's entry point never reaches the caller: the call counts as
// no answer (false, null, nothing).
//
// Connector objects made by name (DonneTexteur, DonneTexteurPalette) are kept in a cache keyed by
// (name, parameter) and counted in a table of their own (intrusive_ptr_add_ref/release): an object is
// deleted, through its virtual destructor, when its count falls to 0. Palette objects are counted on
// their InterfaceTexteur part.
//
// Static operations only. Main thread only.

#include "connecteur-cocoa/interfaces/InfosInterfaceTexteur.h"
#include "connecteur-cocoa/interfaces/InterfaceTexteur.h"
#include "fondrel/Exceptions.h"
#include "fondrel/UniChaine.h"

#include <boost/intrusive_ptr.hpp>

#include <list>
#include <vector>

class InterfaceAgentTexteur;

void intrusive_ptr_add_ref(InterfaceTexteur* objet);
void intrusive_ptr_release(InterfaceTexteur* objet);

// One factory found while looking for a texteur, in the order found.
struct FactoryExtension {
    UniChaine chemin;        // the plug-in file
    UniChaine nomTexteur;    // the name asked for
    void* factory = nullptr; // its CreeTexteur or CreeTexteurPalette
};

// One texteur name declared by a plug-in, and whether objects could be made for it.
struct InfoExtensionTexteur {
    UniChaine chemin;
    UniChaine nomTexteur;
    bool texteurCree = false;
    bool paletteCreee = false;
};

namespace sdd::exceptions {

// No plug-in offers what was asked for.
class ExtensionTexteurIntrouvable : public Exception {
public:
    using Exception::Exception;
};

// Plug-ins declared the texteur, but none of their factories made an object.
class ExtensionTexteurFactoryIntrouvable : public Exception {
public:
    ExtensionTexteurFactoryIntrouvable(UniChaine message, UniChaine explication,
                                       std::list<FactoryExtension> factories)
        : Exception(std::move(message), std::move(explication)), mesFactories(std::move(factories)) {}
    const std::list<FactoryExtension>& DonneFactories() const { return mesFactories; }

private:
    std::list<FactoryExtension> mesFactories;
};

} // namespace sdd::exceptions

class GestionnaireExtensionsTexteurs {
public:
    GestionnaireExtensionsTexteurs() = delete;

    // A connector object for a name and a parameter: from the cache, else made by the first factory
    // that gives one (and cached). ExtensionTexteurIntrouvable when no plug-in declares the name with a
    // factory (the cache is not consulted then), ExtensionTexteurFactoryIntrouvable when every factory
    // gave nothing.
    static boost::intrusive_ptr<InterfaceTexteur> DonneTexteur(const UniChaine& nom,
                                                               const UniChaine& parametre);
    // The same with CreeTexteurPalette; a cached object is used only when it has a palette part.
    static boost::intrusive_ptr<InterfaceTexteurPalette> DonneTexteurPalette(const UniChaine& nom,
                                                                             const UniChaine& parametre);
    // Drops the cache entry of (name, parameter) when its object is an agent.
    static void LibereLeTexteur(const UniChaine& nom, const UniChaine& parametre);
    // Drops every cache entry.
    static void LibereLesTexteurs();
    // Every texteur name that the plug-ins declare, with whether objects could be made for it.
    static std::list<InfoExtensionTexteur> DonneInfoExtensions();

    // The calls below go to every plug-in that exports the entry point, in order, and raise
    // ExtensionTexteurIntrouvable when none does.
    // True as soon as one plug-in answers true.
    static bool AppelAvecAgentQuillaneEstSupportay(const InfosInterfaceTexteur* infos);
    // The first non-empty identifier given with true; empty when none.
    static UniChaine DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur* infos);
    // Every plug-in appends to the list.
    static void DonneListeLogicielsSupportesParAgentQuillane(std::list<InfoTexteurPourAgentQuillane>* liste);
    // The first agent made (the caller owns it); null when every plug-in gave null.
    static InterfaceAgentTexteur* DonneAgentTexteur(const InfosInterfaceTexteur* infos,
                                                    const UniChaine& identificateur);

    // The folders searched, in order (the installed one, then the build tree's when the program runs
    // from it).
    static std::vector<UniChemin> DonneDossiersExtensions();
    // Replaces the folders searched (tests); an empty list restores the program's own.
    static void MetsDossiersExtensions(std::vector<UniChemin> dossiers);
};
