/*
 * Pins the less-than operators that two key types bring to ordered containers, and what copying
 * the second does with the object it owns. DefinitionASurligner is compared through a table of
 * pairs. ClefDetectionMultiple keys come from Clef and are compared both ways round, since
 * std::set takes two keys as equal when neither is smaller. SouligneRang is an underline object
 * ordered by a plain integer, so a test decides how two of them compare.
 */
#include "fondation/ClefDetectionMultiple.h"
#include "fondation/DefinitionASurligner.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

// ---- Key orderings of standard containers -------------------------------------------------------

TEST(DefinitionASurligner, Ordre) {
    struct Cas {
        DefinitionASurligner a, b;
        bool aAvantB;
    };
    const Cas cas[] = {
        {{1, 9, 9, false}, {1, 0, 0, true}, true}, // the flag before the numbers
        {{1, 0, 0, true}, {1, 9, 9, false}, false},
        {{0, 9, 9, true}, {1, 0, 0, false}, true}, // the kind first
        {{1, 1, 9, false}, {1, 2, 0, false}, true},
        {{1, 1, 1, false}, {1, 1, 2, false}, true},
        {{1, 1, 1, false}, {1, 1, 1, false}, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.a < c.b, c.aAvantB) << c.a.genre << c.a.premierNumero << c.a.secondNumero << c.a.drapeau;
}

namespace {

class SouligneRang : public ISouligneOrdonnable {
public:
    explicit SouligneRang(int rang) : monRang(rang) {}
    bool EstAvant(const ISouligneOrdonnable& autre) const override {
        // The cast holds because every underline object compared here is a SouligneRang.
        return monRang < static_cast<const SouligneRang&>(autre).monRang;
    }
    std::unique_ptr<ISouligneOrdonnable> Clone() const override {
        return std::make_unique<SouligneRang>(*this);
    }
    int monRang;
};

ClefDetectionMultiple Clef(const char* texte, int langue, int rang = -1) {
    // A negative rank, the default, gives a key without an underline object; rank 0 already makes
    // one.
    return ClefDetectionMultiple(UniChaine::DepuisUTF8(texte),
                                 rang < 0 ? nullptr : std::make_unique<SouligneRang>(rang), langue);
}

bool Equivalentes(const ClefDetectionMultiple& a, const ClefDetectionMultiple& b) {
    return !(a < b) && !(b < a);
}

} // namespace

TEST(ClefDetectionMultiple, Ordre) {
    // Same language, no underline objects, texts differing only by case: equal.
    EXPECT_TRUE(Equivalentes(Clef("Été", 1), Clef("éTÉ", 1)));
    EXPECT_TRUE(Clef("b", 1) < Clef("A", 2));    // the language first
    EXPECT_TRUE(Clef("a", 1) < Clef("B", 1));    // lower-cased texts
    EXPECT_TRUE(Clef("z", 1) < Clef("a", 1, 0)); // without an underline object first
    EXPECT_FALSE(Clef("a", 1, 0) < Clef("z", 1));
    EXPECT_TRUE(Clef("z", 1, 1) < Clef("a", 1, 2)); // the underline objects' own order
    // With underline objects of equal rank the texts no longer count, so a and b fall together.
    EXPECT_TRUE(Equivalentes(Clef("a", 1, 3), Clef("b", 1, 3)));

    std::set<ClefDetectionMultiple> groupes;
    groupes.insert(Clef("Mot", 1));
    groupes.insert(Clef("mot", 1));
    groupes.insert(Clef("mot", 2));
    // "Mot" and "mot" merge under language 1, while language 2 keeps its own: two groups.
    EXPECT_EQ(groupes.size(), 2u);
}

TEST(ClefDetectionMultiple, CopieCloneLObjetSouligne) {
    const ClefDetectionMultiple source = Clef("a", 1, 7);
    ClefDetectionMultiple copie(source);
    ASSERT_NE(copie.DonneSouligne(), nullptr);
    EXPECT_NE(copie.DonneSouligne(), source.DonneSouligne());
    EXPECT_EQ(static_cast<const SouligneRang*>(copie.DonneSouligne())->monRang, 7);
    // The assigned key has no underline object, so the clone held until now must go rather than
    // stay behind.
    copie = Clef("b", 2);
    EXPECT_EQ(copie.DonneSouligne(), nullptr);
}
