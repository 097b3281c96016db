// What the dictionary pages get for a word, per source, on the system's works: the Littré's texts
// and derived relations for « maisonnette » and « heureux », GCIDE's etymology and WordNet's senses
// for "house", each source named with its date, and nothing from a source that lacks the word.

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ServicesOuvrages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using lexivor::ServicesOuvrages;
using lexivor::TextesOuvrage;

namespace {

// One file stands for each work: the Littré's .ifo, GCIDE's index and WordNet's noun data. A
// single missing one gives false, since the tests below draw on all three works.
bool Presents() {
    return std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo") &&
           std::filesystem::exists("/usr/share/dictd/gcide.index") &&
           std::filesystem::exists("/usr/share/wordnet/data.noun");
}

// The pointer leads into the caller's vector, so it is good only while that vector lives
// unchanged. The first text whose source bears this exact name wins; a null result means that the
// source gave nothing, and callers assert on it before reading.
const TextesOuvrage* Source(const std::vector<TextesOuvrage>& textes, const std::string& nom) {
    const auto it = std::find_if(textes.begin(), textes.end(), [&](const TextesOuvrage& t) { return t.source.nom == nom; });
    return it == textes.end() ? nullptr : &*it;
}

class ServicesOuvragesEssai : public testing::Test {
protected:
    // This runs once, before the first test of the suite, so the folder setting is in place for
    // every lookup that follows.
    static void SetUpTestSuite() { lexivor::MetsDossiersDonnees({}); }
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so a machine without the works
        // reports the tests as skipped, not failed.
        if (!Presents())
            GTEST_SKIP() << "stardict-xmlittre, dict-gcide ou wordnet-base absent";
    }
};

} // namespace

TEST_F(ServicesOuvragesEssai, MaisonnetteDuLittre) {
    // The word is given as an inflected plural beside its lemma « maisonnette ». The texts
    // expected below are those of the lemma.
    const InterfaceAnalex_MotResultat mot(kFrancais, UniChaine("maisonnettes"), UniChaine("maisonnette"),
                                          UniChaine("nom féminin pluriel"), 1, 0);
    const auto textes = ServicesOuvrages::DonneTextes(mot);
    // Exactly one source answers for this French word. The assertion stops the test here on an
    // empty result, before textes[0] is read.
    ASSERT_EQ(textes.size(), 1u);
    const TextesOuvrage& t = textes[0];
    EXPECT_EQ(t.source.DonneLibelle(), "Littré (1863–1877)");
    ASSERT_FALSE(t.definitions.empty());
    EXPECT_EQ(t.definitions[0].texte, "Petite maison.");
    EXPECT_TRUE(std::any_of(t.citations.begin(), t.citations.end(),
                            [](const lexivor::CitationOuvrage& c) { return c.auteur == "SCARR."; }));
    ASSERT_FALSE(t.historique.empty());
    EXPECT_EQ(t.historique[0].siecle, "XIIe s.");
    // rfind with position 0 tries the match only at the start of the string, so a result of 0
    // means "begins with". The rest of the etymology is left free, and the same idiom serves for
    // the other long texts here.
    EXPECT_EQ(t.etymologie.rfind("Diminutif de maison", 0), 0u);
    // The family read off that etymology, marked as ours.
    const auto maison = std::find_if(t.familles.begin(), t.familles.end(),
                                     [](const lexivor::FamilleDerivee& f) { return f.base == "maison"; });
    // The iterator is dereferenced just below, so a family that is not found must end the test at
    // this point.
    ASSERT_NE(maison, t.familles.end());
    EXPECT_TRUE(maison->derivee);
    EXPECT_NE(std::find(maison->mots.begin(), maison->mots.end(), "maisonnette"), maison->mots.end());
    const lexivor::ComptesOuvrages comptes = ServicesOuvrages::DonneComptes(textes);
    EXPECT_EQ(comptes.definitions, static_cast<int>(t.definitions.size()));
    EXPECT_EQ(comptes.citations, static_cast<int>(t.citations.size()));
    // The count of history runs one above the dated entries, for a word whose etymology was seen
    // above not to be empty. Code that changes how history is counted must keep this extra one.
    EXPECT_EQ(comptes.historique, static_cast<int>(t.historique.size()) + 1);
    EXPECT_GE(comptes.familles, 1);
}

