// The conditions of the affix rules: which ends (suffixes) and starts (prefixes) of a root they accept.

#include "fondrel/Exceptions.h"
#include "lexivor/FichierAffixes.h"

#include <gtest/gtest.h>

using lexivor::ConditionAffixe;

TEST(ConditionsAffixes, FinsEtDebutsAcceptes) {
    struct Cas {
        const char* condition;
        const char* racine;
        bool fin;   // VerifieFin
        bool debut; // VerifieDebut
    };
    // Each plain letter, dot or bracket stands for one character, not one byte. "[^œ]." accepts
    // the end of "œil", where "il" is compared, and refuses its start, "œi". A root shorter than
    // the condition fails, as "r" does for "er", but a single dot accepts even the empty root.
    const Cas cas[] = {
        {".", "", true, true},
        {"", "chat", true, true},
        {".", "a", true, true},
        {"..", "a", false, false},
        {"er", "chanter", true, false},
        {"er", "er", true, true},
        {"er", "r", false, false},
        {"[^g]er", "chanter", true, false},
        {"[^g]er", "manger", false, false},
        {"[^g]er", "er", false, false},
        {"[gc]er", "manger", true, false},
        {"[gc]er", "placer", true, false},
        {"[gc]er", "gerer", false, true},
        {"é[^è]", "télé", false, false},
        {"é[^è]", "élan", false, true},
        {"[éè]re", "lumière", true, false},
        {"[éè]re", "mère", true, false},
        {"[éè]re", "ère", true, true},
        {"[aeiouyéèêœ]", "cœ", true, false},
        {"[aeiouyéèêœ]", "sœt", false, false},
        {"[^œ].", "œil", true, false},
        {"[^œ].", "œb", false, false},
        {"[^œ].", "bœ", true, true},
        {".[^a]", "ba", false, false},
        {".[^a]", "abc", true, true},
        {".[^a]", "aa", false, false},
        {"y", "y", true, true},
    };
    for (const Cas& c : cas) {
        const ConditionAffixe condition = ConditionAffixe::Lis(c.condition);
        EXPECT_EQ(condition.VerifieFin(c.racine), c.fin) << c.condition << " / " << c.racine;
        EXPECT_EQ(condition.VerifieDebut(c.racine), c.debut) << c.condition << " / " << c.racine;
    }
}

TEST(ConditionsAffixes, CrochetsMalFormesRefuses) {
    // Three kinds of fault are covered: a bracket left open, a set with nothing in it, with or
    // without "^", and a closing bracket with no opening one. The error must come on reading,
    // before any root is compared.
    for (const char* condition : {"[", "[^", "[]", "[^]", "ab]", "[abc", "]"})
        EXPECT_THROW(ConditionAffixe::Lis(condition), sdd::exceptions::ErreurDeserialisation) << condition;
}
