/*
 * Finds connector plug-ins in shared libraries and hands out the objects they make. Each search
 * lists the folders again, opens every library for a moment and keeps loaded those whose entry
 * points are to be called. Texteur objects share one cache, keyed by name and parameter, and one
 * count table, through which the intrusive_ptr functions delete an object at its last release.
 * Agents bypass both and belong to the caller. Nothing here locks the cache, the counts or the
 * table of libraries, so calls must not overlap between threads.
 */
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"

#include "application/texteurs/ServicesProgramme.h"
#include "fondrel/EmplacementsProgramme.h"
#include "processus/ArbreConstruction.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "connecteur-cocoa/interfaces/PointsEntreeTexteurs.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

using sdd::exceptions::ExtensionTexteurFactoryIntrouvable;
using sdd::exceptions::ExtensionTexteurIntrouvable;

// ---- Counting and cache

using CleCache = std::pair<UniChaine, UniChaine>;

// The counts live in this table, keyed by address, and not in the objects. An object in the cache
// therefore has a count of at least 1.
struct EtatObjets {
    std::map<InterfaceTexteur*, std::int32_t> compteurs;
    std::map<CleCache, InterfaceTexteur*> cache; // each entry holds one count

    // The cache lets its objects go before the count table disappears.
    ~EtatObjets() { ViderCache(); }

    void ViderCache() {
        // Swapping first leaves the cache empty before any object is deleted: a destructor that
        // comes back to the cache finds no dying object, and the loop runs over a map that nobody
        // else changes.
        std::map<CleCache, InterfaceTexteur*> anciens;
        anciens.swap(cache);
        for (auto& [cle, objet] : anciens)
            intrusive_ptr_release(objet);
    }
};

EtatObjets& Objets() {
    static EtatObjets etat;
    return etat;
}

// ---- Plug-in files

std::optional<std::vector<UniChemin>>& DossiersImposes() {
    // nullopt means that no folders were imposed and the program's own are used.
    static std::optional<std::vector<UniChemin>> dossiers;
    return dossiers;
}

// Plug-ins that answered a lookup: loaded for the rest of the process.
std::map<std::string, void*>& ExtensionsGardees() {
    // Maps a path to its library handle. These handles are not closed, since the entry points
    // found and the objects they made have their code in the library.
    static std::map<std::string, void*> gardees;
    return gardees;
}

void Signale(const std::string& texte) {
    std::cerr << texte << '\n';
}

std::string DecritException(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const sdd::exceptions::Exception& e) {
        return e.MessageComplet().EnUTF8();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "exception inconnue";
    }
}

void SignaleExceptionExtension(const std::string& chemin, const char* symbole, std::exception_ptr exception) {
    Signale("Extension '" + chemin + "', " + symbole + " : " + DecritException(exception));
}

// Anyone may have put code there: not loaded.
bool EstModifiableParTous(const struct stat& etat) {
    // Only the write bit for others counts: mode 0757 is refused, 0775 is not.
    return (etat.st_mode & S_IWOTH) != 0;
}

void SignaleRefus(const std::string& chemin) {
    // Each search meets the same files again; remembering the paths limits the message to one per
    // path for the life of the process.
    static std::set<std::string> dejaSignales;
    if (dejaSignales.insert(chemin).second)
        Signale("Extension '" + chemin + "' ignorée : modifiable par tous.");
}

