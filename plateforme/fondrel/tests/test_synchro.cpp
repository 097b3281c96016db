// Alignment of two sequences: order kept, common ends first, the budget honoured.

#include "fondrel/ChaineN.h"
#include "fondrel/InfoUniCaractere.h"
#include "fondrel/Synchro.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The result has one entry per element of b: the index of its partner in a, or -1 when it has
// none. The comparison receives the index in a first, then the one in b. With the default budget
// of 1e9 the search is in practice unlimited.
std::vector<int> Aligne(const std::string& a, const std::string& b, const Synchro::Horloge& horloge = {},
                        double budget = 1e9) {
    return Synchro(
               static_cast<int>(a.size()), static_cast<int>(b.size()),
               [&](int i, int j) { return a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)]; },
               budget, horloge)
        .Synchronise();
}

// A clock that runs out at once.
Synchro::Horloge HorlogeEpuisee() {
    // The counter lives in the closure, hence mutable. Two successive readings differ by 1000,
    // more than the budget of 99 used below.
    return [t = 0.0]() mutable { return t += 1000; };
}

} // namespace

TEST(Synchro, AligneLesElementsCommunsDansLOrdre) {
    struct Cas {
        const char* ancienne;
        const char* nouvelle;
        std::vector<int> attendu;
    };
    // Partners keep their order, so the indices other than -1 only grow. For "abcd" and "abXd", X
    // is new and gets -1, while the lost c shows only as the missing index 2.
    const Cas cas[] = {
        {"abc", "abc", {0, 1, 2}},
        {"abc", "xabc", {-1, 0, 1, 2}},
        {"abc", "axbc", {0, -1, 1, 2}},
        {"abc", "abcx", {0, 1, 2, -1}},
        {"abcd", "acd", {0, 2, 3}},
        {"abcd", "abXd", {0, 1, -1, 3}},
        {"abcde", "xbcdy", {-1, 1, 2, 3, -1}},
        {"aXbYc", "aZbWc", {0, -1, 2, -1, 4}},
        {"", "ab", {-1, -1}},
        {"ab", "", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.ancienne) + " / " + c.nouvelle);
        EXPECT_EQ(Aligne(c.ancienne, c.nouvelle), c.attendu);
        // The same through the text forms.
        EXPECT_EQ(Synchro(UniChaine::DepuisUTF8(c.ancienne), UniChaine::DepuisUTF8(c.nouvelle), 1e9).Synchronise(),
                  c.attendu);
        EXPECT_EQ(Synchro(sdd::ChaineN(c.ancienne), sdd::ChaineN(c.nouvelle), 1e9).Synchronise(), c.attendu);
    }
}

TEST(Synchro, SansTempsSeulsLeDebutEtLaFinCommunsSontAlignes) {
    // The b in the middle would match at index 2 given time, as in the table above. Here only the
    // common first and last letters keep their partners.
    EXPECT_EQ(Aligne("aXbYc", "aZbWc", HorlogeEpuisee(), 99), (std::vector<int>{0, -1, -1, -1, 4}));
}

TEST(Synchro, ListesDeTextesAligneesParTexteEgal) {
    const std::vector<UniChaine> avant{UniChaine(u"Une."), UniChaine(u"Deux."), UniChaine(u"Trois.")};
    const std::vector<UniChaine> apres{UniChaine(u"Une."), UniChaine(u"Nouvelle."), UniChaine(u"Deux."),
                                       UniChaine(u"Trois !")};
    // Elements match on their whole text: "Trois." and "Trois !" differ by their ending and stay
    // apart, while "Deux." keeps its old index 1 although it moved to position 2.
    EXPECT_EQ(Synchro(avant, apres, Synchro::CompareListeTUniChaines, 1.66).Synchronise(),
              (std::vector<int>{0, -1, 1, -1}));
}

TEST(CaracteresNonEditables, SeulsLesControlesEtLesPiecesJointesSontProteges) {
    struct Cas {
        std::u16string texte;
        bool attendu;
    };
    // Tabs, line breaks and the paragraph separator are ordinary text. U+FFFC stands for an
    // embedded object, and the other protected characters are controls: U+0007, U+0090 and U+007F.
    const Cas cas[] = {
        {u"texte simple", false},     {u"ligne\nautre\r\n", false}, {u"tab\tulation", false},
        {u"par\u2029agraphe", false}, {u"pi\uFFFCce", true},        {u"bip\u0007", true},
        {u"c1\u0090", true},          {u"del\u007F", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ChaineContientCarNonEditable(UniChaine(c.texte), 0, static_cast<long>(c.texte.size())),
                  c.attendu);
    // Only the range counts.
    EXPECT_FALSE(ChaineContientCarNonEditable(UniChaine(u"ab\uFFFCcd"), 3, 2));
}
