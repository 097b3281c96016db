// The real LibreOffice of the machine (libreoffice-writer-nogui): found by its Debian folder with the
// package's version, and the connector built in the tree added, listed and removed by its own unopkg,
// in a temporary profile. Run as an ordinary user (tests/sans-root.sh), as the integration requires.

#include "brindel/IAIntegration.h"
#include "brindel/IALog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(LibreOfficeReel, ConnecteurAjouteListeEtRetireDansUnProfilTemporaire) {
    ASSERT_NE(::geteuid(), 0u) << "run through sans-root.sh";
    const fs::path racine = fs::path(std::getenv("HOME")) / "profil d'essai; 1";
    fs::create_directories(racine);
    ::setenv("XDG_CONFIG_HOME", (racine / "config").c_str(), 1);

    IALog_ journal((racine / "brindel.log").string());
    IAEnvironnementIntegration environnement;
    environnement.racines.dossiersAmont = {};
    environnement.connecteur = BRINDEL_CONNECTEUR_OXT;
    environnement.journal = &journal;
    IAIntegration integration(environnement);

    const auto applications = integration.chercheApplications();
    ASSERT_EQ(applications.size(), 1u);
    IAApplication& writer = *applications[0];
    EXPECT_EQ(writer.identificateur().EnUTF8(), "libreoffice-writer");
    EXPECT_TRUE(writer.installation().debian);
    EXPECT_FALSE(writer.version().EstVide()) << "the package's version";

    ASSERT_TRUE(integration.rechercheIntegrationExistantePourApp(writer));
    EXPECT_FALSE(writer.estIntegray());
    IAErreur erreur;
    ASSERT_TRUE(integration.effectueIntegrationPourApplication(writer, true, false, &erreur)) << erreur.message;
    EXPECT_TRUE(writer.estIntegray());
    EXPECT_TRUE(writer.integrationEstAJour());
    EXPECT_TRUE(fs::exists(racine / "config/libreoffice/4/user/uno_packages")) << "in the temporary profile";

    IAApplication relue(writer.installation());
    ASSERT_TRUE(integration.rechercheIntegrationExistantePourApp(relue));
    EXPECT_TRUE(relue.integrationEstAJour());

    ASSERT_TRUE(integration.effectueIntegrationPourApplication(writer, false, true, &erreur)) << erreur.message;
    EXPECT_FALSE(writer.estIntegray());
    fs::remove_all(racine);
}

} // namespace
