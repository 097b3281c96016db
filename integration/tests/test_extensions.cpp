#include "NomsCasEssai.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <ostream>
#include <string>

namespace {

struct CasExtension {
    const char* chemin;
    const char* nom;
};

void PrintTo(const CasExtension& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class Extensions : public ::testing::TestWithParam<CasExtension> {};

TEST_P(Extensions, SeChargeEtDonneSonNomEtSaVersion) {
    // The program has Qt loaded before any plug-in, and so has this test: otherwise unloading the
    // plug-in would unload Qt and the system libraries under it, whose start-up allocations the
    // sanitizers' leak check would then report as the plug-in's.
    static void* const qt = ::dlopen("libQt6Core.so.6", RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(qt, nullptr) << dlerror();
    void* poignee = dlopen(GetParam().chemin, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(poignee, nullptr) << dlerror();
    using Fonction = const char* (*)();
    auto fonction = reinterpret_cast<Fonction>(dlsym(poignee, "DonneNomEtVersionExtension"));
    ASSERT_NE(fonction, nullptr);
    EXPECT_EQ(std::string(fonction()), std::string(GetParam().nom) + " " + VERSION_ATTENDUE);
    dlclose(poignee);
}

INSTANTIATE_TEST_SUITE_P(Livrables, Extensions,
                         ::testing::Values(CasExtension{CHEMIN_MISSIVEL, "Missivel"},
                                           CasExtension{CHEMIN_PANNEAU, "PanneauRaccordel"}),
                         NomsDesCas());

} // namespace
