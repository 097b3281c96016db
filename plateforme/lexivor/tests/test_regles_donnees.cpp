// The rule files' reader: what it refuses (with file, line and reason), how it files the rules by
// their first token, and that a refused file leaves the others loaded.

#include "ClientCorrEssai.h"
#include "EnvironnementMoteur.h"

#include "fondrel/Langue.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/ReglesDonnees.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using lexivor::ErreurRegles;
using lexivor::JeuReglesDonnees;

// A dictionary of a few words, for the proposals' check.
bool Connu(std::u16string_view mot) {
    // An exact comparison, accents and capitals included: "cès" is refused for its accent, and
    // "Bonjour" would be unknown as well. The refusal cases below rely on it.
    for (std::u16string_view m : {u"ces", u"ses", u"quelle", u"qu'elle", u"bonjour"})
        if (m == mot)
            return true;
    return false;
}

constexpr const char* kBonne = R"(# une règle
regle fr.essai.ces
titre Confusion
message « ces » est un déterminant.
motif [c' est] %nom:p
propose ces
propose ses
faute Il a perdu [c’est] clés. -> ces | ses
juste C’est vrai.
)";

std::string AvecMotif(const std::string& motif, const std::string& propose = "ces") {
    return "regle fr.essai.x\ntitre T\nmessage M\nmotif " + motif + "\npropose " + propose +
           "\nfaute a [b] c -> ces\njuste a b c\n";
}

struct CasRefus {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits, as gtest requires.
    const char* nom;
    std::string texte;
    // Counted from 1.
    int ligne;
    const char* raison; // a part of the reason
};

// Holds no state of its own; it ties the parameter type to the test below.
class RefusRegles : public ::testing::TestWithParam<CasRefus> {};

