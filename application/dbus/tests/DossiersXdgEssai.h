/*
 * Points the two XDG variables at a fresh folder under /tmp for each test, keeping their former
 * values in the fixture for TearDown to put back.
 */
#pragma once

#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A temporary home for the XDG folders, restored afterwards.
class DossiersXdgTemporaires : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the template must be a writable array.
        char modele[] = "/tmp/quillane-xdg-XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        monDossier = modele;
        Sauve("XDG_CONFIG_HOME", monAncienConfig, monAvaitConfig);
        Sauve("XDG_DATA_HOME", monAncienDonnees, monAvaitDonnees);
        setenv("XDG_CONFIG_HOME", (monDossier / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (monDossier / "donnees").c_str(), 1);
    }
    void TearDown() override {
        Restaure("XDG_CONFIG_HOME", monAncienConfig, monAvaitConfig);
        Restaure("XDG_DATA_HOME", monAncienDonnees, monAvaitDonnees);
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code erreur;
        std::filesystem::remove_all(monDossier, erreur);
    }
    // `avait` tells an unset variable from one set to an empty text, which `valeur` alone cannot;
    // Restaure needs it to choose between setenv and unsetenv.
    static void Sauve(const char* nom, std::string& valeur, bool& avait) {
        const char* v = std::getenv(nom);
        avait = v != nullptr;
        valeur = v ? v : "";
    }
    static void Restaure(const char* nom, const std::string& valeur, bool avait) {
        if (avait)
            setenv(nom, valeur.c_str(), 1);
        else
            unsetenv(nom);
    }
    UniChemin DossierPrefs() const {
        return UniChemin::DepuisNatif((monDossier / "config" / "tolvane").string());
    }

    std::filesystem::path monDossier;
    std::string monAncienConfig, monAncienDonnees;
    bool monAvaitConfig = false, monAvaitDonnees = false;
};
