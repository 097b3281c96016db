// « Orthographe de référence »: the French spelling of before the 1990 rectifications, the rectified
// one, or both. The pairs of entries come from the dictionary itself (a small one here, and Debian's
// comprehensive one, which holds both spellings: those tests are skipped without it); the engine
// reports the words of the spelling left out as unknown, proposes those of the one kept, and the
// setting's change calls for a new analysis, which follows it.

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "fondrel/Reglage.h"
#include "lexivor/CacheMots.h"
#include "lexivor/FichierAffixes.h"
#include "lexivor/GraphiesRectifiees.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace lexivor;
using RL = ReglagesLinguistiques;

namespace {

// Two entries are paired only with the same flags and fields, and never where the rectifications
// keep the circumflex ("sûr" beside "sur", the sour one).
TEST(GraphiesRectifiees, LesPairesViennentDuDictionnaire) {
    const auto index = IndexMorphologique::Construis("10\n"
                                                     "connaître/A po:v3\n"
                                                     "connaitre/A po:v3\n"
                                                     "événement po:nom is:mas\n"
                                                     "évènement po:nom is:mas\n"
                                                     "ognon po:nom is:mas\n"
                                                     "oignon po:nom is:mas\n"
                                                     "sûr po:adj\n"
                                                     "sur po:adj\n"
                                                     "boîte po:nom is:fem\n"
                                                     "boite po:v1\n",
                                                     FichierAffixes::Lis("SET UTF-8\n"
                                                                         "SFX A Y 1\n"
                                                                         "SFX A tre t tre is:ipre\n"));
    const auto graphies = GraphiesRectifiees::Construis(*index);
    const auto graphie = [&](const char* mot) {
        const auto analyses = index->Analyse(mot);
        EXPECT_FALSE(analyses.empty()) << mot;
        return analyses.empty() ? -1
                                : static_cast<int>(graphies->DonneGraphie(analyses.front().numeroEntree));
    };
    struct Cas {
        const char* mot;
        int graphie;
    };
    for (const Cas& c :
         {Cas{"connaitre", GraphiesRectifiees::kRectifiee}, Cas{"connait", GraphiesRectifiees::kRectifiee},
          Cas{"connaître", GraphiesRectifiees::kTraditionnelle},
          Cas{"connaît", GraphiesRectifiees::kTraditionnelle},
          Cas{"évènement", GraphiesRectifiees::kRectifiee},
          Cas{"événement", GraphiesRectifiees::kTraditionnelle}, Cas{"ognon", GraphiesRectifiees::kRectifiee},
          Cas{"oignon", GraphiesRectifiees::kTraditionnelle}, Cas{"sûr", GraphiesRectifiees::kCommune},
          Cas{"sur", GraphiesRectifiees::kCommune},
          Cas{"boîte", GraphiesRectifiees::kCommune}, // "boite" is a verb here
          Cas{"boite", GraphiesRectifiees::kCommune}})
        EXPECT_EQ(graphie(c.mot), c.graphie) << c.mot;
    EXPECT_EQ(graphies->DonneNombrePaires(), 3u);
}

class OrthographeReference : public ::testing::Test {
protected:
    void SetUp() override {
        if (!essai::DictionnairesSystemeInstalles() || !essai::DictionnaireFrancaisToutesVariantes())
            GTEST_SKIP() << "dictionnaire hunspell-fr-comprehensive absent";
        ASSERT_EQ(essai::ChargeDictionnairesSysteme(), 0);
    }
    void TearDown() override { lexivor::FinaliseLib(); }

    // The unknown-word detection on `mot` in `phrase` under the setting: "" when there is none,
    // else its correction ("-" without one).
    std::string Inconnu(int rectifications, const char* phrase, const char* mot) {
        essai::ReglageTemporaire reglage(clesLing::kRectifications, rectifications);
        lexivor::essai::ClientCorrEssai client;
        auto moteur = CtrlCorr::CreeInstance(&client);
        for (const essai::DetectionVue& d :
             essai::Detections(client, essai::Analyse(*moteur, client, UniChaine::DepuisUTF8(phrase))))
            if (d.regle == "fr.ortho.mot-inconnu" && d.texteJeton == mot)
                return d.correction;
        return {};
    }
};

} // namespace

