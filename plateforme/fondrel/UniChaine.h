#pragma once

// UniChaine: the string type of the whole program, UTF-16 code units.
//
// Encodings (codes used wherever a byte string is read or written):
//   0 ISO-8859-1, 1 Windows-1252, 2 Mac Roman, 3 UTF-8, 4 the system's narrow encoding (UTF-8 here).
// Malformed UTF-8 is never fatal: each bad sequence becomes U+FFFD.
//
// Insensitivity (`Malgray`, a bit set) for comparisons and searches:
//   1 accents (é = e), 2 typographic variants (’ = ', – = -, NBSP = space),
//   4 case, 8 ligatures (œ = oe, æ = ae, ﬁ = fi).
// Case is Unicode simple case folding (ß stays ß); accents use the base letter of gInfoUniCaractere
// and drop combining marks, so a decomposed "é" equals "e" under 1. Compare orders the insensitive
// forms by code unit, not by any language's collation.
//
// `Jetonise` (separator, garderVides, echappement): with garderVides the empty pieces between two
// separators are kept; with echappement a backslash protects the next character (the pair is
// unescaped). `Joindre` with echapper backslash-escapes separators and backslashes inside the
// elements, so that `Jetonise(sep, true, true)` gives the elements back whole. An empty string gives
// no piece at all (so an empty list round-trips; a list of one empty element does not).

