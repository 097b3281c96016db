// WordNet read from its own files: the lemmas of inflected English words on the system's files
// (wordnet-base; skipped when absent), entry numbers there and back, and the damaged or missing
// files, on fixtures cut from the real ones into the build folder.

#include "DonneesEssai.h"

#include "fondrel/Exceptions.h"
#include "lexivor/Lexivor.h"
#include "lexivor/WordNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using lexivor::eNatureWordNet;
using lexivor::LemmeWordNet;
using lexivor::WordNet;

namespace essai_wordnet {

const fs::path kSysteme = "/usr/share/wordnet";

// The noun index stands for the whole package; the other files are not looked for, so a partial
// installation fails instead of being skipped.
bool SystemePresent() {
    return fs::exists(kSysteme / "index.noun");
}

UniChemin Chemin(const fs::path& p) {
    return UniChemin::DepuisNatif(p.string());
}

// A folder of the build tree for one test's fixture, emptied first.
fs::path DossierFixture(const std::string& nom) {
    // The fixtures go beside the test cache folder and not inside it. Two tests giving the same
    // name would empty each other's folder.
    const fs::path dossier = fs::path(LEXIVOR_CACHE_ESSAI).parent_path() / "wordnet-essais" / nom;
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    return dossier;
}

// The real files cut down to the lines of a few words: the licence of the index files, then each
// line whose first field is one of `mots`, in the files' order.
const std::set<std::string> kMots = {"be",    "better", "big",  "bigger", "church", "dog", "fly",   "geese",
                                     "glass", "go",     "good", "goose",  "happy",  "ice_cream", "mice", "mouse",
                                     "run",   "ran",    "went", "well",   "worse",  "bad"};

// Works for both kinds of file because the first field is what is looked up: a lemma in an index
// ("goose n 3 ..."), an inflected form in an exception list ("went go"). That is why kMots holds
// "went" as well as "go".
void CoupeFichier(const fs::path& source, const fs::path& cible) {
    std::ifstream entree(source);
    std::ofstream sortie(cible);
    std::string ligne;
    while (std::getline(entree, ligne)) {
        // On a line without a space, find returns npos and substr then takes the whole line.
        const std::string premier = ligne.substr(0, ligne.find(' '));
        // The licence lines begin with a space, which no entry does, so they are kept whatever
        // their text. An empty line gives an empty first field and is dropped.
        if ((!ligne.empty() && ligne[0] == ' ') || kMots.count(premier))
            sortie << ligne << '\n';
    }
}

fs::path FixtureCoupee(const std::string& nom) {
    const fs::path dossier = DossierFixture(nom);
    // The data files are not copied: the extract test opens this folder without them, and the data
    // offset test adds its own.
    for (const char* f : {"index.noun", "index.verb", "index.adj", "index.adv", "noun.exc", "verb.exc", "adj.exc",
                          "adv.exc"})
        CoupeFichier(kSysteme / f, dossier / f);
    return dossier;
}

std::set<std::pair<std::string, eNatureWordNet>> Lemmes(const WordNet& wn, const char* mot) {
    std::set<std::pair<std::string, eNatureWordNet>> s;
    // A set, so that neither the order of the lemmas nor a repeat affects the comparisons.
    for (const LemmeWordNet& l : wn.DonneLemmes(mot))
        s.emplace(l.lemme, l.nature);
    return s;
}

class WordNetSysteme : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SystemePresent())
            GTEST_SKIP() << "wordnet-base absent";
        wn = WordNet::Ouvre(Chemin(kSysteme));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use wn
        // without checking it.
        ASSERT_TRUE(wn);
    }
    std::unique_ptr<WordNet> wn;
};

} // namespace essai_wordnet
using namespace essai_wordnet;