// The ".so" files of the plug-in folders, by name within each folder, folders in order.
std::vector<std::string> ListeFichiersExtensions() {
    std::vector<std::string> fichiers;
    for (const UniChemin& dossier : GestionnaireExtensionsTexteurs::DonneDossiersExtensions()) {
        const std::string natif = dossier.Natif();
        struct stat etatDossier {};
        // stat follows symbolic links, so a link is judged by the type and mode of its target. A
        // folder that is absent or unreadable is passed over without a message.
        if (::stat(natif.c_str(), &etatDossier) != 0 || !S_ISDIR(etatDossier.st_mode))
            continue;
        // The folder is checked as well as its files, because whoever can write to it can add or
        // replace a library there.
        if (EstModifiableParTous(etatDossier)) {
            SignaleRefus(natif);
            continue;
        }
        DIR* flux = ::opendir(natif.c_str());
        if (!flux)
            continue;
        std::vector<std::string> noms;
        while (const dirent* entree = ::readdir(flux)) {
            const std::string nom = entree->d_name;
            // "a.so" is taken, while ".so" and hidden files such as ".a.so" are not.
            if (nom.size() > 3 && nom.ends_with(".so") && nom[0] != '.')
                noms.push_back(nom);
        }
        ::closedir(flux);
        // readdir promises no order. Sorting makes it repeatable which plug-in comes first, and
        // that matters because several lookups stop at the first answer.
        std::sort(noms.begin(), noms.end());
        for (const std::string& nom : noms) {
            const std::string chemin = natif + "/" + nom;
            struct stat etat {};
            if (::stat(chemin.c_str(), &etat) != 0 || !S_ISREG(etat.st_mode))
                continue;
            if (EstModifiableParTous(etat))
                SignaleRefus(chemin);
            else
                fichiers.push_back(chemin);
        }
    }
    return fichiers;
}

// One plug-in file during one operation.
class Extension {
public:
    explicit Extension(std::string chemin) : monChemin(std::move(chemin)) {
        auto& gardees = ExtensionsGardees();
        // A kept library reuses its handle and is not given the program's services a second time.
        if (const auto it = gardees.find(monChemin); it != gardees.end()) {
            maPoignee = it->second;
            estGardee = true;
            return;
        }
        // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call.
        // RTLD_LOCAL keeps the plug-in's symbols out of the resolution of others, which export the
        // same entry point names.
        maPoignee = ::dlopen(monChemin.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!maPoignee) {
            SignaleEchecChargement();
            return;
        }
        // Before anything else, the plug-in learns what it may ask of the program.
        if (auto mets = reinterpret_cast<FonctionMetsServicesProgramme>(
                ::dlsym(maPoignee, kSymboleMetsServicesProgramme))) {
            // An exception is reported, but the library stays open and its entry points can still
            // be looked up.
            try {
                mets(&ServicesProgramme::Global());
            } catch (...) {
                SignaleExceptionExtension(monChemin, kSymboleMetsServicesProgramme, std::current_exception());
            }
        }
    }
    // Unloaded unless it answered a lookup (now or before).
    ~Extension() {
        if (maPoignee && !estGardee)
            ::dlclose(maPoignee);
    }
    // A copy would close the same handle a second time.
    Extension(const Extension&) = delete;
    Extension& operator=(const Extension&) = delete;

    bool EstChargee() const { return maPoignee != nullptr; }
    const std::string& DonneChemin() const { return monChemin; }

    // The entry point, or null. Without `garder`, finding it does not keep the plug-in loaded.
    void* Cherche(const char* symbole, bool garder = true) {
        if (!maPoignee)
            return nullptr;
        // A symbol that is absent is a normal case: plug-ins need not export every entry point, so
        // null is returned without a message.
        void* fonction = ::dlsym(maPoignee, symbole);
        if (fonction && garder)
            Garde();
        return fonction;
    }

    void Garde() {
        // Hands the handle over to the process-wide table; estGardee then stops the destructor
        // from closing it. Later Extension objects for this path find it there.
        if (maPoignee && !estGardee) {
            ExtensionsGardees().emplace(monChemin, maPoignee);
            estGardee = true;
        }
    }

private:
    void SignaleEchecChargement() const {
        // Once per file: every operation lists the folder again.
        static std::set<std::string> dejaSignales;
        if (dejaSignales.insert(monChemin).second) {
            // dlerror describes the latest failure and may return null, hence the fallback text.
            const char* erreur = ::dlerror();
            Signale("Extension '" + monChemin + "' non chargée : " + (erreur ? erreur : "erreur inconnue"));
        }
    }

    std::string monChemin;
    void* maPoignee = nullptr;
    bool estGardee = false;
};

// The path travels with the function so that an exception raised by a later call can name its
// plug-in.
template <class Fonction> struct PointEntree {
    std::string chemin;
    Fonction fonction;
};

