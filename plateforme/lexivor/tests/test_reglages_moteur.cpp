// Every setting of the linguistic tree that the engine reads does what its text says: one row per
// setting, changed in a running engine on the system's dictionaries, with a sentence on which the
// change shows (a rule's detection comes or goes). The settings whose effect is the corrector's
// (display, dialogues, long sentences, repetitions' distance and words) are checked on an open
// corrector with the rest of its settings changes.

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "lexivor/Lexivor.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lexivor;
using RL = ReglagesLinguistiques;

namespace {

struct ValeurReglage {
    const char* cle;
    int valeur;
};

struct CasReglage {
    const char* cle;
    int avant, apres;
    const char* phrase;
    const char* regle;                   // the rule whose detection the change brings or takes away
    bool signaleAvant;                   // the rule reports on the sentence under `avant`
    std::vector<ValeurReglage> contexte; // other settings the row needs
    bool toutesVariantes = false;        // needs Debian's comprehensive French dictionary
};

// Rows in the order of the tree (Langues, Orthographe, Grammaire, Typographie, Style).
const std::vector<CasReglage> kCas = {
    {clesLing::kAnalyseFrancais,
     1,
     0,
     "Les enfant jouent dans le jardin.",
     "fr.gram.accord-groupe-nominal",
     true,
     {}},
    {clesLing::kAnalyseAnglais, 1, 0, "He go to school every day.", "en.gram.accord-sujet-verbe", true, {}},
    {clesLing::kVarianteAnglais,
     RL::kAnglaisAmericain,
     RL::kAnglaisBritannique,
     "They liked the colour of it.",
     "en.ortho.graphie-variete",
     true,
     {}},
    {clesLing::kRectifications,
     RL::kGraphiesLesDeux,
     RL::kGraphieTraditionnelle,
     "Elle connait la ville.",
     "fr.ortho.mot-inconnu",
     false,
     {},
     true},
    {clesLing::kMajusculesAccentuees, 1, 0, "L’Etat a décidé hier.", "fr.ortho.mot-inconnu", true, {}},
    {clesLing::kTraitsUnion, 1, 0, "Il a vingt deux ans.", "fr.typo.nombres-traits-union", true, {}},
    {clesLing::kIgnorerMajuscules, 0, 1, "La MAISSONNETTE est vide.", "fr.ortho.mot-inconnu", true, {}},
    {clesLing::kIgnorerChiffres, 1, 0, "Le robot zq3x7 est parti.", "fr.ortho.mot-inconnu", false, {}},
    {clesLing::kOrthographeOxford,
     0,
     1,
     "They organize the meeting.",
     "en.ortho.graphie-variete",
     true,
     {{clesLing::kVarianteAnglais, RL::kAnglaisBritannique}}},
    {clesLing::kIgnorerMajusculesEN, 0, 1, "The HOUSSEHOLDER has left.", "en.ortho.mot-inconnu", true, {}},
    {clesLing::kIgnorerChiffresEN, 1, 0, "The robot zq3x7 has left.", "en.ortho.mot-inconnu", false, {}},
    {clesLing::kAccords,
     1,
     0,
     "Les enfant jouent dans le jardin.",
     "fr.gram.accord-groupe-nominal",
     true,
     {}},
    {clesLing::kAnglicismes, 1, 0, "Ce challenge est difficile.", "fr.style.anglicisme", true, {}},
    {clesLing::kPleonasmes, 1, 0, "Il faut monter en haut.", "fr.style.pleonasme", true, {}},
    {clesLing::kEspacesPonctuation, 1, 0, "Vient-il?", "fr.typo.espace-avant-ponctuation-double", true, {}},
    {clesLing::kAccordsEN, 1, 0, "He go to school every day.", "en.gram.accord-sujet-verbe", true, {}},
    {clesLing::kContractions, 0, 1, "I don't know the way.", "en.style.contraction", false, {}},
    {clesLing::kEspaceAvantDeuxPoints,
     RL::kEspaceInsecable,
     RL::kEspaceAucune,
     "Voici\u00a0: la liste.",
     "fr.typo.espace-avant-deux-points",
     false,
     {}},
    {clesLing::kEspaceAvantPonctuationDouble,
     RL::kEspaceFineInsecable,
     RL::kEspaceAucune,
     "Vient-il\u202f?",
     "fr.typo.espace-avant-ponctuation-double",
     false,
     {}},
    {clesLing::kEspacesDoubles, 1, 0, "Il part  demain.", "fr.typo.espaces-doubles", true, {}},
    {clesLing::kGuillemets, 1, 3, "Il a dit “oui” hier.", "fr.typo.guillemets", true, {}},
    {clesLing::kApostrophe, 3, 1, "L'arbre pousse.", "fr.typo.apostrophe", false, {}},
    {clesLing::kMajusculeDebutPhrase, 1, 0, "il part demain.", "fr.typo.majuscule-debut-phrase", true, {}},
    {clesLing::kEspacesDoublesEN, 1, 0, "He left  today.", "en.typo.espaces-doubles", true, {}},
    {clesLing::kGuillemetsEN, 3, 1, "He said \"yes\" today.", "en.typo.guillemets", false, {}},
    {clesLing::kApostropheEN, 3, 1, "I don't know.", "en.typo.apostrophe", false, {}},
    {clesLing::kMajusculeDebutPhraseEN, 1, 0, "he left today.", "en.typo.majuscule-debut-phrase", true, {}},
    {clesLing::kRepetitions, 1, 0, "Mais cependant il part.", "fr.style.connecteur-redouble", true, {}},
    {clesLing::kRegistre, 2, 1, "C’est un boulot difficile.", "fr.style.registre", true, {}},
    {clesLing::kVoixPassiveEN,
     0,
     1,
     "The cake was eaten by the children.",
     "en.style.voix-passive",
     false,
     {}},
};

class ReglagesMoteur : public essai::AvecDictionnairesSysteme {
protected:
    // Whether `regle` reports on the sentence, the settings as they are.
    static bool Signale(const char* phrase, const char* regle) {
        lexivor::essai::ClientCorrEssai client;
        auto moteur = CtrlCorr::CreeInstance(&client);
        for (const essai::DetectionVue& d :
             essai::Detections(client, essai::Analyse(*moteur, client, UniChaine::DepuisUTF8(phrase))))
            if (d.regle == regle)
                return true;
        return false;
    }
};

} // namespace

