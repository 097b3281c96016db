// The index of a dictionary's forms, as read back from the user's cache folder: whatever the bytes,
// the reader refuses them or gives an index whose look-ups stay inside them.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "lexivor/IndexFormes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool LisIndexFormes(std::string_view octets) {
    // A mapping starts on a page: the bytes are copied to a 4-byte boundary first.
    std::vector<std::uint32_t> aligne(octets.size() / 4 + 1, 0);
    std::memcpy(aligne.data(), octets.data(), octets.size());
    const auto index = lexivor::IndexFormes::Lis({reinterpret_cast<const char*>(aligne.data()), octets.size()}, 0);
    if (!index)
        return false;
    for (const std::u16string_view mot : {u"chta", u"maison", u"garcon", u"x", u"anticonstitutionnellement"}) {
        for (const auto& c : index->Cherche(mot, 20)) {
            EXPECT_LE(c.ecart, 3);
            EXPECT_FALSE(c.forme.empty());
        }
        index->Contient(mot);
    }
    // The word lists' orders: whatever they hold, the forms read stay inside the index.
    lexivor::IndexFormes::LimitesListe limites;
    limites.maximum = 50;
    for (int requete = 0; requete <= static_cast<int>(lexivor::IndexFormes::eListe::kAnagrammeSubstitutions); ++requete)
        for (const std::u16string_view texte : {u"ch", u"maison", u"s", u"e"})
            for (const auto& f : index->Liste(static_cast<lexivor::IndexFormes::eListe>(requete), texte, limites).formes)
                EXPECT_LE(f.forme.size(), index->DonneNombreFormes() ? 1u << 27 : 0u);
    return true;
}

} // namespace

TEST(Fuzz, IndexFormes) {
    fuzz::Parcours("index-formes", 4000, LisIndexFormes);
}

// Writes the seeds with the index's own writer: run with --gtest_also_run_disabled_tests when the
// format changes.
TEST(FuzzGraines, DISABLED_IndexFormes) {
    fuzz::EcrisGraine("index-formes", "petit-fr.bin",
                      lexivor::IndexFormes::Construis({"chat", "chats", "maison", "maisons", "garçon", "écrire"},
                                                      kFrancais, 1));
    fuzz::EcrisGraine("index-formes", "petit-en.bin",
                      lexivor::IndexFormes::Construis({"the", "then", "tomorrow", "house", "houses"}, kAnglais, 2));
    fuzz::EcrisGraine("index-formes", "vide.bin", lexivor::IndexFormes::Construis({}, kFrancais, 3));
    fuzz::EcrisGraine("index-formes", "lemmes-en.bin",
                      lexivor::IndexFormes::Construis({"house", "houses"}, kAnglais, 4, {"ice cream", "aardwolf", "house"}));
}
