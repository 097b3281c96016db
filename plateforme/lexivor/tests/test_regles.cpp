// The rules beyond spelling, sentence by sentence, and the settings they follow.

#include "EnvironnementMoteur.h"

#include "fondrel/Reglage.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <gtest/gtest.h>

using essai::ReglageTemporaire;
using lexivor::essai::ClientCorrEssai;

namespace {

// Runs short French and English texts through a real engine and compares what it reports, in
// order, with tables of rule, token and correction. Verifie does this for the tables: it analyses
// a text with the fixture's engine and client, then flattens the detections into Attendu values.
// Tests that need more than three strings (spans, extracts, identities, messages) query the
// analysis and its detections directly. The fixture's ReglageTemporaire members set the
// conventions the tables assume, and a test declares a local one to change a convention. Since
// analyses can outlast a change of setting, they are invalidated before a text is analysed again.
struct Attendu {
    std::string regle;
    std::string jeton;
    std::string correction;
    // Compares the three strings member by member; the vector comparison in Verifie rests on it.
    friend bool operator==(const Attendu&, const Attendu&) = default;
    // Found by gtest through the argument's type: a failing table prints rules and tokens instead
    // of the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& o, const Attendu& a) {
        return o << a.regle << " [" << a.jeton << " → " << a.correction << "]";
    }
};

// One text and the detections it must give, in the engine's order. An empty list is a check too:
// nothing at all may be reported.
struct CasRegle {
    const char* texte;
    // Order and number both count. A correction of "*" accepts whatever is proposed, but rule and
    // token must still match; "-" is expected where a remark carries no correction.
    std::vector<Attendu> attendus;
};

// gtest builds a new fixture for each test, so engine, client and settings start afresh. The order
// of the members matters: they are built from top to bottom and destroyed from bottom to top, so
// the settings go first, then the engine, its client and the modules.
class Regles : public ::testing::Test {
protected:
    // A fatal failure here keeps gtest from running the test's body, so no table is judged with
    // its modules unloaded.
    void SetUp() override { ASSERT_TRUE(monModules.EstCharge()); }

    // Analyses the texts one by one and compares the full list of detections with the expected
    // one. A text that fails does not stop the next, and the trace names it.
    void Verifie(const std::vector<CasRegle>& cas) {
        for (const CasRegle& c : cas) {
            SCOPED_TRACE(c.texte);
            monMoteur->InvalideAnalyses(); // settings may have changed
            const auto phrases = essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(c.texte));
            std::vector<Attendu> trouves;
            const auto detections = essai::Detections(monClient, phrases);
            // Counts by index because the detection at place i is paired with the expectation at
            // place i, which may hold the wildcard.
            for (std::size_t i = 0; i < detections.size(); ++i) {
                const auto& d = detections[i];
                // "*": whatever the proposal (spelling proposals come in the background).
                const bool toute = i < c.attendus.size() && c.attendus[i].correction == "*";
                // With "*" expected, the actual proposal is replaced by "*" before comparing: for
                // "chatt" the rule and the token are still checked, the suggestion is not. The
                // bound on i covers surplus detections, which keep their own correction and make
                // the comparison fail by length.
                trouves.push_back({d.regle, d.texteJeton, toute ? "*" : d.correction});
            }
            EXPECT_EQ(trouves, c.attendus);
        }
    }

    // Declared before the engine, so the modules are there when CreeInstance runs and are released
    // after the engine is gone.
    essai::ModulesMoteur monModules;
    ClientCorrEssai monClient;
    // The engine receives the client's address, so the client must be built before it and
    // destroyed after it; moving this line up would break that.
    std::unique_ptr<CtrlCorr> monMoteur = CtrlCorr::CreeInstance(&monClient);
    // The settings these cases assume.
    ReglageTemporaire monDeuxPoints{clesLing::kEspaceAvantDeuxPoints,
                                    ReglagesLinguistiques::kEspaceInsecable};
    ReglageTemporaire monDouble{clesLing::kEspaceAvantPonctuationDouble,
                                ReglagesLinguistiques::kEspaceFineInsecable};
    // With 1, a plain space where a no-break one is wanted is reported, as in "Il pleut ?". A test
    // below runs the same texts with 0, where it passes.
    ReglageTemporaire monStrict{clesLing::kEspacesInsecablesStricts, 1};
    ReglageTemporaire monGuillemets{clesLing::kGuillemets, 1};
    // Neither of the values tried further down, where 1 turns L' into L’ and 2 turns L’ into L'.
    ReglageTemporaire monApostrophe{clesLing::kApostrophe, 3};
    ReglageTemporaire monMajuscule{clesLing::kMajusculeDebutPhrase, 1};
    ReglageTemporaire mesEspacesDoubles{clesLing::kEspacesDoubles, 1};
    // Leaves “yes” unreported in the English table; the end of that test sets 1, then 2, to ask
    // for curly and then straight quotes.
    ReglageTemporaire mesGuillemetsEN{clesLing::kGuillemetsEN, 3};
};

} // namespace

