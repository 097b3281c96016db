/*
 * Checks, decodes and writes UTF-8, and cuts text into lines, fields and numbers. Checking and
 * decoding are separate steps: LisCodePoint tests no byte pattern, so bytes of unknown origin go
 * through EstUTF8Valide first, or through Latin1VersUTF8 when they are ISO-8859-1. The functions
 * that cut text return views into the caller's buffer, which must outlive them.
 */
#include "lexivor/OutilsTexte.h"

#include "fondrel/Exceptions.h"

namespace lexivor::detail {

bool EstUTF8Valide(std::string_view octets) {
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    const std::size_t n = octets.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t suite;
        char32_t minimum;
        char32_t code;
        if ((c & 0xE0) == 0xC0) {
            suite = 1, minimum = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2, minimum = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3, minimum = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The lead byte needs `suite` more bytes after it. With E2 82 at the end of the view, n -
        // i is 2 and `suite` is 2, so the sequence is refused before p[i + 2] is read.
        if (n - i <= suite)
            return false;
        for (std::size_t k = 1; k <= suite; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // `minimum` catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 a two-byte
        // sequence must reach.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += suite + 1;
    }
    return true;
}

std::string Latin1VersUTF8(std::string_view octets) {
    std::string sortie;
    // Only a first guess: each byte from 0x80 up becomes two, and the string grows if there are
    // many.
    sortie.reserve(octets.size() + octets.size() / 8);
    for (char c : octets)
        AjouteUTF8(sortie, static_cast<unsigned char>(c));
    return sortie;
}

// `position` must be below the size on entry. A sequence cut short by the end of the view stops
// there and gives the bits read so far.
char32_t LisCodePoint(std::string_view utf8, std::size_t& position) {
    const auto c = static_cast<unsigned char>(utf8[position++]);
    if (c < 0x80)
        return c;
    std::size_t suite = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t code = c & (suite == 1 ? 0x1F : suite == 2 ? 0x0F : 0x07);
    while (suite-- > 0 && position < utf8.size())
        code = (code << 6) | (static_cast<unsigned char>(utf8[position++]) & 0x3F);
    return code;
}

// `fin` must be above 0. For "é" (C3 A9) with `fin` at 2, A9 is a continuation byte, so `debut`
// steps back to 0; the result is U+00E9 and `fin` becomes 0. The search spans at most four bytes,
// the longest sequence.
char32_t LisCodePointAvant(std::string_view utf8, std::size_t& fin) {
    std::size_t debut = fin - 1;
    while (debut > 0 && (static_cast<unsigned char>(utf8[debut]) & 0xC0) == 0x80 && fin - debut < 4)
        --debut;
    std::size_t position = debut;
    const char32_t code = LisCodePoint(utf8.substr(0, fin), position);
    fin = debut;
    return code;
}

// Expects a valid code point, as nothing is checked here. U+20AC takes the three-byte branch and
// gives E2 82 AC.
void AjouteUTF8(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xF0 | (c >> 18));
        sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int ValeurChiffreHexa(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

std::string_view SansBlancs(std::string_view s) {
    auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blanc(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blanc(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> DecoupeChamps(std::string_view ligne) {
    std::vector<std::string_view> champs;
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t'))
            ++i;
        const std::size_t debut = i;
        while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t')
            ++i;
        // False only when the line ends in blanks, which therefore add no empty field.
        if (i > debut)
            champs.push_back(ligne.substr(debut, i - debut));
    }
    return champs;
}

void LanceErreurLigne(std::string_view fichier, std::size_t ligne, const std::string& quoi) {
    throw sdd::exceptions::ErreurDeserialisation(UniChaine::DepuisUTF8(
        std::string(fichier) + ", ligne " + std::to_string(ligne) + " : " + quoi));
}

bool LisEntier(std::string_view s, std::uint64_t& valeur, std::uint64_t maximum) {
    // Nineteen digits stay below 2^64, so the sum in `v` cannot wrap before it is compared with
    // `maximum`. Leading zeros count towards the nineteen.
    if (s.empty() || s.size() > 19)
        return false;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v > maximum)
        return false;
    // Written only on success; after a false return the caller's value is unchanged.
    valeur = v;
    return true;
}

bool LecteurLignes::Prochaine(std::string_view& ligne) {
    if (maPosition >= monTexte.size())
        return false;
    std::size_t fin = maPosition;
    while (fin < monTexte.size() && monTexte[fin] != '\n' && monTexte[fin] != '\r')
        ++fin;
    ligne = monTexte.substr(maPosition, fin - maPosition);
    // "\r\n" counts as one line end. In "a\r\nb", `fin` moves from 1 to 2 and the next line starts
    // at 3; otherwise an empty line would appear and shift the numbering.
    if (fin < monTexte.size() && monTexte[fin] == '\r' && fin + 1 < monTexte.size() &&
        monTexte[fin + 1] == '\n')
        ++fin;
    maPosition = fin + 1;
    ++monNumero;
    return true;
}

std::string_view SansBOM(std::string_view texte) {
    // substr shortens the count on a text under three bytes, so no length test is needed.
    if (texte.substr(0, 3) == "\xEF\xBB\xBF")
        texte.remove_prefix(3);
    return texte;
}

} // namespace lexivor::detail
