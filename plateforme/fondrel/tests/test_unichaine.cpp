/*
 * Checks a UTF-16 string type, its byte-string and path companions, and NFC normalisation through
 * their public calls. Most tests walk a local table of inputs and expected results, where a
 * failing row is reported and the walk goes on; encodings and tolerant comparisons use
 * parameterised suites, so each row there is a test of its own. Text is usually written as UTF-8
 * literals, converted on construction, then compared as UTF-16 units or converted back to bytes.
 * Lengths and positions count UTF-16 units, neither bytes nor characters. The tests share no
 * mutable state and need no particular order.
 */
#include "fondrel/ChaineN.h"
#include "fondrel/Exceptions.h"
#include "fondrel/NormalisationNFC.h"
#include "fondrel/UniChaine.h"

#include "NomsCasEssai.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// ---- UTF-8 ------------------------------------------------------------------------------------

TEST(UniChaineUTF8, AllerRetourSansPerte) {
    struct Cas {
        const char* utf8;
        // Expected length in UTF-16 units: "a😀b𝄞" has four characters but 1 + 2 + 1 + 2 = 6 units.
        long unites;
    } const cas[] = {
        {"", 0},
        {"abc", 3},
        {"é€œ", 3},
        {"😀", 2},                   // outside the BMP: a surrogate pair
        {"a😀b𝄞", 6},
        {"\xEF\xBF\xBF", 1},         // U+FFFF
        {"\xF4\x8F\xBF\xBF", 2},     // U+10FFFF
        {"L’œuvre d’Ève", 13},
    };
    // The constructor and DepuisUTF8 must decode alike, and encoding must restore the exact input
    // bytes, so U+FFFF and U+10FFFF may not be replaced along the way.
    for (const Cas& c : cas) {
        const UniChaine s(c.utf8);
        EXPECT_EQ(s.Longueur(), c.unites) << c.utf8;
        EXPECT_EQ(s.EnUTF8(), c.utf8);
        EXPECT_EQ(UniChaine::DepuisUTF8(c.utf8), s);
    }
}

// The halves come from 0x1F600 − 0x10000 = 0xF600: its upper ten bits, 0x3D, are added to 0xD800
// and its lower ten, 0x200, to 0xDC00.
TEST(UniChaineUTF8, EmojiDevientUnePaire) {
    const UniChaine s("😀");
    // A fatal assertion, because the next two lines index both units and would read past the end
    // of a shorter string.
    ASSERT_EQ(s.Longueur(), 2);
    EXPECT_EQ(s[0], 0xD83D);
    EXPECT_EQ(s[1], 0xDE00);
    EXPECT_EQ(UniChaine::DepuisCodePoint(0x1F600), s);
    // A surrogate is not a character by itself, and 0x110000 is one past the last code point; both
    // yield U+FFFD instead of an exception or an empty string.
    EXPECT_EQ(UniChaine::DepuisCodePoint(0xD800), UniChaine(u"\uFFFD"));
    EXPECT_EQ(UniChaine::DepuisCodePoint(0x110000), UniChaine(u"\uFFFD"));
}

TEST(UniChaineUTF8, SequencesMalFormeesRemplacees) {
    // The number of U+FFFD matters as much as their presence. A valid beginning that is cut short
    // gives one for the whole fragment, so E2 82 gives one; a byte that can neither start nor
    // continue a sequence gives one by itself, so C0 AF gives two. The byte after a cut fragment
    // is decoded afresh, which is why the "a" following E2 82 survives. That literal is split in
    // two because "\x82a" would be read as a single hexadecimal escape.
    struct Cas {
        std::string octets;
        std::u16string attendu;
    } const cas[] = {
        {"\x80", u"\uFFFD"},                                // lone continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xC1\xBF", u"\uFFFD\uFFFD"},
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong NUL
        {"\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate encoded in UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF5\xFF\xFE", u"\uFFFD\uFFFD\uFFFD"},
        {"a\xE2\x82", u"a\uFFFD"},                          // truncated at the end
        {"\xE2\x82" "a", u"\uFFFDa"},                       // truncated inside
        {"\xF0\x9F\x98" "x\xC3\xA9", u"\uFFFDx\u00E9"},
        {"\xC3", u"\uFFFD"},
    };
    for (const Cas& c : cas) {
        // The explicit length makes the decoder stop at the end of the data, even in the middle of
        // a sequence. The failure message goes through PrintToString because these bytes are not
        // printable UTF-8.
        const UniChaine s(c.octets.data(), UniChaine::kUTF8, static_cast<long>(c.octets.size()));
        EXPECT_EQ(s.u16(), c.attendu) << testing::PrintToString(c.octets);
    }
}