TEST_F(Regles, TypographieFrancaise) {
    Verifie({
        {"Il dit bonjour: merci.", {{"fr.typo.espace-avant-deux-points", ":", "\u00A0:"}}},
        {"Il dit bonjour : merci.", {{"fr.typo.espace-avant-deux-points", ":", "\u00A0:"}}},
        {"Il dit bonjour\u00A0: merci.", {}},
        {"Il pleut ?", {{"fr.typo.espace-avant-ponctuation-double", "?", "\u202F?"}}},
        {"Il pleut\u202F?!", {}},
        {"Il pleut\u202F; il pleut\u202F!", {}},
        {"Il est 10:30 ce matin.", {}},
        {"Il dit «bonjour».",
         {{"fr.typo.espace-guillemets", "«", "«\u00A0"}, {"fr.typo.espace-guillemets", "»", "\u00A0»"}}},
        {"Il dit «\u00A0bonjour\u202F».", {}},
        {"Il dit \"bonjour\".",
         {{"fr.typo.guillemets", "\"", "«\u00A0"}, {"fr.typo.guillemets", "\"", "\u00A0»"}}},
        {"Le chat  est noir.", {{"fr.typo.espaces-doubles", "est", " est"}}},
        {"le chat est noir.", {{"fr.typo.majuscule-debut-phrase", "le", "Le"}}},
        {"le chat est noir", {}}, // a title, a line of a list: no capital asked
        {"\u2014 le chat est noir.", {{"fr.typo.majuscule-debut-phrase", "le", "Le"}}},
        {"... le chat est noir.", {}}, // the rest of another sentence
        {"\u2026 le chat est noir.", {}},
    });
}

// Doubled spaces: between two words an error; after a sentence's end, an English colon or a list
// mark, a writer's convention.
TEST_F(Regles, EspacesDoublesSelonLeurPlace) {
    Verifie({
        {"Le chat  est noir.", {{"fr.typo.espaces-doubles", "est", " est"}}},
        {"(1)  le chat est noir.", {}},
        {"1.  Le chat est noir.", {}},
        {"\u2022  Le chat est noir.", {}},
        {"Il dit oui.  le chat est noir.", {}},
        {"Il dit\u00A0:  oui.", {{"fr.typo.espaces-doubles", "oui", " oui"}}},
        {"The cat  is good.", {{"en.typo.espaces-doubles", "is", " is"}}},
        {"I see:  the cat is good.", {}},
        {"I see a cat?  yes.", {}},
        {"(2)  The cat is good.", {}},
    });
}

