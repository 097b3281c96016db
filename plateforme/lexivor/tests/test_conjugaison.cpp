// The conjugation page's engine: verbiste's data read by our reader (the real files, and damaged
// copies cut from them into the build folder), French tables with their auxiliary, pronominal form
// and agreement checked against what the corrector accepts, English principal parts, the
// analyser's count and generator, the page XML, its links and script, and the phonetics by
// espeak-ng (missing, a stand-in that never ends, output that is not UTF-8).

#include "EnvironnementMoteur.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Processus.h"
#include "lexivor/Conjugaison.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/IndexMorphologique.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/Phonetique.h"
#include "lexivor/LexiqueAnglais.h"
#include "lexivor/Verbiste.h"
#include "lexivor/WordNet.h"
#include "lexivor/XMLGenerateurConjugaisons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace lexivor;

namespace essai_conjugaison {

const fs::path kVerbiste = "/usr/share/verbiste-0.1";

// Both files are needed: the verbs name templates that are described in the other one.
bool VerbistePresent() {
    return fs::exists(kVerbiste / "verbs-fr.xml") && fs::exists(kVerbiste / "conjugation-fr.xml");
}

// Reads the bytes as they are. A file that cannot be opened gives an empty string and no error, so
// callers check first that the package is there.
std::string Lis(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Replaces what the file held, and has closed it on return, so it can be read or run at once.
void Ecris(const fs::path& p, const std::string& texte) {
    std::ofstream f(p, std::ios::binary);
    f << texte;
}

fs::path DossierFixture(const std::string& nom) {
    const fs::path dossier = fs::path(LEXIVOR_CACHE_ESSAI).parent_path() / "conjugaison-essais" / nom;
    // Emptied on each call, which lets a loop ask for the same name at each turn and start afresh.
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    return dossier;
}

// The text between the first `debut` and the next `fin` (both included) taken out.
std::string SansBloc(std::string texte, const std::string& debut, const std::string& fin) {
    const std::size_t a = texte.find(debut);
    // The end is searched from the start mark on, so an earlier `fin` is not taken. Only the first
    // block goes: taking out "<future>" damages one template and leaves the others whole.
    const std::size_t b = texte.find(fin, a);
    if (a == std::string::npos || b == std::string::npos)
        return texte;
    return texte.erase(a, b + fin.size() - a);
}

// ---- Verbiste's files

TEST(Verbiste, LesFichiersDuPaquetSontLusEnEntier) {
    if (!VerbistePresent())
        GTEST_SKIP() << "paquet verbiste absent";
    const auto v = DonneesVerbiste::Ouvre(UniChemin::DepuisNatif(kVerbiste.string()));
    // Exact counts, so that a reader that skips an entry without a word fails here. Installing a
    // package with other contents changes them too.
    EXPECT_EQ(v->DonneNombreVerbes(), 7015u);
    EXPECT_EQ(v->DonneNombreModeles(), 148u);
    const auto aimer = v->Conjugue("aimer");
    ASSERT_TRUE(aimer);
    EXPECT_EQ(aimer->modele, "aim:er");
    // Cells are numbered from 0: 3 is "nous" in the present, and the feminine plural in the past
    // participle.
    EXPECT_EQ(aimer->Cellule(eTempsVerbiste::kIndicatifPresent, 3), std::vector<std::string>{"aimons"});
    EXPECT_EQ(aimer->Cellule(eTempsVerbiste::kParticipePasse, 3), std::vector<std::string>{"aimées"});
    // A word that is not a verb gives an empty result, not an exception.
    EXPECT_FALSE(v->Conjugue("table"));
}

TEST(Verbiste, UnFichierEndommageDonneUneErreurQuiLeNomme) {
    if (!VerbistePresent())
        GTEST_SKIP() << "paquet verbiste absent";
    const std::string verbes = Lis(kVerbiste / "verbs-fr.xml");
    const std::string modeles = Lis(kVerbiste / "conjugation-fr.xml");
    // The file the message must name is the one where the fault shows, not always the one that was
    // changed: with the "aim:er" template taken out of the template file, it is the verb file that
    // names something absent.
    struct Cas {
        const char* nom;
        std::string verbes, modeles;
        const char* fichierNomme;
        const char* explication;
    };
    const Cas cas[] = {
        {"verbes coupés en deux", verbes.substr(0, verbes.size() / 2), modeles, "verbs-fr.xml", "XML"},
        {"modèles coupés en deux", verbes, modeles.substr(0, modeles.size() / 2), "conjugation-fr.xml", "XML"},
        {"un verbe nomme un modèle absent", verbes,
         SansBloc(modeles, "<template name=\"aim:er\">", "</template>"), "verbs-fr.xml", "aim:er"},
        {"un modèle sans son futur", verbes, SansBloc(modeles, "<future>", "</future>"), "conjugation-fr.xml",
         "future"},
    };
    for (const Cas& c : cas) {
        const fs::path dossier = DossierFixture("endommage");
        Ecris(dossier / "verbs-fr.xml", c.verbes);
        Ecris(dossier / "conjugation-fr.xml", c.modeles);
        try {
            DonneesVerbiste::Ouvre(UniChemin::DepuisNatif(dossier.string()));
            // Reached only when opening did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.nom << " : pas d'erreur";
        } catch (const sdd::exceptions::ErreurFichier& e) {
            const std::string message = e.DonneMessage().EnUTF8();
            EXPECT_NE(message.find((dossier / c.fichierNomme).string()), std::string::npos) << c.nom << " : " << message;
            EXPECT_NE(message.find(c.explication), std::string::npos) << c.nom << " : " << message;
        }
    }
}

// Cuts and flipped bytes anywhere in small copies of both files: an error or a reading, nothing else
// (run under ASan by the asan preset).
TEST(Verbiste, DesFichiersAbimesAuHasardNeFontQueDesErreurs) {
    if (!VerbistePresent())
        GTEST_SKIP() << "paquet verbiste absent";
    std::string verbes = Lis(kVerbiste / "verbs-fr.xml");
    std::string modeles = Lis(kVerbiste / "conjugation-fr.xml");
    // A few verbs and the templates they name keep each try short.
    verbes = verbes.substr(0, verbes.find("<v><i>abroger")) + "</verbs-fr>\n";
    // Each search starts one character after the previous match, which gives the third template;
    // cutting there keeps the first two.
    const std::size_t troisieme = modeles.find("<template", modeles.find("<template", modeles.find("<template") + 1) + 1);
    const std::string modelesCourts = modeles.substr(0, troisieme) + "</conjugation-fr>\n";
    // A fixed seed gives the same damage at each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 hasard(20261217);
    int lus = 0, erreurs = 0;
    for (int essai = 0; essai < 300; ++essai) {
        std::string v = verbes, m = modeles;
        // Odd tries damage the verbs and even ones the templates, every second even try on the
        // short copy. Try 0 cuts the short templates, try 1 changes bytes in the verbs, try 2
        // changes bytes in the full templates.
        std::string& cible = essai % 2 ? v : m;
        if (&cible == &m && essai % 4 == 0)
            cible = modelesCourts;
        if (essai % 3 == 0) {
            // The new length may be anything from 0 to the full size, so both an empty file and an
            // intact one can come up.
            cible.resize(std::uniform_int_distribution<std::size_t>(0, cible.size())(hasard));
        } else {
            // Up to four bytes change: two draws may hit the same place, and a drawn value may
            // equal the old one. The text must not be empty here, which holds because each try
            // starts from a fresh copy.
            for (int k = 0; k < 4; ++k)
                cible[std::uniform_int_distribution<std::size_t>(0, cible.size() - 1)(hasard)] =
                    static_cast<char>(std::uniform_int_distribution<int>(0, 255)(hasard));
        }
        try {
            // Conjugating matters as much as reading: damage that the reader lets through could
            // still do harm when a table is built. A verb no longer found is an acceptable
            // outcome.
            const auto d = DonneesVerbiste::Lis(v, m, UniChaine("verbs-fr.xml"), UniChaine("conjugation-fr.xml"));
            for (const char* verbe : {"abaisser", "abandonner", "abattre"})
                d->Conjugue(verbe);
            ++lus;
        } catch (const sdd::exceptions::ErreurFichier& e) {
            EXPECT_NE(e.DonneMessage().EnUTF8().find(".xml"), std::string::npos);
            ++erreurs;
        }
    }
    // Without a single error, the damage would not be reaching the reader and the test would prove
    // nothing.
    EXPECT_GT(erreurs, 0);
}

// ---- French tables on the system's data

class ConjugaisonSysteme : public essai::AvecDictionnairesSystemePourLaSuite {
protected:
    void SetUp() override {
        AvecDictionnairesSystemePourLaSuite::SetUp();
        // Leaves early when the base class has skipped, since the skip does not stop this method
        // by itself.
        if (IsSkipped())
            return;
        if (!VerbistePresent())
            GTEST_SKIP() << "paquet verbiste absent";
        verbiste = DonneesVerbiste::Commun();
        // On failure the message carries the reader's own error, which names the file at fault.
        ASSERT_TRUE(verbiste) << DonneesVerbiste::DonneErreurCommun().EnUTF8();
        module = DonneModule(kFrancais);
        ASSERT_TRUE(module);
    }
    // A verb without a table is recorded as a failure, then an empty table is returned, so that
    // the caller's comparison fails too and no empty result is dereferenced.
    Conjugaison Francais(const char* verbe, OptionsConjugaison options = {}) {
        auto c = ConjugueFrancais(*verbiste, &module->DonneIndexMorphologique(), verbe, options, false);
        EXPECT_TRUE(c) << verbe;
        return c ? *c : Conjugaison();
    }
    std::shared_ptr<const DonneesVerbiste> verbiste;
    std::shared_ptr<const ModuleLangue> module;
};

// "j'aime, tu aimes …" of a mood and tense.
std::vector<std::string> Lignes(const Conjugaison& c, const char* mode, const char* temps) {
    // A mood or tense the table lacks gives an empty list, so a misspelled name shows up as a
    // mismatch against the expected lines.
    std::vector<std::string> lignes;
    for (const ModeConjugaison& m : c.modes)
        if (m.nom.EnUTF8() == mode)
            for (const TempsConjugaison& t : m.temps)
                if (t.nom.EnUTF8() == temps)
                    for (const LigneConjugaison& l : t.lignes)
                        lignes.push_back(l.DonneTexte().EnUTF8());
    return lignes;
}

using Liste = std::vector<std::string>;

TEST_F(ConjugaisonSysteme, AimerAuPresentEtAuPasseCompose) {
    const Conjugaison c = Francais("aimer");
    EXPECT_EQ(Lignes(c, "Indicatif", "Présent"),
              (Liste{"j'aime", "tu aimes", "il aime", "nous aimons", "vous aimez", "ils aiment"}));
    EXPECT_EQ(Lignes(c, "Indicatif", "Passé composé"),
              (Liste{"j'ai aimé", "tu as aimé", "il a aimé", "nous avons aimé", "vous avez aimé", "ils ont aimé"}));
    // The conjunction is part of the line, elided before a vowel.
    EXPECT_EQ(Lignes(c, "Subjonctif", "Présent").front(), "que j'aime");
    EXPECT_EQ(Lignes(c, "Subjonctif", "Présent")[2], "qu'il aime");
    // 1 stands for avoir; the next test finds 2 for aller, which takes être.
    EXPECT_EQ(c.auxiliaire, 1);
}

TEST_F(ConjugaisonSysteme, AuxiliaireFormePronominaleEtAccords) {
    struct Cas {
        const char* verbe;
        std::vector<std::pair<UniChaine, unsigned>> options;
        const char* mode;
        const char* temps;
        Liste attendu;
    };
    // Agreement works differently with each auxiliary. With être the mask 1 gives the feminine,
    // and the number follows the person: "allée", then "allées". With avoir the mask 3 gives
    // "aimées" for all six persons, since the participle does not agree with the subject.
    const Cas cas[] = {
        {"aller", {}, "Indicatif", "Passé composé",
         {"je suis allé", "tu es allé", "il est allé", "nous sommes allés", "vous êtes allés", "ils sont allés"}},
        {"aller", {{kOptionConjugaisonMasqueOptionAccordAvecEtre, 1}}, "Indicatif", "Passé composé",
         {"je suis allée", "tu es allée", "elle est allée", "nous sommes allées", "vous êtes allées",
          "elles sont allées"}},
        {"aller", {{kOptionConjugaisonEstFormePronominale, 1}}, "Indicatif", "Présent",
         {"je m'en vais", "tu t'en vas", "il s'en va", "nous nous en allons", "vous vous en allez", "ils s'en vont"}},
        {"lever", {{kOptionConjugaisonEstFormePronominale, 1}}, "Indicatif", "Passé composé",
         {"je me suis levé", "tu t'es levé", "il s'est levé", "nous nous sommes levés", "vous vous êtes levés",
          "ils se sont levés"}},
        {"lever", {{kOptionConjugaisonEstFormePronominale, 1}}, "Impératif", "Présent",
         {"lève-toi", "levons-nous", "levez-vous"}},
        // Only pronominal: the option is not needed.
        {"souvenir", {}, "Indicatif", "Présent",
         {"je me souviens", "tu te souviens", "il se souvient", "nous nous souvenons", "vous vous souvenez",
          "ils se souviennent"}},
        {"aimer", {{kOptionConjugaisonMasqueOptionAccordAvecAvoir, 3}}, "Indicatif", "Plus-que-parfait",
         {"j'avais aimées", "tu avais aimées", "il avait aimées", "nous avions aimées", "vous aviez aimées",
          "ils avaient aimées"}},
        // Both auxiliaries: the current one, then both with the focus option.
        {"monter", {{kOptionConjugaisonAuxiliaireCourant, 2}}, "Indicatif", "Futur antérieur",
         {"je serai monté", "tu seras monté", "il sera monté", "nous serons montés", "vous serez montés",
          "ils seront montés"}},
        {"monter", {{kOptionConjugaisonAuxiliaireAvecFocus, 2}}, "Infinitif", "Passé",
         {"avoir monté", "être monté"}},
        // Elision before a mute h, none before an aspirate one.
        {"habiter", {}, "Indicatif", "Présent", {"j'habite", "tu habites", "il habite", "nous habitons",
                                                 "vous habitez", "ils habitent"}},
        {"haïr", {}, "Indicatif", "Présent", {"je hais", "tu hais", "il hait", "nous haïssons", "vous haïssez",
                                              "ils haïssent"}},
    };
    for (const Cas& c : cas) {
        // Options are built anew for each row, so none carries over to the next verb.
        OptionsConjugaison options;
        for (const auto& [cle, valeur] : c.options)
            options[cle] = valeur;
        EXPECT_EQ(Lignes(Francais(c.verbe, options), c.mode, c.temps), c.attendu) << c.verbe << " " << c.temps;
    }
    EXPECT_EQ(Francais("aller").infinitif.EnUTF8(), "aller");
    // The infinitive follows the option too, and "aller" brings its "en" with it.
    OptionsConjugaison pronominal;
    pronominal[kOptionConjugaisonEstFormePronominale] = 1;
    EXPECT_EQ(Francais("aller", pronominal).infinitif.EnUTF8(), "s'en aller");
    EXPECT_EQ(Francais("aller").auxiliaire, 2);
}

// Every word of every form the page shows is a form the corrector accepts for that verb (or for
// its auxiliary): a form it lacks would be underlined as unknown.
TEST_F(ConjugaisonSysteme, ChaqueFormeMontreeEstConnueDuCorrecteur) {
    const IndexMorphologique& index = module->DonneIndexMorphologique();
    // Collects all forms of a verb from the index. The lookup inside the expectation also sets the
    // entry number that the next lines use, so it is more than a check. Twin entries of the same
    // verb are added, then the entry itself.
    const auto formes = [&](const char* verbe) {
        std::set<std::string> f;
        std::uint32_t numero = 0;
        EXPECT_FALSE(DonneCodeVerbeFrancais(index, verbe, &numero).empty()) << verbe;
        std::vector<std::uint32_t> entrees = index.DonneEntreesJumelles(numero, verbe);
        entrees.push_back(numero);
        for (std::uint32_t e : entrees)
            for (const auto& ff : index.DonneFormes(e))
                f.insert(ff.forme);
        return f;
    };
    // The auxiliaries' forms are allowed for every verb, because compound tenses contain them.
    // They are gathered once, before the loop.
    const std::set<std::string> auxiliaires = [&] {
        std::set<std::string> a = formes("avoir");
        a.merge(formes("être"));
        return a;
    }();
    // Words a line may hold besides the verb: pronouns, their elided forms, and the slash, which
    // becomes a word of its own once the line is split at spaces.
    const std::set<std::string> petitsMots = {"que", "qu'", "en", "j'", "je", "tu", "il", "elle", "nous", "vous",
                                              "ils", "elles", "me", "te", "se", "m'", "t'", "s'", "/", "toi"};
    for (const char* verbe : {"aimer", "aller", "finir", "prendre", "être", "avoir", "faire", "payer", "asseoir",
                              "venir", "pouvoir", "appeler", "jeter", "céder", "manger", "placer", "haïr"}) {
        const std::set<std::string> siennes = formes(verbe);
        Conjugaison c = Francais(verbe);
        // The lines are pointers, so the table they come from is kept in a variable for the length
        // of the loop.
        for (LigneConjugaison* l : c.DonneLignes()) {
            std::string texte = l->forme.EnUTF8();
            // A hyphen joins two words: "lève-toi" would be looked up as "lève" and "toi".
            for (char& x : texte)
                if (x == '-')
                    x = ' ';
            std::istringstream mots(texte);
            std::string mot;
            while (mots >> mot) {
                if (petitsMots.count(mot) || siennes.count(mot) || auxiliaires.count(mot))
                    continue;
                // Reports each unknown word and goes on, so one run lists them all, with the line
                // where each appears.
                ADD_FAILURE() << verbe << " : « " << mot << " » (" << l->DonneTexte().EnUTF8()
                              << ") n'est pas une forme du verbe pour le correcteur";
            }
        }
    }
}

// ---- English

TEST(ConjugaisonAnglaise, PartiesPrincipales) {
    if (!WordNet::Commun())
        GTEST_SKIP() << "wordnet-base absent";
    struct Cas {
        const char* verbe;
        const char* troisieme;
        Liste passes, participes;
        const char* enIng;
    };
    // The rows cover the spelling rules: a doubled consonant in "stopped" but not in "visited", y
    // to ies in "tries", a dropped e in "loving", ie to y in "lying". "lie" is two verbs under one
    // spelling, so both lied and lay are expected.
    const Cas cas[] = {
        {"go", "goes", {"went"}, {"gone"}, "going"},
        {"stop", "stops", {"stopped"}, {"stopped"}, "stopping"},
        {"try", "tries", {"tried"}, {"tried"}, "trying"},
        {"love", "loves", {"loved"}, {"loved"}, "loving"},
        {"see", "sees", {"saw"}, {"seen"}, "seeing"},
        {"visit", "visits", {"visited"}, {"visited"}, "visiting"},
        {"watch", "watches", {"watched"}, {"watched"}, "watching"},
        {"lie", "lies", {"lied", "lay"}, {"lied", "lain"}, "lying"},
        {"feel", "feels", {"felt"}, {"felt"}, "feeling"},
    };
    for (const Cas& c : cas) {
        const auto p = LexiqueAnglais::DonnePartiesVerbe(c.verbe, LexiqueAnglais::Commun());
        EXPECT_EQ(p.troisieme, c.troisieme) << c.verbe;
        EXPECT_EQ(p.participePresent, c.enIng) << c.verbe;
        // Further forms are allowed here, only a missing one fails; the exact lists are checked
        // for "go" below.
        for (const std::string& f : c.passes)
            EXPECT_NE(std::find(p.passes.begin(), p.passes.end(), f), p.passes.end()) << c.verbe << " " << f;
        for (const std::string& f : c.participes)
            EXPECT_NE(std::find(p.participesPasses.begin(), p.participesPasses.end(), f), p.participesPasses.end())
                << c.verbe << " " << f;
    }
    // "went" is no participle, "gone" no past: GCIDE's principal parts tell them apart.
    const auto go = LexiqueAnglais::DonnePartiesVerbe("go", LexiqueAnglais::Commun());
    EXPECT_EQ(go.passes, Liste{"went"});
    EXPECT_EQ(go.participesPasses, Liste{"gone"});
    EXPECT_TRUE(go.irregulier);
    // Doubling the consonant is a spelling rule and does not make a verb irregular.
    EXPECT_FALSE(LexiqueAnglais::DonnePartiesVerbe("stop", LexiqueAnglais::Commun()).irregulier);
}

TEST(ConjugaisonAnglaise, TempsComposesEtModaux) {
    if (!WordNet::Commun())
        GTEST_SKIP() << "wordnet-base absent";
    const auto c = ConjugueAnglais("go", false);
    ASSERT_TRUE(c);
    // The third person is one line with three pronouns, so the table keeps six lines and the
    // indexes below follow them: 2 is "he/she/it", 3 is "we".
    EXPECT_EQ(Lignes(*c, "Indicatif", "Présent simple"),
              (Liste{"I go", "you go", "he/she/it goes", "we go", "you go", "they go"}));
    EXPECT_EQ(Lignes(*c, "Indicatif", "Prétérit")[2], "he/she/it went");
    EXPECT_EQ(Lignes(*c, "Indicatif", "Present perfect")[2], "he/she/it has gone");
    EXPECT_EQ(Lignes(*c, "Indicatif", "Past perfect")[0], "I had gone");
    EXPECT_EQ(Lignes(*c, "Conditionnel", "Passé")[0], "I would have gone");
    EXPECT_EQ(Lignes(*c, "Modaux", "must")[3], "we must go");
    // A modal has no table of its own, though it appears in those of other verbs; text that is not
    // a bare word has none either.
    EXPECT_FALSE(ConjugueAnglais("must", false));
    EXPECT_FALSE(ConjugueAnglais("Go!", false));
}

// ---- The analyser and the page

class PageConjugaison : public ConjugaisonSysteme {
protected:
    void TearDown() override { MetsProgrammePhonetique(""); }
    std::unique_ptr<InterfaceAnalex::MotResultat> Mot(const char* mot, eLangue langue) {
        auto r = analex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, langue);
        EXPECT_TRUE(r) << mot;
        return r;
    }
    // Google Test builds a new fixture for each test, so each one has its own analyser.
    std::unique_ptr<InterfaceAnalex> analex = InterfaceAnalex::CreeInstance();
};

TEST_F(PageConjugaison, UnNomNAAucuneConjugaisonEtUnVerbeEnAUne) {
    struct Cas {
        const char* mot;
        eLangue langue;
        int classe;
        int nombre;
    };
    // The class and the count are separate answers: "abimer" is a verb with no table to show,
    // while "allons" and "went" lead from an inflected form to their verb's table.
    const Cas cas[] = {
        {"table", kFrancais, InterfaceAnalex::kClasseNonVerbe, 0},
        {"aimer", kFrancais, InterfaceAnalex::kClasseVerbe, 1},
        {"allons", kFrancais, InterfaceAnalex::kClasseVerbe, 1},
        // A verb of the dictionary that verbiste lacks (the 1990 spelling of "abîmer").
        {"abimer", kFrancais, InterfaceAnalex::kClasseVerbe, 0},
        {"went", kAnglais, InterfaceAnalex::kClasseVerbe, 1},
        {"qzxwv", kFrancais, InterfaceAnalex::kClasseInconnue, 0},
    };
    for (const Cas& c : cas) {
        auto r = Mot(c.mot, c.langue);
        ASSERT_TRUE(r);
        // "table" is also a form of "tabler": the noun's reading.
        for (const auto& lecture : analex->Analyse(c.langue, UniChaine::DepuisUTF8(c.mot)))
            if (c.classe == InterfaceAnalex::kClasseNonVerbe && lecture.PossedeDrapeaux(InterfaceAnalex::MotResultat::kMotNom))
                r = lecture.Clone();
        // For the noun case the reading was replaced by a clone, since the list returned by the
        // analysis does not outlive the loop over it.
        EXPECT_EQ(analex->DonneCodeClasse(*r), c.classe) << c.mot;
        EXPECT_EQ(analex->DonneNbConjugaisons(*r), c.nombre) << c.mot;
        // The generator and the count must agree: one exists exactly when a conjugation is
        // announced.
        EXPECT_EQ(analex->DonneGenerateurConjugaisons(*r, nullptr) != nullptr, c.nombre == 1) << c.mot;
    }
}

TEST_F(PageConjugaison, LeXMLDeLaPageEtSesComplements) {
    const auto aimer = Mot("aimer", kFrancais);
    const auto g = analex->DonneGenerateurConjugaisons(*aimer, nullptr);
    ASSERT_TRUE(g);
    // Of the three numbers, the first chooses the display, 2 in full and 1 abbreviated, and the
    // last asks for the whole page at 0 or the table alone at 1, as the checks below show.
    const std::string xml = g->DonneXML(2, 0, 0).EnUTF8();
    // Searching backwards from position 0 can only match at the very start, so this tests a
    // prefix.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet", 0), 0u);
    EXPECT_NE(xml.find("<ouvrage type=\"13\" langue=\"1\""), std::string::npos);
    // The apostrophe is escaped because the pronoun is written as an attribute.
    EXPECT_NE(xml.find("<temps nom=\"Présent\"><forme pronom=\"j&apos;\">aime</forme>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<forme pronom=\"nous\">avons aimé</forme>"), std::string::npos);
    // The question mark and the equals sign are percent-encoded inside the link; the reader of
    // links in the next test is given them decoded.
    EXPECT_NE(xml.find("href=\"quildico:conj-verbe%3FestFormePronominale%3D1\""), std::string::npos);
    // The short display abbreviates; the side panel's part is the conjugaisons element alone.
    EXPECT_NE(g->DonneXML(1, 0, 0).EnUTF8().find("<forme pronom=\"ns\">aimons</forme>"), std::string::npos);
    const std::string partie = g->DonneXML(1, 0, 1).EnUTF8();
    EXPECT_EQ(partie.rfind("<conjugaisons ", 0), 0u);
    EXPECT_EQ(partie.find("<ouvrage"), std::string::npos);
    EXPECT_EQ(g->DonneComplementTitre().EnUTF8(), ", auxiliaire avoir");
    EXPECT_EQ(g->DonneComplementNomOuvrage().EnUTF8(), " (français)");

    const auto go = Mot("go", kAnglais);
    const auto ga = analex->DonneGenerateurConjugaisons(*go, nullptr);
    ASSERT_TRUE(ga);
    EXPECT_NE(ga->DonneXML(2, 0, 0).EnUTF8().find("<forme pronom=\"he/she/it\">went</forme>"), std::string::npos);
    EXPECT_EQ(ga->DonneComplementTitre().EnUTF8(), ", verbe irrégulier");
}

TEST_F(PageConjugaison, UnLienEcritSesOptionsConnuesDansLaTable) {
    const auto aimer = Mot("aimer", kFrancais);
    const auto g = analex->DonneGenerateurConjugaisons(*aimer, nullptr);
    ASSERT_TRUE(g);
    struct Cas {
        const char* lien;
        bool lu;
        std::vector<std::pair<UniChaine, unsigned>> attendues;
    };
    // The return value says whether the link belongs to the conjugation page, not whether it set
    // something: "conj-phonetique" is accepted and leaves the table empty. A refused link writes
    // nothing, even when it holds a known option. The scheme in front may be there or not.
    const Cas cas[] = {
        {"conj-verbe?estFormePronominale=1", true, {{kOptionConjugaisonEstFormePronominale, 1}}},
        {"quildico:conj-affiche?masqueAccordAvecAvoir=3&auxiliaireCourant=2", true,
         {{kOptionConjugaisonAuxiliaireCourant, 2}, {kOptionConjugaisonMasqueOptionAccordAvecAvoir, 3}}},
        // Unknown names and values that are no unsigned number are skipped.
        {"conj-marque?inconnue=4&auxiliaireCourant=-1&variantePhonetique=1x", true, {}},
        {"conj-phonetique", true, {}},
        {"def-rien", false, {}},
        {"conj-verbe_champ?estFormePronominale=1", false, {}},
    };
    for (const Cas& c : cas) {
        OptionsConjugaison options;
        EXPECT_EQ(g->LisLien(UniChaine::DepuisUTF8(c.lien), options), c.lu) << c.lien;
        OptionsConjugaison attendues;
        for (const auto& [cle, valeur] : c.attendues)
            attendues[cle] = valeur;
        // The comparison also fails on an option too many, which is how skipped names and values
        // are proved to be skipped.
        EXPECT_TRUE(OptionsSontEquivalentes(options, attendues)) << c.lien;
    }
}

TEST(OptionsConjugaison, Equivalence) {
    OptionsConjugaison a, b;
    EXPECT_TRUE(OptionsSontEquivalentes(a, b));
    // An option set on one side only makes the tables differ; the steps below go back and forth
    // between equal and different to try each cause alone.
    a[kOptionConjugaisonAfficherPhonetique] = 1;
    EXPECT_FALSE(OptionsSontEquivalentes(a, b));
    b[kOptionConjugaisonAfficherPhonetique] = 1;
    EXPECT_TRUE(OptionsSontEquivalentes(a, b));
    b[kOptionConjugaisonAfficherPhonetique] = 0;
    EXPECT_FALSE(OptionsSontEquivalentes(a, b)); // same names, another value
    b[kOptionConjugaisonAfficherPhonetique] = 1;
    b[kOptionConjugaisonVariantePhonetique] = 0;
    EXPECT_FALSE(OptionsSontEquivalentes(a, b)); // one more name, even at 0
}

// ---- Phonetics

fs::path ProgrammeEssai(const std::string& nom, const std::string& corps) {
    const fs::path dossier = DossierFixture("programmes-" + nom);
    const fs::path p = dossier / nom;
    // The script is closed before it is run, which matters on Linux, where a file still open for
    // writing cannot be executed.
    Ecris(p, "#!/bin/sh\n" + corps + "\n");
    // A file made by a stream is not executable, so the right to run it is added here.
    fs::permissions(p, fs::perms::owner_all);
    return p;
}

// Tries the program itself, so it finds it wherever the search path leads; an exit code other than
// 0 counts as absent.
bool EspeakPresent() {
    std::string sortie;
    return sdd::LanceProcessus({"espeak-ng", "--version"}, true, &sortie) == 0;
}

TEST_F(PageConjugaison, LaPhonetiqueVientDUnSeulAppelDEspeak) {
    if (!EspeakPresent())
        GTEST_SKIP() << "espeak-ng absent";
    OptionsConjugaison options;
    options[kOptionConjugaisonAfficherPhonetique] = 1;
    const auto aimer = Mot("aimer", kFrancais);
    const auto g = analex->DonneGenerateurConjugaisons(*aimer, &options);
    ASSERT_TRUE(g);
    // An empty reason means the transcription succeeded; printing it on failure tells what went
    // wrong.
    EXPECT_TRUE(g->DonneRaisonSansPhonetique().EstVide()) << g->DonneRaisonSansPhonetique().EnUTF8();
    const std::string xml = g->DonneXML(2, 0, 0).EnUTF8();
    EXPECT_NE(xml.find("phonetique=\"oui\""), std::string::npos);
    // The z at the end of "nuz" is the liaison: pronoun and verb are transcribed together, not
    // word by word.
    EXPECT_NE(xml.find("<forme pronom=\"nous\" phonetique=\"nuz ɛmˈɔ̃\">aimons</forme>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("conj-script%3FvariantePhonetique%3D1"), std::string::npos);
    // The other alphabet, by the script of kind 102.
    options[kOptionConjugaisonVariantePhonetique] = 1;
    // The options are given when the generator is created, so the other alphabet needs a new one.
    const auto ascii = analex->DonneGenerateurConjugaisons(*aimer, &options);
    const std::string script = ascii->DonneScript(XMLGenerateurConjugaisons::kLienScript, 0).EnUTF8();
    EXPECT_EQ(script.rfind("quillaneConjugaison.metsPhonetique([\"Z'Em\", ", 0), 0u) << script;
}

TEST_F(PageConjugaison, SansEspeakLaPageLeDitEtNeTranscritRien) {
    struct Cas {
        const char* nom;
        std::string programme;
        const char* raison;
    };
    // Each program fails in its own way: the first does not exist, the second prints bytes that
    // cannot occur in UTF-8, the third exits with an error, and the last answers two lines for a
    // page that has many more forms. The reason must tell them apart.
    const Cas cas[] = {
        {"absent", (DossierFixture("absent") / "espeak-ng").string(), "absent"},
        {"illisible", ProgrammeEssai("illisible", "i=0; while [ $i -lt 200 ]; do printf '\\377\\376\\n'; i=$((i+1)); done")
                          .string(),
         "illisible"},
        {"echec", ProgrammeEssai("echec", "exit 2").string(), "échoué"},
        {"decompte", ProgrammeEssai("decompte", "echo une; echo ligne").string(), "ne correspond pas"},
    };
    OptionsConjugaison options;
    options[kOptionConjugaisonAfficherPhonetique] = 1;
    const auto aimer = Mot("aimer", kFrancais);
    for (const Cas& c : cas) {
        MetsProgrammePhonetique(c.programme);
        const auto g = analex->DonneGenerateurConjugaisons(*aimer, &options);
        ASSERT_TRUE(g) << c.nom;
        EXPECT_NE(g->DonneRaisonSansPhonetique().EnUTF8().find(c.raison), std::string::npos)
            << c.nom << " : " << g->DonneRaisonSansPhonetique().EnUTF8();
        const std::string xml = g->DonneXML(2, 0, 0).EnUTF8();
        // The page itself is still produced, with a notice and the display turned off; no form
        // carries a partial transcription.
        EXPECT_NE(xml.find("<avis>La transcription phonétique est indisponible"), std::string::npos) << c.nom;
        EXPECT_NE(xml.find("phonetique=\"non\""), std::string::npos) << c.nom;
        EXPECT_EQ(xml.find("<forme pronom=\"nous\" phonetique="), std::string::npos) << c.nom;
        // The script receives an empty list and the same reason as a quoted literal, so the open
        // page can show it without being loaded again.
        EXPECT_EQ(g->DonneScript(XMLGenerateurConjugaisons::kLienScript, 0),
                  UniChaine(u"quillaneConjugaison.metsPhonetique([], ") +
                      EnLitteralScript(g->DonneRaisonSansPhonetique()) + UniChaine(u");"))
            << c.nom;
    }
}

TEST(Phonetique, UnProgrammeQuiNeFinitPasEstArrete) {
    // With exec the shell becomes the sleep itself, so stopping the started process leaves no
    // child behind it. The sleep lasts far longer than the 300 ms allowed.
    MetsProgrammePhonetique(ProgrammeEssai("sans-fin", "exec sleep 1000").string());
    const TranscriptionsPhonetiques t =
        TranscritTextes({UniChaine("j'aime")}, kFrancais, kAlphabetPhonetiqueAPI, std::chrono::milliseconds(300));
    // Reset before the checks, because this test has no fixture to do it.
    MetsProgrammePhonetique("");
    EXPECT_TRUE(t.transcriptions.empty());
    EXPECT_NE(t.raison.EnUTF8().find("à temps"), std::string::npos) << t.raison.EnUTF8();
}

TEST(Phonetique, LesTextesArriventCommeArgumentsSansShell) {
    // A stand-in that answers each paragraph of its last argument: the texts reach it whole, shell
    // signs and leading dashes harmless.
    MetsProgrammePhonetique(
        ProgrammeEssai("echo", "for dernier; do :; done; printf '%s\\n' \"$dernier\" | grep -v '^$'").string());
    // The loop in the script leaves the last argument in its variable, and grep drops the blank
    // lines between the texts. "$HOME" and the backquotes come back unexpanded, which shows that
    // no shell read them; the second text comes back without its leading dash.
    const TranscriptionsPhonetiques t = TranscritTextes(
        {UniChaine::DepuisUTF8("j'aime $HOME `id`"), UniChaine::DepuisUTF8("-x tu \"aimes\"")}, kFrancais,
        kAlphabetPhonetiqueAPI);
    MetsProgrammePhonetique("");
    // Success and the number of texts are both settled before the list is indexed.
    ASSERT_TRUE(t.EstReussie()) << t.raison.EnUTF8();
    ASSERT_EQ(t.transcriptions.size(), 2u);
    EXPECT_EQ(t.transcriptions[0].EnUTF8(), "j'aime $HOME `id`");
    EXPECT_EQ(t.transcriptions[1].EnUTF8(), "x tu \"aimes\"");
}

// ---- French conjugation off, English unaffected

TEST_F(PageConjugaison, UnVerbisteEndommageEteintLeFrancaisSeulement) {
    const fs::path dossier = DossierFixture("eteint");
    const std::string verbes = Lis(kVerbiste / "verbs-fr.xml");
    // Only the verb file is cut and the template file is a good copy, so the error must name the
    // verb file.
    Ecris(dossier / "verbs-fr.xml", verbes.substr(0, verbes.size() / 3));
    fs::copy_file(kVerbiste / "conjugation-fr.xml", dossier / "conjugation-fr.xml");
    std::vector<UniChemin> dossiers = DonneDossiersDonneesParDefaut();
    // In front of the default folders, so the damaged file is found first while the other data
    // still comes from the usual places. The good copy further down must not be used in its stead.
    dossiers.insert(dossiers.begin(), UniChemin::DepuisNatif(dossier.string()));
    MetsDossiersDonnees(dossiers);
    const auto aimer = Mot("aimer", kFrancais);
    const auto go = Mot("go", kAnglais);
    EXPECT_FALSE(DonneesVerbiste::Commun());
    EXPECT_NE(DonneesVerbiste::DonneErreurCommun().EnUTF8().find((dossier / "verbs-fr.xml").string()),
              std::string::npos);
    // The word is still analysed, only its table is gone; English does not depend on these files
    // and keeps its own.
    EXPECT_EQ(analex->DonneNbConjugaisons(*aimer), 0);
    EXPECT_FALSE(analex->DonneGenerateurConjugaisons(*aimer, nullptr));
    EXPECT_EQ(analex->DonneNbConjugaisons(*go), 1);
    EXPECT_TRUE(analex->DonneGenerateurConjugaisons(*go, nullptr));
    // Restores the default folders for the tests that follow. The last check shows that the
    // failure was not kept: the shared data is read again after the change.
    MetsDossiersDonnees({});
    EXPECT_TRUE(DonneesVerbiste::Commun());
}

} // namespace essai_conjugaison
