// The sorted set of ids of the detection rows behaves as the std::set it stands for (order, no
// duplicates, removal), across the step from the storage inside the object to the heap block and back.

#include "correcteur/controle/EnsembleEntiersTrie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

std::vector<std::int32_t> Elements(const EnsembleEntiersTrie& e) {
    return {e.begin(), e.end()};
}

std::vector<std::int32_t> Elements(const std::set<std::int32_t>& e) {
    return {e.begin(), e.end()};
}

// Each step: +n inserts n, -n erases n.
struct CasEnsemble {
    const char* nom;
    std::vector<int> pas;
};

TEST(EnsembleEntiersTrie, SuitUnStdSet) {
    const std::vector<CasEnsemble> cas = {
        {"vide", {}},
        {"un", {+7}},
        {"doublon", {+7, +7}},
        {"deux dans le desordre", {+9, +3}},
        {"trois, vers le tas", {+5, +1, +3}},
        {"doublon sur le tas", {+5, +1, +3, +3, +1}},
        {"retour dans l'objet", {+5, +1, +3, -1}},
        {"retrait absent", {+5, -6}},
        {"tout retire", {+5, +1, +3, +8, -8, -5, -1, -3}},
        {"regrossit apres retraits", {+1, +2, +3, +4, +5, -5, -4, +6, +7, +8, +9}},
        {"zero", {+0, -0, +3, +2}},
    };
    for (const CasEnsemble& c : cas) {
        SCOPED_TRACE(c.nom);
        EnsembleEntiersTrie compact;
        std::set<std::int32_t> modele;
        for (std::size_t i = 0; i < c.pas.size(); ++i) {
            const int p = c.pas[i];
            // "-0" cannot be told from "+0": a zero after a zero erases it.
            const bool retrait = p < 0 || (p == 0 && i > 0 && c.pas[i - 1] == 0);
            const std::int32_t v = p < 0 ? -p : p;
            if (retrait) {
                EXPECT_EQ(compact.erase(v), modele.erase(v));
            } else {
                const auto [it, ajoute] = compact.insert(v);
                EXPECT_EQ(ajoute, modele.insert(v).second);
                EXPECT_EQ(*it, v);
            }
            EXPECT_EQ(Elements(compact), Elements(modele));
            EXPECT_EQ(compact.size(), modele.size());
        }
        for (std::int32_t v = -1; v < 11; ++v)
            EXPECT_EQ(compact.count(v), modele.count(v)) << v;
    }
}

TEST(EnsembleEntiersTrie, SuitUnStdSetAuHasard) {
    std::mt19937 hasard(12);
    EnsembleEntiersTrie compact;
    std::set<std::int32_t> modele;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t v = static_cast<std::int32_t>(hasard() % 40) - 20;
        if (hasard() % 3 == 0)
            ASSERT_EQ(compact.erase(v), modele.erase(v));
        else
            ASSERT_EQ(compact.insert(v).second, modele.insert(v).second);
        ASSERT_EQ(Elements(compact), Elements(modele));
    }
}

TEST(EnsembleEntiersTrie, CopiesMouvementsEtOrdre) {
    for (const std::vector<std::int32_t>& ids :
         std::vector<std::vector<std::int32_t>>{{}, {4}, {4, 1}, {4, 1, 9}, {4, 1, 9, 2, 7, 3}}) {
        EnsembleEntiersTrie a;
        for (std::int32_t id : ids)
            a.insert(id);
        EnsembleEntiersTrie copie(a);
        EXPECT_EQ(copie, a);
        EnsembleEntiersTrie affectee{100, 200, 300};
        affectee = a;
        EXPECT_EQ(affectee, a);
        EnsembleEntiersTrie deplacee(std::move(copie));
        EXPECT_EQ(deplacee, a);
        EXPECT_TRUE(copie.empty());
        affectee = std::move(deplacee);
        EXPECT_EQ(affectee, a);
        // The copy owns its ids: changing it leaves the original alone.
        affectee.insert(-5);
        EXPECT_EQ(Elements(a), Elements(std::set<std::int32_t>(ids.begin(), ids.end())));
    }
    // Lexicographic, as two std::set compare.
    EXPECT_LT((EnsembleEntiersTrie{1, 2}), (EnsembleEntiersTrie{1, 3}));
    EXPECT_LT((EnsembleEntiersTrie{1}), (EnsembleEntiersTrie{1, 2}));
    EXPECT_LT((EnsembleEntiersTrie{}), (EnsembleEntiersTrie{-4}));
    EXPECT_FALSE((EnsembleEntiersTrie{1, 2, 9}) < (EnsembleEntiersTrie{1, 2, 9}));
}

} // namespace