// A repetition is reported on the second word with an empty correction, which removes it; style
// remarks expect "-", no correction. "Nous nous restons" is a repetition that French grammar
// allows, subject then reflexive pronoun, so it must give nothing.
TEST_F(Regles, MotsRepetesEtStyle) {
    Verifie({
        {"Le le chat est noir.", {{"fr.gram.mot-repete", "le", ""}}},
        // Letters beyond ASCII are lowered the same way in both words.
        {"Un Été été est noir.", {{"fr.gram.mot-repete", "été", ""}}},
        {"Nous nous restons.", {}},
        {"Il arrive rapidement.", {{"fr.style.adverbe-ment", "rapidement", "-"}}},
        {"Il dit une chose.", {{"fr.style.mot-vague", "chose", "-"}}},
        {"Le chatt est noir.", {{"fr.ortho.mot-inconnu", "chatt", "*"}}},
    });
    // Negative turns are expressions over spans, with their extracts.
    const auto phrases =
        essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8("Il ne vient pas demain."));
    AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
    std::vector<const ExpressionMoteur*> expressions;
    a->DonneExpressions(expressions);
    // The sentence's own classes (its length, its reading ease) span it whole: not a turn.
    std::erase_if(expressions, [](const ExpressionMoteur* x) {
        // The test for a null filter comes first: an expression without one is kept, and DescendDe
        // is not called on null.
        return x->DonneFiltre() && x->DonneFiltre()->DescendDe(Prisme::FiltreStatistiques());
    });
    // Fatal, because the lines below read expressions[0].
    ASSERT_EQ(expressions.size(), 1u);
    // Tokens count from 0: Il 0, ne 1, vient 2, pas 3, demain 4. The turn "ne vient pas" starts at
    // 1 and its end, 4, is the token just past "pas".
    EXPECT_EQ(expressions[0]->DonneJetonDebut(), 1);
    EXPECT_EQ(expressions[0]->DonneJetonFin(), 4);
    const auto extraits = expressions[0]->DonneExtraits();
    // The extracts are optional; their presence and then their number are checked with fatal
    // assertions before anything is indexed.
    ASSERT_TRUE(extraits.has_value());
    ASSERT_EQ(extraits->size(), 2u);
    // The second extract starts at token 3, "pas": the turn is split, and "vient" lies between its
    // two parts.
    EXPECT_EQ((*extraits)[1].DonnePremierJeton(), 3);
    // The properties are a set of bits, so the highlight bit is tested alone and others may be set
    // beside it.
    EXPECT_TRUE((*extraits)[0].DonneProprietes() & ExtraitPhrase::kProprieteSurligner);
    // Asked at token 1, where the expression begins, with the expression's own filter.
    EXPECT_TRUE(a->EstToujoursSignale(1, expressions[0]->DonneFiltre()));
}

// The article follows the sound, not the letter: "an hour" and "a university" pass, while "a FBI"
// fails because F is said "ef". Two rules may report one token: in "i am here." the pronoun rule
// comes first, then the capital rule, and the expected list keeps that order.
TEST_F(Regles, Anglais) {
    Verifie({
        {"I see a apple.", {{"en.gram.a-an", "a", "an"}}},
        {"It is an house.", {{"en.gram.a-an", "an", "a"}}},
        {"It is an hour.", {}},
        {"It is a university.", {}},
        {"It is a FBI house.", {{"en.gram.a-an", "a", "an"}}},
        // A letter alone is said by its name; an x before a consonant is "ex".
        {"It is an X house.", {}},
        {"It is a X house.", {{"en.gram.a-an", "a", "an"}}},
        {"It is an xterm.", {}},
        // Capitals that may be read as a word or spelt out: the writer's article stands.
        {"It is a NAME.", {}},
        {"It is an NAME.", {}},
        {"i am here.", {{"en.gram.pronom-i", "i", "I"}, {"en.typo.majuscule-debut-phrase", "i", "I"}}},
        {"Hello : world.", {{"en.typo.espace-avant-ponctuation", ":", ":"}}},
        // Faces are no punctuation.
        {"Hello world :)", {}},
        {"Hello world ;-)", {}},
        // No article stands before a conjunction: a letter; initialisms that open a word are spelt out.
        {"It is A or X.", {{"en.ortho.mot-inconnu", "or", "*"}}},
        {"It is a USB-connected house.", {{"en.ortho.mot-inconnu", "USB-connected", "*"}}},
        {"It is a FBI-connected house.",
         {{"en.gram.a-an", "a", "an"}, {"en.ortho.mot-inconnu", "FBI-connected", "*"}}},
        {"It is an FBI-connected house.", {{"en.ortho.mot-inconnu", "FBI-connected", "*"}}},
        {"It is a udev house.", {{"en.ortho.mot-inconnu", "udev", "*"}}},
        {"That that is good.", {}},
        {"The the cat is here.", {{"en.gram.mot-repete", "the", ""}}},
        {"What it is is good.", {}},
        {"He said \u201Cyes\u201D.", {}},
    });
    // Covers the fixture's value for the rest of this test, until the next local setting covers it
    // in turn.
    ReglageTemporaire courbes(clesLing::kGuillemetsEN, 1);
    // The same straight sign gets two different corrections, so the rule has to tell an opening
    // quote from a closing one by its place.
    Verifie({{"He said \"yes\".",
              {{"en.typo.guillemets", "\"", "\u201C"}, {"en.typo.guillemets", "\"", "\u201D"}}}});
    // The opposite direction: with 2, both curly forms are reported and become the same straight
    // sign.
    ReglageTemporaire droits(clesLing::kGuillemetsEN, 2);
    Verifie({{"He said \u201Cyes\u201D.",
              {{"en.typo.guillemets", "\u201C", "\""}, {"en.typo.guillemets", "\u201D", "\""}}}});
}