TEST_F(WordNetSysteme, LesFormesFlechiesDonnentLeursLemmes) {
    constexpr auto N = eNatureWordNet::kNom, V = eNatureWordNet::kVerbe, A = eNatureWordNet::kAdjectif,
                   R = eNatureWordNet::kAdverbe;
    struct Cas {
        const char* mot;
        // The least that must be found: further lemmas do not fail the test. What must be absent
        // goes in the next field.
        std::vector<std::pair<std::string, eNatureWordNet>> attendus;
        std::vector<std::pair<std::string, eNatureWordNet>> exclus;
    };
    // The rows cover irregular forms ("geese"), regular endings ("churches"), words that are both
    // a form and a lemma ("running", "better"), and input to be tidied first: "Ice Cream" is
    // lowered and joined by an underscore, and the spaces around "Geese" are removed.
    const Cas cas[] = {
        {"geese", {{"goose", N}}, {}},
        {"went", {{"go", V}}, {}},
        {"mice", {{"mouse", N}}, {}},
        {"running", {{"run", V}, {"running", N}}, {}},
        {"dogs", {{"dog", N}, {"dog", V}}, {}},
        {"churches", {{"church", N}}, {}},
        {"flies", {{"fly", N}, {"fly", V}}, {}},
        {"bigger", {{"big", A}}, {}},
        {"happiest", {{"happy", A}}, {}},
        {"better", {{"good", A}, {"well", R}, {"better", A}}, {}},
        {"glass", {{"glass", N}}, {{"glas", N}}}, // "-ss" is no plural
        {"Ice Cream", {{"ice_cream", N}}, {}},
        {"  Geese ", {{"goose", N}}, {}},
    };
    for (const Cas& c : cas) {
        const auto trouves = Lemmes(*wn, c.mot);
        for (const auto& a : c.attendus)
            EXPECT_TRUE(trouves.count(a)) << c.mot << " → " << a.first << " " << lexivor::DonneLettreNature(a.second);
        for (const auto& e : c.exclus)
            EXPECT_FALSE(trouves.count(e)) << c.mot << " ↛ " << e.first;
    }
    // An unknown word and an empty one are ordinary questions with an empty answer, not errors.
    EXPECT_TRUE(wn->DonneLemmes("xqzvw").empty());
    EXPECT_TRUE(wn->DonneLemmes("").empty());
}

TEST_F(WordNetSysteme, NumerosDEntreeStablesEtReversibles) {
    const std::uint32_t goose = wn->DonneEntree("goose", eNatureWordNet::kNom);
    const std::uint32_t gooseVerbe = wn->DonneEntree("goose", eNatureWordNet::kVerbe);
    EXPECT_NE(goose, 0u);
    EXPECT_NE(gooseVerbe, 0u);
    EXPECT_NE(goose, gooseVerbe);
    // 0 means "no such entry", which is why the real numbers above are checked to differ from it.
    EXPECT_EQ(wn->DonneEntree("goose", eNatureWordNet::kAdverbe), 0u);
    // DonneEntree looks for the lemma as written and does not reduce inflected forms; that is the
    // work of DonneLemmes.
    EXPECT_EQ(wn->DonneEntree("gooses", eNatureWordNet::kNom), 0u);
    // The same files, opened again: the same numbers.
    const auto autre = WordNet::Ouvre(Chemin(kSysteme));
    EXPECT_EQ(autre->DonneEntree("goose", eNatureWordNet::kNom), goose);
    // Every lemma of every file there and back.
    for (int n = 0; n < lexivor::kNombreNaturesWordNet; ++n) {
        // The cast relies on the enumerators running from 0 to kNombreNaturesWordNet - 1 without a
        // gap.
        const auto nature = static_cast<eNatureWordNet>(n);
        std::size_t vus = 0;
        wn->ParcoursLemmes(nature, [&](std::string_view lemme, std::uint32_t entree) {
            ++vus;
            EXPECT_NE(entree, 0u);
            EXPECT_EQ(wn->DonneEntree(lemme, nature), entree) << lemme;
            const auto retour = wn->DonneLemme(entree);
            EXPECT_TRUE(retour && retour->lemme == lemme && retour->nature == nature) << lemme;
            // Returning false stops the walk, so one failure does not bring thousands more; the
            // count below then fails as well.
            return !HasFailure();
        });
        EXPECT_EQ(vus, wn->DonneNombreLemmes(nature));
        // Guards against a walk that sees almost nothing: with no lemma visited, the checks inside
        // the callback would all pass unseen.
        EXPECT_GT(vus, 1000u);
    }
    // Numbers that are none of the files' lines.
    for (std::uint32_t faux : {0u, 1u, goose + 1, 0x50000000u, 0xFFFFFFFFu})
        EXPECT_FALSE(wn->DonneLemme(faux)) << faux;
    // Its senses: the synsets of the index line.
    EXPECT_EQ(wn->DonneSynsets(goose).size(), 3u);
}