#include "fondrel/Langue.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class UniChaine {
public:
    using Unite = char16_t;

    enum Encodage : int {
        kLatin1 = 0,
        kWindows1252 = 1,
        kMacRoman = 2,
        kUTF8 = 3,
        kSysteme = 4,
    };

    enum Malgray : unsigned {
        kMalgrayAucun = 0,
        kMalgrayAccents = 1,
        kMalgrayTypographie = 2,
        kMalgrayCasse = 4,
        kMalgrayLigatures = 8,
    };

    UniChaine() = default;
    // Bytes in `encodage`; `longueur` in bytes, −1 = up to the NUL terminator.
    UniChaine(const char* octets, int encodage = kUTF8, long longueur = -1);
    UniChaine(const char16_t* unites, long longueur = -1);
    explicit UniChaine(std::u16string unites) : mesUnites(std::move(unites)) {}
    UniChaine(std::u16string_view unites) : mesUnites(unites) {}
    // Copies take the text only, never the bytes lent by PreteCString.
    UniChaine(const UniChaine& autre) : mesUnites(autre.mesUnites) {}
    UniChaine(UniChaine&&) noexcept = default;
    UniChaine& operator=(const UniChaine& autre) {
        mesUnites = autre.mesUnites;
        return *this;
    }
    UniChaine& operator=(UniChaine&&) noexcept = default;

    static UniChaine DepuisUTF8(std::string_view utf8);
    static UniChaine DepuisCodePoint(char32_t c);
    static UniChaine DepuisNombre(long long n, int base = 10);

    // Conversions out.
    std::string EnUTF8() const;
    // Characters that the encoding cannot hold become '?'.
    std::string EnEncodage(int encodage) const;
    const std::u16string& u16() const { return mesUnites; }
    std::u16string_view Vue() const { return mesUnites; }
    const char16_t* Donnees() const { return mesUnites.c_str(); }
    // Lends the bytes in an encoding, NUL-terminated; valid until this string next changes or is next
    // lent. Not for concurrent use of one string from several threads.
    const char* PreteCString(int encodage = kUTF8) const;

    // printf-like: each "%s" takes the next argument as text (UniChaine, C string, std::string,
    // UTF-16 string), "%d"/"%i"/"%u"/"%ld"/"%lu"/"%lld"/"%llu"/"%x" an integer, "%f"/"%.2f"/"%e"/"%g" a
    // number, "%c" a character, "%%" a percent sign; flags '-', '0', '+' and a width are honoured.
    // A directive without an argument left stays as written; extra arguments are ignored.
    // Numbers never depend on the C locale (always a decimal point).
    template <class... Args> static UniChaine Format(const UniChaine& modele, const Args&... args);

    long Longueur() const { return static_cast<long>(mesUnites.size()); }
    bool EstVide() const { return mesUnites.empty(); }
    char16_t operator[](long i) const { return mesUnites[static_cast<std::size_t>(i)]; }
    char16_t& operator[](long i) { return mesUnites[static_cast<std::size_t>(i)]; }
    // Bounds-checked access: raises the out-of-bounds exception.
    char16_t A(long i) const;

    UniChaine& AjouteFin(const UniChaine& s);
    UniChaine& AjouteFin(char16_t c);
    UniChaine& operator+=(const UniChaine& s) { return AjouteFin(s); }
    UniChaine& operator+=(char16_t c) { return AjouteFin(c); }
    void Vide() {
        mesUnites.clear();
        monCache.reset();
    }

    // (start, length) with −1 = to the end; out-of-range parts are clipped, never raised.
    UniChaine SousChaine(long debut, long longueur = -1) const;

    std::vector<UniChaine> Jetonise(char16_t separateur, bool garderVides = true,
                                    bool echappement = false) const;
    static UniChaine Joindre(const std::vector<UniChaine>& elements, char16_t separateur,
                             bool echapper = false);

    // Comparisons with an insensitivity set.
    bool Egal(const UniChaine& autre, unsigned malgray = kMalgrayAucun) const;
    int Compare(const UniChaine& autre, unsigned malgray = kMalgrayAucun) const;
    bool CommencePar(const UniChaine& prefixe, unsigned malgray = kMalgrayAucun) const;
    bool TerminePar(const UniChaine& suffixe, unsigned malgray = kMalgrayAucun) const;
    // Finds `motif` at or after `debut`; writes its position (in this string's units) when found.
    // Under an insensitivity set the position is still in this (original) string; a match that starts
    // inside an expanded ligature ("e" in "cœur" under 8) reports the ligature's position.
    bool Contient(const UniChaine& motif, unsigned* position = nullptr, unsigned debut = 0,
                  unsigned malgray = kMalgrayAucun) const;
    long Cherche(const UniChaine& motif, long debut = 0, unsigned malgray = kMalgrayAucun) const;
    // The form used to compare under `malgray` (case folded, accents removed …).
    UniChaine Normalise(unsigned malgray) const;
    // The program's one comparison for what users read sorted (lists, sheets, hits): ICU collation in
    // the interface language's locale, capitals before small letters on a tie of letters and accents;
    // with `sansCasse` case is ignored (accents still count). −1, 0 or 1.
    int CompareLocale(const UniChaine& autre, bool sansCasse = false) const;
    // A key whose code-unit order is CompareLocale's order, for sorts that compare each text many
    // times (the collation's sort key, two bytes a unit).
    std::u16string DonneClefLocale(bool sansCasse = false) const;

    // Edits that return the edited copy.
    // Full Unicode case mapping (root locale, context-aware final sigma). The length only changes where
    // Unicode maps one character to several: ß → SS, ﬁ → FI, ŉ → ʼN, İ → i̇ …
    UniChaine Minuscules() const;
    UniChaine Majuscules() const;
    UniChaine NettoieBlancs() const;        // without leading and trailing white space
    UniChaine ConsolideBlancs() const;      // runs of white space become one space, and trimmed
    UniChaine NormaliseApostrophe() const;  // ’ ‘ ʼ ′ become '
    UniChaine Deligature() const;           // œ → oe, æ → ae, ﬁ → fi …
    // Replaces every occurrence; returns how many.
    long Remplace(const UniChaine& quoi, const UniChaine& par);

    // Numbers formatted for a language (kLangueIndefinie = the interface language):
    // French "12 345,5" (narrow no-break space, decimal comma), English "12,345.5".
    static UniChaine DonneNombreFormatay(long long n, eLangue langue = kLangueIndefinie);
    static UniChaine DonneNombreFormatay(double x, int decimales, bool zerosInutiles = false,
                                         eLangue langue = kLangueIndefinie);
    // A fraction (0.125) as a percentage ("12,5 %" / "12.5%").
    static UniChaine DonnePourcentageFormatay(double fraction, int decimales = 1, bool zerosInutiles = false,
                                              eLangue langue = kLangueIndefinie);
    // Percent-encoding of the UTF-8 bytes for a URL: unreserved characters stay.
    UniChaine DonneChaineEchappayPourcent() const;

    friend bool operator==(const UniChaine& a, const UniChaine& b) { return a.mesUnites == b.mesUnites; }
    friend auto operator<=>(const UniChaine& a, const UniChaine& b) { return a.mesUnites <=> b.mesUnites; }
    friend UniChaine operator+(UniChaine a, const UniChaine& b) { return a.AjouteFin(b); }

    std::size_t Hache() const { return std::hash<std::u16string>{}(mesUnites); }

