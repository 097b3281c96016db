/*
 * Gives a test its own directory tree and points the process environment at it, so that code
 * resolving XDG paths works below that root. The fixture creates the directory when it is
 * constructed, SetUp redirects the variables, and the path helpers only compute names:
 * EcrisFichier is what makes the folders. Cleanup rests on destructors. The environment is shared
 * by the whole process, so objects that change the same variable must be nested, the last one
 * created being destroyed first.
 */
#pragma once

// Test helpers of the settings: a temporary folder that stands for the user's XDG folders (the
// variables are restored and the folder removed afterwards), and file helpers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace essai {

// Sets environment variables for the life of the object, then restores them.
class VariablesEnvironnement {
public:
    void Mets(const std::string& nom, const std::string& valeur) {
        // Only the first call for a name saves the old value. If X is "a", setting it to "b" and
        // then "c" still keeps "a" for the destructor; saving each time would bring back "b".
        if (!mesAnciennes.count(nom)) {
            const char* ancienne = std::getenv(nom.c_str());
            // The text is copied because the setenv below may invalidate the pointer getenv
            // returned. An absent variable is kept as nullopt, distinct from one set to an empty
            // text.
            mesAnciennes[nom] = ancienne ? std::optional<std::string>(ancienne) : std::nullopt;
        }
        ::setenv(nom.c_str(), valeur.c_str(), 1);
    }
    ~VariablesEnvironnement() {
        for (const auto& [nom, valeur] : mesAnciennes) {
            if (valeur)
                ::setenv(nom.c_str(), valeur->c_str(), 1);
            else
                ::unsetenv(nom.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> mesAnciennes;
};

// Owns one newly created folder. A copy would hold the same path, and whichever object died first
// would remove the folder for both.
class DossierTemporaire {
public:
    DossierTemporaire() {
        std::string modele = (std::filesystem::temp_directory_path() / "quillane-essai-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and the path can be
        // read only after the call.
        if (!::mkdtemp(modele.data()))
            throw std::runtime_error("mkdtemp");
        monChemin = modele;
    }
    ~DossierTemporaire() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code erreur;
        std::filesystem::remove_all(monChemin, erreur);
    }
    const std::filesystem::path& Chemin() const { return monChemin; }

private:
    std::filesystem::path monChemin;
};

// XDG_CONFIG_HOME and XDG_DATA_DIRS inside a temporary folder.
class EnvironnementPreferences : public ::testing::Test {
protected:
    void SetUp() override {
        monEnvironnement.Mets("XDG_CONFIG_HOME", (monDossier.Chemin() / "config").string());
        monEnvironnement.Mets("XDG_DATA_DIRS", (monDossier.Chemin() / "donnees").string());
        monEnvironnement.Mets("XDG_DATA_HOME", (monDossier.Chemin() / "donnees-utilisateur").string());
    }

    std::filesystem::path DossierPreferences() const { return monDossier.Chemin() / "config" / "tolvane"; }
    std::filesystem::path FichierDomaine(const std::string& domaine = "com.tolvane.Quillane") const {
        return DossierPreferences() / (domaine + ".json");
    }

    // Declared before the variables, hence destroyed after them: the environment no longer points
    // at the folder when it is removed.
    DossierTemporaire monDossier;
    VariablesEnvironnement monEnvironnement;
};

inline std::string LisFichier(const std::filesystem::path& chemin) {
    // A file that cannot be opened gives an empty string, the same result as an empty file.
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << flux.rdbuf();
    return contenu.str();
}

inline void EcrisFichier(const std::filesystem::path& chemin, const std::string& contenu) {
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream flux(chemin, std::ios::binary | std::ios::trunc);
    flux << contenu;
}

// The files of a folder whose name starts with `prefixe`.
inline std::vector<std::filesystem::path> FichiersCommencantPar(const std::filesystem::path& dossier,
                                                                const std::string& prefixe) {
    std::vector<std::filesystem::path> trouves;
    // With the error code, a folder that cannot be opened yields an empty list instead of an
    // exception. The order of the entries is unspecified, so callers must not rely on it.
    std::error_code erreur;
    for (const auto& entree : std::filesystem::directory_iterator(dossier, erreur))
        if (entree.path().filename().string().rfind(prefixe, 0) == 0)
            trouves.push_back(entree.path());
    return trouves;
}

} // namespace essai
