// The hash index over a sorted list of words.

#include "lexivor/IndexHache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using lexivor::IndexHache;

TEST(IndexHache, TrouveLePremierDeChaqueMot) {
    // Sorted, with runs of homographs.
    const std::vector<std::string> mots = {"a", "bark", "bark", "bark", "barks", "chat", "chats", "chats", "z"};
    const auto motDe = [&](std::size_t k) { return std::string_view(mots[k]); };
    IndexHache index;
    index.Construis(mots.size(), motDe);
    struct Cas {
        const char* mot;
        std::size_t attendu;
    };
    for (const Cas& c : {Cas{"a", 0}, Cas{"bark", 1}, Cas{"barks", 4}, Cas{"chat", 5}, Cas{"chats", 6}, Cas{"z", 8},
                         Cas{"", IndexHache::kAbsent}, Cas{"bar", IndexHache::kAbsent},
                         Cas{"barkss", IndexHache::kAbsent}, Cas{"Chat", IndexHache::kAbsent}})
        EXPECT_EQ(index.Trouve(c.mot, motDe), c.attendu) << c.mot;
}

TEST(IndexHache, ListeVideOuNonConstruite) {
    const auto motDe = [](std::size_t) { return std::string_view(); };
    IndexHache jamais;
    EXPECT_EQ(jamais.Trouve("mot", motDe), IndexHache::kAbsent);
    IndexHache vide;
    vide.Construis(0, motDe);
    EXPECT_EQ(vide.Trouve("mot", motDe), IndexHache::kAbsent);
}

// Many words, each found at its place: the places stay at least 40 % empty, probing ends.
TEST(IndexHache, GrandeListe) {
    std::vector<std::string> mots;
    for (int i = 0; i < 20000; ++i)
        mots.push_back(std::to_string(100000 + i));
    const auto motDe = [&](std::size_t k) { return std::string_view(mots[k]); };
    IndexHache index;
    index.Construis(mots.size(), motDe);
    for (std::size_t k = 0; k < mots.size(); ++k)
        ASSERT_EQ(index.Trouve(mots[k], motDe), k);
    EXPECT_EQ(index.Trouve("99999", motDe), IndexHache::kAbsent);
    EXPECT_EQ(index.Trouve("120000", motDe), IndexHache::kAbsent);
}

// Whatever the number of words (around the smallest table, and sizes that are no power of two), every
// word is found, absent ones are not (their probing wraps round the table's end), and the table is no
// bigger than the bound: a dictionary's index costs 13 bytes a word, not 16 to 32.
TEST(IndexHache, TaillesDiverses) {
    for (const std::size_t nombre : {1u, 9u, 10u, 15u, 16u, 17u, 1000u, 84139u}) {
        std::vector<std::string> mots;
        for (std::size_t i = 0; i < nombre; ++i)
            mots.push_back("m" + std::to_string(1000000 + i));
        const auto motDe = [&](std::size_t k) { return std::string_view(mots[k]); };
        IndexHache index;
        index.Construis(mots.size(), motDe);
        for (std::size_t k = 0; k < mots.size(); ++k)
            ASSERT_EQ(index.Trouve(mots[k], motDe), k) << nombre;
        for (std::size_t i = 0; i < 2000; ++i)
            ASSERT_EQ(index.Trouve("a" + std::to_string(i), motDe), IndexHache::kAbsent) << nombre;
        EXPECT_LE(index.DonneMemoire(), std::max<std::size_t>(16, nombre * 5 / 3 + 1) * sizeof(std::uint64_t))
            << nombre;
    }
}