// The items of a list introduced by a colon start without a capital; a sentence after a heading
// still takes one.
TEST_F(Regles, LesElementsDeListeNeDemandentPasDeMajuscule) {
    // Shared by the two texts that must be reported, one after a heading without a period and one
    // after a full sentence.
    const Attendu majuscule{"fr.typo.majuscule-debut-phrase", "le", "Le"};
    // In the third and fourth texts the items end with a period, yet the next item needs no
    // capital: its bullet or number keeps it in the list opened by the colon.
    Verifie({
        {"Il dit\u00A0:\nle chat est noir\u202F;\nle café est noir.", {}},
        {"Il dit\u00A0:\n\u2013 le chat est noir\n\u2013 le café est noir.", {}},
        {"Il dit\u00A0:\n\u2022 le chat est noir.\n\u2022 le café est noir.", {}},
        {"Il dit\u00A0:\n1. le chat est noir.\n2. le café est noir.", {}},
        {"Bonjour\nle café est noir.", {majuscule}},
        {"Il pleut.\nle café est noir.", {majuscule}},
    });
    // The English counterpart. The length of the line before the break decides: after the long
    // line ending in "for" the text is read as going on, after "Hello" as a new sentence.
    const Attendu capitale{"en.typo.majuscule-debut-phrase", "the", "The"};
    Verifie({
        {"I see:\n- the cat is good\n- the day is good.", {}},
        // A line wrapped by its writer goes on without a capital; a short line is a heading.
        {"I see a good cat here that is very good in the morning, for\nthe day is good.", {}},
        {"Hello\nthe day is good.", {capitale}},
    });
}

