#pragma once

// What the engine's tests share: small French and English modules (with morphology for French),
// loaded for the length of a test, and helpers that analyse a text and list its detections.

#include "DonneesEssai.h"

#include "ClientCorrEssai.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/DetectionMoteur.h"

#include <gtest/gtest.h>

class Reglage;

#include <string>
#include <vector>

namespace lexivor::essai {

// Writes the modules into a temporary folder and loads them; unloads them at the end.
class ModulesMoteur {
public:
    ModulesMoteur();
    ~ModulesMoteur();
    ModulesMoteur(const ModulesMoteur&) = delete;
    ModulesMoteur& operator=(const ModulesMoteur&) = delete;

    bool EstCharge() const { return monCharge; }

private:
    DossierTemporaire monDossier;
    bool monCharge = false;
};

// The system's dictionaries (hunspell-fr, hunspell-en-us): whether they are installed, and the
// engine loaded on them (InitLib's result; lexivor::FinaliseLib unloads it).
bool DictionnairesSystemeInstalles();
// The French dictionary installed is Debian's comprehensive one (both spellings of the 1990
// rectifications), which « Orthographe de référence » needs to keep either.
bool DictionnaireFrancaisToutesVariantes();
int ChargeDictionnairesSysteme();

// A test on the system's dictionaries: skipped when they are not installed, the engine loaded on
// them for the length of the test.
class AvecDictionnairesSysteme : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A suite of tests that only read the engine on the system's dictionaries: the whole engine loaded once
// for the suite, each test skipped when the dictionaries are not installed.
class AvecDictionnairesSystemePourLaSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

private:
    static inline bool theCharges = false;
};

// Sets a linguistic setting of the active settings for the length of a scope.
class ReglageTemporaire {
public:
    ReglageTemporaire(const char* cle, int valeur);
    ~ReglageTemporaire();
    ReglageTemporaire(const ReglageTemporaire&) = delete;
    ReglageTemporaire& operator=(const ReglageTemporaire&) = delete;
    bool Existe() const { return monReglage != nullptr; }

private:
    Reglage* monReglage;
    int monAvant = 0;
};

// A detection as the tests look at it.
struct DetectionVue {
    std::string regle;
    std::string texteJeton;  // the token it is on
    std::string correction;  // its correction, "-" without one
    std::string description; // the text of its bubble
    int debutDocument = 0;   // its range in the zone's text (UTF-16 units)
    int finDocument = 0;
    int genre = 0;
    std::uint64_t article = 0; // its guide article (IdArticle), 0 for none
};

// Loads one zone of `texte`, opens the reports and waits for every sentence's analysis.
std::vector<Phrase*> Analyse(CtrlCorr& moteur, lexivor::essai::ClientCorrEssai& client,
                             const UniChaine& texte);
// Every detection of the sentences (current alternative, typography, style), in token order.
std::vector<DetectionVue> Detections(lexivor::essai::ClientCorrEssai& client,
                                     const std::vector<Phrase*>& phrases);
// The same, only the rules' identifiers.
std::vector<std::string> Regles(const std::vector<DetectionVue>& detections);

} // namespace lexivor::essai