// The entry point of every plug-in that exports it, in order; the others are unloaded at once.
template <class Fonction> std::vector<PointEntree<Fonction>> TrouvePointsEntree(const char* symbole) {
    std::vector<PointEntree<Fonction>> points;
    for (const std::string& chemin : ListeFichiersExtensions()) {
        Extension extension(chemin);
        // Cherche keeps the library loaded, so the pointer outlives `extension`, which is
        // destroyed at the end of each turn. dlsym gives no type: Fonction must match the
        // signature exported under `symbole`.
        if (void* fonction = extension.Cherche(symbole))
            points.push_back({chemin, reinterpret_cast<Fonction>(fonction)});
    }
    return points;
}

std::vector<UniChaine> DonneNomsDeclares(Extension& extension, FonctionDonneNomsTexteurs donneNoms) {
    // One text carries all the names of a plug-in, separated by ';': "A;B" declares A and B.
    UniChaine noms;
    try {
        donneNoms(noms);
    } catch (...) {
        SignaleExceptionExtension(extension.DonneChemin(), kSymboleDonneNomsTexteurs,
                                  std::current_exception());
        // A plug-in that fails here declares nothing, and the search goes on with the others.
        return {};
    }
    return noms.Jetonise(u';', false, false);
}

// Calls `action` (plug-in file, plug-in, name) for every texteur name that the plug-ins declare,
// plug-ins in order.
template <class Action> void PourChaqueTexteurDeclare(Action&& action) {
    for (const std::string& chemin : ListeFichiersExtensions()) {
        Extension extension(chemin);
        // Asking for names does not keep the library. It is closed after its turn unless `action`
        // finds an entry point through `extension` or it was kept before, so a name pointer must
        // not be stored.
        auto donneNoms =
            reinterpret_cast<FonctionDonneNomsTexteurs>(extension.Cherche(kSymboleDonneNomsTexteurs, false));
        if (!donneNoms)
            continue;
        for (const UniChaine& declare : DonneNomsDeclares(extension, donneNoms))
            action(chemin, extension, declare);
    }
}

// The factories (symbol `symboleFactory`) of the plug-ins that declare `nom`, in order.
std::list<FactoryExtension> CherchesFactories(const UniChaine& nom, const char* symboleFactory) {
    std::list<FactoryExtension> factories;
    // A plug-in is kept loaded only if it declares the wanted name and exports the factory. One
    // that declares a matching name twice gives two entries.
    PourChaqueTexteurDeclare([&](const std::string& chemin, Extension& extension, const UniChaine& declare) {
        if (!declare.Egal(nom, UniChaine::kMalgrayCasse))
            return;
        if (void* factory = extension.Cherche(symboleFactory))
            factories.push_back({UniChaine::DepuisUTF8(chemin), nom, factory});
    });
    return factories;
}

// The connector object a factory makes, or null (an exception counts as null).
template <class Objet, class Factory>
Objet* AppelleFactory(const FactoryExtension& factory, const char* symbole, const UniChaine& nom,
                      const UniChaine& parametre) {
    try {
        return reinterpret_cast<Factory>(factory.factory)(nom, parametre);
    } catch (...) {
        SignaleExceptionExtension(factory.chemin.EnUTF8(), symbole, std::current_exception());
        return nullptr;
    }
}

[[noreturn]] void LanceIntrouvable(const char* modele, const UniChaine& nom) {
    throw ExtensionTexteurIntrouvable(UniChaine::Format(UniChaine(modele), nom));
}

// The list of factories that were tried goes along with the exception, for the code that catches
// it.
[[noreturn]] void LanceFactoryIntrouvable(const char* modele, const UniChaine& nom,
                                          std::list<FactoryExtension> factories) {
    throw ExtensionTexteurFactoryIntrouvable(UniChaine("Impossible de trouver un factory satisfaisant"),
                                             UniChaine::Format(UniChaine(modele), nom), std::move(factories));
}

[[noreturn]] void LanceAucuneExtension() {
    throw ExtensionTexteurIntrouvable(UniChaine("Impossible de trouver une extension"));
}

// The part of a cached object that was asked for: the object itself, or its palette part (null when it
// has none).
template <class Objet> Objet* PartieDemandee(InterfaceTexteur* objet);

