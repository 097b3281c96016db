/*
 * Holds text as UTF-16 units and offers conversion, comparison, search, editing, printf-style
 * formatting and path handling on top of them. Byte input is decoded into units on the way in and
 * encoded again on the way out, and what has no equivalent becomes U+FFFD or '?'. Insensitive
 * comparisons look each unit up in a table built once per set of flags; a unit the table cannot
 * answer goes through a cursor that may yield several units or none. Searches run on the rewritten
 * text and map the result back to an index in the original. Paths are ordinary texts whose
 * undecodable native bytes are kept as lone surrogates, so that the exact file name can be given
 * back.
 */
#include "fondrel/UniChaine.h"

#include "fondrel/Exceptions.h"
#include "fondrel/InfoUniCaractere.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <utility>

// constinit: usable from other files' static initialisers, whatever their order.
constinit const UniChaine kUniChaineNulle;

namespace {

// Stands for ill-formed UTF-8 on input, for a lone surrogate on UTF-8 output, and for a number
// that is not a valid code point.
constexpr char16_t kRemplacement = 0xFFFD;

// ---- Byte encodings ---------------------------------------------------------------------------

// Windows-1252, 0x80–0x9F. The five unassigned bytes map to the C1 control of the same value,
// so that every byte round-trips.
constexpr std::array<char16_t, 32> kTableWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Mac Roman, 0x80–0xFF (0xDB is the euro sign, 0xF0 the private-use Apple logo).
constexpr std::array<char16_t, 128> kTableMacRoman = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // F8
};

