#pragma once

// Small language modules written into a temporary folder, to load the engine without the system's
// dictionaries: a French one with morphology, elisions and a thesaurus, an English one without.

#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lexivor::essai {

class DossierTemporaire {
public:
    DossierTemporaire();
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& Chemin() const { return monChemin; }
    UniChemin DonneUniChemin() const { return UniChemin::DepuisNatif(monChemin.string()); }

private:
    std::filesystem::path monChemin;
};

void EcritFichier(const std::filesystem::path& chemin, const std::string& contenu);
std::string LisFichier(const std::filesystem::path& chemin);

// The fixture files.
extern const char* const kAffixesFrancais;
extern const char* const kDictionnaireFrancais;
extern const char* const kAffixesAnglais;
extern const char* const kDictionnaireAnglais;
// A thesaurus (.idx and .dat) of the given entries: "mot" → lines "(catégorie)|syn|syn".
struct Thesaurus {
    std::string idx;
    std::string dat;
};
Thesaurus FabriqueThesaurus();

// Writes both modules under `racine`: descriptors in racine/lexivor/<fr|en>/, dictionaries in
// racine/ (French) and racine/lexivor/en/ (English), the French thesaurus in racine/.
void InstalleModules(const std::filesystem::path& racine);
std::string Descripteur(const std::string& langue, const std::string& version,
                        const std::string& dictionnaire, const std::string& thesaurus);

// A test with the engine loaded, both languages, over the modules above in a folder of its own.
class MoteurModulesEssai : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DossierTemporaire monDossier;
};

} // namespace lexivor::essai

// The engine's tests name their helpers essai::…, whether or not they use the namespace lexivor.
namespace essai = lexivor::essai;