// A plain space where French typography wants a no-break one: taken by default, as keyboards type
// it; reported only under the strict convention. A missing space is reported either way.
TEST_F(Regles, EspaceOrdinaireAccepteeHorsConventionStricte) {
    // One text with two expected lists, so that the two conventions are compared on exactly the
    // same input.
    struct Cas {
        const char* texte;
        std::vector<Attendu> parDefaut;
        std::vector<Attendu> strict;
    };
    const Attendu deuxPoints{"fr.typo.espace-avant-deux-points", ":", "\u00A0:"};
    const Attendu interrogation{"fr.typo.espace-avant-ponctuation-double", "?", "\u202F?"};
    const std::vector<Cas> cas = {
        {"Il dit bonjour : merci.", {}, {deuxPoints}},
        {"Il dit bonjour: merci.", {deuxPoints}, {deuxPoints}},
        {"Il dit bonjour\u00A0: merci.", {}, {}},
        {"Il pleut ?", {}, {interrogation}},
        {"Il pleut?", {interrogation}, {interrogation}},
        {"Il pleut\u00A0?", {}, {{"fr.typo.espace-avant-ponctuation-double", "?", "\u202F?"}}},
        {"Il pleut ; il vient !",
         {},
         {{"fr.typo.espace-avant-ponctuation-double", ";", "\u202F;"},
          {"fr.typo.espace-avant-ponctuation-double", "!", "\u202F!"}}},
        {"Il dit « bonjour ».",
         {},
         {{"fr.typo.espace-guillemets", "«", "«\u00A0"}, {"fr.typo.espace-guillemets", "»", "\u00A0»"}}},
        {"Il dit «bonjour».",
         {{"fr.typo.espace-guillemets", "«", "«\u00A0"}, {"fr.typo.espace-guillemets", "»", "\u00A0»"}},
         {{"fr.typo.espace-guillemets", "«", "«\u00A0"}, {"fr.typo.espace-guillemets", "»", "\u00A0»"}}},
        // Two blanks stay the doubled spaces' matter in both.
        {"Il dit bonjour  : merci.",
         {{"fr.typo.espaces-doubles", ":", " :"}},
         {{"fr.typo.espaces-doubles", ":", " :"}}},
    };
    // The fixture holds the strict value, so the default convention has to be set explicitly for
    // the first pass.
    for (int strict : {0, 1}) {
        // Lives for one pass of the loop, so the two conventions do not overlap.
        ReglageTemporaire convention(clesLing::kEspacesInsecablesStricts, strict);
        // Stops the test if the setting is said not to exist: both passes would then run under one
        // convention, and a column would fail for a reason unrelated to its rules.
        ASSERT_TRUE(convention.Existe());
        SCOPED_TRACE(strict ? "stricte" : "par défaut");
        std::vector<CasRegle> table;
        for (const Cas& c : cas)
            table.push_back({c.texte, strict ? c.strict : c.parDefaut});
        // The second pass analyses the very same texts; it depends on Verifie invalidating the
        // analyses made under the other convention.
        Verifie(table);
    }
}

// Under the strict convention the plain spaces of a text are identical cases: the corrector's
// treatment of identical cases mends them all with one.
TEST_F(Regles, EspacesOrdinairesStrictesSontDesCasIdentiques) {
    // The same value as the fixture's, stated again because the test depends on it: by default
    // these plain spaces would not be reported and nothing would be collected.
    ReglageTemporaire strict(clesLing::kEspacesInsecablesStricts, 1);
    const auto phrases = essai::Analyse(*monMoteur, monClient,
                                        UniChaine::DepuisUTF8("Il dit : oui. Elle dit : merci. Nous restons : oui."));
    ASSERT_EQ(phrases.size(), 3u);
    // Filled side by side with the corrections, one entry for each detection, so an index means
    // the same detection in both.
    std::vector<std::set<std::int32_t>> identites;
    std::vector<std::string> corrections;
    for (Phrase* p : phrases) {
        AnalysePhrase* a = monClient.DonneAnalyse(p);
        for (int t = 0; t < a->DonneNombreJetons(); ++t) {
            // Declared inside the loop so that a token starts with an empty list and a detection
            // is not collected twice.
            AnalysePhrase::ListeDetections typo;
            a->DonneDetectionsGenre(t, -1, 2, false, typo);
            for (const DetectionMoteur* d : typo) {
                std::set<std::int32_t> ids;
                // The detection is asked for the identity bits it names itself; two detections are
                // identical cases when the resulting sets are equal.
                EXPECT_TRUE(d->RemplisIdentite(ids, d->DonneBitsIdentite()));
                identites.push_back(ids);
                // A detection may have no correction; "-" avoids reading through null and makes
                // the final comparison fail visibly.
                corrections.push_back(d->DonneCorrection() ? d->DonneCorrection()->DonneTexte().EnUTF8() : "-");
            }
        }
    }
    // One detection for each of the three sentences, checked fatally before the sets are indexed.
    ASSERT_EQ(identites.size(), 3u);
    EXPECT_EQ(identites[0], identites[1]);
    // The third colon follows "restons" and not "dit": the word before the sign must not enter
    // into the identity.
    EXPECT_EQ(identites[0], identites[2]);
    EXPECT_EQ(corrections, std::vector<std::string>(3, "\u00A0:"));
}

