#pragma once

// A settings object of its own for a test, in a folder of the build tree named after the test: what a
// controller of the dictionaries reads and writes through the application's settings.

#include "application/PrefsMacCocoa.h"
#include "application/ReglagesQuillane.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace essai_ouvrages {

// `P`: the settings class, a PrefsMacCocoa (a test may count what it writes).
template <class P = PrefsMacCocoa> class PrefsEssai {
public:
    PrefsEssai() {
        ReglagesLinguistiques::MetsReglagesInitialises(true);
        const std::filesystem::path dossier = std::filesystem::path(QUILLANE_DOSSIER_ESSAIS_OUVRAGES) /
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier);
        monArbre = std::make_unique<ReglagesQuillane>();
        monArbre->AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
        OptionsPrefsMacCocoa options;
        options.dossierPreferences = UniChemin::DepuisNatif(dossier.string());
        options.cheminReglagesVerrouilles = UniChemin::DepuisNatif((dossier / "verrouilles.json").string());
        options.nomUtilisateur = "essai";
        options.reglages = monArbre.get();
        options.prefsLing = &monPrefsLing;
        options.brancheStockageLinguistique = false;
        mesPrefs = std::make_unique<P>(options);
    }
    ~PrefsEssai() {
        mesPrefs.reset();
        ReglagesLinguistiques::MetsReglagesInitialises(false);
    }
    PrefsEssai(const PrefsEssai&) = delete;
    PrefsEssai& operator=(const PrefsEssai&) = delete;

    P* operator->() const { return mesPrefs.get(); }
    P* get() const { return mesPrefs.get(); }
    // The linguistic preferences these settings hold (not the program's shared ones).
    PrefsLingPub& DonnePrefsLing() { return monPrefsLing; }

private:
    PrefsLingPub monPrefsLing;
    std::unique_ptr<ReglagesQuillane> monArbre;
    std::unique_ptr<P> mesPrefs;
};

} // namespace essai_ouvrages