// Unit → byte for the upper half of a table, sorted by unit (built once).
template <std::size_t N> class TableInverse {
public:
    // Entry i of the table belongs to byte 0x80 + i. Sorting the pairs by unit is what lets Octet
    // use a binary search.
    explicit TableInverse(const std::array<char16_t, N>& table) {
        for (std::size_t i = 0; i < N; ++i)
            mesPaires[i] = {table[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(mesPaires.begin(), mesPaires.end());
    }
    // 0 when the unit has no byte.
    unsigned char Octet(char16_t c) const {
        // The byte 0 in the key sorts before every stored byte, which is 0x80 or more, so
        // lower_bound lands on the pair holding this unit if there is one. For the same reason 0
        // can mean "not found" without ambiguity.
        const std::pair<char16_t, unsigned char> cle{c, 0};
        auto it = std::lower_bound(mesPaires.begin(), mesPaires.end(), cle);
        return it != mesPaires.end() && it->first == c ? it->second : 0;
    }

private:
    // Sorted by the constructor and not changed afterwards; Octet depends on that order.
    std::array<std::pair<char16_t, unsigned char>, N> mesPaires{};
};

// Any code other than the three single-byte ones counts as UTF-8. This must agree with the default
// branch of the byte constructor, or a text would be read in one encoding and written in another.
bool EstEncodageUTF8(int encodage) {
    return encodage != UniChaine::kLatin1 && encodage != UniChaine::kWindows1252 &&
           encodage != UniChaine::kMacRoman;
}

// Decodes UTF-8 at the end of `sortie`; each maximal ill-formed subpart becomes one U+FFFD (the
// Unicode recommended practice). With `echappe`, each byte of such a part becomes instead the lone
// surrogate U+DC00 + byte, which EncodeUTF8 with `echappe` turns back into that byte: a file name
// that is not UTF-8 survives the trip.
void DecodeUTF8(const unsigned char* s, std::size_t n, std::u16string& sortie, bool echappe = false) {
    // Units already in the output are kept; decoding writes after them.
    const std::size_t dejaLa = sortie.size();
    // Sized once for the worst case, so the loop can write through a raw pointer without checks.
    // Four bytes give two units, two or three give one, and an ill-formed part gives at most one
    // unit per byte.
    sortie.resize(dejaLa + n); // never more units than bytes
    char16_t* const debut = sortie.data() + dejaLa;
    char16_t* o = debut;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b0 = s[i];
        if (b0 < 0x80) {
            *o++ = b0;
            ++i;
            continue;
        }
        // Number of continuation bytes expected after the first. C0, C1 and F5 to FF match no
        // range below and are handled as ill-formed single bytes.
        int suite;
        char32_t cp;
        // Restricting the second byte is enough to reject overlong forms, surrogates and values
        // past U+10FFFF, so the finished code point needs no further test. ED A0 80, for example,
        // stops at A0 because the upper limit after ED is 9F.
        unsigned char bas = 0x80, haut = 0xBF; // allowed range of the second byte
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            suite = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            suite = 2;
            cp = b0 & 0x0F;
            if (b0 == 0xE0)
                bas = 0xA0; // overlong
            else if (b0 == 0xED)
                haut = 0x9F; // surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            suite = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0)
                bas = 0x90; // overlong
            else if (b0 == 0xF4)
                haut = 0x8F; // beyond U+10FFFF
        } else {
            *o++ = echappe ? static_cast<char16_t>(0xDC00 | b0) : kRemplacement;
            ++i;
            continue;
        }
        // Start of the sequence, kept so that the escaping branch can go back over the bytes
        // already accepted.
        const std::size_t debutSuite = i;
        std::size_t j = i + 1;
        bool bon = true;
        for (int k = 0; k < suite; ++k, ++j) {
            const unsigned char min = k == 0 ? bas : 0x80, max = k == 0 ? haut : 0xBF;
            // Only the first continuation byte uses the narrowed range. The test on j comes first,
            // so a sequence cut short by the end of the input is ill-formed and nothing is read
            // past it.
            if (j >= n || s[j] < min || s[j] > max) {
                bon = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts with 0x03, then gives (0x03 << 6)
            // | 0x29 = 0xE9.
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        // The offending byte is not consumed, since it may start a valid character. E2 82 41 gives
        // one U+FFFD for E2 82, then 'A'.
        i = j; // on error, past the valid prefix only
        // With escaping, E2 82 41 gives U+DCE2, U+DC82 and 'A'. The accepted bytes are all 0x80 or
        // above, so the escapes fall in DC80 to DCFF. Encoded surrogates are refused above, so a
        // lone unit of that range in the result can come from an escape alone.
        if (!bon && echappe) {
            for (std::size_t k = debutSuite; k < j; ++k)
                *o++ = static_cast<char16_t>(0xDC00 | s[k]);
        } else if (!bon) {
            *o++ = kRemplacement;
        } else if (cp > 0xFFFF) {
            *o++ = static_cast<char16_t>(U16_LEAD(cp));
            *o++ = static_cast<char16_t>(U16_TRAIL(cp));
        } else {
            *o++ = static_cast<char16_t>(cp);
        }
    }
    // Drops the unused end of the worst-case allocation.
    sortie.resize(dejaLa + static_cast<std::size_t>(o - debut));
}

// Writes one to four bytes and returns the position after them; the caller provides the room and
// must not pass a surrogate. U+20AC gives E2 82 AC: its top four bits are 2, the next six 0x02,
// the last six 0x2C.
char* EcritUTF8(char32_t cp, char* o) {
    if (cp < 0x80) {
        *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *o++ = static_cast<char>(0xC0 | (cp >> 6));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *o++ = static_cast<char>(0xE0 | (cp >> 12));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *o++ = static_cast<char>(0xF0 | (cp >> 18));
        *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return o;
}

// With `echappe`, a lone U+DC80 … U+DCFF is the byte DecodeUTF8 kept in it.
std::string EncodeUTF8(std::u16string_view s, bool echappe = false) {
    std::string sortie(s.size() * 3, '\0'); // a pair takes 4 bytes for 2 units: 3 per unit is enough
    char* o = sortie.data();
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
        } else if (!U16_IS_SURROGATE(c)) {
            // Below the surrogate range or above it, one unit is the whole code point and takes at
            // most three bytes.
            o = EcritUTF8(c, o);
        } else if (U16_IS_SURROGATE_LEAD(c) && i + 1 < n && U16_IS_TRAIL(s[i + 1])) {
            // A lead surrogate counts as a pair only if a trail follows inside the text. The extra
            // increment then skips that trail, which would otherwise be written again as a lone
            // surrogate.
            o = EcritUTF8(static_cast<char32_t>(U16_GET_SUPPLEMENTARY(c, s[i + 1])), o);
            ++i;
        } else if (echappe && c >= 0xDC80 && c <= 0xDCFF) {
            *o++ = static_cast<char>(c & 0xFF);
        } else {
            // U+FFFD takes three bytes, which is within the three per unit reserved above.
            o = EcritUTF8(kRemplacement, o); // lone surrogate
        }
    }
    sortie.resize(static_cast<std::size_t>(o - sortie.data()));
    return sortie;
}

// ---- Insensitive forms ------------------------------------------------------------------------

// A ligature's letters, or nullptr.
const char16_t* Ligature(char16_t c) {
    // Letter case is kept here (Œ gives OE, œ gives oe); folding it is left to the caller. Three
    // letters is the longest result, which CurseurNormalise relies on for the size of its buffer.
    switch (c) {
    case 0x0152: return u"OE";
    case 0x0153: return u"oe";
    case 0x00C6: return u"AE";
    case 0x00E6: return u"ae";
    case 0x0132: return u"IJ";
    case 0x0133: return u"ij";
    case 0xFB00: return u"ff";
    case 0xFB01: return u"fi";
    case 0xFB02: return u"fl";
    case 0xFB03: return u"ffi";
    case 0xFB04: return u"ffl";
    case 0xFB05: return u"st";
    case 0xFB06: return u"st";
    default: return nullptr;
    }
}

// The plain form of a typographic variant (apostrophes, dashes, quotes, fixed-width spaces).
char16_t FormeTypographique(char16_t c) {
    // One unit in, one unit out, which is why CleSimple can do this step by itself, whereas a
    // ligature has to be sent to the cursor.
    switch (c) {
    case 0x2018: case 0x2019: case 0x02BC: case 0x2032: case 0xFF07:
        return u'\'';
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        return u'-';
    case 0x201C: case 0x201D: case 0x201E: case 0x201F:
        return u'"';
    case 0x00A0: case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006: case 0x2007:
    case 0x2008: case 0x2009: case 0x200A: case 0x202F: case 0x205F:
        return u' ';
    default:
        return c;
    }
}

// The form of one unit under a set, with no context: kComplexe when it needs more than a lookup
// (surrogate, ligature to expand, dropped accent, a fold leaving the BMP, U+FFFF itself).
constexpr char16_t kComplexe = 0xFFFF;

char16_t CleSimple(char16_t c, unsigned malgray) {
    // U+FFFF is also the marker, so a table entry could not tell the character from "ask the
    // cursor"; it takes the slow path, which returns it as an ordinary unit. Surrogates go there
    // too, because their form depends on their neighbour.
    if (c == kComplexe || U16_IS_SURROGATE(c))
        return kComplexe;
    // Tested before the other steps, so that a ligature is expanded rather than reduced to a
    // single base unit by the accent step.
    if ((malgray & UniChaine::kMalgrayLigatures) && Ligature(c))
        return kComplexe;
    if (malgray & UniChaine::kMalgrayTypographie)
        c = FormeTypographique(c);
    if (malgray & UniChaine::kMalgrayAccents) {
        const InfoUniCaractere& info = gInfoUniCaractere[c];
        // A combining accent disappears from the form. A table entry must hold some unit and
        // cannot say "nothing", hence the marker.
        if (info.Est(kClasseDiacritique))
            return kComplexe;
        c = info.base;
    }
    if (malgray & UniChaine::kMalgrayCasse) {
        // u_foldCase maps one code point to one code point, so ß is not turned into "ss". The
        // result may lie outside the BMP, or equal the marker, and neither fits in an entry.
        const UChar32 plie = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        if (plie > 0xFFFF || plie == kComplexe)
            return kComplexe;
        c = static_cast<char16_t>(plie);
    }
    return c;
}

// One 65536-entry table of CleSimple per insensitivity set, built on first use (128 KB each; a
// program uses a few sets).
const char16_t* TableCles(unsigned malgray) {
    // One flag and one table per combination of the four low bits. A given set is built by one
    // thread while others asking for it wait; different sets do not block one another.
    static std::once_flag drapeaux[16];
    static std::unique_ptr<char16_t[]> tables[16];
    // Keeps the index within the 16 slots; higher bits are ignored.
    malgray &= 15;
    std::call_once(drapeaux[malgray], [malgray] {
        auto table = std::make_unique<char16_t[]>(0x10000);
        for (std::uint32_t c = 0; c < 0x10000; ++c)
            table[c] = CleSimple(static_cast<char16_t>(c), malgray);
        // Published only once filled. The table is not modified afterwards, so callers may read
        // through the returned pointer without a lock.
        tables[malgray] = std::move(table);
    });
    return tables[malgray].get();
}

// Yields, one unit at a time, the form of a text under an insensitivity set, with the index in the
// original text of the unit each output unit comes from.
class CurseurNormalise {
public:
    // The cursor keeps a view, so the text must outlive it and stay unchanged while it is read.
    CurseurNormalise(std::u16string_view unites, unsigned malgray)
        : mesUnites(unites), monMalgray(malgray), mesCles(TableCles(malgray)) {}
    // Takes a table already fetched, which spares a second lookup. It must be the one TableCles
    // returns for the same set: the table and the flags are both used and have to agree.
    CurseurNormalise(std::u16string_view unites, unsigned malgray, const char16_t* cles)
        : mesUnites(unites), monMalgray(malgray), mesCles(cles) {}

    // The next unit, or −1 at the end.
    int Suivant(std::size_t* origine = nullptr) {
        // Units left over from the last expansion come out first. They all report the index of the
        // unit that started it, so both letters of an œ, or both halves of a surrogate pair, have
        // the same origin.
        if (monIndexTampon < monNbTampon) {
            if (origine)
                *origine = monOrigineTampon;
            return mesTampon[monIndexTampon++];
        }
        const std::size_t n = mesUnites.size();
        while (maPosition < n) {
            const std::size_t o = maPosition;
            const char16_t c = mesUnites[maPosition++];
            // Fast path: most of the work is this lookup, and the buffer is used only when the
            // entry is the marker.
            const char16_t cle = mesCles[c];
            if (cle != kComplexe) {
                if (origine)
                    *origine = o;
                return cle;
            }
            // The buffer has been fully read at this point, so it can restart from zero.
            monNbTampon = monIndexTampon = 0;
            // A character outside the BMP gets case folding and no other step, since the
            // typographic and accent lookups work on single units.
            if (U16_IS_SURROGATE_LEAD(c) && maPosition < n && U16_IS_TRAIL(mesUnites[maPosition])) {
                UChar32 cp = U16_GET_SUPPLEMENTARY(c, mesUnites[maPosition]);
                ++maPosition;
                if (monMalgray & UniChaine::kMalgrayCasse)
                    cp = u_foldCase(cp, U_FOLD_CASE_DEFAULT);
                Pousse(cp);
            } else if (const char16_t* lig = (monMalgray & UniChaine::kMalgrayLigatures) ? Ligature(c)
                                                                                          : nullptr) {
                // Each letter of the ligature goes through the remaining steps, so that under
                // ligatures and case Œ becomes "oe", the same as a typed "OE".
                for (; *lig; ++lig)
                    Transforme(*lig);
            } else {
                Transforme(c);
            }
            // An empty buffer means the unit was a dropped accent, so the loop goes on to the next
            // one. Returning here would give the caller a unit that does not exist.
            if (monNbTampon > 0) {
                monOrigineTampon = o;
                if (origine)
                    *origine = o;
                monIndexTampon = 1;
                return mesTampon[0];
            }
        }
        return -1;
    }

private:
    // Must apply the same steps in the same order as CleSimple. The letters of an expanded
    // ligature pass here while the same letters typed separately come from the table, and the two
    // must compare equal.
    void Transforme(char16_t c) {
        if (monMalgray & UniChaine::kMalgrayTypographie)
            c = FormeTypographique(c);
        if (monMalgray & UniChaine::kMalgrayAccents) {
            const InfoUniCaractere& info = gInfoUniCaractere[c];
            if (info.Est(kClasseDiacritique))
                return; // a decomposed accent
            c = info.base;
        }
        UChar32 cp = c;
        if (monMalgray & UniChaine::kMalgrayCasse)
            cp = u_foldCase(cp, U_FOLD_CASE_DEFAULT);
        Pousse(cp);
    }

    // Adds a code point to the buffer without a bounds check; the largest expansion, three letters
    // of at most two units each, needs six of the eight places.
    void Pousse(UChar32 cp) {
        if (cp > 0xFFFF) {
            mesTampon[monNbTampon++] = static_cast<char16_t>(U16_LEAD(cp));
            mesTampon[monNbTampon++] = static_cast<char16_t>(U16_TRAIL(cp));
        } else {
            mesTampon[monNbTampon++] = static_cast<char16_t>(cp);
        }
    }

    std::u16string_view mesUnites;
    unsigned monMalgray;
    const char16_t* mesCles;
    std::size_t maPosition = 0;
    // Pending units lie between monIndexTampon and monNbTampon; equal values mean that nothing is
    // waiting.
    char16_t mesTampon[8] = {};
    int monNbTampon = 0, monIndexTampon = 0;
    std::size_t monOrigineTampon = 0;
};

// Compares the forms of a and b under `malgray` (−1, 0, 1). Units whose form is a plain lookup are
// compared in step; from the first one that is not, the rest goes through the cursors (the forms of
// the prefixes are equal and contain no surrogate, so cutting there changes nothing).
int CompareNormalise(std::u16string_view a, std::u16string_view b, unsigned malgray) {
    // Fetched once and shared by the loop and both cursors.
    const char16_t* cles = TableCles(malgray);
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i < n; ++i) {
        // Comparing two table entries is exact as long as neither is the marker. Two markers say
        // nothing about equality, so they leave the loop as well.
        const char16_t ca = cles[a[i]], cb = cles[b[i]];
        if (ca == kComplexe || cb == kComplexe)
            break;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Equal lengths with no difference settle it. With different lengths the rest still has to be
    // read, because it may consist of dropped accents alone and leave the texts equal.
    if (i == n && a.size() == b.size())
        return 0;
    CurseurNormalise ra(a.substr(i), malgray, cles), rb(b.substr(i), malgray, cles);
    for (;;) {
        // The end is −1, below any unit, so a text that is a prefix of the other sorts first.
        // Order is by UTF-16 unit value and not by the rules of a language.
        const int ca = ra.Suivant(), cb = rb.Suivant();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca < 0)
            return 0;
    }
}

