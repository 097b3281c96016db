#pragma once

// What the guides window's tests share: the settings of one run of the program over a test's folder,
// the module windows' user defaults in memory, and the files of a guides folder.

#include "application/PrefsMacCocoa.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"

#include <filesystem>
#include <fstream>
#include <memory>

inline std::unique_ptr<PrefsMacCocoa> PrefsFenetreGuides(const std::filesystem::path& dossier,
                                                        DefautsEnMemoire& defauts) {
    QuilZoomWindowController::Services services;
    services.defauts = &defauts;
    QuilZoomWindowController::InstalleServices(services);
    OptionsPrefsMacCocoa options;
    options.dossierPreferences = UniChemin::DepuisNatif((dossier / "config").string());
    options.cheminReglagesVerrouilles = UniChemin::DepuisNatif((dossier / "absent.json").string());
    options.nomUtilisateur = "essai";
    options.brancheStockageLinguistique = false;
    auto prefs = std::make_unique<PrefsMacCocoa>(options);
    prefs->Charge(UniChaine());
    return prefs;
}

// A file of a language's guides under `dossier` (the data folder given to Lexivor).
inline void EcrisFichierGuides(const std::filesystem::path& dossier, const char* langue, const std::string& nom,
                               const std::string& texte) {
    const std::filesystem::path guides = dossier / "lexivor" / "guides" / langue;
    std::filesystem::create_directories(guides);
    std::ofstream(guides / std::filesystem::u8path(nom)) << texte;
}
