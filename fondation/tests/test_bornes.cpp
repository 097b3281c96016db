/*
 * Pins down two functions that take a UTF-16 text with two positions and change the positions in
 * place: DonneBornesMot moves them to the word at a caret or selection, DonneBornesPassage narrows
 * them to the first passage of a selection. The end position is excluded, and equal positions are
 * a caret. Tables of cases feed parametrised tests, whose names are built from the text and
 * positions or given in the table. Two further tests cover invalid bounds and every pair of
 * positions in one mixed text.
 */
#include "fondation/BornesTexte.h"

#include "NomsCasEssai.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes texts readable in messages and case names. Each UTF-16 unit is encoded alone, in one to
// three bytes: U+00A0 gives C2 A0 and U+2019 gives E2 80 99.
std::string EnUTF8(const std::u16string& s) {
    std::string r;
    for (char16_t c : s) {
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

int Longueur(const std::u16string& s) {
    return static_cast<int>(s.size());
}

// A text as part of a case name: the characters a name would lose are spelled out, a long text is
// cut to its start and its length.
std::string NomTexte(const std::u16string& texte) {
    // The length is part of the name, so that long texts with the same start stay apart.
    if (texte.size() > 20)
        return NettoieNomCas(EnUTF8(texte.substr(0, 3))) + "_" + std::to_string(texte.size()) + "car";
    std::u16string epele;
    for (char16_t c : texte) {
        if (c == u'\u2019')
            epele += u" apostropheTypo ";
        else if (c == u'\u0007')
            epele += u" objet ";
        else if (c == u'\uE000')
            epele += u" prive ";
        else
            epele += c;
    }
    const std::string nom = NettoieNomCas(EnUTF8(epele));
    if (!nom.empty())
        return nom;
    // Reached when cleaning has left nothing; gtest does not accept an empty name, and the two
    // words keep an empty text apart from one of blanks.
    return texte.empty() ? "vide" : "blancs";
}

// The word is expected as text and not as positions; an empty one means that no word is to be
// found.
struct CasMot {
    std::u16string texte;
    int d, f;
    std::u16string attendu;
};

// gtest finds this by its name and the argument type, and uses it to describe a case in failure
// messages.
void PrintTo(const CasMot& c, std::ostream* os) {
    *os << '"' << EnUTF8(c.texte) << "\" [" << c.d << ", " << c.f << ')';
}

class BornesMot : public testing::TestWithParam<CasMot> {};

TEST_P(BornesMot, ElargitAuMotEntier) {
    const auto& c = GetParam();
    int d = c.d, f = c.f;
    const bool trouve = DonneBornesMot(c.texte.data(), Longueur(c.texte), d, f);
    // Has to stop the test: substr below throws when its start is past the end of the text.
    ASSERT_TRUE(0 <= d && d <= f && f <= Longueur(c.texte)) << d << ", " << f;
    EXPECT_EQ(EnUTF8(c.texte.substr(d, f - d)), EnUTF8(c.attendu));
    EXPECT_EQ(trouve, !c.attendu.empty());
}

// Longer than the 100 characters a word may have: a caret at 0 or at 75 must give 100 letters, not
// 150.
const std::u16string kMot150(150, u'a');

// For example, in "l'homme" a caret at 1 gives [0, 2), the elided word with its apostrophe, and
// one at 3 gives [2, 7). In "le chat" a caret at 2 goes back to "le", but at 3 it is already at
// the start of "chat".
INSTANTIATE_TEST_SUITE_P(
    Cas, BornesMot,
    testing::Values(
        // Elisions: the elided word stays a word of its own, on both sides of the apostrophe.
        CasMot{u"l'homme", 3, 3, u"homme"}, CasMot{u"l'homme", 2, 2, u"homme"},
        CasMot{u"l'homme", 0, 0, u"l'"}, CasMot{u"l'homme", 1, 1, u"l'"},
        CasMot{u"l\u2019homme", 4, 4, u"homme"}, CasMot{u"l\u2019homme", 0, 0, u"l\u2019"},
        CasMot{u"L'homme", 0, 0, u"L'"}, CasMot{u"qu'il", 0, 0, u"qu'"}, CasMot{u"qu'il", 1, 1, u"qu'"},
        CasMot{u"qu'il", 3, 3, u"il"}, CasMot{u"qu\u2019il", 4, 4, u"il"}, CasMot{u"Qu'il", 0, 0, u"Qu'"},
        CasMot{u"jusqu'ici", 2, 2, u"jusqu'"}, CasMot{u"jusqu'ici", 7, 7, u"ici"},
        // An apostrophe that follows no elision is inside the word.
        CasMot{u"aujourd'hui", 3, 3, u"aujourd'hui"}, CasMot{u"aujourd'hui", 9, 9, u"aujourd'hui"},
        CasMot{u"aujourd\u2019hui", 9, 9, u"aujourd\u2019hui"}, CasMot{u"aujourd'hui", 7, 7, u"aujourd'hui"},
        CasMot{u"aujourd\u2019hui", 7, 7, u"aujourd\u2019hui"}, CasMot{u"o'clock", 3, 3, u"o'clock"},
        CasMot{u"arc-en-ciel", 1, 1, u"arc-en-ciel"}, CasMot{u"arc-en-ciel", 5, 5, u"arc-en-ciel"},
        CasMot{u"arc-en-ciel", 9, 9, u"arc-en-ciel"}, CasMot{u"arc-en-ciel", 4, 4, u"arc-en-ciel"},
        CasMot{u"arc-en-ciel", 7, 7, u"arc-en-ciel"},
        // A caret just after punctuation goes back to the word before it.
        CasMot{u"mot, suite", 4, 4, u"mot"}, CasMot{u"mot,", 4, 4, u"mot"}, CasMot{u"le chat", 2, 2, u"le"},
        CasMot{u"le chat", 7, 7, u"chat"}, CasMot{u"le chat", 3, 3, u"chat"},
        CasMot{u"le chat", 4, 6, u"chat"},
        // Embedded objects at the caret are skipped.
        CasMot{u"\u0007\u0007mot suite", 0, 0, u"mot"},
        // An isolated character is a word by itself.
        CasMot{u"a 5 b", 2, 2, u"5"}, CasMot{u"a 5 b", 3, 3, u"5"}, CasMot{u"\uE000", 0, 0, u"\uE000"},
        CasMot{kMot150, 0, 0, std::u16string(100, u'a')}, CasMot{kMot150, 75, 75, std::u16string(100, u'a')},
        CasMot{u"", 0, 0, u""}, CasMot{u"  ", 1, 1, u""}),
    [](const testing::TestParamInfo<CasMot>& info) {
        const CasMot& c = info.param;
        std::string nom = NomTexte(c.texte) + "_" + std::to_string(c.d);
        // The end is added only for a selection, so "le chat" from 4 to 6 ends in _4_6 and a caret
        // at 4 would end in _4. Names must be unique within a suite.
        if (c.f != c.d)
            nom += "_" + std::to_string(c.f);
        return nom;
    });

// The length is given apart from the text so that it can be wrong too, as with -1.
struct CasBornesInvalides {
    int n, d, f;
};

TEST(BornesInvalides, RefuseesEtInchangees) {
    const std::u16string texte = u"le chat";
    // The text has 7 characters: the cases hold a negative start, an end before its start,
    // positions past the end, and a negative length.
    const CasBornesInvalides cas[] = {
        {7, -1, 2}, {7, -5, -5}, {7, 3, 2}, {7, 0, 8}, {7, 8, 8}, {-1, 0, 0}, {7, 2, 1000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.n << " [" << c.d << ", " << c.f << ')');
        int d = c.d, f = c.f;
        EXPECT_FALSE(DonneBornesMot(texte.data(), c.n, d, f));
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(f, c.f);
        EXPECT_FALSE(DonneBornesPassage(texte.data(), c.n, d, f));
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(f, c.f);
    }
}

// Every caret and selection of a text with every kind of character gives bounds inside the text.
TEST(BornesMotBalayage, ResteDansLeTexte) {
    const std::u16string texte = u"\u0007L'arc-en-ciel, qu\u2019il\u00A0vit ! 12 \u0007aujourd'hui.\n'-";
    const int n = Longueur(texte);
    // The text has 47 characters, so 48 positions and 1176 pairs, carets included.
    for (int d = 0; d <= n; ++d)
        for (int f = d; f <= n; ++f) {
            int dm = d, fm = f, dp = d, fp = f;
            DonneBornesMot(texte.data(), n, dm, fm);
            EXPECT_TRUE(0 <= dm && dm <= fm && fm <= n) << d << ", " << f << " → " << dm << ", " << fm;
            DonneBornesPassage(texte.data(), n, dp, fp);
            // Stricter than for the word: a passage may only shrink within the selection, whereas
            // a word may reach beyond it.
            EXPECT_TRUE(d <= dp && dp <= fp && fp <= f) << d << ", " << f << " → " << dp << ", " << fp;
        }
}

// 300 letters in words of 7 followed by a space: spaces at 7, 15 … 95, 103 …
std::u16string TexteLong() {
    std::u16string texte;
    while (texte.size() < 300)
        texte += u"abcdefg ";
    // The loop stops at 304, after 38 words of 8 characters; this cuts the last four, and the fill
    // character is not used.
    texte.resize(300, u'a');
    return texte;
}

std::u16string TexteAvecPointA40() {
    std::u16string texte = TexteLong();
    // Position 39 held a space. With a letter there the point touches its word, so the cut falls
    // at 40; a space would be trimmed as well and move it to 39.
    texte[39] = u'x';
    texte[40] = u'.';
    return texte;
}

// The return value says whether the bounds moved, so a selection that is already a passage expects
// false, like one that holds none.
struct CasPassage {
    const char* nom;
    std::u16string texte;
    int d, f;
    int dAttendu, fAttendu;
    bool change;
};

void PrintTo(const CasPassage& c, std::ostream* os) {
    *os << c.nom << ": \"" << EnUTF8(c.texte.substr(0, 40)) << "\" [" << c.d << ", " << c.f << ')';
}

class BornesPassage : public testing::TestWithParam<CasPassage> {};

TEST_P(BornesPassage, ResserreAuPassage) {
    const auto& c = GetParam();
    int d = c.d, f = c.f;
    EXPECT_EQ(DonneBornesPassage(c.texte.data(), Longueur(c.texte), d, f), c.change);
    EXPECT_EQ(d, c.dAttendu);
    EXPECT_EQ(f, c.fAttendu);
}

// A passage has at most 100 characters from its start, cut back to a space if there is one: from 0
// the last space is at 95, from 8 the limit is 108 and the space at 103. In "Quoi ! Non" the mark
// at 5 ends the passage and the space before it is trimmed, which leaves [0, 4).
INSTANTIATE_TEST_SUITE_P(
    Cas, BornesPassage,
    testing::Values(CasPassage{"longCoupeAUnEspace", TexteLong(), 0, 300, 0, 95, true},
                    CasPassage{"longDepuisLeMilieu", TexteLong(), 8, 300, 8, 103, true},
                    CasPassage{"longCoupeAuPoint", TexteAvecPointA40(), 0, 300, 0, 40, true},
                    CasPassage{"sansEspaceCoupeA100", std::u16string(150, u'a'), 0, 150, 0, 100, true},
                    CasPassage{"blancsDuDebut", u"   Bonjour le monde", 0, 19, 3, 19, true},
                    CasPassage{"finDeLigne", u"Bonjour\nle monde", 0, 16, 0, 7, true},
                    CasPassage{"exclamation", u"Quoi ! Non", 0, 10, 0, 4, true},
                    CasPassage{"interrogation", u"Oui? Non", 0, 8, 0, 3, true},
                    CasPassage{"blancsDeFin", u"Bonjour \u00A0 ", 0, 10, 0, 7, true},
                    CasPassage{"dejaPropre", u"Bonjour le monde", 3, 10, 3, 10, false},
                    // Nothing but white space, or an end of passage first: no passage, no change.
                    CasPassage{"queDesBlancs", u"a   \t  b", 1, 7, 1, 7, false},
                    CasPassage{"finDePassageDAbord", u". suite", 0, 7, 0, 7, false},
                    CasPassage{"texteVide", u"", 0, 0, 0, 0, false}),
    NomsDesCas());

} // namespace
