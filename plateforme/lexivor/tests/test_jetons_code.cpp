// Code in prose (options, identifiers, file names, acronyms, text in backticks) is never read as
// words: neither the spelling nor the rules speak about it, while the sentence around it is
// still checked. And every typography remark answers to its setting.

#include "EnvironnementMoteur.h"

#include "lexivor/Jetons.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

#include <filesystem>

using lexivor::essai::ClientCorrEssai;

namespace {

using essai::ReglageTemporaire;

// The protected tokens of a text.
std::vector<std::string> Proteges(const char* utf8) {
    const UniChaine texte = UniChaine::DepuisUTF8(utf8);
    std::vector<lexivor::Jeton> jetons;
    lexivor::Jetonise(texte.Vue(), jetons);
    std::vector<std::string> sortie;
    for (const lexivor::Jeton& j : jetons)
        if (j.type == lexivor::kJetonProtege)
            sortie.push_back(texte.SousChaine(j.debut, j.Longueur()).EnUTF8());
    return sortie;
}

// Analyses texts with the engine; the settings these cases assume.
class AnalyseTextes {
protected:

    std::vector<essai::DetectionVue> Detections(const char* texte) {
        monMoteur->InvalideAnalyses();
        const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(texte));
        return essai::Detections(monClient, phrases);
    }
    std::vector<std::string> Regles(const char* texte) { return essai::Regles(Detections(texte)); }

    ClientCorrEssai monClient;
    std::unique_ptr<CtrlCorr> monMoteur = CtrlCorr::CreeInstance(&monClient);
    ReglageTemporaire monMajuscule{clesLing::kMajusculeDebutPhrase, 1};
    ReglageTemporaire monMajusculeEN{clesLing::kMajusculeDebutPhraseEN, 1};
};

// With the system's dictionaries (hunspell-fr, hunspell-en-us), so that every word around the code
// is known; skipped without them.
class JetonsCode : public essai::AvecDictionnairesSysteme, public AnalyseTextes {};

// With the engine's small test modules.
class ReglagesTypographie : public ::testing::Test, public AnalyseTextes {
protected:
    void SetUp() override { ASSERT_TRUE(monModules.EstCharge()); }
    essai::ModulesMoteur monModules;
};

} // namespace