// The whole normalised text; `origines` (if given) receives, for each unit, its index in `s`,
// followed by s.size() as a final entry.
std::u16string Normalise(std::u16string_view s, unsigned malgray, std::vector<std::uint32_t>* origines) {
    std::u16string sortie;
    sortie.reserve(s.size() + 8);
    if (origines) {
        // The vector may be reused by the caller, so old entries go first. The ninth extra place
        // is for the final entry.
        origines->clear();
        origines->reserve(s.size() + 9);
    }
    CurseurNormalise curseur(s, malgray);
    std::size_t origine = 0;
    for (int c; (c = curseur.Suivant(&origine)) >= 0;) {
        sortie.push_back(static_cast<char16_t>(c));
        if (origines)
            origines->push_back(static_cast<std::uint32_t>(origine));
    }
    // Gives the position just past the last unit an origin too, so a search that ends there, such
    // as one for an empty pattern, can be mapped back.
    if (origines)
        origines->push_back(static_cast<std::uint32_t>(s.size()));
    return sortie;
}

// std::u16string::compare promises only a sign, whereas Compare returns exactly −1, 0 or 1 as
// CompareNormalise does.
int Signe(int v) { return (v > 0) - (v < 0); }

// ICU case mapping (root locale), growing the buffer when the result is longer.
template <class F> std::u16string ChangeCasse(const std::u16string& s, F fonction) {
    if (s.empty())
        return {};
    // The result can be longer than the source: capital ß is "SS". Eight spare units cover the
    // usual growth without a second call.
    std::u16string sortie(s.size() + 8, u'\0');
    UErrorCode erreur = U_ZERO_ERROR;
    // The empty locale name selects ICU's root rules; a null one would follow the default locale
    // and make the result depend on the machine.
    int32_t longueur = fonction(sortie.data(), static_cast<int32_t>(sortie.size()), s.data(),
                                static_cast<int32_t>(s.size()), "", &erreur);
    // On overflow ICU returns the length it needs, so the second call has exactly enough room. The
    // error code must be reset first, as ICU functions do nothing when they receive a failure. A
    // result without room for a terminator is a mere warning.
    if (erreur == U_BUFFER_OVERFLOW_ERROR) {
        sortie.assign(static_cast<std::size_t>(longueur), u'\0');
        erreur = U_ZERO_ERROR;
        longueur = fonction(sortie.data(), static_cast<int32_t>(sortie.size()), s.data(),
                            static_cast<int32_t>(s.size()), "", &erreur);
    }
    // Any other failure gives the text back unchanged.
    if (U_FAILURE(erreur))
        return s;
    sortie.resize(static_cast<std::size_t>(longueur));
    return sortie;
}

} // namespace