TEST_F(Regles, LesReglagesChoisissentLesEspacesEtLesApostrophes) {
    ReglageTemporaire fine(clesLing::kEspaceAvantDeuxPoints, ReglagesLinguistiques::kEspaceFineInsecable);
    ReglageTemporaire aucune(clesLing::kEspaceAvantPonctuationDouble, ReglagesLinguistiques::kEspaceAucune);
    ReglageTemporaire typographique(clesLing::kApostrophe, 1);
    // Silences the rule that reports "le chat est noir." elsewhere in these tests; here the same
    // sentence must pass.
    ReglageTemporaire sansMajuscule(clesLing::kMajusculeDebutPhrase, 0);
    ASSERT_TRUE(fine.Existe() && aucune.Existe() && typographique.Existe());
    Verifie({
        {"Il dit bonjour\u00A0: merci.", {{"fr.typo.espace-avant-deux-points", ":", "\u202F:"}}},
        {"Il pleut\u202F?", {{"fr.typo.espace-avant-ponctuation-double", "?", "?"}}},
        {"Il pleut?", {}},
        {"L'ami arrive.", {{"fr.typo.apostrophe", "L'", "L’"}}},
        {"L’ami arrive.", {}},
        {"le chat est noir.", {}},
    });
    // Covers the value 1 set above and reverses the direction. The elided "L’" is a token of its
    // own, whereas "aujourd’hui" is a single token and is corrected as a whole word.
    ReglageTemporaire droite(clesLing::kApostrophe, 2);
    Verifie({{"L’ami arrive aujourd’hui.",
              {{"fr.typo.apostrophe", "L’", "L'"}, {"fr.typo.apostrophe", "aujourd’hui", "aujourd'hui"}}}});
}

// Checks one detection from the side of the interface: how it is classed, which setting governs
// it, what the bubble's XML says and how the detailed analysis lays it out.
TEST_F(Regles, DetectionsDecritesPourLaBulle) {
    const auto phrases =
        essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8("Le chat est noir : oui."));
    AnalysePhrase* a = monClient.DonneAnalyse(phrases[0]);
    AnalysePhrase::ListeDetections typo;
    // The colon is token 4: Le 0, chat 1, est 2, noir 3.
    a->DonneDetectionsGenre(4, -1, 2, false, typo);
    ASSERT_EQ(typo.size(), 1u);
    const DetectionMoteur* d = typo[0];
    EXPECT_TRUE(d->EstEspacement());
    EXPECT_FALSE(d->EstConvention());
    EXPECT_TRUE(d->EstErreur());
    EXPECT_TRUE(d->PeutNePlusSignaler());
    EXPECT_TRUE(d->ATexteCommun());
    EXPECT_EQ(d->DonneIdRangee(), 10);
    // The detection leads back to the setting that governs its rule, the one for the space before
    // a colon.
    EXPECT_EQ(d->DonneCleReglage(), clesLing::kEspaceAvantDeuxPoints);
    // Its filter is found under 2, the number also given to DonneDetectionsGenre above, and there
    // is none under 1.
    EXPECT_NE(d->DonneFiltre(2), nullptr);
    EXPECT_EQ(d->DonneFiltre(1), nullptr);
    std::set<std::int32_t> ids;
    EXPECT_TRUE(d->RemplisIdentite(ids, DetectionMoteur::kIdentiteRegle));
    // The XML is searched for fragments, so the order of attributes and the rest of the layout may
    // change without failing the test.
    const std::string xml = a->DonneXMLBulle(4, typo, false, false, true).EnUTF8();
    EXPECT_NE(xml.find("regle=\"fr.typo.espace-avant-deux-points\""), std::string::npos);
    EXPECT_NE(xml.find("<titre>Espace avant le deux-points</titre>"), std::string::npos);
    EXPECT_NE(xml.find("categorie=\"typographie\""), std::string::npos);
    std::vector<UniChaine> lignes;
    EXPECT_EQ(a->DonneLignesAnalyseDetaillee(lignes), 6);
    // The rows summed token by token must equal the number of lines given for the whole sentence;
    // the two counts are asked for separately.
    int rangees = 0;
    for (int t = 0; t < a->DonneNombreJetons(); ++t)
        rangees += a->DonneNombreRangeesJeton(t);
    EXPECT_EQ(rangees, 6);
}