template <> InterfaceTexteur* PartieDemandee<InterfaceTexteur>(InterfaceTexteur* objet) {
    return objet;
}

// A failure counts as having no palette, which makes DonneObjetTexteur create a new object instead
// of using the cached one.
template <> InterfaceTexteurPalette* PartieDemandee<InterfaceTexteurPalette>(InterfaceTexteur* objet) {
    try {
        return objet->DonneInterfaceTexteurPalette();
    } catch (...) {
        return nullptr;
    }
}

// A connector object of the interface `interface` (InterfaceTexteur or InterfaceTexteurPalette), made by
// the factories exported as `symbole`: from the cache when the cached object has the part asked for,
// else made by the first factory that gives one. The new object is counted on its InterfaceTexteur
// part, which replaces whatever the key held.
template <class Objet, class Factory>
boost::intrusive_ptr<Objet> DonneObjetTexteur(const UniChaine& nom, const UniChaine& parametre,
                                              const char* symbole, const std::string& interface) {
    // The factories are sought before the cache is read, so a cached object is no longer given
    // once no plug-in offers its name.
    std::list<FactoryExtension> factories = CherchesFactories(nom, symbole);
    if (factories.empty())
        LanceIntrouvable(
            ("Impossible de trouver une extension pour le texteur %s qui implémente l'interface " +
             interface + ".")
                .c_str(),
            nom);
    auto& cache = Objets().cache;
    const CleCache cle(nom, parametre);
    if (const auto it = cache.find(cle); it != cache.end()) {
        // The returned pointer adds the caller's count to the cache's. A cached object without the
        // requested part falls through to the creation below, which will replace it.
        if (Objet* partie = PartieDemandee<Objet>(it->second))
            return boost::intrusive_ptr<Objet>(partie);
    }

    for (const FactoryExtension& factory : factories) {
        // Null, whether returned or due to an exception, passes the turn to the next factory.
        Objet* objet = AppelleFactory<Objet, Factory>(factory, symbole, nom, parametre);
        if (!objet)
            continue;
        // The conversion comes first because the table is keyed by the InterfaceTexteur address,
        // which may differ from that of the derived object.
        InterfaceTexteur* compte = objet;
        // This count is the cache's and brings the new object to 1; the returned pointer makes it
        // 2. When the caller lets go, 1 remains and the object stays available.
        intrusive_ptr_add_ref(compte);
        InterfaceTexteur*& entree = cache[cle];
        InterfaceTexteur* ancien = entree;
        // The entry changes before the old object is released, so code run by its deletion cannot
        // find it in the cache. If a caller still holds the old object, it lives on until that
        // pointer goes.
        entree = compte;
        if (ancien)
            intrusive_ptr_release(ancien);
        return boost::intrusive_ptr<Objet>(objet);
    }
    // Reached when every factory gave null or threw, unlike the exception above, which means that
    // there was no factory at all.
    LanceFactoryIntrouvable(("Bien qu'au moins une extension indique implémenter " + interface +
                             " pour %s, tous ont retourné un pointeur nul lors d'une tentative de création "
                             "d'une instance.")
                                .c_str(),
                            nom, std::move(factories));
}

} // namespace

void intrusive_ptr_add_ref(InterfaceTexteur* objet) {
    // A missing count is created at 0 by operator[], so the first reference makes it 1.
    if (objet)
        ++Objets().compteurs[objet];
}

void intrusive_ptr_release(InterfaceTexteur* objet) {
    auto& compteurs = Objets().compteurs;
    const auto it = compteurs.find(objet);
    // Covers null as well, which is never entered in the table.
    if (it == compteurs.end())
        return;
    if (--it->second > 0)
        return;
    // The entry goes before the object: a destructor that comes back here finds no count, and a
    // later object at the same address starts from a new one.
    compteurs.erase(it);
    delete objet;
}

boost::intrusive_ptr<InterfaceTexteur>
GestionnaireExtensionsTexteurs::DonneTexteur(const UniChaine& nom, const UniChaine& parametre) {
    return DonneObjetTexteur<InterfaceTexteur, FonctionCreeTexteur>(nom, parametre, kSymboleCreeTexteur,
                                                                    "InterfaceTexteur");
}