private:
    // Each argument formats itself from the directive's conversion letter and precision (−1 = none).
    using ArgumentFormat = std::function<UniChaine(char conversion, int precision)>;
    static UniChaine FormatListe(const UniChaine& modele, const std::vector<ArgumentFormat>& args);
    template <class T> static ArgumentFormat ArgFormat(const T& v);

    std::u16string mesUnites;
    // Bytes lent by PreteCString. A pointer, not a string: keeps the type small and lets the empty
    // constant be initialised at compile time.
    mutable std::unique_ptr<std::string> monCache;
};

extern const UniChaine kUniChaineNulle;

template <> struct std::hash<UniChaine> {
    std::size_t operator()(const UniChaine& s) const noexcept { return s.Hache(); }
};

// Writes the text as UTF-8 (for diagnostics and narrow descriptions).
std::ostream& operator<<(std::ostream& flux, const UniChaine& s);

// ---- Format -----------------------------------------------------------------------------------

namespace sdd::detail {
// `conversion` is the printf letter ('d', 'u', 'x', 'c', 'f' …), `precision` −1 when not given.
UniChaine FormatEntier(long long v, char conversion, int precision = -1);
UniChaine FormatReel(double v, int decimales = 6, char conversion = 'f');
} // namespace sdd::detail

template <class T> UniChaine::ArgumentFormat UniChaine::ArgFormat(const T& v) {
    if constexpr (std::is_same_v<T, UniChaine>) {
        return [&v](char, int) { return v; };
    } else if constexpr (std::is_convertible_v<T, const char*>) {
        return [&v](char, int) { return UniChaine(static_cast<const char*>(v)); };
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return [&v](char, int) { return DepuisUTF8(std::string_view(v)); };
    } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
        return [&v](char, int) { return UniChaine(std::u16string_view(v)); };
    } else if constexpr (std::is_same_v<T, char16_t>) {
        return [&v](char, int) { return UniChaine(std::u16string(1, v)); };
    } else if constexpr (std::is_floating_point_v<T>) {
        return [&v](char c, int p) {
            return sdd::detail::FormatReel(static_cast<double>(v), p < 0 ? 6 : p, c);
        };
    } else {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "argument de Format non pris en charge");
        return [&v](char c, int p) { return sdd::detail::FormatEntier(static_cast<long long>(v), c, p); };
    }
}

template <class... Args> UniChaine UniChaine::Format(const UniChaine& modele, const Args&... args) {
    return FormatListe(modele, {ArgFormat(args)...});
}

// ---- Paths ------------------------------------------------------------------------------------

// A file path ("/" separated, UTF-8 on disk). The system's names are bytes, and not every name is
// UTF-8: DepuisNatif keeps each byte that is not part of a UTF-8 character as the lone surrogate
// U+DC00 + byte, and Natif gives it back, so that such a file can still be opened and written. The
// text (DonneChaine) shows those bytes as unknown characters.
class UniChemin {
public:
    UniChemin() = default;
    UniChemin(UniChaine chemin) : monChemin(std::move(chemin)) {}
    UniChemin(const char* utf8) : monChemin(utf8) {}
    static UniChemin DepuisNatif(const std::string& natif);

    const UniChaine& DonneChaine() const { return monChemin; }
    std::string Natif() const;
    bool EstVide() const { return monChemin.EstVide(); }

    UniChaine DonneDernierComposantChemin() const;
    UniChemin DonneParent() const;
    UniChaine DonneExtension() const; // without the dot; empty when none
    UniChemin& AjouteComposantChemin(const UniChaine& composant);
    UniChaine DonneChaineEnAjoutantComposantChemin(const UniChaine& composant) const;

    friend bool operator==(const UniChemin&, const UniChemin&) = default;
    friend auto operator<=>(const UniChemin& a, const UniChemin& b) { return a.monChemin <=> b.monChemin; }

private:
    UniChaine monChemin;
};
