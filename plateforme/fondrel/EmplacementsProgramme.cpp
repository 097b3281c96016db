/*
 * Finds the program's own folders from where its binary lies, not from a path given at run time.
 * The folder of the module is first compared with the installation layout; a match yields the
 * prefix to which the layout's other folders are joined. Only when nothing matches is a
 * description file of a build tree sought in that folder and its parents. The outcome is kept for
 * the life of the process, and the accessors at the end read that one record. An empty string
 * means that the folder is not known.
 */
#include "fondrel/EmplacementsProgramme.h"

#include "VersionQuillane.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace sdd {

const DispositionInstallation& DonneDispositionInstallation() {
    static const DispositionInstallation disposition{
        QUILLANE_INSTALLATION_PROGRAMMES, QUILLANE_INSTALLATION_AUXILIAIRES, QUILLANE_INSTALLATION_EXTENSIONS,
        QUILLANE_INSTALLATION_DONNEES, QUILLANE_INSTALLATION_CATALOGUES};
    return disposition;
}

std::string DonneDossierModule() {
    // The binary that holds this function: dladdr names the plug-in when the code lies in one.
    Dl_info infos{};
    if (::dladdr(reinterpret_cast<void*>(&DonneDossierModule), &infos) == 0 || !infos.dli_fname)
        return {};
    std::error_code erreur;
    fs::path chemin = fs::path(infos.dli_fname);
    // The main program is named as it was launched: /proc/self/exe gives it in full.
    if (chemin.is_relative() || chemin.filename() == chemin) {
        const fs::path exe = fs::read_symlink("/proc/self/exe", erreur);
        if (!erreur)
            chemin = exe;
    }
    // Links are resolved here, so a program launched through a link in another folder still finds
    // the files beside its real binary. On failure the unresolved path serves.
    const fs::path reel = fs::weakly_canonical(chemin, erreur);
    return (erreur ? chemin : reel).parent_path().string();
}

// Strips a layout folder from the end of the module's: with "bin" as `programmes`,
// "/usr/local/bin" gives "/usr/local". The first of the three that matches decides, so their order
// counts when one is the tail of another.
std::string DonnePrefixeInstallation(const std::string& dossierModule, const DispositionInstallation& disposition) {
    if (dossierModule.empty())
        return {};
    const fs::path module = fs::path(dossierModule).lexically_normal();
    for (const std::string* relatif : {&disposition.programmes, &disposition.auxiliaires, &disposition.extensions}) {
        if (relatif->empty())
            continue;
        // Component by component from the end: "bin" is not the end of "sbin".
        const fs::path suffixe = fs::path(*relatif).lexically_normal();
        std::vector<fs::path> parties(module.begin(), module.end());
        std::vector<fs::path> fin(suffixe.begin(), suffixe.end());
        // A trailing slash survives lexically_normal and iterates as an empty last component,
        // which would defeat the comparison from the end.
        while (!parties.empty() && parties.back().empty())
            parties.pop_back();
        while (!fin.empty() && fin.back().empty())
            fin.pop_back();
        // Leaves at least one component for the prefix, and keeps std::equal, which is given no
        // end for `parties`, from running past its start.
        if (fin.empty() || fin.size() >= parties.size())
            continue;
        if (!std::equal(fin.rbegin(), fin.rend(), parties.rbegin()))
            continue;
        fs::path prefixe;
        for (std::size_t i = 0; i + fin.size() < parties.size(); ++i)
            prefixe /= parties[i];
        return prefixe.string();
    }
    return {};
}

// One line without "=" rejects the whole text, whereas an unknown key is ignored. A repeated key
// keeps its last value, and only `racine` is required.
std::optional<ArbreConstruction> LisDescriptionArbre(const std::string& texte) {
    ArbreConstruction arbre;
    std::istringstream lignes(texte);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        if (ligne.empty() || ligne[0] == '#')
            continue;
        const auto egal = ligne.find('=');
        if (egal == std::string::npos)
            return std::nullopt;
        // Split at the first "=", so a value may hold others: "racine=/a=b" gives "/a=b". Spaces
        // are kept.
        const std::string clef = ligne.substr(0, egal), valeur = ligne.substr(egal + 1);
        if (clef == "racine")
            arbre.racine = valeur;
        else if (clef == "donnees")
            arbre.donnees = valeur;
        else if (clef == "catalogues")
            arbre.catalogues = valeur;
        else if (clef == "extensions")
            arbre.extensions = valeur;
        else if (clef == "icones")
            arbre.icones = valeur;
    }
    if (arbre.racine.empty())
        return std::nullopt;
    return arbre;
}