TEST(UniChaineUTF8, LongueurDonneeGardeLesNul) {
    // There is no terminator after 'b', so this array may be read without a length only because
    // the NUL at index 1 stops the scan.
    const char octets[] = {'a', '\0', 'b'};
    EXPECT_EQ(UniChaine(octets, UniChaine::kUTF8, 3).u16(), std::u16string(u"a\0b", 3));
    EXPECT_EQ(UniChaine(octets).Longueur(), 1); // −1: up to the terminator
    EXPECT_EQ(UniChaine(octets, UniChaine::kMacRoman, 3).Longueur(), 3);
    EXPECT_EQ(UniChaine(u"a\0b", 3).Longueur(), 3);
    // A null pointer counts as empty text. The cast selects the byte-pointer constructor.
    EXPECT_EQ(UniChaine(static_cast<const char*>(nullptr)).Longueur(), 0);
    // The lengths are needed on both sides: a string built from the bare literal would end at the
    // first NUL and hold only "a".
    EXPECT_EQ(UniChaine(std::u16string(u"a\0b", 3)).EnUTF8(), std::string("a\0b", 3));
}

TEST(UniChaineUTF8, SurrogatIsoleDevientRemplacement) {
    EXPECT_EQ(UniChaine(u"a\xD800" u"b").EnUTF8(), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(UniChaine(u"a\xDC00").EnUTF8(), "a\xEF\xBF\xBD");
    EXPECT_EQ(UniChaine(u"\xD83D").EnUTF8(), "\xEF\xBF\xBD");
    EXPECT_EQ(UniChaine(u"\xDE00\xD83D").EnUTF8(), "\xEF\xBF\xBD\xEF\xBF\xBD"); // pair in the wrong order
}

// ---- Byte encodings ---------------------------------------------------------------------------

struct CasEncodage {
    // One character in one encoding. The same bytes serve as the expected output and, unless they
    // are "?", as the input for the way back.
    int encodage;
    const char16_t* texte;
    std::string octets; // "?" when the encoding cannot hold the character
};

// The results become part of test names, so they must stay limited to letters, digits and
// underscores. kSysteme needs a value of its own, since a switch cannot repeat a label.
const char* NomEncodage(int encodage) {
    switch (encodage) {
    case UniChaine::kLatin1:
        return "Latin1";
    case UniChaine::kWindows1252:
        return "Windows1252";
    case UniChaine::kMacRoman:
        return "MacRoman";
    case UniChaine::kUTF8:
        return "UTF8";
    case UniChaine::kSysteme:
        return "Systeme";
    }
    return "Inconnu";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasEncodage; without it, a failure would show the struct as raw bytes.
void PrintTo(const CasEncodage& c, std::ostream* flux) {
    *flux << NomEncodage(c.encodage) << ' ' << UniChaine(c.texte).EnUTF8();
}

// "Latin1_U00E9": the encoding and the code point of the character.
std::string NomCasEncodage(const testing::TestParamInfo<CasEncodage>& info) {
    const std::u16string_view texte = info.param.texte;
    char32_t point = texte.empty() ? 0 : texte[0];
    // Joins a surrogate pair so that the name shows the real code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. Taking the first unit alone would name half a character.
    if (texte.size() > 1 && point >= 0xD800 && point < 0xDC00)
        point = 0x10000 + ((point - 0xD800) << 10) + (texte[1] - 0xDC00);
    char code[16];
    std::snprintf(code, sizeof code, "U%04X", static_cast<unsigned>(point));
    // Names must be unique within the suite. The encoding has to be included because é, for
    // example, appears under four of them.
    return std::string(NomEncodage(info.param.encodage)) + "_" + code;
}

// Holds no state; it only ties the parameter type to the suite instantiated below.
class UniChaineEncodage : public testing::TestWithParam<CasEncodage> {};

TEST_P(UniChaineEncodage, AllerRetour) {
    const CasEncodage& c = GetParam();
    const UniChaine texte(c.texte);
    EXPECT_EQ(texte.EnEncodage(c.encodage), c.octets);
    // Compares contents, not addresses, and uses the borrowed pointer at once, while the text it
    // came from is still alive.
    EXPECT_STREQ(texte.PreteCString(c.encodage), c.octets.c_str());
    // A character replaced by "?" is lost: decoding would give a question mark, not the original
    // text, so the way back is checked only for characters the encoding can hold.
    if (c.octets != "?") {
        EXPECT_EQ(UniChaine(c.octets.c_str(), c.encodage), texte);
    }
}

// The characters are chosen to tell the encodings apart: é is E9 in both Latin1 and Windows1252,
// while € and œ exist only in the second, and MacRoman puts the three at other bytes.
INSTANTIATE_TEST_SUITE_P(
    EAccentEuroOE, UniChaineEncodage,
    testing::Values(CasEncodage{UniChaine::kLatin1, u"é", "\xE9"}, CasEncodage{UniChaine::kLatin1, u"€", "?"},
                    CasEncodage{UniChaine::kLatin1, u"œ", "?"},
                    CasEncodage{UniChaine::kWindows1252, u"é", "\xE9"},
                    CasEncodage{UniChaine::kWindows1252, u"€", "\x80"},
                    CasEncodage{UniChaine::kWindows1252, u"œ", "\x9C"},
                    CasEncodage{UniChaine::kMacRoman, u"é", "\x8E"},
                    CasEncodage{UniChaine::kMacRoman, u"€", "\xDB"},
                    CasEncodage{UniChaine::kMacRoman, u"œ", "\xCF"},
                    CasEncodage{UniChaine::kUTF8, u"é", "\xC3\xA9"},
                    CasEncodage{UniChaine::kUTF8, u"€", "\xE2\x82\xAC"},
                    CasEncodage{UniChaine::kUTF8, u"œ", "\xC5\x93"},
                    CasEncodage{UniChaine::kSysteme, u"œ", "\xC5\x93"},
                    CasEncodage{UniChaine::kMacRoman, u"😀", "?"}), // one '?' for the pair
    NomCasEncodage);

// Requires a one-to-one table for each single-byte encoding: 255 bytes must give 255 units and
// return unchanged. A byte with no assigned character, such as 81 in Windows1252, still needs a
// distinct unit, or it would come back as something else.
TEST(UniChaineEncodage, ChaqueOctetFaitLAllerRetour) {
    std::string tous;
    // Starts at 1 because the constructor below reads up to the first NUL. The counter is an int:
    // an eight-bit one could never reach 256, and the loop would not end.
    for (int b = 1; b < 256; ++b)
        tous.push_back(static_cast<char>(b));
    for (int encodage : {UniChaine::kLatin1, UniChaine::kWindows1252, UniChaine::kMacRoman}) {
        const UniChaine s(tous.c_str(), encodage);
        EXPECT_EQ(s.Longueur(), 255);
        EXPECT_EQ(s.EnEncodage(encodage), tous) << "encodage " << encodage;
    }
}

TEST(ChaineN, ConversionEtEntier) {
    // In Windows1252 œ is the single byte 9C. EnUniChaine is given no encoding, yet must decode
    // that byte as œ again.
    const sdd::ChaineN n = sdd::ChaineN::DepuisUniChaine(UniChaine("cœur"), UniChaine::kWindows1252);
    EXPECT_EQ(n.Octets(), "c\x9Cur");
    EXPECT_EQ(n.EnUniChaine(), UniChaine("cœur"));
    EXPECT_TRUE(sdd::kChaineNNulle.EstVide());
    // Parsing skips leading blanks, accepts a sign and stops at the first non-digit, so "  -17
    // ans" gives -17. Text without digits gives 0, and a value too large for long is held at the
    // nearest limit instead of wrapping.
    struct Cas {
        const char* texte;
        long valeur;
    } const cas[] = {{"42", 42}, {"  -17 ans", -17}, {"+8", 8}, {"abc", 0}, {"", 0},
                     {"99999999999999999999", LONG_MAX}, {"-99999999999999999999", LONG_MIN}};
    for (const Cas& c : cas)
        EXPECT_EQ(sdd::ChaineN(c.texte).DonneEntier(), c.valeur) << c.texte;
}

// ---- Insensitive comparisons ------------------------------------------------------------------

struct CasEgal {
    const char* nom;
    const char* a;
    const char* b;
    // Bit mask of the differences to ignore: 1 accents, 2 typography such as apostrophes, hyphens
    // and special spaces, 4 case, 8 ligatures. Bits combine, and 0 is a strict comparison.
    unsigned malgray;
    bool egal;
};

void PrintTo(const CasEgal& c, std::ostream* flux) {
    *flux << c.nom;
}

class UniChaineEgal : public testing::TestWithParam<CasEgal> {};

TEST_P(UniChaineEgal, FrancaisSelonMalgray) {
    const CasEgal& c = GetParam();
    // Four routes to the same answer must agree: Egal in both directions, a zero from Compare, and
    // equality of the normalised forms. A folding rule changed in one route alone fails here.
    EXPECT_EQ(UniChaine(c.a).Egal(c.b, c.malgray), c.egal);
    EXPECT_EQ(UniChaine(c.b).Egal(c.a, c.malgray), c.egal);
    EXPECT_EQ(UniChaine(c.a).Compare(c.b, c.malgray) == 0, c.egal);
    EXPECT_EQ(UniChaine(c.a).Normalise(c.malgray) == UniChaine(c.b).Normalise(c.malgray), c.egal);
}

// Each bit lifts only its own difference, hence the rows in pairs: É matches é with 4, but a plain
// E needs 1 as well. Bit 1 also drops a combining accent, so e + U+0301 equals é; under 0 the two
// spellings stay different. Bit 4 does not expand ß to "ss", unlike Majuscules.
INSTANTIATE_TEST_SUITE_P(
    Mots, UniChaineEgal,
    testing::Values(CasEgal{"majusculeAccentueeMalgreCasse", "ÉCOLE", "école", 4, true},
                    CasEgal{"majusculeAccentueeStricte", "ÉCOLE", "école", 0, false},
                    CasEgal{"accentManquantMalgreCasse", "ECOLE", "école", 4, false},
                    CasEgal{"accentManquantMalgreAccentsEtCasse", "ECOLE", "école", 1 | 4, true},
                    CasEgal{"minusculesMalgreAccents", "élève", "eleve", 1, true},
                    CasEgal{"ligatureOEMalgreLigatures", "cœur", "COEUR", 4 | 8 | 1, true},
                    CasEgal{"ligatureOESansLigatures", "cœur", "COEUR", 4 | 1, false},
                    CasEgal{"ligatureOEMajuscule", "Œuvre", "oeuvre", 4 | 8, true},
                    CasEgal{"ligatureFi", "ﬁn", "fin", 8, true},
                    CasEgal{"apostropheMalgreTypographie", "l’école", "l'école", 2, true},
                    CasEgal{"apostropheSansTypographie", "l’école", "l'école", 1 | 4, false},
                    CasEgal{"traitInsecable", "peut‑être", "peut-être", 2, true},   // non-breaking hyphen
                    CasEgal{"espaceFineInsecable", "12\u202F345", "12 345", 2, true}, // narrow NBSP
                    CasEgal{"accentDecomposeMalgreAccents", "e\xCC\x81t\xC3\xA9", "été", 1, true},
                    CasEgal{"accentDecomposeStrict", "e\xCC\x81t\xC3\xA9", "été", 0, false},
                    CasEgal{"cedille", "ÇA", "ca", 1 | 4, true},
                    CasEgal{"esszettNonDeplie", "straße", "STRASSE", 4, false},
                    CasEgal{"deseretHorsPlanDeBase", "𐐀", "𐐨", 4, true}, // outside the BMP
                    CasEgal{"deuxVides", "", "", 15, true}, CasEgal{"videEtLettre", "a", "", 15, false}),
    NomsDesCas());

TEST(UniChaineCompare, OrdreSelonMalgray) {
    // Strictly, "a" (97) follows "B" (66); with case ignored, it comes before.
    EXPECT_GT(UniChaine("a").Compare("B"), 0); // code unit order
    EXPECT_LT(UniChaine("a").Compare("B", 4), 0);
    EXPECT_LT(UniChaine("abc").Compare("abcd", 4), 0);
    // With accents ignored the first letters tie and a < b decides. By code units é would come
    // after e and reverse the result.
    EXPECT_LT(UniChaine("éa").Compare("eb", 1), 0);
}

TEST(UniChaineCompare, DebutEtFin) {
    // The match cannot rely on equal lengths: "Œuvre" has 5 units and "oeuvre" 6, so both sides
    // have to be compared in folded form.
    EXPECT_TRUE(UniChaine("Œuvre complète").CommencePar("oeuvre", 4 | 8));
    EXPECT_FALSE(UniChaine("Œuvre complète").CommencePar("oeuvre", 4));
    EXPECT_TRUE(UniChaine("Le cœur").TerminePar("COEUR", 4 | 8));
    EXPECT_TRUE(UniChaine("fichier.TXT").TerminePar(".txt", 4));
    EXPECT_FALSE(UniChaine("fichier.TXT").TerminePar(".txt"));
    // An empty prefix matches, while a prefix longer than the text is a plain false.
    EXPECT_TRUE(UniChaine("abc").CommencePar(""));
    EXPECT_FALSE(UniChaine("ab").CommencePar("abc", 4));
}

TEST(UniChaineContient, PositionsDansLeTexteOriginal) {
    struct Cas {
        const char* texte;
        const char* motif;
        // The start, like the result, is an index into the original text. Starting "œil pour œil"
        // at 1 skips the first œ and finds the second at 9, although each ligature folds to two
        // letters.
        unsigned debut, malgray;
        // An empty pattern is found at the start position itself, even when that equals the
        // length, as with 3 in "abc"; a start of 4 finds nothing.
        long position; // −1: not found
    } const cas[] = {
        {"Le cœur bat", "bat", 0, 8, 8},             // "oe" would put it at 9 in the normalised form
        {"Le cœur bat", "COEUR", 0, 4 | 8, 3},
        {"œil pour œil", "oeil", 1, 8, 9},
        {"œil pour œil", "oeil", 1, 0, -1},
        {"ﬃ et ﬃ", "ffi", 1, 8, 5},
        {"l’œuvre d’art", "d'art", 0, 2 | 8, 8},
        {"L’ÉCOLE", "ecole", 0, 1 | 4, 2},
        {"abc", "", 3, 4, 3},
        {"abc", "x", 0, 4, -1},
        {"abc", "a", 4, 0, -1},                      // start beyond the end
    };
    for (const Cas& c : cas) {
        // A value no row expects, so a match reported without writing the position fails. After a
        // failed search the position is left unchecked.
        unsigned position = 12345;
        const UniChaine texte(c.texte);
        EXPECT_EQ(texte.Contient(c.motif, &position, c.debut, c.malgray), c.position >= 0) << c.texte;
        if (c.position >= 0) {
            EXPECT_EQ(position, static_cast<unsigned>(c.position)) << c.texte << " / " << c.motif;
        }
        EXPECT_EQ(texte.Cherche(c.motif, c.debut, c.malgray), c.position) << c.texte;
    }
}

// ---- Edits ------------------------------------------------------------------------------------

TEST(UniChaineEdition, CasseEtNettoyages) {
    EXPECT_EQ(UniChaine("École d’été").Majuscules(), UniChaine("ÉCOLE D’ÉTÉ"));
    EXPECT_EQ(UniChaine("ŒUVRE Ça").Minuscules(), UniChaine("œuvre ça"));
    EXPECT_EQ(UniChaine("straße").Majuscules(), UniChaine("STRASSE")); // Unicode lengthens ß
    // NettoieBlancs trims the ends only and keeps the inner run, no-break space included;
    // ConsolideBlancs also reduces that run to one ordinary space.
    EXPECT_EQ(UniChaine(" \t a \u00A0 b\n").NettoieBlancs(), UniChaine("a \u00A0 b"));
    EXPECT_EQ(UniChaine(" \t a \u00A0 b\n").ConsolideBlancs(), UniChaine("a b"));
    EXPECT_EQ(UniChaine("l’ʼ‘′").NormaliseApostrophe(), UniChaine("l''''"));
    EXPECT_EQ(UniChaine("Œil, cœur, ﬁn, ﬄ").Deligature(), UniChaine("OEil, coeur, fin, ffl"));
    // Escaping works on UTF-8 bytes, so é becomes two escapes. The "/" is escaped as well, which
    // suits a single component but would destroy the separators of a whole path.
    EXPECT_EQ(UniChaine("a b&é/~").DonneChaineEchappayPourcent(), UniChaine("a%20b%26%C3%A9%2F~"));
}

TEST(UniChaineEdition, Remplace) {
    UniChaine s("la la lère");
    EXPECT_EQ(s.Remplace("la", "le"), 2);
    EXPECT_EQ(s, UniChaine("le le lère"));
    // An empty pattern replaces nothing and returns 0; it would otherwise match at every position.
    EXPECT_EQ(s.Remplace("", "x"), 0);
    EXPECT_EQ(s.Remplace("zz", "x"), 0);
    UniChaine t("aaa");
    // The search must resume after the inserted text. Rescanning it would find a new "a" each time
    // and never finish; here three replacements turn 3 letters into 6.
    EXPECT_EQ(t.Remplace("a", "aa"), 3);
    EXPECT_EQ(t, UniChaine("aaaaaa"));
}

TEST(UniChaineEdition, SousChaineRogneSansLever) {
    const UniChaine s("abcdef");
    // The range is cut to the text instead of throwing. Start -2 with length 4 covers -2 to 1, of
    // which only 0 and 1 exist, giving "ab". A length of -1 means up to the end, and LONG_MAX must
    // not be added to the start, as the sum would overflow.
    struct Cas {
        long debut, longueur;
        const char* attendu;
    } const cas[] = {{0, -1, "abcdef"}, {2, 3, "cde"}, {4, 10, "ef"}, {6, 1, ""},  {9, 2, ""},
                     {-2, 4, "ab"},     {-1, -1, "abcdef"}, {3, 0, ""}, {2, LONG_MAX, "cdef"}};
    for (const Cas& c : cas)
        EXPECT_EQ(s.SousChaine(c.debut, c.longueur), UniChaine(c.attendu)) << c.debut << "," << c.longueur;
}

TEST(UniChaineEdition, AccesBorne) {
    const UniChaine s("ab");
    EXPECT_EQ(s.A(1), u'b');
    // The index equal to the length is already out of range: unlike SousChaine, this accessor
    // throws instead of trimming.
    EXPECT_THROW(s.A(2), sdd::exceptions::IndexHorsBorne);
    EXPECT_THROW(s.A(-1), sdd::exceptions::IndexHorsBorne);
    // A negative number is written as a sign and its magnitude, not in two's complement: 255 is 15
    // × 16 + 15, hence "-ff".
    EXPECT_EQ(UniChaine::DepuisNombre(-255, 16), UniChaine("-ff"));
    EXPECT_TRUE(kUniChaineNulle.EstVide());
}

// ---- Jetonise / Joindre -----------------------------------------------------------------------

TEST(UniChaineJetonise, Cas) {
    using V = std::vector<UniChaine>;
    // A separator at the end opens one more, empty element, so "," gives two, but empty text gives
    // none. With escaping on, a backslash is dropped and the next character taken literally; in
    // the row holding two backslashes, the first escapes the second and the comma still separates.
    struct Cas {
        const char* texte;
        bool garderVides, echappement;
        V attendu;
    } const cas[] = {
        {"a,b,c", true, false, V{"a", "b", "c"}},
        {"a,,b,", true, false, V{"a", "", "b", ""}},
        {",a,,b,", false, false, V{"a", "b"}},
        {"", true, false, V{}},
        {",", true, false, V{"", ""}},
        {"a\\,b,c", true, false, V{"a\\", "b", "c"}},
        {"a\\,b,c", true, true, V{"a,b", "c"}},
        {"a\\\\,b", true, true, V{"a\\", "b"}},
        {"a\\xb\\", true, true, V{"axb\\"}}, // a trailing backslash stays
    };
    for (const Cas& c : cas)
        EXPECT_EQ(UniChaine(c.texte).Jetonise(u',', c.garderVides, c.echappement), c.attendu) << c.texte;
}

TEST(UniChaineJetonise, AllerRetourAvecJoindre) {
    // Holds what could break the round trip: the separator, a final backslash, an empty element,
    // and a backslash directly before a comma. The ";" stays bare because only the separator in
    // use and the backslash are escaped; "\," therefore becomes three backslashes and a comma.
    const std::vector<UniChaine> elements = {"a,b", "c\\", "", "\\,", "fin;", "é€😀"};
    const UniChaine jointe = UniChaine::Joindre(elements, u',', true);
    EXPECT_EQ(jointe, UniChaine("a\\,b,c\\\\,,\\\\\\,,fin;,é€😀"));
    EXPECT_EQ(jointe.Jetonise(u',', true, true), elements);
    EXPECT_EQ(UniChaine::Joindre({"a", "b"}, u';'), UniChaine("a;b"));
    EXPECT_TRUE(UniChaine::Joindre({}, u',', true).Jetonise(u',', true, true).empty());
}

// ---- Format -----------------------------------------------------------------------------------

TEST(UniChaineFormat, Directives) {
    const UniChaine mot("cœur");
    // Arguments are typed, so %s accepts strings of several kinds and even a number. Nothing
    // throws on a mismatch: a directive without an argument, or an unknown one, is copied as it
    // stands, and surplus arguments are ignored. The precision in %.3s counts units, not UTF-8
    // bytes: "cœu" is three units but four bytes.
    struct Cas {
        UniChaine obtenu;
        const char* attendu;
    } const cas[] = {
        {UniChaine::Format("%s a %d ans", mot, 12), "cœur a 12 ans"},
        {UniChaine::Format("%s|%s|%s", "c", std::string("std"), std::u16string(u"u16")), "c|std|u16"},
        {UniChaine::Format("%i %u %ld %lu %lld %llu", -1, 2u, -3L, 4UL, -5LL, 6ULL), "-1 2 -3 4 -5 6"},
        {UniChaine::Format("%f", 3.14159), "3.141590"},
        {UniChaine::Format("%.2f %.0f", 2.675, 2.5), "2.67 2"}, // like printf, on the binary value
        {UniChaine::Format("%.1f", -0.04), "-0.0"},
        {UniChaine::Format("%c%c", u'é', 'x'), "éx"},
        {UniChaine::Format("100%% sûr"), "100% sûr"},
        {UniChaine::Format("%5d|%-4d|%03d|%+d", 7, 8, -5, 9), "    7|8   |-05|+9"},
        {UniChaine::Format("%x %X", 255, 255), "ff FF"},
        {UniChaine::Format("%.3s", mot), "cœu"},
        {UniChaine::Format("%s et %s", mot), "cœur et %s"},         // missing argument
        {UniChaine::Format("%d", 1, 2, 3), "1"},                    // extra arguments
        {UniChaine::Format("%q %", 1), "%q %"},                     // unknown directive, lone '%'
        {UniChaine::Format("%s", 1.5), "1.5"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.obtenu, UniChaine(c.attendu));
}

// ---- Paths ------------------------------------------------------------------------------------

TEST(UniChemin, Composants) {
    // A final "/" is ignored, the root is its own last component and parent, and a bare name has
    // an empty parent. The extension follows the last dot, giving "gz" for "notes.tar.gz", but a
    // dot that begins the name, as in ".profile", starts no extension.
    struct Cas {
        const char* chemin;
        const char* dernier;
        const char* parent;
        const char* extension;
    } const cas[] = {
        {"/tmp/notes.txt", "notes.txt", "/tmp", "txt"},
        {"/tmp/dossier/", "dossier", "/tmp", ""},
        {"/tmp", "tmp", "/", ""},
        {"/", "/", "/", ""},
        {"notes.tar.gz", "notes.tar.gz", "", "gz"},
        {"/home/.profile", ".profile", "/home", ""},
        {"", "", "", ""},
    };
    for (const Cas& c : cas) {
        const UniChemin chemin(c.chemin);
        EXPECT_EQ(chemin.DonneDernierComposantChemin(), UniChaine(c.dernier)) << c.chemin;
        EXPECT_EQ(chemin.DonneParent(), UniChemin(c.parent)) << c.chemin;
        EXPECT_EQ(chemin.DonneExtension(), UniChaine(c.extension)) << c.chemin;
    }
}

TEST(UniChemin, AjouteComposant) {
    UniChemin chemin("/tmp/");
    // The call changes the path in place and can be chained. Exactly one "/" must separate
    // components, whether the path already ends with one or the component begins with one.
    chemin.AjouteComposantChemin("été").AjouteComposantChemin("/notes");
    EXPECT_EQ(chemin.DonneChaine(), UniChaine("/tmp/été/notes"));
    EXPECT_EQ(chemin.Natif(), "/tmp/été/notes");
    // Adding to an empty path must not insert a "/", which would turn a relative name into an
    // absolute one; adding an empty component leaves the path as it was.
    EXPECT_EQ(UniChemin().DonneChaineEnAjoutantComposantChemin("a"), UniChaine("a"));
    EXPECT_EQ(UniChemin("/a").DonneChaineEnAjoutantComposantChemin(""), UniChaine("/a"));
}

// The system's names are bytes: one that is not UTF-8 (a Latin-1 name from an old disk, a cut
// character) comes back byte for byte, also once a component is added, while UTF-8 reads as text.
TEST(UniChemin, UnNomQuiNEstPasUTF8GardeSesOctets) {
    const std::string cas[] = {
        "/tmp/r\xE9sum\xE9.txt",   // Latin-1
        "/tmp/\xFF\xFE",           // never UTF-8
        "/tmp/caf\xC3",            // a character cut short
        "/tmp/a\xED\xA0\x80z",     // an encoded surrogate
        "/tmp/\xF0\x9F\x98/b",     // a four-byte character cut before a "/"
        "/tmp/\xE2\x82\xAC\xE9",   // a valid character, then a stray byte
    };
    for (const std::string& natif : cas) {
        const UniChemin chemin = UniChemin::DepuisNatif(natif);
        EXPECT_EQ(chemin.Natif(), natif);
        EXPECT_EQ(UniChemin(chemin.DonneChaine()).Natif(), natif) << "the text carries the bytes";
        // Works on a copy, since adding a component modifies the path. For names ending in a cut
        // sequence, such as "caf\xC3", it also shows that the stray byte does not absorb the "/"
        // added after it.
        EXPECT_EQ(UniChemin(chemin).AjouteComposantChemin("n").Natif(), natif + "/n");
    }
    EXPECT_EQ(UniChemin::DepuisNatif("/tmp/été").DonneChaine(), UniChaine("/tmp/été"));
    // Each undecodable byte takes one unit in the text, so the two E9 bytes count like letters:
    // "résumé.txt" is 10 units long.
    EXPECT_EQ(UniChemin::DepuisNatif("/tmp/r\xE9sum\xE9.txt").DonneDernierComposantChemin().Longueur(), 10);
    // Text made elsewhere keeps its rule: a lone surrogate that no name gave is no byte.
    EXPECT_EQ(UniChemin(UniChaine(std::u16string(1, char16_t(0xD800)))).Natif(), "\xEF\xBF\xBD");
}

} // namespace

TEST(NormalisationNFC, LesLettresDecomposeesSeComposentEtLaCarteRamenneAuTexte) {
    struct Cas {
        std::u16string texte;
        std::u16string nfc;
        std::vector<std::int32_t> carte;
    };
    const Cas cas[] = {
        {u"déjà", u"déjà", {}},                                  // already composed: no map
        {u"e\u0301te\u0301", u"été", {0, 2, 3, 5}},              // each letter back to its start
        {u"a\u0308\u0301b", u"\u00E4\u0301b", {0, 1, 3, 4}},     // a mark that does not compose stays
        {u"", u"", {}},
    };
    for (const Cas& c : cas) {
        // Both outputs are created anew for each row, so a result left from the previous one
        // cannot hide a missing write.
        UniChaine sortie;
        std::vector<std::int32_t> carte;
        NormaliseNFC(UniChaine(c.texte), sortie, carte);
        EXPECT_EQ(sortie.u16(), c.nfc);
        EXPECT_EQ(carte, c.carte);
        EXPECT_EQ(DonneNFC(UniChaine(c.texte)).u16(), c.nfc);
        // EstNFC must agree with the map: it is true exactly for the rows where no map is
        // expected, empty text included.
        EXPECT_EQ(EstNFC(UniChaine(c.texte)), c.carte.empty());
    }
}