TEST_F(WordNetSysteme, LesVerbesIrreguliersDeVerbExc) {
    std::vector<std::pair<std::string, std::string>> paires;
    wn->ParcoursExceptions(eNatureWordNet::kVerbe, [&](std::string_view forme, std::string_view base) {
        // Copied into strings at once: the arguments are views, and the list is read after the
        // walk is over.
        paires.emplace_back(forme, base);
        return true;
    });
    EXPECT_GT(paires.size(), 2000u);
    EXPECT_NE(std::find(paires.begin(), paires.end(), std::pair<std::string, std::string>{"went", "go"}), paires.end());
    // One form can have several bases, and the file's order is kept: "good", then "well".
    const auto bases = wn->DonneBasesIrregulieres("better", eNatureWordNet::kAdjectif);
    EXPECT_EQ(std::vector<std::string>(bases.begin(), bases.end()), (std::vector<std::string>{"good", "well"}));
}

TEST(WordNetFixture, UnExtraitDesFichiersReelsSeLitCommeEux) {
    if (!SystemePresent())
        GTEST_SKIP() << "wordnet-base absent";
    const auto wn = WordNet::Ouvre(Chemin(FixtureCoupee("extrait")));
    ASSERT_TRUE(wn);
    EXPECT_TRUE(Lemmes(*wn, "geese").count({"goose", eNatureWordNet::kNom}));
    EXPECT_TRUE(Lemmes(*wn, "went").count({"go", eNatureWordNet::kVerbe}));
    const std::uint32_t dog = wn->DonneEntree("dog", eNatureWordNet::kNom);
    ASSERT_NE(dog, 0u);
    // The number was just checked to be other than 0, so the optional result is read without a
    // further test.
    EXPECT_EQ(wn->DonneLemme(dog)->lemme, "dog");
}

// Each kind of damage, made to one file of the extract: an error naming that file, never a crash.
TEST(WordNetFixture, UnFichierEndommageEstUneErreurQuiLeNomme) {
    if (!SystemePresent())
        GTEST_SKIP() << "wordnet-base absent";
    struct Cas {
        const char* nom;
        const char* fichier;
        // Takes the whole content of the file and returns the damaged content, so a case can
        // change several lines at once.
        std::function<std::string(const std::string&)> abime;
    };
    // A text that is not found is recorded as a failure and the content comes back unchanged, so a
    // case that no longer matches the installed files says so.
    const auto remplace = [](std::string texte, const std::string& de, const std::string& par) {
        const std::size_t i = texte.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        return i == std::string::npos ? texte : texte.replace(i, de.size(), par);
    };
    const Cas cas[] = {
        {"tronque", "index.noun", [](const std::string& t) { return t.substr(0, t.size() - 7); }},
        {"champs", "index.noun",
         [&](const std::string& t) { return remplace(t, "\ngoose n 3 ", "\ngoose n 4 "); }},
        {"decalage", "index.verb", [&](const std::string& t) { return remplace(t, "\ngo v ", "\ngo v 1 0 1 0 12x45678\ngox v "); }},
        {"ordre", "index.adj",
         [&](const std::string& t) {
             // The space after each word keeps "\nbig " from matching "bigger". Each piece starts
             // at its newline and stops before the next, so the two lines change places with the
             // line breaks intact, and the alphabetical order is the one thing broken.
             const std::size_t big = t.find("\nbig "), good = t.find("\ngood ");
             const std::size_t finBig = t.find('\n', big + 1), finGood = t.find('\n', good + 1);
             return t.substr(0, big) + t.substr(good, finGood - good) + t.substr(finBig, good - finBig) +
                    t.substr(big, finBig - big) + t.substr(finGood);
         }},
        {"nature", "index.adv", [&](const std::string& t) { return remplace(t, "\nwell r ", "\nwell x "); }},
        {"exception", "verb.exc", [&](const std::string& t) { return remplace(t, "went go\n", "went\n"); }},
        {"vide", "index.noun", [](const std::string&) { return std::string(); }},
    };
    for (const Cas& c : cas) {
        const fs::path dossier = FixtureCoupee(std::string("abime-") + c.nom);
        const fs::path fichier = dossier / c.fichier;
        essai::EcritFichier(fichier, c.abime(essai::LisFichier(fichier)));
        try {
            // The result is dropped, since what counts is the exception; reaching the next line
            // means that the damage went unnoticed.
            WordNet::Ouvre(Chemin(dossier));
            ADD_FAILURE() << c.nom << " : accepté";
        } catch (const sdd::exceptions::ErreurFichier& e) {
            // The error must carry the path of the damaged file, not that of the folder or of
            // another of the eight files.
            EXPECT_EQ(e.DonneChemin().EnUTF8(), fichier.string()) << c.nom;
            EXPECT_NE(e.DonneMessage().EnUTF8().find(c.fichier), std::string::npos) << e.DonneMessage().EnUTF8();
        }
    }
}

