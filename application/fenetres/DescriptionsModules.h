#pragma once

// The modules of the product (French, English, illustrated dictionary) as the modules window and the
// about window show them: picture, description, version and state, from the engine's versions and
// from the load errors the engine reported at start-up.

#include "fondrel/UniChaine.h"
#include "lexivor/TableErreursChargement.h"

#include <array>
#include <memory>
#include <vector>

// The translation context of the modules window's texts.
inline constexpr const char* kContexteFenetreModules = "Fenêtre de modules";

// What the engine tells of its modules; the controller reads nothing else.
struct EtatModulesLexivor {
    std::array<int, 3> versionLexivor{0, 0, 0};
    std::array<int, 3> versionFrancais{0, 0, 0}; // the descriptor's version, 0.0.0 when none
    std::array<int, 3> versionAnglais{0, 0, 0};
    TableErreursChargement erreurs; // as the engine's start-up filled it
    bool illustrationsInstallees = false;
};

// The engine's versions now, with the load errors kept from its start-up; the illustrated dictionary
// is installed when an "illustrations" folder sits in one of the engine's data folders.
EtatModulesLexivor LisEtatModulesLexivor(const TableErreursChargement& erreurs);

enum eEtatModule : int {
    kModuleNonInstalle = 0,
    kModuleInstalle = 1,
    kModuleEndommage = 2,
    kModuleIncompatible = 3,
};

struct DescriptionModuleQuillane {
    enum eType : int { kFrancais = 0, kAnglais = 1, kIllustrations = 2 };

    int type = kFrancais;
    UniChaine nom;         // with markup ("b", "sup")
    UniChaine description; // with markup
    std::array<int, 3> version{0, 0, 0};
    UniChaine adresseEnSavoirPlus;
    UniChaine adresseTelechargement;
    UniChaine image; // picture name, looked up by the window
    bool installay = false;
    bool compatible = false; // major and minor equal the engine's
    bool endommagay = false;

    // Not installed; else incompatible before damaged.
    eEtatModule DonneEtat() const;
};

class CtrlModulesQuillane {
public:
    // Always three descriptions: French, English, illustrated dictionary.
    explicit CtrlModulesQuillane(const EtatModulesLexivor& etat);
    CtrlModulesQuillane(const CtrlModulesQuillane&) = delete;
    CtrlModulesQuillane& operator=(const CtrlModulesQuillane&) = delete;

    const std::vector<std::unique_ptr<DescriptionModuleQuillane>>& DonneModules() const { return mesModules; }
    const DescriptionModuleQuillane& DonneModule(int ligne) const {
        return *mesModules.at(static_cast<std::size_t>(ligne));
    }
    long DonneNombreModules() const { return static_cast<long>(mesModules.size()); }

    // An installed language module whose major or minor version differs from the engine's.
    bool NecessiteMiseAJour() const;

private:
    std::vector<std::unique_ptr<DescriptionModuleQuillane>> mesModules;
    std::array<int, 3> maVersionLexivor;
};

// "9.0.2".
UniChaine DonneTexteVersionModule(const DescriptionModuleQuillane& module);
// "<nom> <version> (<état>)", the state translated.
UniChaine DonneTexteEtatModule(const DescriptionModuleQuillane& module);

// The summary of the about window: "Quillane bilingue <version>", an empty line, then "• <état>" per
// module, a module not installed in <gris>, an incompatible or damaged one in <r>.
UniChaine DonneResumeModules(const CtrlModulesQuillane& ctrl);
// "Generique" and the upper-case code of the interface language ("GeneriqueFR").
UniChaine DonneNomFichierGenerique();
// The maker's postal address, country, web host, telephone and fax, one per line.
UniChaine DonneCoordonneesEditeur();