// ---- Construction and conversions -------------------------------------------------------------

UniChaine::UniChaine(const char* octets, int encodage, long longueur) {
    // A null pointer gives an empty text, whatever the length. A negative length means "up to the
    // first zero byte", while an explicit one keeps zero bytes inside the text.
    if (!octets)
        return;
    const std::size_t n = longueur < 0 ? std::strlen(octets) : static_cast<std::size_t>(longueur);
    const auto* s = reinterpret_cast<const unsigned char*>(octets);
    switch (encodage) {
    case kLatin1:
        mesUnites.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            mesUnites[i] = s[i];
        break;
    case kWindows1252:
        mesUnites.resize(n);
        // Bytes 80 to 9F are the ones that differ from Latin-1: 0x80 becomes U+20AC, while 0xE9 is
        // U+00E9 directly.
        for (std::size_t i = 0; i < n; ++i)
            mesUnites[i] = (s[i] >= 0x80 && s[i] < 0xA0) ? kTableWindows1252[s[i] - 0x80] : s[i];
        break;
    case kMacRoman:
        mesUnites.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            mesUnites[i] = s[i] < 0x80 ? s[i] : kTableMacRoman[s[i] - 0x80];
        break;
    default: // UTF-8, the system encoding, and any unknown code
        DecodeUTF8(s, n, mesUnites);
        break;
    }
}

// Same conventions as for bytes: null gives an empty text, and a negative length reads up to the
// first zero unit. Units are copied as they are, lone surrogates included.
UniChaine::UniChaine(const char16_t* unites, long longueur) {
    if (!unites)
        return;
    const std::size_t n =
        longueur < 0 ? std::char_traits<char16_t>::length(unites) : static_cast<std::size_t>(longueur);
    mesUnites.assign(unites, n);
}

UniChaine UniChaine::DepuisUTF8(std::string_view utf8) {
    UniChaine s;
    DecodeUTF8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), s.mesUnites);
    return s;
}

// Surrogate values and anything past U+10FFFF give U+FFFD, so the result is well-formed UTF-16 of
// one or two units.
UniChaine UniChaine::DepuisCodePoint(char32_t c) {
    UniChaine s;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        s.mesUnites.push_back(kRemplacement);
    } else if (c > 0xFFFF) {
        s.mesUnites.push_back(static_cast<char16_t>(U16_LEAD(c)));
        s.mesUnites.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    } else {
        s.mesUnites.push_back(static_cast<char16_t>(c));
    }
    return s;
}

UniChaine UniChaine::DepuisNombre(long long n, int base) {
    // These are the bases std::to_chars accepts; others fall back on 10. The longest result, base
    // 2, has 64 digits and a sign, which fits in the 72 characters, so the error code needs no
    // test.
    if (base < 2 || base > 36)
        base = 10;
    char tampon[72];
    auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, n, base);
    (void)erreur;
    return UniChaine(tampon, kLatin1, fin - tampon);
}

std::string UniChaine::EnUTF8() const { return EncodeUTF8(mesUnites); }