TEST_F(ReglagesMoteur, ChaqueReglageASonEffetSurLaPhrase) {
    for (const CasReglage& c : kCas) {
        if (c.toutesVariantes && !essai::DictionnaireFrancaisToutesVariantes())
            continue;
        std::vector<std::unique_ptr<essai::ReglageTemporaire>> contexte;
        for (const ValeurReglage& v : c.contexte)
            contexte.push_back(std::make_unique<essai::ReglageTemporaire>(v.cle, v.valeur));
        {
            essai::ReglageTemporaire reglage(c.cle, c.avant);
            ASSERT_TRUE(reglage.Existe()) << c.cle;
            EXPECT_EQ(Signale(c.phrase, c.regle), c.signaleAvant)
                << c.cle << " = " << c.avant << " : " << c.phrase;
        }
        essai::ReglageTemporaire reglage(c.cle, c.apres);
        EXPECT_EQ(Signale(c.phrase, c.regle), !c.signaleAvant)
            << c.cle << " = " << c.apres << " : " << c.phrase;
        // The change declares an impact that reaches the engine's results: a new analysis, other
        // languages, or (the style lists) the style filters computed again.
        RL avant;
        RL apres;
        avant.ChercheReglage(c.cle)->MetsValeurEntier(c.avant);
        apres.ChercheReglage(c.cle)->MetsValeurEntier(c.apres);
        EXPECT_TRUE(apres.CalculeChgmtReglages(avant) &
                    (RL::kImpactReanalyse | RL::kImpactLangues | RL::kImpactPrismes))
            << c.cle;
    }
}
