// The locale comparison: ICU collation in the interface language, and its keys in the same order.

#include "fondrel/Traduction.h"
#include "fondrel/UniChaine.h"

#include <gtest/gtest.h>

namespace {

class CompareLocaleEssai : public ::testing::Test {
protected:
    void SetUp() override { _InitLocale(kFrancais); }
    void TearDown() override { _InitLocale(kFrancais); }
};

struct CasLocale {
    const char* a;
    const char* b;
    int avecCasse;
    int sansCasse;
};

// Letters before accents before case: the order a reader expects, not the code units'.
const CasLocale kCas[] = {
    {"abricot", "banane", -1, -1},
    {"Zèbre", "éclair", 1, 1},        // code units put "Z" first
    {"éclair", "fraise", -1, -1},     // and "é" after "f"
    {"cote", "côte", -1, -1},         // accents count, case ignored or not
    {"Abricot", "abricot", -1, 0},    // capitals first, equal without case
    {"ÉTÉ", "été", -1, 0},
    {"œuvre", "ouvrir", -1, -1},      // the ligature sorts as its letters
    {"", "a", -1, -1},
    {"même", "même", 0, 0},
};

TEST_F(CompareLocaleEssai, TableDesComparaisons) {
    for (const CasLocale& c : kCas) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const UniChaine a(c.a), b(c.b);
        EXPECT_EQ(a.CompareLocale(b), c.avecCasse);
        EXPECT_EQ(b.CompareLocale(a), -c.avecCasse);
        EXPECT_EQ(a.CompareLocale(b, true), c.sansCasse);
    }
}

// A sort over the keys gives the comparison's order, keys of different lengths included.
TEST_F(CompareLocaleEssai, LesClefsSuiventLaComparaison) {
    const char* const textes[] = {"abricot", "Abricot", "éclair", "Zèbre", "côte", "cote", "œuvre", "ouvrir",
                                  "a", "ab", "abc", "", "ÉTÉ", "été", "Été ensoleillé", "x|y"};
    for (bool sansCasse : {false, true}) {
        for (const char* x : textes) {
            for (const char* y : textes) {
                SCOPED_TRACE(std::string(x) + " / " + y + (sansCasse ? " sans casse" : ""));
                const UniChaine a(x), b(y);
                const int parClefs = a.DonneClefLocale(sansCasse).compare(b.DonneClefLocale(sansCasse));
                EXPECT_EQ(parClefs < 0 ? -1 : (parClefs > 0 ? 1 : 0), a.CompareLocale(b, sansCasse));
            }
        }
    }
}

// The comparison follows the interface language as it changes.
TEST_F(CompareLocaleEssai, LaLangueDeLInterfaceChoisitLaLocale) {
    for (eLangue langue : {kFrancais, kAnglais}) {
        _InitLocale(langue);
        EXPECT_EQ(UniChaine("Zèbre").CompareLocale(UniChaine("éclair")), 1);
        EXPECT_EQ(UniChaine("Abricot").CompareLocale(UniChaine("abricot"), true), 0);
    }
}

} // namespace