// Reads a faulty text from memory and checks the three things a rule's writer needs to find the
// mistake: file, line and reason.
TEST_P(RefusRegles, NommeLaLigneEtLaRaison) {
    const CasRefus& c = GetParam();
    try {
        JeuReglesDonnees::LisFichier(c.texte, "essai.regles", kFrancais, Connu);
        // Reached when the reader accepts the text, so a missing refusal fails instead of passing
        // unnoticed.
        FAIL() << "accepté";
    } catch (const ErreurRegles& e) {
        // The name is the label handed to LisFichier with the text, and must come back unchanged
        // in the error.
        EXPECT_EQ(e.fichier, "essai.regles");
        EXPECT_EQ(e.ligne, c.ligne) << e.Texte();
        // Looks for a fragment, so the rest of the message can be reworded freely.
        EXPECT_NE(e.raison.find(c.raison), std::string::npos) << e.Texte();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lecture, RefusRegles,
    ::testing::Values(
        CasRefus{"MotifVide", AvecMotif("a? ^"), 4, "aucun jeton"},
        CasRefus{"SautSeul", AvecMotif("*{0,3}"), 4, "aucun jeton"},
        CasRefus{"MarqueVide", AvecMotif("a [b?] c"), 4, "la marque peut ne prendre aucun jeton"},
        CasRefus{"PropositionHorsDictionnaire", AvecMotif("a [b] c", "cès"), 5,
                 "n’est pas dans le dictionnaire"},
        CasRefus{"FlexionInconnue", AvecMotif("a [b] c", "\\2{v:zorglub}"), 5, "trait inconnu"},
        CasRefus{"RenvoiHorsMotif", AvecMotif("a [b] c", "\\7"), 5, "au-delà du motif"},
        CasRefus{"ExpressionInvalide", AvecMotif("a [/b(/] c"), 4, "expression invalide"},
        CasRefus{"ListeDeTests", AvecMotif("a [b] :ponct|$"), 4, "ne contient que des mots"},
        CasRefus{"ChampInconnu", "regle fr.essai.x\ncouleur rouge\n", 2, "champ inconnu"},
        CasRefus{"AvantRegle", "titre T\n", 1, "avant la première ligne"},
        CasRefus{"IdentifiantAutreLangue", "regle en.essai.x\n", 1, "fr.famille.nom"},
        CasRefus{"SansExempleJuste", "regle fr.essai.x\ntitre T\nmessage M\nmotif a\nfaute [a] -> \n", 1,
                 "exemple « juste »"},
        CasRefus{"ExempleSansMarque", AvecMotif("a [b] c") + "faute a b c -> ces\n", 8, "paire [ … ]"},
        CasRefus{"PropositionsManquantes",
                 std::string(kBonne).replace(std::string(kBonne).find(" | ses"), 6, ""), 8,
                 "la règle en fait 2"},
        CasRefus{"Doublon", std::string(kBonne) + kBonne, 11, "déjà définie"},
        CasRefus{"Vide", "# rien\n", 1, "aucune règle"},
        CasRefus{"ExpressionAvecCapitale", AvecMotif("a [/Paris|lyon/] c"), 4, "comparé en minuscules"},
        CasRefus{"ExpressionAvecCapitaleAccentuee", AvecMotif("a [/État/] c"), 4, "« É »"},
        CasRefus{"StylePlusieursPropositions",
                 "regle fr.essai.x\ntitre T\nmessage M\ncategorie style\nprisme registre\nmotif [b]\n"
                 "propose ces\npropose ses\nfaute a [b] -> ces | ses\njuste a\n",
                 1, "une remarque de style n’en montre qu’une"},
        CasRefus{"LemmesEtMotsMeles", AvecMotif("=donner|=être|la [b] c"), 4, "une liste de lemmes"},
        CasRefus{"SigneEtMotInconnu", AvecMotif("a [b] c", "cès,"), 5, "n’est pas dans le dictionnaire"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Follows the good rule through the reader, field by field.
TEST(ReglesDonnees, LitUneRegleEtSesExemples) {
    const auto regles = JeuReglesDonnees::LisFichier(kBonne, "essai.regles", kFrancais, Connu);
    ASSERT_EQ(regles.size(), 1u);
    const auto& r = regles.front();
    EXPECT_EQ(r.identifiant, "fr.essai.ces");
    EXPECT_EQ(r.ligne, 2);
    // The mark [c' est] covers tokens 0 and 1 of the pattern; its end, 2, is exclusive, so the
    // plural noun after it lies outside.
    EXPECT_EQ(r.debutMarque, 0);
    EXPECT_EQ(r.finMarque, 2);
    EXPECT_EQ(r.propositions.size(), 2u);
    // Fatal, because both examples are read by index below.
    ASSERT_EQ(r.exemples.size(), 2u);
    // The brackets are taken out of the sentence, and the text they held is kept apart as the
    // mark; the curly apostrophe stays as written.
    EXPECT_EQ(r.exemples[0].phrase, "Il a perdu c’est clés.");
    EXPECT_EQ(r.exemples[0].marque, "c’est");
    // What follows the arrow is split at the bar, without the spaces around it.
    EXPECT_EQ(r.exemples[0].propositions, (std::vector<std::string>{"ces", "ses"}));
    // The second example comes from the "juste" line, a sentence the rule must leave alone.
    EXPECT_FALSE(r.exemples[1].faute);
    // The French message has its no-break spaces.
    EXPECT_NE(r.message.find("«\u00A0ces\u00A0»"), std::string::npos);
    EXPECT_GE(r.numero, 100000);
}

// The dictionary judges words: a sign alone, the signs around a word and an abbreviation's periods
// are not words ("etc" → "etc.", "However some" → "However, some").
TEST(ReglesDonnees, UnePropositionDeSignesEstAcceptee) {
    // The last two proposals refer to token 2 of the pattern and add a sign; the others are plain
    // text, where only "bonjour", "ces" and "ses" are words for Connu.
    for (const char* propose : {",", "?", ".", "bonjour,", "bonjour.", "(bonjour)", "e.g.", "i.e.", "ces, ses",
                                "\\2 ,", "\\2."}) {
        SCOPED_TRACE(propose);
        // The example expects "x" whatever the proposal is. Reading must accept that, so a throw
        // here comes from the judgement on the proposal.
        EXPECT_NO_THROW(JeuReglesDonnees::LisFichier(
            "regle fr.essai.x\ntitre T\nmessage M\nmotif a [b] c\npropose " + std::string(propose) +
                "\nfaute a [b] c -> x\njuste a b c\n",
            "essai.regles", kFrancais, Connu));
    }
    // Needs its own dictionary because Connu lacks the capitalised word. Both words have to be
    // known, and the comma between them is not looked up.
    EXPECT_TRUE(lexivor::detail::MotsConnus(u"Bonjour, ces", [](std::u16string_view m) {
        return m == u"Bonjour" || m == u"ces";
    }));
    // Without its last period "e.g" is no longer taken for an abbreviation, unlike "e.g." above.
    EXPECT_FALSE(lexivor::detail::MotsConnus(u"e.g", Connu));
    // Setting the period aside does not save the word: "cès" itself is unknown.
    EXPECT_FALSE(lexivor::detail::MotsConnus(u"cès.", Connu));
}

TEST(ReglesDonnees, IndexeParLePremierJeton) {
    // Four rules, known afterwards by their place, 0 to 3. Rule 0 starts with an optional sentence
    // start and then le or la; rule 1 with a test, not a word; rule 2 with an optional word; rule
    // 3 names no word at all.
    const std::string texte =
        AvecMotif("^? le|la [b] c", "ces") +
        "regle fr.essai.y\ntitre T\nmessage M\nmotif @v [b]\nfaute a [b] -> \njuste b\n" +
        "regle fr.essai.z\ntitre T\nmessage M\nmotif d? [e]\nfaute [e]\njuste f\n" +
        "regle fr.essai.w\ntitre T\nmessage M\nmotif @v [*]\nfaute a [b]\njuste b\n";
    JeuReglesDonnees jeu(kFrancais, JeuReglesDonnees::LisFichier(texte, "essai.regles", kFrancais, Connu));
    // A null result means that no rule is filed under the word, so the pointer is checked before
    // the lists are read.
    ASSERT_NE(jeu.ReglesDuMot(u"le"), nullptr);
    EXPECT_EQ(*jeu.ReglesDuMot(u"la"), std::vector<int>{0});
    // Rules 0 and 1 do contain b, but not as a possible first token.
    EXPECT_EQ(jeu.ReglesDuMot(u"b"), nullptr);
    // An optional first token: the rule is filed under the next one's words too.
    EXPECT_EQ(*jeu.ReglesDuMot(u"d"), std::vector<int>{2});
    EXPECT_EQ(*jeu.ReglesDuMot(u"e"), std::vector<int>{2});
    // Rules whose first token is not a list of words have no word to be filed under and are kept
    // in a list of their own.
    EXPECT_EQ(jeu.ReglesPartout(), (std::vector<int>{1, 3}));
    // Another token that must be some word: a sentence without it skips the rule.
    ASSERT_NE(jeu.ReglesRequerantMot(u"b"), nullptr);
    // Rule 0 needs both b and c, yet it appears under c alone: one required word is enough to skip
    // it.
    EXPECT_EQ(*jeu.ReglesRequerantMot(u"b"), std::vector<int>{1});
    EXPECT_EQ(*jeu.ReglesRequerantMot(u"c"), std::vector<int>{0});
    EXPECT_EQ(jeu.ReglesRequerantMot(u"e"), nullptr);
    EXPECT_TRUE(jeu.ARequis(0));
    // The only word rule 2 cannot do without is e, already one of its first-token keys, so no
    // further word is required of the sentence.
    EXPECT_FALSE(jeu.ARequis(2));
    EXPECT_FALSE(jeu.ARequis(3));
}

TEST(ReglesDonnees, UnFichierRefuseLaisseLesAutres) {
    // The process number in the name keeps two simultaneous runs from sharing, and deleting, the
    // same folder.
    const auto dossier =
        std::filesystem::temp_directory_path() / ("regles-essai-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    // The stream is a temporary, destroyed at the end of the statement, so the file is written out
    // and closed before the folder is loaded.
    std::ofstream(dossier / "a.regles") << kBonne;
    std::ofstream(dossier / "b.regles") << "regle fr.essai.autre\ntitre T\nmotif a?\n";
    // Must appear neither among the files read nor among the errors: a file with another extension
    // is ignored.
    std::ofstream(dossier / "c.txt") << "pas une règle";
    std::vector<ErreurRegles> erreurs;
    // Unlike LisFichier, which throws, loading a folder gathers the refusals in erreurs and still
    // returns the rules of the good files.
    const auto jeu = JeuReglesDonnees::ChargeDossier(dossier.string(), kFrancais, Connu, erreurs);
    // Done before the assertions: a fatal one leaves the function at once and would leave the
    // folder behind.
    std::filesystem::remove_all(dossier);
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs[0].fichier, "b.regles");
    EXPECT_EQ(erreurs[0].ligne, 3);
    ASSERT_TRUE(jeu);
    EXPECT_EQ(jeu->DonneFichiers(), std::vector<std::string>{"a.regles"});
    ASSERT_EQ(jeu->DonneRegles().size(), 1u);
    EXPECT_EQ(jeu->DonneRegles()[0].identifiant, "fr.essai.ces");
}

// The engine on the system's dictionaries with a data folder of its own: the modules' descriptors
// and one English rule file.
class ReglesDonneesMoteur : public ::testing::Test {
protected:
    // Builds the data folder, points the library at it, then loads. The order matters: the files
    // have to be on disk and the folders declared before InitLib reads them.
    void SetUp() override {
        // Without the system's dictionaries the tests are skipped, not failed; the skip returns
        // from here before any file is written.
        if (!lexivor::essai::DictionnairesSystemeInstalles())
            GTEST_SKIP() << "dictionnaires hunspell-fr et hunspell-en-us absents";
        namespace fs = std::filesystem;
        // Copies the descriptors and nothing else from the sources, so the project's own rule
        // files stay out and the number of rules loaded is known.
        for (const char* code : {"fr", "en"}) {
            fs::create_directories(monDossier / "lexivor" / code);
            fs::copy_file(fs::path(QUILLANE_DONNEES_SOURCES) / "lexivor" / code / "module.txt",
                          monDossier / "lexivor" / code / "module.txt", fs::copy_options::overwrite_existing);
        }
        fs::create_directories(monDossier / "lexivor" / "regles" / "en");
        // Three rules for two questions. "information" and "book" use the same plural proposal,
        // \2{nom:p}, but the dictionary has only one of the two plurals. The lemma rule has no
        // proposal, so its detections carry no correction.
        std::ofstream(monDossier / "lexivor" / "regles" / "en" / "essai.regles") << R"(
regle en.essai.pluriel-absent
titre Plural
message A plural the dictionary lacks.
motif the [information]
propose \2{nom:p}
faute for the [information] -> informations
juste for the book

regle en.essai.lemme
titre Lemma
message A form of one of these verbs.
motif [=pay|slam|strike|be|come] quickly
faute she [paid] quickly
juste she left quickly

regle en.essai.pluriel
titre Plural
message A plural the dictionary has.
motif the [book] is
propose \2{nom:p}
faute the [book] is -> books
juste the books are
)";
        std::ofstream(monDossier / "lexivor" / "regles" / "en" / "casse.regles")
            << "regle en.essai.casse\nmotif a?\n";
        lexivor::MetsDossiersDonnees(
            {UniChemin::DepuisNatif(monDossier.string()), UniChemin("/usr/share/hunspell")});
        TableErreursChargement erreurs;
        // Success is expected although one rule file is refused: such a file must not prevent the
        // library from loading.
        ASSERT_EQ(lexivor::InitLib(kMasqueLangues, false, erreurs), 0);
    }
    // The library is shut down first, while its folders still exist; then the paths are cleared
    // and the files deleted.
    void TearDown() override {
        lexivor::FinaliseLib();
        lexivor::MetsDossiersDonnees({});
        std::filesystem::remove_all(monDossier);
    }

    // Returns the detections of this folder's rules as "rule → correction". The prefix leaves out
    // those of the engine's built-in rules and of spelling, which do not matter here.
    std::vector<std::string> Regles(const char* texte) {
        // Declared before the engine, which is given its address, and so destroyed after it.
        lexivor::essai::ClientCorrEssai client;
        const auto moteur = CtrlCorr::CreeInstance(&client, kAnglais);
        const auto phrases = lexivor::essai::Analyse(*moteur, client, UniChaine::DepuisUTF8(texte));
        std::vector<std::string> regles;
        for (const auto& d : lexivor::essai::Detections(client, phrases))
            if (d.regle.starts_with("en.essai."))
                regles.push_back(d.regle + " → " + d.correction);
        return regles;
    }

    // Carries the process number, for the same reason as the folder above; TearDown deletes it.
    std::filesystem::path monDossier =
        std::filesystem::temp_directory_path() / ("regles-moteur-" + std::to_string(::getpid()));
};

TEST_F(ReglesDonneesMoteur, LeFichierRefuseEstDitEtLesAutresRestent) {
    const auto module = lexivor::DonneModule(kAnglais);
    ASSERT_TRUE(module);
    // One error for casse.regles, and none for the file beside it.
    ASSERT_EQ(module->DonneErreursRegles().size(), 1u);
    EXPECT_EQ(module->DonneErreursRegles()[0].fichier, "casse.regles");
    EXPECT_EQ(module->DonneErreursRegles()[0].ligne, 2);
    ASSERT_TRUE(module->DonneRegles());
    // The three rules of essai.regles, still loaded.
    EXPECT_EQ(module->DonneRegles()->DonneRegles().size(), 3u);
}

// An English lemma takes every form the lexicon and its irregular list know.
TEST_F(ReglesDonneesMoteur, UnLemmeAnglaisPrendToutesSesFormes) {
    // Covers regular forms, one with a doubled consonant (slammed), irregular pasts (struck, came)
    // and several forms of be. The pattern wants the verb right before "quickly": in "He is paying
    // quickly." it is "paying" that matches, not "is", hence a single detection.
    for (const char* texte : {"She paid quickly.", "He slammed quickly.", "It struck quickly.", "It is quickly done.",
                              "I am quickly bored.", "It was quickly done.", "They came quickly.",
                              "They pay quickly.", "He pays quickly.", "They were quickly gone.",
                              "He is paying quickly.", "It has been quickly done."}) {
        SCOPED_TRACE(texte);
        EXPECT_EQ(Regles(texte), std::vector<std::string>{"en.essai.lemme → -"});
    }
    // "left" comes from none of the verbs listed.
    EXPECT_TRUE(Regles("She left quickly.").empty());
    // "payment" is not a form of pay, and "came", though a form of come, is not followed by
    // "quickly".
    EXPECT_TRUE(Regles("The payment came late.").empty());
}

// An inflected form is offered only when the dictionary has it: "informations" is not English.
TEST_F(ReglesDonneesMoteur, UneFlexionHorsDictionnaireNEstPasProposee) {
    // Matches in spite of the capital of "The", though the pattern is written in lower case.
    EXPECT_EQ(Regles("The book is here."), std::vector<std::string>{"en.essai.pluriel → books"});
    // When its sole proposal is dropped, the rule says nothing at all: no detection is left
    // without a correction.
    EXPECT_TRUE(Regles("Thank you for the information.").empty());
}

} // namespace

// The texts a word must hold before an expression is tried on it: never one the expression can do
// without, so that the shortcut refuses nothing the expression accepts.
TEST(ReglesDonnees, LitterauxRequisDesExpressions) {
    // Whatever is optional, repeated, or held in a group or a class cuts the literal. In
    // "va-s?-?y" the s and the second hyphen may be absent, which leaves "va-" and "y". An escaped
    // point is an ordinary character. For "x{2}y" the x is left out although a match needs it:
    // requiring less costs a wasted try, requiring too much would lose a match.
    const struct {
        std::u16string_view source;
        // In the order of the source. An empty list asks for nothing, as with "a|b", where neither
        // side is certain, or "ab(c", whose bracket is never closed.
        std::vector<std::u16string> attendus;
    } cas[] = {
        {u"quatre-vingts-.+", {u"quatre-vingts-"}},
        {u"(deux|trois)-cents-.+", {u"-cents-"}},
        {u".+-milles(-.+)?", {u"-milles"}},
        {u"va-s?-?y", {u"va-", u"y"}},
        {u"(lun|mar)di", {u"di"}},
        {u"\\.net", {u".net"}},
        {u"ab\\d+c", {u"ab", u"c"}},
        {u"x{2}y", {u"y"}},
        {u"[abc]+def", {u"def"}},
        {u"a|b", {}},
        {u"ab(c", {}},
    };
    for (const auto& c : cas) {
        // The source is UTF-16, so it is converted to make the trace readable.
        SCOPED_TRACE(UniChaine(c.source).EnUTF8());
        EXPECT_EQ(lexivor::detail::LitterauxRequis(c.source), c.attendus);
    }
}
