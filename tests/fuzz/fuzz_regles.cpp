// The rule files of the engine's data folder: whatever the bytes, the reader refuses them with a
// file, a line and a reason, or gives rules that can be indexed.

#include "Mutateur.h"

#include "lexivor/ReglesDonnees.h"

#include <gtest/gtest.h>

namespace {

bool LisRegles(std::string_view octets) {
    try {
        auto regles = lexivor::JeuReglesDonnees::LisFichier(octets, "fuzz.regles", kFrancais,
                                                            [](std::u16string_view) { return true; });
        for (const auto& r : regles) {
            EXPECT_FALSE(r.motif.elements.empty());
            EXPECT_LT(r.debutMarque, r.finMarque);
        }
        lexivor::JeuReglesDonnees jeu(kFrancais, std::move(regles));
        return true;
    } catch (const lexivor::ErreurRegles& e) {
        EXPECT_EQ(e.fichier, "fuzz.regles");
        EXPECT_FALSE(e.raison.empty());
        return false;
    }
}

} // namespace

TEST(Fuzz, Regles) {
    fuzz::Parcours("regles", 3000, LisRegles);
}
