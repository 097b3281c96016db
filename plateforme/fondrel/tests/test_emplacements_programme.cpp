// An installed binary finds its data from its own place; a binary of the build tree from the tree's
// description; neither from a path fixed at build time.

#include "ArbreConstructionEssai.h"
#include "fondrel/EmplacementsProgramme.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace sdd;

TEST(EmplacementsProgramme, LePrefixeSeDeduitDuDossierDuBinaire) {
    const DispositionInstallation disposition{"bin", "libexec/quillane", "lib/x86_64-linux-gnu/quillane/plugins",
                                              "share/quillane/donnees", "share/locale"};
    struct Cas {
        const char* module;
        const char* prefixe;
    };
    for (const Cas& c : {Cas{"/usr/bin", "/usr"},
                         Cas{"/opt/quillane/bin/", "/opt/quillane"},
                         Cas{"/usr/libexec/quillane", "/usr"},
                         Cas{"/usr/lib/x86_64-linux-gnu/quillane/plugins", "/usr"},
                         Cas{"/tmp/essai/usr/lib/x86_64-linux-gnu/quillane/plugins", "/tmp/essai/usr"},
                         // Not an installation's folder: no prefix.
                         Cas{"/usr/sbin", ""},
                         Cas{"/work/build/application", ""},
                         Cas{"/usr/lib/quillane/plugins", ""},
                         Cas{"/bin", "/"},
                         Cas{"", ""}}) {
        SCOPED_TRACE(c.module);
        EXPECT_EQ(DonnePrefixeInstallation(c.module, disposition), c.prefixe);
    }
}

TEST(EmplacementsProgramme, LaDescriptionDeLArbreSeLitStrictement) {
    const auto arbre = LisDescriptionArbre("racine=/b\ndonnees=/s/donnees\n# commentaire\nautre=x\n"
                                           "catalogues=/b/locale\nextensions=/b/lib/quillane/plugins\n"
                                           "icones=/s/paquet/icones\n");
    ASSERT_TRUE(arbre);
    EXPECT_EQ(arbre->icones, "/s/paquet/icones");
    EXPECT_EQ(arbre->racine, "/b");
    EXPECT_EQ(arbre->donnees, "/s/donnees");
    EXPECT_EQ(arbre->catalogues, "/b/locale");
    EXPECT_EQ(arbre->extensions, "/b/lib/quillane/plugins");
    EXPECT_FALSE(LisDescriptionArbre("donnees=/s\n"));          // no root
    EXPECT_FALSE(LisDescriptionArbre("racine=/b\nligne sans égal\n"));
    EXPECT_FALSE(LisDescriptionArbre(""));
}

// The tree's description serves the binaries inside the tree, up to four folders below it, and a
// copy of the description elsewhere serves nothing.
TEST(EmplacementsProgramme, UnBinaireDeLArbreTrouveSaDescription) {
    const fs::path racine = fs::path(QUILLANE_DOSSIER_ARBRE_CONSTRUCTION) / ("emplacements-" + std::to_string(::getpid()));
    fs::remove_all(racine);
    fs::create_directories(racine / "a" / "b" / "c" / "d" / "e");
    std::ofstream(racine / kNomDescriptionArbre) << "racine=" << racine.string() << "\ndonnees=/sources/donnees\n";
    EXPECT_EQ(DonneArbreConstruction((racine / "a").string())->donnees, "/sources/donnees");
    EXPECT_TRUE(DonneArbreConstruction((racine / "a" / "b" / "c" / "d").string()));
    EXPECT_FALSE(DonneArbreConstruction((racine / "a" / "b" / "c" / "d" / "e").string()));
    // Moved elsewhere, the description names another root: it does not serve.
    fs::create_directories(racine / "copie" / "bin2");
    fs::copy_file(racine / kNomDescriptionArbre, racine / "copie" / kNomDescriptionArbre);
    EXPECT_FALSE(DonneArbreConstruction((racine / "copie" / "bin2").string()));
    // A folder of an installation never reads a description, even inside a tree.
    fs::create_directories(racine / "bin");
    EXPECT_FALSE(DonneArbreConstruction((racine / "bin").string()));
    fs::remove_all(racine);
}

// This test program runs from the build tree: its catalogues are the tree's.
TEST(EmplacementsProgramme, LeProgrammeDEssaiLitLArbre) {
    EXPECT_EQ(DonneDossierCataloguesProgramme(), QUILLANE_DOSSIER_LOCALE_BUILD);
    EXPECT_EQ(DonneDossierDonneesProgramme(), QUILLANE_DOSSIER_DONNEES_SOURCE);
    // The icons lie beside the data in the sources; the themes' folder is an installation's alone.
    EXPECT_EQ(DonneDossierIconesProgramme(),
              (std::filesystem::path(QUILLANE_DOSSIER_DONNEES_SOURCE).parent_path() / "paquet" / "icones").string());
    EXPECT_TRUE(DonneDossierThemesIconesProgramme().empty());
}