std::string UniChaine::EnEncodage(int encodage) const {
    if (EstEncodageUTF8(encodage))
        return EnUTF8();
    // Built on the first conversion to a single-byte encoding and shared by later calls.
    static const TableInverse<32> inverse1252(kTableWindows1252);
    static const TableInverse<128> inverseMac(kTableMacRoman);
    std::string sortie;
    sortie.reserve(mesUnites.size());
    const std::size_t n = mesUnites.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = mesUnites[i];
        unsigned char octet = 0;
        if (c < 0x80) {
            octet = static_cast<unsigned char>(c);
        } else if (encodage == kLatin1) {
            // 0 stands for "no byte in this encoding" in each branch and is resolved below.
            octet = c < 0x100 ? static_cast<unsigned char>(c) : 0;
        } else if (encodage == kWindows1252) {
            // A0 to FF are the same as in Latin-1. The rest needs the inverse table: U+20AC gives
            // 0x80, and U+0081 gives 0x81 because the table maps that unassigned byte to itself.
            octet = (c >= 0xA0 && c < 0x100) ? static_cast<unsigned char>(c) : inverse1252.Octet(c);
        } else {
            octet = inverseMac.Octet(c);
        }
        // The test on c lets a real U+0000 through as a zero byte instead of turning it into '?'.
        if (!octet && c != 0) {
            octet = '?';
            if (U16_IS_SURROGATE_LEAD(c) && i + 1 < n && U16_IS_TRAIL(mesUnites[i + 1]))
                ++i; // one '?' per character
        }
        sortie.push_back(static_cast<char>(octet));
    }
    return sortie;
}

const char* UniChaine::PreteCString(int encodage) const {
    // The bytes live in a string owned by this object and rewritten by each call. A pointer from
    // an earlier call must not be used after a new one, even in the same encoding.
    if (!monCache)
        monCache = std::make_unique<std::string>();
    *monCache = EnEncodage(encodage);
    return monCache->c_str();
}

char16_t UniChaine::A(long i) const {
    // The index is signed, so that a negative one is caught here rather than becoming a huge
    // unsigned value.
    if (i < 0 || i >= Longueur())
        sdd::exceptions::LanceIndexHorsBorne(i, 0, Longueur() - 1);
    return mesUnites[static_cast<std::size_t>(i)];
}

UniChaine& UniChaine::AjouteFin(const UniChaine& s) {
    mesUnites += s.mesUnites;
    return *this;
}

UniChaine& UniChaine::AjouteFin(char16_t c) {
    mesUnites.push_back(c);
    return *this;
}

UniChaine UniChaine::SousChaine(long debut, long longueur) const {
    const long n = Longueur();
    // Comparing debut with n - longueur avoids adding two large numbers, which could overflow. A
    // negative length means "to the end".
    long fin = longueur < 0 ? n : (debut > n - longueur ? n : debut + longueur);
    // The end is computed before the start is clamped, so units asked for before the text are
    // lost, not shifted: start −2 and length 5 give units 0 to 2. Clamping the end to at least
    // debut keeps the length from going negative.
    debut = std::clamp(debut, 0L, n);
    fin = std::clamp(fin, debut, n);
    return UniChaine(Vue().substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)));
}

// ---- Pieces -----------------------------------------------------------------------------------

std::vector<UniChaine> UniChaine::Jetonise(char16_t separateur, bool garderVides, bool echappement) const {
    std::vector<UniChaine> morceaux;
    // An empty text gives no piece at all, even when empty pieces are kept.
    if (mesUnites.empty())
        return morceaux;
    std::u16string courant;
    const std::size_t n = mesUnites.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = mesUnites[i];
        // The escaped unit is taken as it is, whether separator, backslash or other. A backslash
        // at the very end has nothing to escape and stays in the piece.
        if (echappement && c == u'\\' && i + 1 < n) {
            courant.push_back(mesUnites[++i]);
        } else if (c == separateur) {
            if (garderVides || !courant.empty()) {
                morceaux.emplace_back();
                // The swap moves the piece out without copying and leaves courant empty for the
                // next one.
                morceaux.back().mesUnites.swap(courant);
            }
            courant.clear();
        } else {
            courant.push_back(c);
        }
    }
    // The last piece has no separator after it. With empty pieces kept, "a," therefore gives "a"
    // and an empty text.
    if (garderVides || !courant.empty()) {
        morceaux.emplace_back();
        morceaux.back().mesUnites.swap(courant);
    }
    return morceaux;
}

UniChaine UniChaine::Joindre(const std::vector<UniChaine>& elements, char16_t separateur, bool echapper) {
    // One place per element covers the separators. Escaping backslashes are not counted, so the
    // string may still grow.
    std::size_t taille = elements.size();
    for (const UniChaine& e : elements)
        taille += e.mesUnites.size();
    UniChaine sortie;
    sortie.mesUnites.reserve(taille);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            sortie.mesUnites.push_back(separateur);
        if (!echapper) {
            sortie.mesUnites += elements[i].mesUnites;
            continue;
        }
        for (char16_t c : elements[i].mesUnites) {
            // The backslash is escaped as well as the separator, so that Jetonise with echappement
            // reads the same pieces back: with ',' the element a,b is written a\,b.
            if (c == separateur || c == u'\\')
                sortie.mesUnites.push_back(u'\\');
            sortie.mesUnites.push_back(c);
        }
    }
    return sortie;
}

// ---- Comparisons ------------------------------------------------------------------------------

bool UniChaine::Egal(const UniChaine& autre, unsigned malgray) const {
    // With nothing to ignore, units are compared directly and no table is built.
    if (malgray == kMalgrayAucun)
        return mesUnites == autre.mesUnites;
    return CompareNormalise(mesUnites, autre.mesUnites, malgray) == 0;
}

int UniChaine::Compare(const UniChaine& autre, unsigned malgray) const {
    if (malgray == kMalgrayAucun)
        return Signe(mesUnites.compare(autre.mesUnites));
    return CompareNormalise(mesUnites, autre.mesUnites, malgray);
}

bool UniChaine::CommencePar(const UniChaine& prefixe, unsigned malgray) const {
    if (malgray == kMalgrayAucun)
        return Vue().substr(0, prefixe.mesUnites.size()) == prefixe.Vue();
    // Both texts are rewritten in step, and reading stops at the first difference. The prefix may
    // end inside an expansion: with ligatures ignored, "œuvre" starts with "o". If this text ends
    // first, its −1 differs from any unit.
    CurseurNormalise a(mesUnites, malgray), p(prefixe.mesUnites, malgray);
    for (int cp; (cp = p.Suivant()) >= 0;)
        if (a.Suivant() != cp)
            return false;
    return true;
}