std::optional<ArbreConstruction> DonneArbreConstruction(const std::string& dossierModule) {
    if (dossierModule.empty() || !DonnePrefixeInstallation(dossierModule).empty())
        return std::nullopt;
    fs::path dossier = fs::path(dossierModule).lexically_normal();
    // The module's folder and at most four parents are tried. The nearest description that opens
    // decides: if it is invalid or names another root, the search ends there.
    for (int niveau = 0; niveau < 5 && !dossier.empty(); ++niveau) {
        std::ifstream fichier(dossier / kNomDescriptionArbre);
        if (fichier) {
            std::ostringstream texte;
            texte << fichier.rdbuf();
            auto arbre = LisDescriptionArbre(texte.str());
            // The tree holds the binary: a description copied elsewhere does not serve.
            if (arbre && fs::weakly_canonical(fs::path(arbre->racine)) == fs::weakly_canonical(dossier))
                return arbre;
            return std::nullopt;
        }
        // The root is its own parent, so climbing further would only try it again.
        if (dossier == dossier.root_path())
            break;
        dossier = dossier.parent_path();
    }
    return std::nullopt;
}

namespace {

// `icones` is filled only from a build tree, `auxiliaires` and `themesIcones` only from an
// installation. With prefix "/usr" and data in "share/quillane/donnees", `themesIcones` is
// "/usr/share/icons".
struct EmplacementsModule {
    std::string donnees, catalogues, extensions, auxiliaires, icones, themesIcones;
};

const EmplacementsModule& Emplacements() {
    // Found once: the binary does not move while it runs.
    static const EmplacementsModule emplacements = [] {
        EmplacementsModule e;
        const std::string module = DonneDossierModule();
        const std::string prefixe = DonnePrefixeInstallation(module);
        if (!prefixe.empty()) {
            const DispositionInstallation& d = DonneDispositionInstallation();
            // The layout's paths must be relative: joining an absolute one would discard the
            // prefix.
            e.donnees = (fs::path(prefixe) / d.donnees).string();
            e.catalogues = (fs::path(prefixe) / d.catalogues).string();
            e.extensions = (fs::path(prefixe) / d.extensions).string();
            e.auxiliaires = (fs::path(prefixe) / d.auxiliaires).string();
            // The data folder lies at "<datadir>/quillane/donnees".
            e.themesIcones = (fs::path(prefixe) / fs::path(d.donnees).parent_path().parent_path() / "icons").string();
        } else if (const auto arbre = DonneArbreConstruction(module)) {
            e.donnees = arbre->donnees;
            e.catalogues = arbre->catalogues;
            e.extensions = arbre->extensions;
            e.icones = arbre->icones;
        }
        return e;
    }();
    return emplacements;
}

} // namespace

std::string DonneDossierDonneesProgramme() { return Emplacements().donnees; }
std::string DonneDossierCataloguesProgramme() { return Emplacements().catalogues; }
std::string DonneDossierExtensionsProgramme() { return Emplacements().extensions; }
std::string DonneDossierAuxiliairesProgramme() { return Emplacements().auxiliaires; }
std::string DonneDossierIconesProgramme() { return Emplacements().icones; }
std::string DonneDossierThemesIconesProgramme() { return Emplacements().themesIcones; }

std::string DonneDossierModulesProgramme() {
    const std::string& extensions = Emplacements().extensions;
    // Without this test the result would be the relative path "modules", looked up in the working
    // folder. Otherwise "/usr/lib/quillane/extensions" gives "/usr/lib/quillane/modules".
    if (extensions.empty())
        return {};
    return (std::filesystem::path(extensions).parent_path() / "modules").string();
}

} // namespace sdd
