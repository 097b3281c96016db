// What the derived tables read off the works: a WordNet synset line, a Littré etymology, a GCIDE
// etymology bracket. Whatever the bytes, the synset reader refuses the line or gives words and
// pointers as counted; the etymology readers give words and known language codes.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "lexivor/SynsetsWordNet.h"
#include "lexivor/TablesDerivees.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool CodeConnu(std::uint16_t code) {
    const auto& langues = lexivor::DonneLanguesOrigine();
    return std::any_of(langues.begin(), langues.end(), [&](const lexivor::LangueOrigine& l) { return l.code == code; });
}

bool LisSynset(std::string_view entree) {
    lexivor::SynsetWordNet synset;
    if (!lexivor::LisSynsetWordNet(entree, synset))
        return false;
    EXPECT_FALSE(synset.mots.empty());
    for (const auto& p : synset.pointeurs)
        EXPECT_FALSE(p.symbole.empty());
    return true;
}

bool LisEtymologies(std::string_view entree) {
    const std::size_t fin = entree.find('\n');
    const std::string_view lemme = entree.substr(0, fin == std::string_view::npos ? 0 : fin);
    const std::string_view texte = fin == std::string_view::npos ? entree : entree.substr(fin + 1);
    const lexivor::EtymologieLue lue = lexivor::LisEtymologieLittre(lemme, texte);
    for (const std::uint16_t code : lue.langues)
        EXPECT_TRUE(CodeConnu(code)) << code;
    EXPECT_LE(lue.langues.size(), 3u);
    for (const std::uint16_t code : lexivor::LisLanguesGcide(texte))
        EXPECT_TRUE(CodeConnu(code)) << code;
    return true;
}

} // namespace

TEST(Fuzz, SynsetWordNet) { fuzz::Parcours("synset-wordnet", 3000, LisSynset); }
TEST(Fuzz, Etymologies) { fuzz::Parcours("etymologies", 2000, LisEtymologies); }

// Writes the seeds: run with --gtest_also_run_disabled_tests when the readers change.
TEST(FuzzGraines, DISABLED_TablesDerivees) {
    fuzz::EcrisGraine("synset-wordnet", "verbe.txt",
                      "00001740 29 v 04 breathe 0 take_a_breath 0 respire 0 suspire 3 003 * 00005041 v 0000 "
                      "+ 03110323 a 0301 ! 00004227 v 0103 02 + 02 00 + 08 00 | draw air into, and expel out of, "
                      "the lungs; \"I can breathe better when the air is clean\"; \"The patient is respiring\"  \n");
    fuzz::EcrisGraine("synset-wordnet", "adjectif.txt",
                      "01123148 00 a 01 good(a) 1 002 + 05142180 n 0102 ! 01125429 a 0101 | having desirable "
                      "or positive qualities; \"a good report card\"  \n");
    fuzz::EcrisGraine("etymologies", "inconnu.txt", "inconnu\nIn.... 1, et connu ; provenç. enconogut.");
    fuzz::EcrisGraine("etymologies", "maison.txt",
                      "maison\nWallon, mohon ; du lat. mansionem, de manere, rester (voy. MANOIR).");
    fuzz::EcrisGraine("etymologies", "house.txt", "house\nOE. hous, hus, AS. hūs; akin to OFries. hūs, G. haus");
}
