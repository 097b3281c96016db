/*
 * Tests the predicate that says whether one row passes a combined filter made of a text and two
 * bit masks. A table pairs a row's text and bits with a filter and the expected answer, and a loop
 * turns the UTF-8 literals into UniChaine before calling CorrespondAuFiltre. The second test looks
 * at the arguments after a call, since matching folds case, ligatures and apostrophes.
 */
#include "fondation/FiltreCombi.h"

#include <gtest/gtest.h>

namespace {

struct CasFiltre {
    const char* ligne;
    // The row gives its value bits before its degree bits, while the masks below come degree
    // first. In {0b0101, 0b0010, "", 0b0010, 0} the mask therefore meets the second number and
    // passes.
    std::uint32_t bitsValeur;
    std::uint32_t bitsDegre;
    const char* texteFiltre;
    std::uint32_t masqueDegre;
    std::uint32_t masqueValeur;
    bool attendu;
};

TEST(CorrespondAuFiltre, Table) {
    const CasFiltre cas[] = {
        // Masks: 0 asks nothing; otherwise one shared bit is enough.
        {"chat", 0, 0, "", 0, 0, true},
        {"chat", 0b0101, 0b0010, "", 0b0010, 0, true},
        {"chat", 0b0101, 0b0010, "", 0b0100, 0, false},
        {"chat", 0b0101, 0b0010, "", 0, 0b0100, true},
        {"chat", 0b0101, 0b0010, "", 0, 0b1010, false},
        {"chat", 0b0101, 0b0010, "", 0b0110, 0b0011, true},
        {"chat", 0, 0, "", 0b1, 0, false},                // a row without bits fails any degree mask
        {"chat", 0b0101, 0b0010, "ch", 0b0100, 0, false}, // masks first, whatever the text
        // Text: contained, case ignored.
        {"Chat noir", 0, 0, "noir", 0, 0, true},
        {"Chat noir", 0, 0, "CHAT", 0, 0, true},
        {"Chat noir", 0, 0, "chien", 0, 0, false},
        {"ÉTÉ", 0, 0, "été", 0, 0, true},
        // Accents still count.
        {"été", 0, 0, "ete", 0, 0, false},
        // Ligatures split on both sides.
        {"cœur", 0, 0, "coeur", 0, 0, true},
        {"coeur", 0, 0, "cœur", 0, 0, true},
        {"Œuvre", 0, 0, "oeuv", 0, 0, true},
        {"ex æquo", 0, 0, "AEQ", 0, 0, true},
        // Apostrophes made straight on both sides.
        {"l’eau", 0, 0, "l'eau", 0, 0, true},
        {"l'eau", 0, 0, "l’eau", 0, 0, true},
        {"aujourdʼhui", 0, 0, "d'h", 0, 0, true},
        // Only blanks are text too.
        {"chat noir", 0, 0, " ", 0, 0, true},
        {"chatnoir", 0, 0, " ", 0, 0, false},
        {"", 0, 0, "a", 0, 0, false},
    };
    for (const CasFiltre& c : cas) {
        const FiltreCombi filtre{UniChaine::DepuisUTF8(c.texteFiltre), c.masqueDegre, c.masqueValeur};
        EXPECT_EQ(CorrespondAuFiltre(UniChaine::DepuisUTF8(c.ligne), c.bitsValeur, c.bitsDegre, filtre),
                  c.attendu)
            << "« " << c.ligne << " » / « " << c.texteFiltre << " » degré " << c.masqueDegre << " valeur "
            << c.masqueValeur;
    }
}

TEST(CorrespondAuFiltre, NeChangeRien) {
    const UniChaine ligne = UniChaine::DepuisUTF8("L’Œuvre");
    // Both texts hold a ligature and a curved apostrophe, so folding has something to rewrite on
    // each side, and a fold done in place would show in the comparisons below.
    const FiltreCombi filtre{UniChaine::DepuisUTF8("l’œ"), 0, 0};
    EXPECT_TRUE(CorrespondAuFiltre(ligne, 0, 0, filtre));
    EXPECT_EQ(ligne, UniChaine::DepuisUTF8("L’Œuvre"));
    EXPECT_EQ(filtre.texte, UniChaine::DepuisUTF8("l’œ"));
    // A text alone makes the filter non-empty, even with both masks at 0.
    EXPECT_FALSE(filtre.EstVide());
    EXPECT_TRUE(FiltreCombi{}.EstVide());
}

} // namespace
