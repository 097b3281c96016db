// WordNet's synset lines: words, pointers (with the words they join), verb frames skipped, the gloss
// split into definition and examples; a malformed line is refused, never half read. Then the
// system's data files, read by the offsets of the index.

#include "fondrel/Exceptions.h"
#include "lexivor/SynsetsWordNet.h"

#include <gtest/gtest.h>

#include <filesystem>

using lexivor::eNatureWordNet;
using lexivor::SynsetWordNet;

TEST(SynsetsWordNet, LigneDeVerbeAvecCadresEtExemples) {
    SynsetWordNet s;
    // The counts drive the reading: 04 announces four pairs of word and number, 003 announces
    // three pointers of four fields each. What stands between the last pointer and the bar, "02 +
    // 02 00 + 08 00", is the verb frames; their "+" signs must not be taken for pointers.
    ASSERT_TRUE(lexivor::LisSynsetWordNet(
        "00001740 29 v 04 breathe 0 take_a_breath 0 respire 0 suspire 3 003 * 00005041 v 0000 "
        "+ 03110323 a 0301 ! 00004227 v 0103 02 + 02 00 + 08 00 | draw air into, and expel out of, the lungs; "
        "\"I can breathe better; when the air is clean\"; \"The patient is respiring\"  ",
        s));
    // The leading zeros are padding: "00001740" is read in base ten, not as octal.
    EXPECT_EQ(s.offset, 1740u);
    EXPECT_EQ(s.nature, eNatureWordNet::kVerbe);
    EXPECT_EQ(s.mots, (std::vector<std::string>{"breathe", "take_a_breath", "respire", "suspire"}));
    ASSERT_EQ(s.pointeurs.size(), 3u);
    EXPECT_EQ(s.pointeurs[1].symbole, "+");
    EXPECT_EQ(s.pointeurs[1].nature, eNatureWordNet::kAdjectif);
    // The field 0301 holds two word numbers of two digits each: 03 for the word on this side,
    // counted from 1 and so "respire", and 01 for the word in the target synset.
    EXPECT_EQ(s.pointeurs[1].source, 3);
    EXPECT_EQ(s.pointeurs[1].cible, 1);
    EXPECT_EQ(s.pointeurs[2].symbole, "!");
    EXPECT_EQ(s.definition, "draw air into, and expel out of, the lungs");
    // The first example has a semicolon within its quotes, so the gloss cannot simply be cut at
    // each semicolon. The quotes and the trailing blanks are dropped as well.
    EXPECT_EQ(s.exemples, (std::vector<std::string>{"I can breathe better; when the air is clean", "The patient is respiring"}));
}

TEST(SynsetsWordNet, LigneMalFormeeRefusee) {
    // The second line has the shape of the licence text that opens WordNet's files. The last has a
    // letter O in place of the final zero of its offset.
    const char* const lignes[] = {
        "",
        "  1 This software and database is being provided",
        "00001740 29 v 00 | no words",
        "00001740 29 x 01 breathe 0 000 | bad part of speech",
        "00001740 29 v 02 breathe 0 | fewer words than counted",
        "00001740 29 v 01 breathe 0 002 ! 00004227 v 0103 | fewer pointers than counted",
        "00001740 29 v 01 breathe 0 001 ! 0000x227 v 0103 | bad offset",
        "00001740 29 v 01 breathe 0 001 ! 00004227 q 0103 | bad target",
        "00001740 29 v 01 breathe 0 001 ! 00004227 v 01 | bad word numbers",
        "0000174O 29 v 01 breathe 0 000 | bad own offset",
    };
    for (const char* ligne : lignes) {
        SynsetWordNet s;
        EXPECT_FALSE(lexivor::LisSynsetWordNet(ligne, s)) << ligne;
    }
}

TEST(SynsetsWordNet, SynsetsDuSysteme) {
    const UniChemin dossier("/usr/share/wordnet");
    if (!std::filesystem::exists("/usr/share/wordnet/data.noun"))
        GTEST_SKIP() << "wordnet-base absent";
    // Two readers share the folder: WordNet turns a word into offsets through the index, and
    // SynsetsWordNet turns an offset into the line it points at. The two must come from the same
    // release for the offsets to fall on line starts.
    const auto synsets = lexivor::SynsetsWordNet::Ouvre(dossier);
    const auto wordnet = lexivor::WordNet::Ouvre(dossier);
    const std::uint32_t entree = wordnet->DonneEntree("house", eNatureWordNet::kNom);
    const std::vector<std::uint32_t> offsets = wordnet->DonneSynsets(entree);
    ASSERT_GE(offsets.size(), 12u);
    const auto premier = synsets->Synset(eNatureWordNet::kNom, offsets[0]);
    ASSERT_TRUE(premier);
    EXPECT_EQ(premier->definition, "a dwelling that serves as living quarters for one or more families");
    // An offset inside a line, or past the end, is no synset.
    EXPECT_FALSE(synsets->Synset(eNatureWordNet::kNom, offsets[0] + 1));
    // This offset lies 16 below the top of 32 bits, so a bounds check that added a line's length
    // to it in 32 bits would wrap round to a small value.
    EXPECT_FALSE(synsets->Synset(eNatureWordNet::kNom, 0xFFFFFFF0u));
    // Missing data files name the file.
    EXPECT_THROW(lexivor::SynsetsWordNet::Ouvre(UniChemin("/nulle-part")), sdd::exceptions::ErreurFichier);
}