TEST(Jetons, LeCodeEstUnJetonProtege) {
    struct Cas {
        const char* texte;
        std::vector<std::string> proteges;
    };
    const Cas cas[] = {
        {"Lancez grep -i ou --verbose, puis -rf.", {"-i", "--verbose", "-rf"}},
        {"Avec --sortie=fichier et -j4 seulement.", {"--sortie=fichier", "-j4"}},
        {"La valeur max_len de std::string vient de getValue().", {"max_len", "std::string", "getValue()"}},
        {"Lisez fichier.txt, index.html et libfoo.so.6 ou .bashrc.",
         {"fichier.txt", "index.html", "libfoo.so.6", ".bashrc"}},
        {"Voir ls(1) et $HOME.", {"ls(1)", "$HOME"}},
        {"Tapez `make install` puis « make -j4 ».", {"make install", "make -j4"}},
        // A quotation opens after a blank or an opening sign, a backtick anywhere; an apostrophe
        // inside a word opens nothing.
        {"(« make -j4 ») puis l'option:`-x`", {"make -j4", "-x"}},
        {"l'outil aujourd'hui 'make -j4' ou l'« ls -l »", {"make -j4", "-l"}},
        // Look-alikes that stay words: a hyphen, a dash, a number, a sentence missing its space.
        {"Il est peut-être là - ou pas - vers -5 degrés.", {}},
        {"Il arrive à minuit.elle dort.", {}},
        {"Il dit « bonjour » et \"merci\".", {}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Proteges(c.texte), c.proteges) << c.texte;
}

TEST_F(JetonsCode, AucuneDetectionSurLeCode) {
    const char* const textes[] = {
        // Options.
        "Utilisez -i pour ignorer la casse.",
        "Use -i when you want the search to ignore the letter case.",
        "Ajoutez --verbose ou -rf au besoin.",
        "Add --verbose or -rf when needed.",
        // Identifiers.
        "La fonction getValue lit max_len dans std::string.",
        "The function getValue reads max_len from std::string.",
        // File names and paths.
        "Ouvrez fichier.txt ou index.html avec libfoo.so.6 chargée.",
        "Open fichier.txt or index.html with libfoo.so.6 loaded.",
        // Acronyms and abbreviations.
        "Le texte est en UTF-8 selon POSIX et HTTP.",
        "The text is UTF-8 per POSIX and HTTP, e.g. here.",
        // A sentence that starts with code or a command in backticks.
        "`ls` affiche les fichiers.",
        "`ls` lists the files.",
        "--help affiche l'aide.",
        "getValue renvoie la valeur.",
        // Code that would read as faulty English.
        "You can type `he go` or `a books` in the shell window.",
        "Set its_value and your_name, then run make.",
    };
    for (const char* texte : textes) {
        std::string trouvees;
        for (const essai::DetectionVue& d : Detections(texte))
            trouvees += d.regle + " [" + d.texteJeton + "] ";
        EXPECT_EQ(trouvees, "") << texte;
    }
}

TEST_F(JetonsCode, LesMotsQuiRessemblentRestentVerifies) {
    struct Cas {
        const char* texte;
        std::vector<std::string> regles;
    };
    const Cas cas[] = {
        {"Utilisez -i pour ignorer la cazse.", {"fr.ortho.mot-inconnu"}},
        {"il est là.", {"fr.typo.majuscule-debut-phrase"}},
        {"Il est là.", {}},
        {"i see it.", {"en.gram.pronom-i", "en.typo.majuscule-debut-phrase"}},
        {"It is a FBI house.", {"en.gram.a-an"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Regles(c.texte), c.regles) << c.texte;
}

TEST_F(ReglagesTypographie, ChaqueRegleSuitSonReglage) {
    // A sentence holding each typography fault, and the setting that silences it.
    ReglageTemporaire guillemets(clesLing::kGuillemets, 1);
    ReglageTemporaire apostrophe(clesLing::kApostrophe, 1);
    ReglageTemporaire guillemetsEN(clesLing::kGuillemetsEN, 1);
    ReglageTemporaire apostropheEN(clesLing::kApostropheEN, 1);
    ReglageTemporaire doubles(clesLing::kEspacesDoubles, 1);
    ReglageTemporaire doublesEN(clesLing::kEspacesDoublesEN, 1);
    ReglageTemporaire espaces(clesLing::kEspacesPonctuation, 1);
    ReglageTemporaire strict(clesLing::kEspacesInsecablesStricts, 1);
    struct Cas {
        const char* texte;
        const char* regle;
        const char* cle;
        int arret;
    };
    const Cas cas[] = {
        {"Il dit bonjour: merci.", "fr.typo.espace-avant-deux-points", clesLing::kEspacesPonctuation, 0},
        {"Il pleut?", "fr.typo.espace-avant-ponctuation-double", clesLing::kEspacesPonctuation, 0},
        {"Il pleut ?", "fr.typo.espace-avant-ponctuation-double", clesLing::kEspacesInsecablesStricts, 0},
        {"Il dit «bonjour».", "fr.typo.espace-guillemets", clesLing::kEspacesPonctuation, 0},
        {"Il dit \"bonjour\".", "fr.typo.guillemets", clesLing::kGuillemets, 3},
        {"L'ami arrive.", "fr.typo.apostrophe", clesLing::kApostrophe, 3},
        {"Le chat  est noir.", "fr.typo.espaces-doubles", clesLing::kEspacesDoubles, 0},
        {"le chat est noir.", "fr.typo.majuscule-debut-phrase", clesLing::kMajusculeDebutPhrase, 0},
        {"Hello : world.", "en.typo.espace-avant-ponctuation", clesLing::kEspacesPonctuation, 0},
        {"He said \"yes\" to it.", "en.typo.guillemets", clesLing::kGuillemetsEN, 3},
        {"It's the dog's bone.", "en.typo.apostrophe", clesLing::kApostropheEN, 3},
        {"The dog  is black.", "en.typo.espaces-doubles", clesLing::kEspacesDoublesEN, 0},
        {"the dog is black.", "en.typo.majuscule-debut-phrase", clesLing::kMajusculeDebutPhraseEN, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto avant = Regles(c.texte);
        EXPECT_NE(std::find(avant.begin(), avant.end(), c.regle), avant.end());
        ReglageTemporaire arret(c.cle, c.arret);
        ASSERT_TRUE(arret.Existe());
        const auto apres = Regles(c.texte);
        EXPECT_EQ(std::find(apres.begin(), apres.end(), c.regle), apres.end());
    }
}