bool UniChaine::TerminePar(const UniChaine& suffixe, unsigned malgray) const {
    if (malgray == kMalgrayAucun)
        return Vue().ends_with(suffixe.Vue());
    // Cursors go forward only, so both texts are rewritten whole. The view refers to a temporary
    // that lives until the end of this expression; it must not be stored in a variable.
    return std::u16string_view(::Normalise(mesUnites, malgray, nullptr))
        .ends_with(::Normalise(suffixe.mesUnites, malgray, nullptr));
}

bool UniChaine::Contient(const UniChaine& motif, unsigned* position, unsigned debut, unsigned malgray) const {
    const long trouve = Cherche(motif, static_cast<long>(debut), malgray);
    if (trouve < 0)
        return false;
    // The position is written on success only; on failure the caller's variable is unchanged.
    if (position)
        *position = static_cast<unsigned>(trouve);
    return true;
}

long UniChaine::Cherche(const UniChaine& motif, long debut, unsigned malgray) const {
    if (debut < 0)
        debut = 0;
    // A start equal to the length is allowed, and an empty pattern is found there.
    if (debut > Longueur())
        return -1;
    if (malgray == kMalgrayAucun) {
        const std::size_t p = mesUnites.find(motif.mesUnites, static_cast<std::size_t>(debut));
        return p == std::u16string::npos ? -1 : static_cast<long>(p);
    }
    std::vector<std::uint32_t> origines;
    // With ligatures ignored, "cœur" becomes "coeur" with origins 0, 1, 1, 2, 3 and the final 4.
    // Looking for "eur" finds index 2, whose origin is 1, the position of the œ.
    const std::u16string texte = ::Normalise(mesUnites, malgray, &origines);
    const std::u16string cherche = ::Normalise(motif.mesUnites, malgray, nullptr);
    // The first normalised unit coming from `debut` or later.
    const auto premier =
        std::lower_bound(origines.begin(), origines.end(), static_cast<std::uint32_t>(debut));
    const auto depart = static_cast<std::size_t>(premier - origines.begin());
    const std::size_t p = texte.find(cherche, depart);
    // The index refers to the original text, but the number of original units matched can differ
    // from the pattern's length.
    return p == std::u16string::npos ? -1 : static_cast<long>(origines[p]);
}

UniChaine UniChaine::Normalise(unsigned malgray) const {
    if (malgray == kMalgrayAucun)
        return *this;
    return UniChaine(::Normalise(mesUnites, malgray, nullptr));
}

// ---- Edits ------------------------------------------------------------------------------------

UniChaine UniChaine::Minuscules() const { return UniChaine(ChangeCasse(mesUnites, u_strToLower)); }

UniChaine UniChaine::Majuscules() const { return UniChaine(ChangeCasse(mesUnites, u_strToUpper)); }

UniChaine UniChaine::NettoieBlancs() const {
    std::size_t debut = 0, fin = mesUnites.size();
    while (debut < fin && EstBlanc(mesUnites[debut]))
        ++debut;
    // Stopping at debut keeps a text made of blanks alone from running past its start; it gives an
    // empty result.
    while (fin > debut && EstBlanc(mesUnites[fin - 1]))
        --fin;
    return UniChaine(Vue().substr(debut, fin - debut));
}

UniChaine UniChaine::ConsolideBlancs() const {
    UniChaine sortie;
    sortie.mesUnites.reserve(mesUnites.size());
    bool blancEnAttente = false;
    for (char16_t c : mesUnites) {
        if (EstBlanc(c)) {
            // The blank is held back until another character follows. Leading blanks are dropped
            // since nothing has been written yet, and trailing ones are not written: "  a  b "
            // becomes "a b".
            blancEnAttente = !sortie.mesUnites.empty();
            continue;
        }
        if (blancEnAttente)
            sortie.mesUnites.push_back(u' ');
        blancEnAttente = false;
        sortie.mesUnites.push_back(c);
    }
    return sortie;
}

UniChaine UniChaine::NormaliseApostrophe() const {
    UniChaine sortie(*this);
    // Covers four forms and changes nothing else. The full-width apostrophe U+FF07 stays here,
    // unlike in FormeTypographique.
    for (char16_t& c : sortie.mesUnites)
        if (c == 0x2019 || c == 0x2018 || c == 0x02BC || c == 0x2032)
            c = u'\'';
    return sortie;
}

// Expands the same list as the insensitive comparison, keeping case: "Œuvre" becomes "OEuvre". The
// result can be longer, so indexes into the original no longer apply.
UniChaine UniChaine::Deligature() const {
    UniChaine sortie;
    sortie.mesUnites.reserve(mesUnites.size() + 8);
    for (char16_t c : mesUnites) {
        if (const char16_t* lig = Ligature(c))
            sortie.mesUnites += lig;
        else
            sortie.mesUnites.push_back(c);
    }
    return sortie;
}

long UniChaine::Remplace(const UniChaine& quoi, const UniChaine& par) {
    // An empty pattern would match at every position without moving forward, and the loop would
    // not end.
    if (quoi.EstVide() || mesUnites.size() < quoi.mesUnites.size())
        return 0;
    std::u16string sortie;
    long nombre = 0;
    std::size_t depuis = 0;
    for (std::size_t p; (p = mesUnites.find(quoi.mesUnites, depuis)) != std::u16string::npos;) {
        if (nombre == 0)
            sortie.reserve(mesUnites.size());
        sortie.append(mesUnites, depuis, p - depuis);
        sortie += par.mesUnites;
        // The search resumes after the text just replaced and reads the original alone. Matches do
        // not overlap, and a replacement containing the pattern is not replaced again: "aaa" with
        // "aa" replaced by "b" gives "ba" and a count of 1.
        depuis = p + quoi.mesUnites.size();
        ++nombre;
    }
    if (nombre > 0) {
        sortie.append(mesUnites, depuis, std::u16string::npos);
        // This text changes only now, after the last use of quoi and par, so either may be the
        // text itself.
        mesUnites = std::move(sortie);
    }
    return nombre;
}