boost::intrusive_ptr<InterfaceTexteurPalette>
GestionnaireExtensionsTexteurs::DonneTexteurPalette(const UniChaine& nom, const UniChaine& parametre) {
    return DonneObjetTexteur<InterfaceTexteurPalette, FonctionCreeTexteurPalette>(
        nom, parametre, kSymboleCreeTexteurPalette, "InterfaceTexteurPalette");
}

// Drops a cached object only if it offers an agent interface; the others stay until
// LibereLesTexteurs or their replacement. An exception from the question counts as no.
void GestionnaireExtensionsTexteurs::LibereLeTexteur(const UniChaine& nom, const UniChaine& parametre) {
    auto& cache = Objets().cache;
    const auto it = cache.find(CleCache(nom, parametre));
    if (it == cache.end())
        return;
    InterfaceTexteur* objet = it->second;
    bool estAgent = false;
    try {
        estAgent = objet->DonneInterfaceAgentTexteur() != nullptr;
    } catch (...) {
    }
    if (!estAgent)
        return;
    // Erased before the release, which may delete the object: the cache must not keep a pointer to
    // it. Callers that still hold it keep it alive.
    cache.erase(it);
    intrusive_ptr_release(objet);
}

void GestionnaireExtensionsTexteurs::LibereLesTexteurs() {
    // Gives up only the cache's counts, so objects still held elsewhere survive until their last
    // pointer goes.
    Objets().ViderCache();
}

std::list<InfoExtensionTexteur> GestionnaireExtensionsTexteurs::DonneInfoExtensions() {
    std::list<InfoExtensionTexteur> infos;
    // A return inside this lambda skips one declared name, not the whole listing.
    PourChaqueTexteurDeclare([&](const std::string& chemin, Extension&, const UniChaine& nom) {
        InfoExtensionTexteur info{UniChaine::DepuisUTF8(chemin), nom, false, false};
        try {
            // Goes through the usual lookup, so the object tried may come from another plug-in
            // that declares the same name earlier, and it stays in the cache afterwards. The
            // library is opened again while the loop holds it; dlopen counts openings, so closing
            // one leaves the other valid.
            boost::intrusive_ptr<InterfaceTexteur> texteur = DonneTexteur(nom, UniChaine());
            info.texteurCree = true;
        } catch (const ExtensionTexteurIntrouvable&) {
            Signale("Le fichier '" + chemin + "' dit implémenter le texteur '" + nom.EnUTF8() +
                    "', mais ne retourne pas d'InterfaceTexteur valide.");
            return;
        } catch (const ExtensionTexteurFactoryIntrouvable&) {
            Signale("Le fichier '" + chemin + "' dit implémenter le texteur '" + nom.EnUTF8() +
                    "', mais ne retourne pas de factory valide.");
            return;
        }
        // The palette is optional: any failure leaves paletteCreee false and the texteur is still
        // listed.
        try {
            boost::intrusive_ptr<InterfaceTexteurPalette> palette = DonneTexteurPalette(nom, UniChaine());
            info.paletteCreee = true;
        } catch (...) {
        }
        infos.push_back(std::move(info));
    });
    return infos;
}

bool GestionnaireExtensionsTexteurs::AppelAvecAgentQuillaneEstSupportay(const InfosInterfaceTexteur* infos) {
    const auto points = TrouvePointsEntree<FonctionAppelAvecAgentQuillaneEstSupportay>(
        kSymboleAppelAvecAgentQuillaneEstSupportay);
    // No entry point at all is an exception, whereas false means that plug-ins were asked and none
    // accepted.
    if (points.empty())
        LanceAucuneExtension();
    for (const auto& point : points) {
        // Guarded one by one, so a plug-in that throws counts as a refusal and the next is still
        // asked.
        try {
            if (point.fonction(infos))
                return true;
        } catch (...) {
            SignaleExceptionExtension(point.chemin, kSymboleAppelAvecAgentQuillaneEstSupportay,
                                      std::current_exception());
        }
    }
    return false;
}