TEST_F(OrthographeReference, ChaqueOrthographeRefuseLesGraphiesDeLAutre) {
    struct Cas {
        const char* phrase;
        const char* mot;
        bool traditionnelle, rectifiee; // refused under that spelling (both accept every one)
    };
    const Cas kCas[] = {
        {"Elle connait la ville.", "connait", true, false},
        {"Connait-elle la ville ?", "Connait-elle", true, false},
        {"Elle connaît la ville.", "connaît", false, true},
        {"Un évènement a eu lieu.", "évènement", true, false},
        {"Un événement a eu lieu.", "événement", false, true},
        {"La soupe à l’ognon est prête.", "ognon", true, false},
        {"La soupe à l’oignon est prête.", "oignon", false, true},
        {"Le cout du voyage augmente.", "cout", true, false},
        // Kept by the rectifications, or another word than the pair's.
        {"Il est sûr de lui.", "sûr", false, false},
        {"Le cheval boite un peu.", "boite", false, false},
        {"La ville est belle.", "ville", false, false},
    };
    for (const Cas& c : kCas) {
        EXPECT_EQ(Inconnu(RL::kGraphieTraditionnelle, c.phrase, c.mot).empty(), !c.traditionnelle)
            << c.mot << " (traditionnelle)";
        EXPECT_EQ(Inconnu(RL::kGraphieRectifiee, c.phrase, c.mot).empty(), !c.rectifiee)
            << c.mot << " (rectifiée)";
        EXPECT_EQ(Inconnu(RL::kGraphiesLesDeux, c.phrase, c.mot), "") << c.mot << " (les deux)";
    }
}

TEST_F(OrthographeReference, LesPropositionsSontDeLOrthographeChoisie) {
    const auto propositions = [](int rectifications, const char16_t* mot) {
        auto cache = CacheMots::Pour(kFrancais, Graphie::kAmericain, false, rectifications);
        EXPECT_NE(cache, nullptr);
        return cache ? cache->Propose(mot) : std::vector<UniChaine>{};
    };
    const auto contient = [](const std::vector<UniChaine>& liste, const char* mot) {
        return std::find(liste.begin(), liste.end(), UniChaine::DepuisUTF8(mot)) != liste.end();
    };
    // "connaitt": a slip from both spellings; each setting proposes its own only.
    const auto traditionnelle = propositions(RL::kGraphieTraditionnelle, u"connaitt");
    EXPECT_TRUE(contient(traditionnelle, "connaît"));
    EXPECT_FALSE(contient(traditionnelle, "connait"));
    const auto rectifiee = propositions(RL::kGraphieRectifiee, u"connaitt");
    EXPECT_TRUE(contient(rectifiee, "connait"));
    EXPECT_FALSE(contient(rectifiee, "connaît"));
    // One index of forms for the three settings: the dictionary's files are the same, and each
    // setting keeps its own forms from it.
    EXPECT_EQ(
        CacheMots::Pour(kFrancais, Graphie::kAmericain, false, RL::kGraphieTraditionnelle)
            ->DonneIndexFormes(),
        CacheMots::Pour(kFrancais, Graphie::kAmericain, false, RL::kGraphieRectifiee)->DonneIndexFormes());
    auto module = lexivor::DonneModule(kFrancais);
    ASSERT_NE(module, nullptr);
    EXPECT_GT(module->DonneGraphiesRectifiees().DonneNombrePaires(), 300u);
}

TEST_F(OrthographeReference, ChangerDOrthographeDemandeEtDonneUneNouvelleAnalyse) {
    RL avant;
    RL apres;
    apres.ChercheReglage(clesLing::kRectifications)->MetsValeurEntier(RL::kGraphieTraditionnelle);
    EXPECT_TRUE(apres.CalculeChgmtReglages(avant) & RL::kImpactReanalyse);

    const UniChaine texte = UniChaine::DepuisUTF8("Elle connait la ville.");
    lexivor::essai::ClientCorrEssai client;
    auto moteur = CtrlCorr::CreeInstance(&client);
    EXPECT_TRUE(essai::Detections(client, essai::Analyse(*moteur, client, texte)).empty());
    essai::ReglageTemporaire reglage(clesLing::kRectifications, RL::kGraphieTraditionnelle);
    moteur->InvalideAnalyses();
    EXPECT_EQ(essai::Regles(essai::Detections(client, essai::Analyse(*moteur, client, texte))),
              std::vector<std::string>{"fr.ortho.mot-inconnu"});
}