UniChaine UniChaine::DonneChaineEchappayPourcent() const {
    static constexpr char kHexa[] = "0123456789ABCDEF";
    // Escaping works on UTF-8 bytes and not on units, so é gives %C3%A9. The slash is escaped too:
    // a whole path passed here comes out as a single component.
    const std::string utf8 = EnUTF8();
    UniChaine sortie;
    sortie.mesUnites.reserve(utf8.size() * 3);
    for (unsigned char b : utf8) {
        const bool reserve = !((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                               b == '-' || b == '.' || b == '_' || b == '~');
        if (!reserve) {
            sortie.mesUnites.push_back(b);
            continue;
        }
        sortie.mesUnites.push_back(u'%');
        sortie.mesUnites.push_back(static_cast<char16_t>(kHexa[b >> 4]));
        sortie.mesUnites.push_back(static_cast<char16_t>(kHexa[b & 0x0F]));
    }
    return sortie;
}

std::ostream& operator<<(std::ostream& flux, const UniChaine& s) { return flux << s.EnUTF8(); }

// ---- Format -----------------------------------------------------------------------------------

namespace sdd::detail {

// Writes an integer under any conversion. The real ones go to FormatReel, which sends back integer
// conversions alone, so the two cannot call each other endlessly.
UniChaine FormatEntier(long long v, char conversion, int precision) {
    char tampon[72];
    char* fin = tampon;
    switch (conversion) {
    case 'c':
        // A value that is not a valid code point comes out as U+FFFD.
        return UniChaine::DepuisCodePoint(static_cast<char32_t>(v));
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        // Six decimals when none are given, as in printf.
        return FormatReel(static_cast<double>(v), precision < 0 ? 6 : precision, conversion);
    case 'u':
        fin = std::to_chars(tampon, tampon + sizeof tampon, static_cast<unsigned long long>(v)).ptr;
        break;
    case 'x': case 'X': case 'o':
        // A negative value is written as its 64-bit two's complement: −1 in hexadecimal gives
        // sixteen f, whatever the width of the caller's integer.
        fin = std::to_chars(tampon, tampon + sizeof tampon, static_cast<unsigned long long>(v),
                            conversion == 'o' ? 8 : 16).ptr;
        // std::to_chars writes lower case. Digits are below 'a' and stay as they are.
        if (conversion == 'X')
            std::transform(tampon, fin, tampon, [](char c) { return c >= 'a' ? char(c - 32) : c; });
        break;
    default:
        fin = std::to_chars(tampon, tampon + sizeof tampon, v).ptr;
        break;
    }
    return UniChaine(tampon, UniChaine::kLatin1, fin - tampon);
}

UniChaine FormatReel(double v, int decimales, char conversion) {
    // The longest fixed form has a sign, 309 digits, a point and 100 decimals, 411 characters in
    // all, hence the limit of 100 just below. std::to_chars ignores the locale, so the decimal
    // separator is a point.
    char tampon[512];
    decimales = std::clamp(decimales, 0, 100);
    std::to_chars_result r{};
    switch (conversion) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
        // The limits lie just inside the range of long long, about 9.22e18, outside which the cast
        // is undefined. 3.99 gives 3. A NaN fails both tests and is written in general form.
        if (v >= -9.2e18 && v <= 9.2e18) // beyond, a truncation has no meaning
            return FormatEntier(static_cast<long long>(v), conversion);
        r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::general);
        break;
    case 's':
        r = std::to_chars(tampon, tampon + sizeof tampon, v); // shortest exact form
        break;
    case 'e': case 'E':
        r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::scientific, decimales);
        break;
    case 'g': case 'G':
        r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::general, decimales);
        break;
    default:
        r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed, decimales);
        break;
    }
    // If the requested form did not fit, the shorter general form is written instead.
    if (r.ec != std::errc())
        r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::general);
    UniChaine s(tampon, UniChaine::kLatin1, r.ptr - tampon);
    if (conversion == 'E' || conversion == 'G')
        return s.Majuscules();
    return s;
}

} // namespace sdd::detail