TEST_F(ServicesOuvragesEssai, AntonymesProverbesEtRemarque) {
    const auto heureux = ServicesOuvrages::DonneTextesLittre("heureux");
    ASSERT_TRUE(heureux);
    // Both the word and its derivee mark are required: an antonym found but not marked as derived
    // fails here.
    EXPECT_TRUE(std::any_of(heureux->antonymes.begin(), heureux->antonymes.end(),
                            [](const lexivor::RelationOuvrage& r) { return r.mot == "malheureux" && r.derivee; }));
    const auto ami = ServicesOuvrages::DonneTextesLittre("ami");
    ASSERT_TRUE(ami);
    // Locutions first, then the three proverbs.
    ASSERT_GE(ami->locutions.size(), 3u);
    // Looking at the two ends of the list checks the order: a proverb at the back and a plain
    // locution at the front cannot both hold if proverbs come first.
    EXPECT_TRUE(ami->locutions.back().proverbe);
    EXPECT_FALSE(ami->locutions.front().proverbe);
    ASSERT_FALSE(ami->notes.empty());
    EXPECT_EQ(ami->notes[0].rfind("Suivant Laveaux", 0), 0u);
    const auto abaisser = ServicesOuvrages::DonneTextesLittre("abaisser");
    ASSERT_TRUE(abaisser);
    EXPECT_EQ(abaisser->synonymie.rfind("1° BAISSER, ABAISSER.", 0), 0u);
}

TEST_F(ServicesOuvragesEssai, HouseDeGcideEtDeWordNet) {
    const auto textes = ServicesOuvrages::DonneTextes(kAnglais, "house");
    // Sources are fetched by name, not by place in the list, so their order may change without
    // breaking this test.
    const TextesOuvrage* gcide = Source(textes, "GCIDE");
    const TextesOuvrage* wordnet = Source(textes, "WordNet");
    ASSERT_NE(gcide, nullptr);
    ASSERT_NE(wordnet, nullptr);
    EXPECT_EQ(gcide->source.DonneLibelle(), "GCIDE (Webster 1913)");
    EXPECT_EQ(gcide->etymologie.rfind("OE. hous, hus, AS.", 0), 0u) << gcide->etymologie;
    EXPECT_TRUE(std::any_of(gcide->notes.begin(), gcide->notes.end(),
                            [](const std::string& n) { return n.rfind("Note: House is much used", 0) == 0; }));
    // WordNet's senses of the noun and the verb, its examples as quotations.
    ASSERT_GE(wordnet->definitions.size(), 12u);
    EXPECT_EQ(wordnet->definitions[0].texte, "a dwelling that serves as living quarters for one or more families");
    ASSERT_FALSE(wordnet->definitions[0].citations.empty());
    EXPECT_EQ(wordnet->definitions[0].citations[0].texte, "he has a house on Cape Cod");
    EXPECT_FALSE(wordnet->familles.empty());
    // "go": GCIDE's principal parts.
    const auto go = ServicesOuvrages::DonneTextesGcide("go");
    ASSERT_TRUE(go);
    // The form is accepted with or without its capital, but the label "imp." must match exactly.
    EXPECT_TRUE(std::any_of(go->formes.begin(), go->formes.end(),
                            [](const auto& f) { return f.first == "imp." && (f.second == "Went" || f.second == "went"); }));
    const auto good = ServicesOuvrages::DonneTextesWordNet("good");
    ASSERT_TRUE(good);
    EXPECT_TRUE(std::any_of(good->antonymes.begin(), good->antonymes.end(),
                            [](const lexivor::RelationOuvrage& r) { return r.mot == "bad" && r.derivee; }));
}

// A word a source lacks answers nothing from it.
TEST_F(ServicesOuvragesEssai, MotAbsentSansTextes) {
    // « logiciel » is a word later than the Littré, so it tests a real French word that the source
    // lacks; the next lines try a made-up word and an empty one. All three must give an empty
    // list, not an error.
    EXPECT_TRUE(ServicesOuvrages::DonneTextes(kFrancais, "logiciel").empty());
    EXPECT_TRUE(ServicesOuvrages::DonneTextes(kAnglais, "xqzzyv").empty());
    EXPECT_TRUE(ServicesOuvrages::DonneTextes(kFrancais, "").empty());
    EXPECT_FALSE(ServicesOuvrages::DonneTextesWordNet("logiciel"));
}
