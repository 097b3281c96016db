// The English lexicon read from Debian's tagger data and Hunspell's en_US flags: the tags it gives,
// the forms it proposes, the choice among readings, and a malformed file.

#include "lexivor/CacheMots.h"
#include "lexivor/Etiquetage.h"
#include "lexivor/LexiqueAnglais.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace lexivor;

class LexiqueAnglaisEssai : public ::testing::Test {
protected:
    void SetUp() override {
        lexique = LexiqueAnglais::Commun();
        if (!lexique)
            GTEST_SKIP() << "liblingua-en-tagger-perl absent";
    }
    const LexiqueAnglais* lexique = nullptr;
};

TEST_F(LexiqueAnglaisEssai, EtiquettesDuLexiqueEtDuDictionnaire) {
    EXPECT_TRUE(lexique->Etiquettes("walks") & Bit(kVBZ));
    EXPECT_TRUE(lexique->Etiquettes("books") & Bit(kNNS));
    // A tag seen a few times in thousands of uses is noise, not a reading.
    EXPECT_EQ(lexique->Etiquettes("the"), Bit(kDET));
    // Capitals: the word as written, then in lower case.
    EXPECT_TRUE(lexique->Etiquettes("Walk") & Bit(kVB));
    // Outside the lexicon, the dictionary's flags: "bark" takes -ed and -ing, so "barks" is a verb.
    EXPECT_TRUE(lexique->Etiquettes("barks") & Bit(kVBZ));
    EXPECT_TRUE(lexique->Etiquettes("doesn't") & Bit(kVBZ));
    EXPECT_EQ(lexique->Etiquettes("qzxv"), 0u);
}

TEST_F(LexiqueAnglaisEssai, FormesProposees) {
    struct Cas {
        std::optional<std::string> (LexiqueAnglais::*forme)(std::string_view) const;
        const char* mot;
        std::optional<std::string> attendue;
    };
    const Cas cas[] = {
        {&LexiqueAnglais::TroisiemePersonne, "go", "goes"},
        {&LexiqueAnglais::TroisiemePersonne, "walk", "walks"},
        {&LexiqueAnglais::TroisiemePersonne, "carry", "carries"},
        {&LexiqueAnglais::FormeDeBase, "barks", "bark"},
        {&LexiqueAnglais::FormeDeBase, "uses", "use"},
        {&LexiqueAnglais::FormeDeBase, "has", "have"},
        {&LexiqueAnglais::BaseDuPasse, "knew", "know"},
        {&LexiqueAnglais::BaseDuPasse, "stopped", "stop"},
        {&LexiqueAnglais::Pluriel, "book", "books"},
        {&LexiqueAnglais::Pluriel, "child", "children"},
        {&LexiqueAnglais::Pluriel, "sheep", std::nullopt}, // no made-up "sheeps"
        {&LexiqueAnglais::Singulier, "cities", "city"},
        {&LexiqueAnglais::Singulier, "books", "book"},
    };
    // Through a local: GCC's vptr check misreads the fixture's `this` inside a pointer-to-member call.
    const LexiqueAnglais& l = *lexique;
    for (const Cas& c : cas)
        EXPECT_EQ((l.*c.forme)(c.mot), c.attendue) << c.mot;
}

TEST_F(LexiqueAnglaisEssai, ChoixSelonLesVoisins) {
    // "walk" is a noun after a determiner, a verb after a subject.
    const char* const mots[] = {"The", "walk", "was", "long", "and", "we", "walk", "home"};
    std::vector<EntreeMot> entrees(std::size(mots));
    std::vector<std::u16string> textes; // the sources see them
    for (const char* m : mots)
        textes.emplace_back(m, m + std::char_traits<char>::length(m));
    std::vector<Etiquetage::Source> sources(std::size(mots));
    for (std::size_t i = 0; i < std::size(mots); ++i) {
        entrees[i].correct = true;
        entrees[i].etiquettes = LisLecturesAnglais(mots[i], entrees[i].lectures);
        sources[i].texte = textes[i];
        sources[i].entree = &entrees[i];
        sources[i].mot = true;
        sources[i].langue = kAnglais;
    }
    const Etiquetage e = Etiquetage::Etiquette(sources);
    EXPECT_EQ(e.Mot(1).Nature(), eNature::kNom);
    EXPECT_EQ(e.Mot(6).Nature(), eNature::kVerbe);
    EXPECT_EQ(e.Mot(2).Nature(), eNature::kVerbe);
    EXPECT_EQ(e.Mot(5).Nature(), eNature::kPronom);
}

TEST(LexiqueAnglaisFichiers, LigneMalFormeeRefusee) {
    const fs::path chemin = fs::current_path() / "lexique-anglais-mal-forme.yml";
    {
        std::ofstream f(chemin);
        f << "--- #YAML:1.0\nwalk: { vb: 3 }\nwalks { vbz: 2 \n";
    }
    try {
        LexiqueAnglais lexique(chemin.string(), chemin.string(), "");
        ADD_FAILURE() << "accepté";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ligne 3"), std::string::npos) << e.what();
    }
    fs::remove(chemin);
}

} // namespace
