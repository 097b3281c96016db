#pragma once

// Where the program finds what it ships with (its data, its catalogues, its plug-ins), found from the
// place of the running binary and never from a path fixed at build time:
// - installed, the binary lies in one of the installation's folders (the programs' folder, the
//   private helpers' folder or the plug-ins' folder, each relative to the installation prefix), and
//   the rest lies at its fixed place under the same prefix;
// - run from its build tree, a binary finds the tree's description file ("quillane-arbre.ini",
//   written by the build) in its own folder or one of the few above it, which names the folders the
//   tree uses. An installed binary never reads such a file.

#include <optional>
#include <string>

namespace sdd {

// The folders of an installation, relative to its prefix (those the build was configured with).
struct DispositionInstallation {
    std::string programmes;   // "bin"
    std::string auxiliaires;  // "libexec/quillane"
    std::string extensions;   // "lib/x86_64-linux-gnu/quillane/plugins"
    std::string donnees;      // "share/quillane/donnees"
    std::string catalogues;   // "share/locale"
};
const DispositionInstallation& DonneDispositionInstallation();

// What a build tree's description file names.
struct ArbreConstruction {
    std::string racine;      // the build folder
    std::string donnees;     // the data folder of the sources
    std::string catalogues;  // the compiled catalogues
    std::string extensions;  // the built plug-ins
    std::string icones;      // the program's icons in the sources (installed, the icon theme holds them)
};

// The folder of the binary that holds this code: the program, or the plug-in that links it. Empty
// when it cannot be known.
std::string DonneDossierModule();

// The installation prefix when `dossierModule` is one of the installation's folders; empty otherwise.
std::string DonnePrefixeInstallation(const std::string& dossierModule,
                                     const DispositionInstallation& disposition = DonneDispositionInstallation());

// The build tree of a binary lying in `dossierModule` (not installed): the description file in that
// folder or in one of its four parents. Absent when none is found or when it does not parse.
std::optional<ArbreConstruction> DonneArbreConstruction(const std::string& dossierModule);
// The description file's text: "clé=valeur" lines; an unknown key is ignored, a line without "="
// or a missing "racine" makes it invalid.
std::optional<ArbreConstruction> LisDescriptionArbre(const std::string& texte);
inline constexpr const char* kNomDescriptionArbre = "quillane-arbre.ini";

// The three folders of the running binary (installed, else its build tree); empty when neither.
std::string DonneDossierDonneesProgramme();
std::string DonneDossierCataloguesProgramme();
std::string DonneDossierExtensionsProgramme();
// The icons of a build tree; empty when installed (the desktop's icon theme serves them).
std::string DonneDossierIconesProgramme();
// The icon themes' folder of an installation ("<prefix>/share/icons"), where its own icons lie even
// when the desktop does not look under that prefix; empty in a build tree.
std::string DonneDossierThemesIconesProgramme();
// The program's own modules (parts it loads only when they are needed): the "modules" folder beside the
// plug-in folder; empty when that one is.
std::string DonneDossierModulesProgramme();
// The private helpers' folder of an installation; empty in a build tree (its helpers lie beside the
// program there).
std::string DonneDossierAuxiliairesProgramme();

} // namespace sdd
