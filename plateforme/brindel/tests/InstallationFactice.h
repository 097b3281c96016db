/*
 * Builds a throwaway machine on disk before each test and points the process environment at it.
 * SetUp creates the folder tree, saves the variables it will change, and fills an environment
 * object whose search roots, connector path and log lie inside that tree; tests then add
 * installations and hand the object to the code under test. The made-up unopkg runs as a separate
 * process, so it is steered through a variable and read back through its journal. TearDown puts
 * the variables back and requires the tree to be gone. Derived fixtures must call this SetUp first
 * and this TearDown last.
 */
#pragma once

// A made-up machine for the integration's tests: a temporary folder (its name holds blanks, quotes and
// ";") that serves as HOME, XDG_CONFIG_HOME and XDG_STATE_HOME, LibreOffice installations made of the
// few files the detection looks at, whose unopkg is the made-up one of scripts/tests/faux (it records
// its argument vectors). Everything is removed with the fixture, and the variables put back.

#include "brindel/IAIntegration.h"
#include "brindel/IALog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Answers the superuser question with a fixed value, so the refusal to run as root can be tested
// from an ordinary account.
class DroitsEssai final : public IADroitsProcessus {
public:
    explicit DroitsEssai(bool root) : monRoot(root) {}
    bool estSuperutilisateur() const override { return monRoot; }

private:
    bool monRoot;
};

class InstallationFactice : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        racine = fs::path(BRINDEL_DOSSIER_ESSAIS) /
                 (std::string(info->name()) + " dossier 'à' \"x\"; y-" + std::to_string(::getpid()));
        // A leftover tree would make copy_file below throw, since it does not overwrite by
        // default.
        fs::remove_all(racine);
        fs::create_directories(racine / "home");
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "FAUX_UNOPKG_JOURNAL",
                                     "FAUX_UNOPKG_MODE"}) {
            // An unset variable is kept as nullopt, apart from an empty one, so that TearDown
            // unsets it instead of setting it to nothing.
            if (const char* valeur = std::getenv(variable))
                anciennes[variable] = valeur;
            else
                anciennes[variable] = std::nullopt;
        }
        Mets("HOME", (racine / "home").string());
        Mets("XDG_CONFIG_HOME", (racine / "home" / "config").string());
        Mets("XDG_STATE_HOME", (racine / "home" / "etat").string());
        Mets("FAUX_UNOPKG_JOURNAL", Journal().string());
        ::unsetenv("FAUX_UNOPKG_MODE");

        fs::create_directories(racine / "donnees; connecteurs");
        connecteur = racine / "donnees; connecteurs" / "Quillane.oxt";
        fs::copy_file(BRINDEL_CONNECTEUR_OXT, connecteur);
        journal = std::make_unique<IALog_>((racine / "home" / "etat" / "brindel.log").string());

        // None of these need exist yet: a search over missing folders finds nothing.
        environnement.racines.dossierDebian = (racine / "usr/lib/libreoffice").string();
        environnement.racines.dossiersAmont = {(racine / "opt").string()};
        environnement.racines.dossiersApplications = {(racine / "applications").string()};
        environnement.racines.statutDpkg = (racine / "status").string();
        environnement.connecteur = connecteur.string();
        environnement.dossierConfiguration = (racine / "home" / "config").string();
        environnement.delaiUnopkg = std::chrono::seconds(20);
        environnement.droits = std::make_shared<DroitsEssai>(false);
        // A bare pointer: the fixture owns the log. Members of derived fixtures are destroyed
        // before it, so an integration held there does not outlive it.
        environnement.journal = journal.get();
    }

    void TearDown() override {
        for (const auto& [variable, valeur] : anciennes) {
            if (valeur)
                ::setenv(variable.c_str(), valeur->c_str(), 1);
            else
                ::unsetenv(variable.c_str());
        }
        // With an error code a failed removal does not throw; the check below reports it as a test
        // failure.
        std::error_code erreur;
        fs::remove_all(racine, erreur);
        EXPECT_FALSE(fs::exists(racine));
    }

    static void Mets(const char* variable, const std::string& valeur) { ::setenv(variable, valeur.c_str(), 1); }

    static void Ecris(const fs::path& chemin, const std::string& texte) {
        fs::create_directories(chemin.parent_path());
        std::ofstream(chemin, std::ios::binary) << texte;
    }

    // An installation folder with the office program, the made-up unopkg and Writer.
    void CreeInstallation(const fs::path& dossier, const std::string& versionrc) {
        Ecris(dossier / "program/soffice", "#!/bin/sh\nexit 99\n");
        // This empty library is what marks Writer as present: with soffice and unopkg alone,
        // AucuneInstallation expects nothing to be found.
        Ecris(dossier / "program/libswlo.so", "");
        // Comes after the writes above, which create the program folder that copy_file needs.
        fs::copy_file(BRINDEL_FAUX_UNOPKG, dossier / "program/unopkg");
        fs::permissions(dossier / "program/unopkg", fs::perms::owner_all, fs::perm_options::add);
        if (!versionrc.empty())
            Ecris(dossier / "program/versionrc", "[Version]\n" + versionrc + "\n");
    }
    // The given version goes to the Writer record alone. A second call in the same test throws,
    // because unopkg is already there.
    void CreeDebian(const std::string& versionPaquet) {
        CreeInstallation(racine / "usr/lib/libreoffice", "");
        Ecris(racine / "status", "Package: libreoffice-core\nStatus: install ok installed\nVersion: 4:7.4.7-1\n\n"
                                 "Package: libreoffice-writer-nogui\nStatus: install ok installed\nVersion: " +
                                     versionPaquet + "\n\n");
    }

    fs::path Journal() const { return racine / "unopkg.journal"; }
    // The argument vectors the made-up unopkg received, one per run.
    std::vector<std::vector<std::string>> Appels() const {
        std::vector<std::vector<std::string>> appels;
        // With no journal the loop reads nothing and the list is empty, which is how tests check
        // that unopkg never ran.
        std::ifstream entree(Journal());
        std::string ligne;
        while (std::getline(entree, ligne))
            appels.push_back(LisListeJson(ligne));
        return appels;
    }

    // A JSON list of strings as the made-up unopkg writes it (ensure_ascii off: only \" and \\ escaped,
    // besides control characters that our paths do not hold).
    static std::vector<std::string> LisListeJson(const std::string& ligne) {
        std::vector<std::string> elements;
        std::string courant;
        // Outside a string, brackets, commas and blanks are dropped: ["list","a \"b\""] gives list
        // and a "b".
        bool dedans = false;
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            const char c = ligne[i];
            if (!dedans) {
                if (c == '"') {
                    dedans = true;
                    courant.clear();
                }
                continue;
            }
            // The escaped character is taken as it stands, so \" does not end the string.
            if (c == '\\' && i + 1 < ligne.size()) {
                courant += ligne[++i];
            } else if (c == '"') {
                dedans = false;
                elements.push_back(courant);
            } else {
                courant += c;
            }
        }
        return elements;
    }

    fs::path racine;
    fs::path connecteur;
    std::unique_ptr<IALog_> journal;
    IAEnvironnementIntegration environnement;
    std::map<std::string, std::optional<std::string>> anciennes;
};
