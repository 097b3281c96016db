// The contextual-menu configuration file, which the login agent shares with the program: anything in
// it is read without a crash, a file that is not a valid configuration gives the built-in one, and
// what the program then writes reads back as a valid configuration.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "application/InfoMenuQuillane.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// XDG_CONFIG_HOME in the build folder for the life of a test, then as it was.
class ConfigurationDeFuzz {
public:
    ConfigurationDeFuzz() {
        const char* ancien = std::getenv("XDG_CONFIG_HOME");
        if (ancien)
            monAncien = ancien;
        const std::filesystem::path dossier = std::filesystem::path(QUILLANE_DOSSIER_SORTIE_FUZZ) / "menu-contextuel";
        std::filesystem::remove_all(dossier);
        std::filesystem::create_directories(dossier / "tolvane");
        std::filesystem::permissions(dossier / "tolvane", std::filesystem::perms::owner_all);
        ::setenv("XDG_CONFIG_HOME", dossier.c_str(), 1);
    }
    ~ConfigurationDeFuzz() {
        if (monAncien)
            ::setenv("XDG_CONFIG_HOME", monAncien->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

private:
    std::optional<std::string> monAncien;
};

std::vector<std::string> Identifiants(const std::vector<EntreeMenuContextuel>& entrees) {
    std::vector<std::string> ids;
    for (const EntreeMenuContextuel& e : entrees)
        ids.push_back(e.identifiant.EnUTF8());
    return ids;
}

bool LisMenu(std::string_view octets) {
    static std::size_t essais = 0;
    // A new file each time: on ext4 a file truncated and rewritten is flushed at its close.
    const std::string chemin = InfoMenuQuillane::DonneCheminFichier().Natif();
    std::filesystem::remove(chemin);
    std::ofstream(chemin, std::ios::binary) << octets;
    InfoMenuQuillane lecteur;
    const bool valide = lecteur.LisConfiguration();
    InfoMenuQuillane menu;
    menu.Charge();
    if (!valide)
        EXPECT_EQ(Identifiants(menu.configuration), Identifiants(menu.catalogue));
    EXPECT_LE(menu.valeursPrincipal.size() + menu.valeursDictionnaires.size() + menu.valeursGuides.size(),
              menu.configuration.size());
    menu.ConstruisMenu(nullptr, true, true);
    // Now and then (the write waits for the disk): what the program writes back is a valid file.
    if (++essais % 64 == 0) {
        EXPECT_TRUE(menu.Sauvegarde());
        InfoMenuQuillane relu;
        EXPECT_TRUE(relu.LisConfiguration());
    }
    return valide;
}

}  // namespace

TEST(Fuzz, MenuContextuel) {
    ConfigurationDeFuzz configuration;
    fuzz::Parcours("menu-contextuel", 5000, LisMenu);
}

// Writes the seeds with the program's own writer: run with --gtest_also_run_disabled_tests when the
// format changes.
TEST(FuzzGraines, DISABLED_MenuContextuel) {
    ConfigurationDeFuzz configuration;
    auto ecris = [](const char* nom, bool rassembler, bool sousMenus, bool promus) {
        InfoMenuQuillane menu;
        menu.Charge();
        menu.rassembler = rassembler;
        menu.sousMenuDictionnaires = menu.sousMenuGuides = sousMenus;
        if (promus) {
            menu.valeursPrincipal.push_back(menu.valeursDictionnaires.front());
            menu.valeursDictionnaires.erase(menu.valeursDictionnaires.begin());
        }
        ASSERT_TRUE(menu.Sauvegarde());
        std::ifstream flux(InfoMenuQuillane::DonneCheminFichier().Natif(), std::ios::binary);
        fuzz::EcrisGraine("menu-contextuel", nom,
                          std::string((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>()));
    };
    ecris("integree", false, false, false);
    ecris("rassemblee", true, true, false);
    ecris("promus", false, true, true);
}
