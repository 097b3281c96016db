#pragma once

// The running test's own empty folder under `racine`, taken as the XDG data folder, and the shared
// linguistic preferences pointing at no personal dictionary: each test starts from nothing.

#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path PrepareDossierEssaiDicoPerso(const std::filesystem::path& racine, const std::string& prefixe) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dossier = racine / (prefixe + info->name());
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier / "donnees");
    ::setenv("XDG_DATA_HOME", (dossier / "donnees").c_str(), 1);
    PrefsLingPub::Commun()->MetsDossierDicoPersoDefaut(UniChemin());
    PrefsLingPub::Commun()->MetsDossiersGlossaires({});
    PrefsLingPub::Commun()->MetsDicoPerso(UniChaine());
    return dossier;
}