TEST(WordNetFixture, UnDecalageHorsDuFichierDeDonneesEstUneErreur) {
    if (!SystemePresent())
        GTEST_SKIP() << "wordnet-base absent";
    const fs::path dossier = FixtureCoupee("decalage-donnees");
    // The content is blank and the length is what matters: an offset of 1000 or more in the noun
    // index points past the end. The index files themselves are undamaged.
    essai::EcritFichier(dossier / "data.noun", std::string(1000, ' '));
    EXPECT_THROW(WordNet::Ouvre(Chemin(dossier)), sdd::exceptions::ErreurFichier);
}

// The data folders' WordNet: on when there, off with one message naming the package or the file.
TEST(WordNetFixture, LaSourceCommuneSEteintSansPaquetOuSurFichierEndommage) {
    if (!SystemePresent())
        GTEST_SKIP() << "wordnet-base absent";
    // The list of folders is shared by the whole program, so the former one is saved here and put
    // back by the destructor below, even when an assertion leaves the test early.
    const std::vector<UniChemin> avant = lexivor::DonneDossiersDonnees();
    struct Retablit {
        std::vector<UniChemin> dossiers;
        ~Retablit() { lexivor::MetsDossiersDonnees(dossiers); }
    } retablit{avant};

    const fs::path vide = DossierFixture("sans-wordnet");
    lexivor::MetsDossiersDonnees({Chemin(vide)});
    EXPECT_FALSE(WordNet::Commun());
    EXPECT_NE(WordNet::DonneErreurCommun().EnUTF8().find("wordnet-base"), std::string::npos);

    const fs::path racine = DossierFixture("commun");
    // The shared source looks in a "wordnet" subfolder of each data folder, not in the folder
    // itself.
    fs::create_directories(racine / "wordnet");
    for (const char* f : {"index.noun", "index.verb", "index.adj", "index.adv", "noun.exc", "verb.exc", "adj.exc",
                          "adv.exc"})
        CoupeFichier(kSysteme / f, racine / "wordnet" / f);
    lexivor::MetsDossiersDonnees({Chemin(racine)});
    const auto wn = WordNet::Commun();
    ASSERT_TRUE(wn);
    EXPECT_EQ(WordNet::Commun(), wn); // opened once
    // The message left by the failed attempt above must be gone once an attempt succeeds.
    EXPECT_TRUE(WordNet::DonneErreurCommun().EstVide());

    const std::string noun = essai::LisFichier(racine / "wordnet" / "index.noun");
    essai::EcritFichier(racine / "wordnet" / "index.noun", noun.substr(0, noun.size() / 2 + 3));
    // The list is the same, but it must be set again: Commun keeps what it has opened, and this
    // call is what makes it read the damaged file.
    lexivor::MetsDossiersDonnees({Chemin(racine)});
    EXPECT_FALSE(WordNet::Commun());
    EXPECT_NE(WordNet::DonneErreurCommun().EnUTF8().find("index.noun"), std::string::npos);
}