UniChaine UniChaine::FormatListe(const UniChaine& modele, const std::vector<ArgumentFormat>& args) {
    const std::u16string& m = modele.mesUnites;
    const std::size_t n = m.size();
    UniChaine sortie;
    // A guess of 16 units per argument to limit reallocations; longer results still grow the
    // string.
    sortie.mesUnites.reserve(n + 16 * args.size());
    std::size_t suivant = 0; // next argument
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = m[i];
        if (c != u'%') {
            sortie.mesUnites.push_back(c);
            continue;
        }
        // "%%" uses no argument. A literal percent sign has to be doubled: in "50 % de" the space
        // would be read as a flag and the "d" as a conversion.
        if (i + 1 < n && m[i + 1] == u'%') {
            sortie.mesUnites.push_back(u'%');
            ++i;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        std::size_t j = i + 1;
        bool gauche = false, zeros = false, plus = false;
        // Flags may come in any order and be repeated. The space and '#' are accepted but have no
        // effect.
        for (; j < n && (m[j] == u'-' || m[j] == u'0' || m[j] == u'+' || m[j] == u' ' || m[j] == u'#'); ++j) {
            gauche |= m[j] == u'-';
            zeros |= m[j] == u'0';
            plus |= m[j] == u'+';
        }
        long largeur = 0;
        for (; j < n && m[j] >= u'0' && m[j] <= u'9'; ++j)
            largeur = std::min(largeur * 10 + (m[j] - u'0'), 4096L);
        // −1 means "not given", which is different from 0: a point without digits sets 0, and
        // "%.s" gives an empty text.
        int precision = -1;
        if (j < n && m[j] == u'.') {
            precision = 0;
            for (++j; j < n && m[j] >= u'0' && m[j] <= u'9'; ++j)
                precision = std::min(precision * 10 + (m[j] - u'0'), 4096);
        }
        // Length modifiers are skipped, since the argument knows its own type and writes itself.
        while (j < n && (m[j] == u'l' || m[j] == u'h' || m[j] == u'z' || m[j] == u'j' || m[j] == u't' ||
                         m[j] == u'L' || m[j] == u'q'))
            ++j;
        static constexpr std::u16string_view kConversions = u"diuxXocsfFeEgG";
        if (j >= n || kConversions.find(m[j]) == std::u16string_view::npos || suivant >= args.size()) {
            // Not a directive we know, or no argument left: the text stays as written.
            const std::size_t fin = j < n && suivant >= args.size() ? j : j - 1;
            // With no argument left, the whole directive is copied, conversion included. With an
            // unknown conversion, copying stops just before it and the loop reads it as ordinary
            // text: for "%5y", "%5" is copied here and "y" on the next turn.
            sortie.mesUnites.append(m, i, fin - i + 1);
            i = fin;
            continue;
        }
        const char conversion = static_cast<char>(m[j]);
        // The argument is consumed only here, once the directive is known to be valid, so text
        // left as written does not shift the following ones.
        UniChaine texte = args[suivant++](conversion, precision);
        const bool numerique = conversion != 's' && conversion != 'c';
        // Precision cuts a text; for numbers the argument has already applied it. Both precision
        // and width count UTF-16 units.
        if (conversion == 's' && precision >= 0 && texte.Longueur() > precision)
            texte.mesUnites.resize(static_cast<std::size_t>(precision));
        // The sign goes in before the padding, so that it counts in the width.
        if (plus && numerique && !texte.EstVide() && texte.mesUnites[0] != u'-')
            texte.mesUnites.insert(texte.mesUnites.begin(), u'+');
        if (texte.Longueur() < largeur) {
            const std::size_t manque = static_cast<std::size_t>(largeur - texte.Longueur());
            // '-' is tested first and so wins over '0'.
            if (gauche) {
                texte.mesUnites.append(manque, u' ');
            } else if (zeros && numerique) {
                // Zeros go between the sign and the digits. "%+05d" with 42 gives "+42", which
                // lacks two units, then "+0042".
                const std::size_t apresSigne =
                    !texte.EstVide() && (texte.mesUnites[0] == u'-' || texte.mesUnites[0] == u'+') ? 1 : 0;
                texte.mesUnites.insert(apresSigne, manque, u'0');
            } else {
                texte.mesUnites.insert(0, manque, u' ');
            }
        }
        sortie.mesUnites += texte.mesUnites;
        i = j;
    }
    return sortie;
}

// ---- Paths ------------------------------------------------------------------------------------

namespace {

// The path without its trailing slashes (a lone "/" stays).
std::u16string_view SansBarreFinale(std::u16string_view s) {
    // Stopping at one unit leaves the root as "/", even when written "///". The result is a view
    // into the caller's text.
    while (s.size() > 1 && s.back() == u'/')
        s.remove_suffix(1);
    return s;
}

} // namespace

UniChemin UniChemin::DepuisNatif(const std::string& natif) {
    std::u16string unites;
    // Escaping is on, so a name that is not valid UTF-8 keeps its bytes. Natif must encode with
    // the same option, or the file could not be found again under its own name.
    DecodeUTF8(reinterpret_cast<const unsigned char*>(natif.data()), natif.size(), unites, true);
    return UniChemin(UniChaine(std::move(unites)));
}

std::string UniChemin::Natif() const {
    return EncodeUTF8(monChemin.Vue(), true);
}

UniChaine UniChemin::DonneDernierComposantChemin() const {
    const std::u16string_view s = SansBarreFinale(monChemin.Vue());
    if (s == u"/")
        return UniChaine(s);
    // Trailing slashes are already gone, so "a/b/" gives "b". Without any slash the whole path is
    // the component.
    const std::size_t barre = s.rfind(u'/');
    return UniChaine(barre == std::u16string_view::npos ? s : s.substr(barre + 1));
}

UniChemin UniChemin::DonneParent() const {
    const std::u16string_view s = SansBarreFinale(monChemin.Vue());
    // The root is its own parent, so a loop going up must stop when the path no longer changes.
    if (s == u"/")
        return UniChemin(UniChaine(s));
    std::size_t barre = s.rfind(u'/');
    // A single relative name such as "a" has an empty parent, not ".".
    if (barre == std::u16string_view::npos)
        return UniChemin();
    std::u16string_view parent = s.substr(0, barre);
    while (parent.size() > 1 && parent.back() == u'/') // "a//b" → "a"
        parent.remove_suffix(1);
    // An empty parent here means that the one slash was the first character: the parent of "/a" is
    // "/".
    return UniChemin(UniChaine(parent.empty() ? std::u16string_view(u"/") : parent));
}

UniChaine UniChemin::DonneExtension() const {
    const UniChaine nom = DonneDernierComposantChemin();
    // The last dot counts: "x.tar.gz" gives "gz". Working on the last component ignores dots in
    // folder names, and a name ending in a dot gives an empty extension.
    const std::size_t point = nom.Vue().rfind(u'.');
    if (point == std::u16string_view::npos || point == 0) // ".profile" is a name, not an extension
        return UniChaine();
    return UniChaine(nom.Vue().substr(point + 1));
}

UniChemin& UniChemin::AjouteComposantChemin(const UniChaine& composant) {
    monChemin = DonneChaineEnAjoutantComposantChemin(composant);
    return *this;
}

UniChaine UniChemin::DonneChaineEnAjoutantComposantChemin(const UniChaine& composant) const {
    std::u16string_view ajout = composant.Vue();
    if (ajout.empty())
        return monChemin;
    // With an empty path the component is returned untouched, so a leading slash is kept and the
    // result can be absolute.
    if (monChemin.EstVide())
        return composant;
    std::u16string_view base = monChemin.Vue();
    // Slashes are removed on both sides so that exactly one joins them: "a/" and "/b" give "a/b".
    // The root becomes empty here and gets its slash back below, so "/" and "b" give "/b".
    while (!base.empty() && base.back() == u'/')
        base.remove_suffix(1);
    while (!ajout.empty() && ajout.front() == u'/')
        ajout.remove_prefix(1);
    std::u16string resultat;
    resultat.reserve(base.size() + 1 + ajout.size());
    resultat.append(base).push_back(u'/');
    resultat.append(ajout);
    return UniChaine(std::move(resultat));
}
