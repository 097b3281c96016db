/*
 * Checks the typed readers and writers of dictionary entries, and the diffs of dictionaries and
 * arrays. Inputs and expected diffs are JSON texts that Json turns into values, so that a case
 * reads as data. The first test puts its questions to one dictionary of mixed types; the other two
 * run tables of new value, old value and expected diff.
 */
#include "fondation/ValidationValeur.h"
#include "ValeursEssai.h"

#include <gtest/gtest.h>

namespace {

using sdd::Valeur;

TEST(ValidationValeur, GettersVerifientLeType) {
    const Valeur d = Json(R"({"t": [1], "d": {"x": 1}, "s": "oui", "v": true, "n": 7, "r": 2.9,
                             "z": 0, "nul": null})");
    EXPECT_NE(DonneTableauPourCle(d, UniChaine("t")), nullptr);
    EXPECT_NE(DonneDictionnairePourCle(d, UniChaine("d")), nullptr);
    // ASSERT, not EXPECT: the next line dereferences the pointer, so a null has to end the test
    // here.
    ASSERT_NE(DonneChainePourCle(d, UniChaine("s")), nullptr);
    EXPECT_EQ(*DonneChainePourCle(d, UniChaine("s")), UniChaine("oui"));
    for (const char* cle : {"d", "s", "n", "nul", "absente"})
        EXPECT_EQ(DonneTableauPourCle(d, UniChaine(cle)), nullptr) << cle;
    EXPECT_EQ(DonneDictionnairePourCle(d, UniChaine("t")), nullptr);
    EXPECT_EQ(DonneChainePourCle(d, UniChaine("n")), nullptr);

    // Each key is read both ways. A real loses its fraction (2.9 gives 2); a missing key, a null
    // or an array reads as false and 0.
    struct Cas {
        const char* cle;
        bool booleen;
        std::int64_t entier;
    } cas[] = {{"v", true, 1},        {"n", true, 7},    {"r", true, 2},
               {"z", false, 0},       {"s", false, 0}, // a text is never a number
               {"absente", false, 0}, {"nul", false, 0}, {"t", false, 0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(DonneBooleenPourCle(d, UniChaine(c.cle)), c.booleen) << c.cle;
        EXPECT_EQ(DonneEntierPourCle(d, UniChaine(c.cle)), c.entier) << c.cle;
    }
    // Not a dictionary at all.
    EXPECT_EQ(DonneEntierPourCle(Json("[1]"), UniChaine("0")), 0);
    // Too large for 64 bits: the result stops at the largest integer.
    EXPECT_EQ(DonneEntierPourCle(Json(R"({"r": 1e300})"), UniChaine("r")), INT64_MAX);

    Valeur m;
    MetsBooleenPourCle(m, UniChaine("b"), true);
    MetsEntierPourCle(m, UniChaine("i"), -3);
    EXPECT_EQ(m, Json(R"({"b": true, "i": -3})"));
}

struct CasDiff {
    const char* nouveau;
    const char* ancien;
    const char* diff; // "null": nothing differs
};

// "a" (added) and "d" (removed) carry the value itself. "u" (changed) carries the new value, or a
// nested diff when both sides are dictionaries or both are arrays.
TEST(ValidationValeur, DiffDeDictionnaires) {
    const CasDiff cas[] = {
        {R"({"x": 1, "y": [1, 2]})", R"({"x": 1, "y": [1, 2]})", "null"},
        {R"({"x": 1})", R"({})", R"({"x": {"op": "a", "value": 1}})"},
        {R"({})", R"({"x": 1})", R"({"x": {"op": "d", "value": 1}})"},
        {R"({"x": 1})", R"({"x": 1.0})", "null"}, // numbers compare by value
        {R"({"x": 2})", R"({"x": "2"})", R"({"x": {"op": "u", "value": 2}})"},
        {R"({"x": {"a": 1, "b": 2}})", R"({"x": {"a": 1, "b": 3}})",
         R"({"x": {"op": "u", "value": {"b": {"op": "u", "value": 2}}}})"},
        {R"({"x": {"a": 1}})", R"({"x": {"a": 1}})", "null"},
        {R"({"x": ["A", "B"]})", R"({"x": ["A"]})", R"({"x": {"op": "u", "value": [["B"], []]}})"},
        {R"({"x": [1]})", R"({"x": {"a": 1}})", R"({"x": {"op": "u", "value": [1]}})"},
    };
    for (const CasDiff& c : cas)
        EXPECT_EQ(DonneDiff(Json(c.nouveau), Json(c.ancien)), Json(c.diff)) << c.nouveau << " / " << c.ancien;
}

// The diff is a pair: what was added, then what was removed. An element that moves is in both:
// from A, B, C to C, A only C counts as kept, so A is added while A and B are removed.
TEST(ValidationValeur, DiffDeTableaux) {
    const CasDiff cas[] = {
        {R"(["A", "B", "C"])", R"(["A", "C"])", R"([["B"], []])"},
        {R"(["A", "C"])", R"(["A", "B", "C"])", R"([[], ["B"]])"},
        {R"(["A", "B"])", R"(["A", "B"])", "null"},
        {R"([])", R"([])", "null"},
        {R"(["C", "A"])", R"(["A", "B", "C"])", R"([["A"], ["A", "B"]])"},
        {R"(["X", "A"])", R"(["A", "B"])", R"([["X"], ["B"]])"},
        {R"([1, 2])", R"([1.0, 2.0])", "null"},
    };
    for (const CasDiff& c : cas)
        EXPECT_EQ(DonneDiffTableau(Json(c.nouveau), Json(c.ancien)), Json(c.diff))
            << c.nouveau << " / " << c.ancien;
}

} // namespace
