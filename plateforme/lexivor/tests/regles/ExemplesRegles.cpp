// The examples of one rule file, run through the engine loaded on the system's dictionaries and the
// program's data (every rule file loaded, as in the program): each faulty sentence must be reported
// by its rule on the span marked, with the proposals given, in order; each correct one must not.
// Usage: lexivor_exemples_regles <file.regles> (one CTest entry per file; the failures name the rule
// and the example's line).

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/ReglesDonnees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Test bodies take no arguments, so main passes the path through this global.
std::string gFichier;

// One token's hits for the rule under test, merged over all its alternatives.
struct Trouvee {
    std::string marque;
    std::vector<std::string> propositions; // every alternative's, in order
};

// The detections of rule `regle` in the text: their ranges and their proposals.
std::vector<Trouvee> DetectionsDe(lexivor::essai::ClientCorrEssai& client,
                                  const std::vector<Phrase*>& phrases, const UniChaine& texte,
                                  const std::string& regle) {
    std::vector<Trouvee> trouvees;
    for (Phrase* p : phrases) {
        AnalysePhrase* a = client.DonneAnalyse(p);
        if (!a)
            continue;
        for (int t = 0; t < a->DonneNombreJetons(); ++t) {
            Trouvee x;
            // At least one pass is made, so that a token without alternatives still has its genre
            // 2 and 4 detections read.
            for (int alt = 0; alt < std::max(1, a->DonneNombreAlternatives(t)); ++alt) {
                AnalysePhrase::ListeDetections liste, secondaires;
                a->DonneDetectionsAlternative(t, alt, liste, secondaires);
                liste.insert(liste.end(), secondaires.begin(), secondaires.end());
                // These two calls do not depend on alt. Repeating them for each alternative would
                // list their proposals several times.
                if (alt == 0) {
                    a->DonneDetectionsGenre(t, -1, 2, false, liste);
                    a->DonneDetectionsGenre(t, -1, 4, false, liste);
                }
                for (const DetectionMoteur* d : liste) {
                    if (d->DonneRegle() != regle)
                        continue;
                    // The span runs from the token's start to the end of the last token covered,
                    // leaving out the extensions to left and right that Detections applies. An
                    // example must therefore mark whole tokens, without the surrounding spaces.
                    const int debut = p->DonnePositionDocument(p->DonneDebutJeton(t));
                    const int fin = p->DonnePositionDocument(p->DonneFinJeton(d->DonneJetonFin() - 1, false));
                    x.marque = texte.SousChaine(debut, fin - debut).EnUTF8();
                    // A detection without a correction still counts as a report, only with no
                    // proposal.
                    if (const CorrectionMoteur* c = d->DonneCorrection())
                        x.propositions.push_back(c->DonneTexte().EnUTF8());
                }
            }
            // An empty span means the rule did not fire on this token.
            if (!x.marque.empty())
                trouvees.push_back(std::move(x));
        }
    }
    return trouvees;
}

// Apostrophes and no-break spaces as the examples may write them.
std::string Simple(std::string s) {
    // Each search restarts from the beginning and ends because no replacement contains the
    // character sought. Both sides of a comparison go through here, so "l’eau" and "l'eau" are
    // equal.
    for (const auto& [de, vers] :
         {std::pair<std::string, std::string>{"\u2019", "'"}, {"\u00A0", " "}, {"\u202F", " "}})
        for (std::size_t p; (p = s.find(de)) != std::string::npos;)
            s.replace(p, de.size(), vers);
    return s;
}

class ExemplesRegles : public lexivor::essai::AvecDictionnairesSysteme {};

// Checks first that the file was loaded, then analyses each example of its rules. The setup checks
// are fatal, whereas a failing example is reported and the loop goes on, so one run shows every
// failure.
TEST_F(ExemplesRegles, ChaqueRegle) {
    ASSERT_FALSE(gFichier.empty()) << "usage : lexivor_exemples_regles <fichier.regles>";
    const fs::path chemin(gFichier);
    const std::string nom = chemin.filename().string();
    // The parent folder decides the language: "en/x.regles" is English, and any other folder, or
    // none, means French.
    const eLangue langue = chemin.parent_path().filename() == "en" ? kAnglais : kFrancais;
    const auto module = lexivor::DonneModule(langue);
    ASSERT_TRUE(module);
    // The module reports errors for all its rule files, but only those of the file under test fail
    // here.
    for (const lexivor::ErreurRegles& e : module->DonneErreursRegles())
        EXPECT_NE(e.fichier, nom) << "fichier refusé : " << e.Texte();
    ASSERT_TRUE(module->DonneRegles()) << "aucune règle chargée";
    const auto& fichiers = module->DonneRegles()->DonneFichiers();
    ASSERT_TRUE(std::find(fichiers.begin(), fichiers.end(), nom) != fichiers.end()) << nom << " non chargé";

    lexivor::essai::ClientCorrEssai client;
    // The controller is given the client's address. Declared second, it is destroyed first, while
    // the client still exists.
    const std::unique_ptr<CtrlCorr> moteur = CtrlCorr::CreeInstance(&client, langue);
    int regles = 0;
    for (const lexivor::RegleDonnees& r : module->DonneRegles()->DonneRegles()) {
        // The module keeps the rules of all files in one list, so those of other files are passed
        // over.
        if (r.fichier != nom)
            continue;
        ++regles;
        for (const lexivor::ExempleRegle& x : r.exemples) {
            const UniChaine texte = UniChaine::DepuisUTF8(x.phrase);
            moteur->InvalideAnalyses();
            const auto phrases = lexivor::essai::Analyse(*moteur, client, texte);
            const auto trouvees = DetectionsDe(client, phrases, texte, r.identifiant);
            const std::string lieu =
                nom + ":" + std::to_string(x.ligne) + " " + r.identifiant + " « " + x.phrase + " »";
            if (!x.faute) {
                // Only this rule's hits matter, as DetectionsDe has dropped the others. The
                // message is evaluated on failure alone, so front() is never called on an empty
                // list.
                EXPECT_TRUE(trouvees.empty())
                    << lieu << " : fausse alerte sur « " << trouvees.front().marque << " »";
                continue;
            }
            // The rule may fire elsewhere in the sentence too: one report with the marked span is
            // enough.
            const auto bonne = std::find_if(trouvees.begin(), trouvees.end(), [&](const Trouvee& t) {
                return Simple(t.marque) == Simple(x.marque);
            });
            if (bonne == trouvees.end()) {
                ADD_FAILURE() << lieu << " : « " << x.marque << " » non signalé"
                              << (trouvees.empty() ? std::string()
                                                   : " (signalé : « " + trouvees.front().marque + " »)");
                continue;
            }
            std::vector<std::string> obtenues, attendues;
            for (const auto& p : bonne->propositions)
                obtenues.push_back(Simple(p));
            for (const auto& p : x.propositions)
                attendues.push_back(Simple(p));
            // Comparing whole vectors makes order and number count: a missing, extra or swapped
            // proposal fails.
            EXPECT_EQ(obtenues, attendues) << lieu << " : propositions";
        }
    }
    // Without this check, a file with no rules would pass without testing anything.
    EXPECT_GT(regles, 0) << nom << " : aucune règle";
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own options from argv, so the first argument left is
    // the rule file.
    if (argc > 1)
        gFichier = argv[1];
    return RUN_ALL_TESTS();
}
