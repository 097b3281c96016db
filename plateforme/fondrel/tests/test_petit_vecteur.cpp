// The short vector behaves as the std::vector it stands for, across the step from the storage inside
// the object to the heap block and back.

#include "fondrel/PetitVecteur.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace {

TEST(PetitVecteur, SuitUnStdVector) {
    // A fixed seed gives the same run of operations each time, so a failure can be replayed.
    std::mt19937 hasard(3);
    PetitVecteur<const int*> compact;
    std::vector<const int*> modele;
    const int valeurs[8] = {};
    for (int i = 0; i < 600; ++i) {
        // Only eight addresses are drawn, so the same pointer can occur several times in the
        // vector.
        const int* v = &valeurs[hasard() % 8];
        switch (hasard() % 6) {
        case 0:
        case 1:
            compact.push_back(v);
            modele.push_back(v);
            break;
        case 2: {
            // The end counts as a place to insert: with three elements the draw is modulo 4 and
            // gives 0 to 3.
            const std::size_t position = modele.empty() ? 0 : hasard() % (modele.size() + 1);
            compact.insert(compact.begin() + position, v);
            modele.insert(modele.begin() + static_cast<std::ptrdiff_t>(position), v);
            break;
        }
        case 3:
            if (!modele.empty()) {
                const std::size_t position = hasard() % modele.size();
                compact.erase(compact.begin() + position);
                modele.erase(modele.begin() + static_cast<std::ptrdiff_t>(position));
            }
            break;
        case 4:
            compact.shrink_to_fit();
            break;
        default:
            // Emptying is rare, about one step in 48 (6 times 8), so that the vectors have time to
            // grow between two resets.
            if (hasard() % 8 == 0) {
                compact.clear();
                modele.clear();
            }
        }
        ASSERT_TRUE(compact == modele);
        ASSERT_EQ(compact.size(), modele.size());
    }
}

TEST(PetitVecteur, CopiesEtAffectationDUnStdVector) {
    const int a = 0, b = 0, c = 0;
    for (const std::vector<const int*>& contenu :
         std::vector<std::vector<const int*>>{{}, {&a}, {&a, &b}, {&c, &a, &b}}) {
        PetitVecteur<const int*> v;
        v = contenu;
        EXPECT_TRUE(v == contenu);
        PetitVecteur<const int*> copie(v);
        EXPECT_TRUE(copie == v);
        PetitVecteur<const int*> deplace(std::move(copie));
        EXPECT_TRUE(deplace == contenu);
        // The source of the move must be left empty, not merely in some valid state.
        EXPECT_TRUE(copie.empty());
        // An element inserted from the vector itself, at its front.
        if (!deplace.empty()) {
            // The argument is an element of the very vector being shifted, so its value has to
            // survive the shift. With {a, b} the result must be {b, a, b}.
            deplace.insert(deplace.begin(), deplace.back());
            EXPECT_EQ(deplace.front(), contenu.back());
            EXPECT_EQ(deplace.size(), contenu.size() + 1);
        }
        v = PetitVecteur<const int*>();
        EXPECT_TRUE(v.empty());
    }
}

} // namespace