// Each message names what the text has and what is expected, in French with its elisions.
TEST_F(Regles, MessagesDeTypographieDisentLaFauteEtLAttendu) {
    // Needed for the one text whose message ends in "aucune espace n’est attendue"; the fixture's
    // setting would accept its no-break space and say nothing.
    ReglageTemporaire aucune(clesLing::kEspaceAvantDeuxPoints, ReglagesLinguistiques::kEspaceAucune);
    struct Cas {
        const char* texte;
        const char* description;
    };
    const Cas cas[] = {
        {"Il pleut ; il vente.",
         "Le signe «\u00A0;\u00A0» est précédé d’une espace ordinaire\u00A0; une espace fine insécable est "
         "attendue."},
        {"Il pleut\u00A0; il vente.",
         "Le signe «\u00A0;\u00A0» est précédé d’une espace insécable\u00A0; une espace fine insécable est "
         "attendue."},
        {"Il pleut\t!",
         "Le signe «\u00A0!\u00A0» est précédé d’une tabulation\u00A0; une espace fine insécable est attendue."},
        {"Il pleut?",
         "Le signe «\u00A0?\u00A0» n’est précédé d’aucune espace\u00A0; une espace fine insécable est attendue."},
        {"Il dit bonjour\u00A0: merci.",
         "Le signe «\u00A0:\u00A0» est précédé d’une espace insécable\u00A0; aucune espace n’est attendue."},
        {"Il dit «bonjour\u00A0».",
         "Le guillemet ouvrant «\u00A0«\u00A0» n’est suivi d’aucune espace\u00A0; une espace insécable est "
         "attendue."},
        {"Il dit « bonjour\u00A0».",
         "Le guillemet ouvrant «\u00A0«\u00A0» est suivi d’une espace ordinaire\u00A0; une espace insécable est "
         "attendue."},
        {"Il dit «\u00A0bonjour».",
         "Le guillemet fermant «\u00A0»\u00A0» n’est précédé d’aucune espace\u00A0; une espace insécable est "
         "attendue."},
        {"Il dit «\u00A0bonjour ».",
         "Le guillemet fermant «\u00A0»\u00A0» est précédé d’une espace ordinaire\u00A0; une espace insécable "
         "est attendue."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        // This loop does not go through Verifie, so it has to drop earlier analyses itself.
        monMoteur->InvalideAnalyses();
        const auto detections =
            essai::Detections(monClient, essai::Analyse(*monMoteur, monClient, UniChaine::DepuisUTF8(c.texte)));
        // Keeps the descriptions of genre 2, the one collected as typo in the tests above, so a
        // detection of another kind cannot disturb the count.
        std::vector<std::string> descriptions;
        for (const auto& d : detections)
            if (d.genre == 2)
                descriptions.push_back(d.description);
        ASSERT_EQ(descriptions.size(), 1u);
        EXPECT_EQ(descriptions[0], c.description);
        // Never the unelided article, never the expected blank stated as the fault alone.
        EXPECT_EQ(descriptions[0].find("de une"), std::string::npos);
        // Holds for both endings, "est attendue" and "n’est attendue".
        EXPECT_NE(descriptions[0].find("attendue"), std::string::npos);
    }
}
