#pragma once

// gInfoUniCaractere: for each UTF-16 unit, its base letter and its classes.
//
// The table is derived from the Unicode data of ICU the first time it is read (thread-safe), never
// typed by hand. The base letter is the first code point of the canonical decomposition when the
// rest of it is only combining marks (é → e, Ç → C, Å → A); otherwise the unit itself (œ, ø, ł,
// Hangul syllables keep themselves).
//
// Classes (bits, several may be set):
//   kClasseBlanc       any white space (White_Space): space, tab, line feed, CR, NBSP, U+2028 …
//   kClasseSeparateur  separates words: white space, punctuation, symbols, controls, the zero-width
//                      space. Not the apostrophes, the hyphen-minus or the non-breaking hyphen U+2011
//                      (compound words and elisions), nor letters, digits and marks.
//   kClasseCoupure     ends a passage: line breaks (LF, VT, FF, CR, NEL, U+2028, U+2029) and sentence
//                      terminators (. ! ? … ‼ and the other scripts' full stops).
//   kClasseEspace      a space character (category Zs): space, NBSP U+00A0, narrow NBSP U+202F,
//                      thin space U+2009 …; not tab, not line breaks.
//   kClasseLettre      continues a word: a letter, a combining mark (accents stay inside the word) or a
//                      decimal digit.
//   kClasseApostrophe  an apostrophe: ' U+0027, ’ U+2019, ʼ U+02BC, ＇ U+FF07. ‘ U+2018 is an opening
//                      quote, not an apostrophe. ʼ is also Lettre.
//   kClasseDiacritique a non-spacing or enclosing combining mark (dropped when accents are ignored).
//   kClasseChiffre     a decimal digit, of any script (also Lettre).
//   kClasseTiret       a dash or hyphen (Unicode's Dash property): - – — ‒ ― ⁓ − …
// The hyphen-minus '-' and the non-breaking hyphen U+2011 have no class of their own: the word rules
// test them by value.
// Surrogate units have no class: a per-unit table cannot classify characters outside the BMP.

#include <cstdint>

class UniChaine;

enum eClasseUniCaractere : std::uint16_t {
    kClasseBlanc = 1 << 0,
    kClasseCoupure = 1 << 1,
    kClasseSeparateur = 1 << 2,
    kClasseEspace = 1 << 3,
    kClasseLettre = 1 << 4,
    kClasseApostrophe = 1 << 5,
    kClasseDiacritique = 1 << 6,
    kClasseChiffre = 1 << 7,
    kClasseTiret = 1 << 8,
};

struct InfoUniCaractere {
    char16_t base;
    std::uint16_t classes;

    bool Est(std::uint16_t classe) const { return (classes & classe) != 0; }
};

namespace sdd::detail {
// Builds the 65536 entries once; the pointer stays valid for the whole run.
const InfoUniCaractere* ConstruitTableInfoUniCaractere();
} // namespace sdd::detail

class TableInfoUniCaractere {
public:
    const InfoUniCaractere& operator[](char16_t c) const {
        static const InfoUniCaractere* const table = sdd::detail::ConstruitTableInfoUniCaractere();
        return table[c];
    }
};

inline constexpr TableInfoUniCaractere gInfoUniCaractere{};

inline char16_t DonneLettreBase(char16_t c) { return gInfoUniCaractere[c].base; }
inline bool EstBlanc(char16_t c) { return gInfoUniCaractere[c].Est(kClasseBlanc); }
inline bool EstCoupure(char16_t c) { return gInfoUniCaractere[c].Est(kClasseCoupure); }
inline bool EstSeparateur(char16_t c) { return gInfoUniCaractere[c].Est(kClasseSeparateur); }
inline bool EstEspace(char16_t c) { return gInfoUniCaractere[c].Est(kClasseEspace); }
inline bool EstLettre(char16_t c) { return gInfoUniCaractere[c].Est(kClasseLettre); }
inline bool EstApostrophe(char16_t c) { return gInfoUniCaractere[c].Est(kClasseApostrophe); }
inline bool EstDiacritique(char16_t c) { return gInfoUniCaractere[c].Est(kClasseDiacritique); }
inline bool EstChiffre(char16_t c) { return gInfoUniCaractere[c].Est(kClasseChiffre); }
inline bool EstTiret(char16_t c) { return gInfoUniCaractere[c].Est(kClasseTiret); }

// A line break: LF, VT, FF, CR, NEL, U+2028, U+2029.
inline bool EstSautDeLigne(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028' ||
           c == u'\u2029';
}

// A character that typography alone chooses: apostrophes, quotation marks, dashes and the spaces
// NBSP, narrow NBSP and thin space. Changing one of them for another is a typographic touch, not a
// change of the words.
inline bool EstTypographique(char16_t c) {
    switch (c) {
    case u'"':
    case u'\u00AB':
    case u'\u00BB':
    case u'\u2018':
    case u'\u201A':
    case u'\u201C':
    case u'\u201D':
    case u'\u201E':
    case u'\u2039':
    case u'\u203A':
    case u'\u00A0':
    case u'\u202F':
    case u'\u2009':
    case u'-':
    case u'\u2010':
    case u'\u2011':
    case u'\u2012':
    case u'\u2013':
    case u'\u2014':
    case u'\u2015':
    case u'\u2212':
        return true;
    default:
        return EstApostrophe(c);
    }
}

// Whether texte[debut, debut + longueur) holds a character that stands for something else than text
// and must not be replaced by a correction: control characters other than tabs and line breaks, and
// the replacement character of an attachment.
bool ChaineContientCarNonEditable(const UniChaine& texte, long debut, long longueur);