UniChaine
GestionnaireExtensionsTexteurs::DonneIdentificateurDocumentCourant(const InfosInterfaceTexteur* infos) {
    const auto points = TrouvePointsEntree<FonctionDonneIdentificateurDocumentCourant>(
        kSymboleDonneIdentificateurDocumentCourant);
    if (points.empty())
        LanceAucuneExtension();
    UniChaine resultat;
    for (const auto& point : points) {
        // The search ends at the first identifier that is not empty: a plug-in that answers true
        // with an empty one does not stop it.
        if (!resultat.EstVide())
            break;
        try {
            // A fresh text for each plug-in, so what one wrote before refusing or throwing is
            // discarded.
            UniChaine identificateur;
            if (point.fonction(infos, identificateur))
                resultat = std::move(identificateur);
        } catch (...) {
            SignaleExceptionExtension(point.chemin, kSymboleDonneIdentificateurDocumentCourant,
                                      std::current_exception());
        }
    }
    return resultat;
}

void GestionnaireExtensionsTexteurs::DonneListeLogicielsSupportesParAgentQuillane(
    std::list<InfoTexteurPourAgentQuillane>* liste) {
    const auto points = TrouvePointsEntree<FonctionDonneListeLogicielsSupportesParAgentQuillane>(
        kSymboleDonneListeLogicielsSupportesParAgentQuillane);
    if (points.empty())
        LanceAucuneExtension();
    // Every plug-in is called with the same list, without stopping at the first. Whatever one
    // added before throwing stays in it.
    for (const auto& point : points) {
        try {
            point.fonction(liste);
        } catch (...) {
            SignaleExceptionExtension(point.chemin, kSymboleDonneListeLogicielsSupportesParAgentQuillane,
                                      std::current_exception());
        }
    }
}

// The first agent that is not null wins, in folder order and then by file name, and the caller
// must delete it. The library that made it stays loaded, because TrouvePointsEntree keeps every
// library that exports the symbol. Null means that each plug-in declined or threw.
InterfaceAgentTexteur* GestionnaireExtensionsTexteurs::DonneAgentTexteur(const InfosInterfaceTexteur* infos,
                                                                         const UniChaine& identificateur) {
    const auto points = TrouvePointsEntree<FonctionCreeAgentTexteur>(kSymboleCreeAgentTexteur);
    if (points.empty())
        throw ExtensionTexteurIntrouvable(UniChaine("Le symbole «CreeAgentTexteur» est introuvable"));
    for (const auto& point : points) {
        try {
            if (InterfaceAgentTexteur* agent = point.fonction(infos, identificateur))
                return agent;
        } catch (...) {
            SignaleExceptionExtension(point.chemin, kSymboleCreeAgentTexteur, std::current_exception());
        }
    }
    return nullptr;
}

std::vector<UniChemin> GestionnaireExtensionsTexteurs::DonneDossiersExtensions() {
    // Imposed folders are returned as given, without the normalisation and the removal of
    // duplicates below.
    if (const auto& imposes = DossiersImposes())
        return *imposes;
    namespace fs = std::filesystem;
    std::vector<UniChemin> dossiers;
    auto ajoute = [&dossiers](const fs::path& dossier) {
        // Normalising works on the text alone, "/a/b/../c" becoming "/a/c", so that two spellings
        // of a folder compare equal. Whether the folder exists is checked later, when its files
        // are listed.
        const UniChemin chemin = UniChemin::DepuisNatif(dossier.lexically_normal().string());
        if (std::find(dossiers.begin(), dossiers.end(), chemin) == dossiers.end())
            dossiers.push_back(chemin);
    };
    // The plug-ins shipped with the program: installed beside it, or built in its build tree.
    if (const std::string dossier = sdd::DonneDossierExtensionsProgramme(); !dossier.empty())
        ajoute(fs::path(dossier));
    return dossiers;
}

// Takes effect at the next search, since folders are listed each time; libraries already kept stay
// loaded. An empty list does not mean "no folder" but brings back the program's own.
void GestionnaireExtensionsTexteurs::MetsDossiersExtensions(std::vector<UniChemin> dossiers) {
    if (dossiers.empty())
        DossiersImposes().reset();
    else
        DossiersImposes() = std::move(dossiers);
}
