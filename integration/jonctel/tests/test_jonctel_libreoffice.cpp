// The real Jonctel with the machine's real LibreOffice (libreoffice-writer-nogui), as an ordinary user
// in a temporary HOME (tests/sans-root.sh): it installs the connector built in the tree into that HOME's
// profile, then removes it.

#include "brindel/IAIntegration.h"
#include "brindel/IALog.h"
#include "fondrel/Processus.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The steps depend on their order: the removal needs the connector that the first run installed.
// Status 1 is kJonctelPasse, a completed pass; 0 would mean that the usage was shown.
TEST(JonctelLibreOfficeReel, InstallePuisRetireDansLeHomeTemporaire) {
    // As root Jonctel refuses to install and returns 2, so the test stops here at once.
    ASSERT_NE(::geteuid(), 0u) << "run through sans-root.sh";
    const fs::path home = std::getenv("HOME");
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home / "etat").c_str(), 1);

    IALog_ journal((home / "brindel.log").string());
    IAEnvironnementIntegration environnement;
    environnement.journal = &journal;
    IAIntegration integration(environnement);
    const auto applications = integration.chercheApplications();
    ASSERT_FALSE(applications.empty());
    IAApplication& writer = *applications.front();
    ASSERT_EQ(writer.identificateur().EnUTF8(), "libreoffice-writer");

    std::string sortie, erreurs;
    EXPECT_EQ(sdd::LanceProcessus({CHEMIN_JONCTEL, "-action", "installer", "-texteurs", "libreoffice-writer"}, &sortie,
                                  &erreurs, std::chrono::minutes(3)),
              1)
        << erreurs;
    // The report dates from the search, before the installation, so it still names Writer as
    // lacking its connector.
    EXPECT_NE(sortie.find("Application : " + writer.nomAvecVersion().EnUTF8()), std::string::npos) << sortie;
    // Jonctel worked in another process, so `writer` must be looked up again before its state is
    // read.
    ASSERT_TRUE(integration.rechercheIntegrationExistantePourApp(writer));
    EXPECT_TRUE(writer.integrationEstAJour());
    EXPECT_TRUE(fs::exists(home / "config/libreoffice/4/user/uno_packages")) << "in that HOME's profile";

    EXPECT_EQ(sdd::LanceProcessus({CHEMIN_JONCTEL, "-action", "desinstaller", "-texteurs", "libreoffice-writer"},
                                  &sortie, &erreurs, std::chrono::minutes(3)),
              1)
        << erreurs;
    // The lookup answers true here even though the connector is gone: its result means that it
    // succeeded, and estIntegray tells whether a connector is there.
    ASSERT_TRUE(integration.rechercheIntegrationExistantePourApp(writer));
    EXPECT_FALSE(writer.estIntegray());
}

} // namespace
