/*
 * Decodes the whole text into code points, then walks them once with three flags: line filled,
 * sentence open, word open. Decoding first lets the walk look one character ahead, which hyphens
 * and sentence marks need. A word is counted when it starts, a paragraph or sentence when it ends,
 * so whatever is still open after the last character is closed behind the loop.
 */
#include "application/qt/StatistiquesTexte.h"

#include <cstdint>
#include <vector>

namespace {

// Decodes one code point at i; a malformed or cut sequence gives 0xFFFD over one byte.
char32_t LisPoint(std::string_view t, std::size_t& i) {
    const auto o = static_cast<unsigned char>(t[i]);
    const int suite = o < 0x80             ? 0
                      : (o & 0xE0) == 0xC0 ? 1
                      : (o & 0xF0) == 0xE0 ? 2
                      : (o & 0xF8) == 0xF0 ? 3
                                           : -1;
    if (suite == 0) {
        ++i;
        return o;
    }
    // The negative length is tested first, since it would otherwise reach the mask shift below.
    if (suite < 0 || i + suite >= t.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's own bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t c = o & (0x3F >> suite);
    for (int k = 1; k <= suite; ++k) {
        const auto s = static_cast<unsigned char>(t[i + k]);
        if ((s & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so E2 41 gives 0xFFFD and then a readable A.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (s & 0x3F);
    }
    i += suite + 1;
    return c;
}

bool EstLettre(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Latin letters with accents and ligatures (× and ÷ excepted), Greek and Cyrillic.
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x4FF);
}

// A hyphen joins (arc-en-ciel); an apostrophe ends an elided word (l’, qu’).
bool EstJointure(char32_t c) {
    return c == '-';
}
bool EstFinPhrase(char32_t c) {
    return c == '.' || c == '!' || c == '?' || c == 0x2026;
}
bool EstBlanc(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x202F;
}

} // namespace

StatistiquesTexte CalculeStatistiques(std::string_view texte) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < texte.size();)
        points.push_back(LisPoint(texte, i));

    StatistiquesTexte s;
    bool ligneRemplie = false;
    bool phraseOuverte = false;
    bool dansMot = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == '\n' || c == '\r') {
            if (ligneRemplie)
                ++s.paragraphes;
            if (phraseOuverte && ligneRemplie)
                ++s.phrases; // a paragraph ends its last sentence
            // With the flags cleared, the second half of a CRLF or an empty line adds nothing.
            ligneRemplie = phraseOuverte = dansMot = false;
            continue;
        }
        ++s.caracteres;
        if (!EstBlanc(c))
            ligneRemplie = true;
        // "l’arc-en-ciel" makes two words: the apostrophe closes the first, while a hyphen
        // followed by a letter keeps the second open.
        if (EstLettre(c)) {
            if (!dansMot)
                ++s.mots;
            dansMot = phraseOuverte = true;
        } else if (!(dansMot && EstJointure(c) && i + 1 < points.size() && EstLettre(points[i + 1]))) {
            dansMot = false;
        }
        // The stop in "3.14" has a digit after it, and in "?!" only the last mark precedes a
        // blank, so "Quoi ?!" is one sentence.
        if (EstFinPhrase(c) && phraseOuverte && (i + 1 == points.size() || EstBlanc(points[i + 1]))) {
            ++s.phrases;
            phraseOuverte = false;
        }
    }
    if (ligneRemplie)
        ++s.paragraphes;
    if (phraseOuverte)
        ++s.phrases;
    return s;
}

std::string FormateStatistiques(const StatistiquesTexte& s, double dureeMs) {
    std::string r;
    r += "paragraphes\t" + std::to_string(s.paragraphes) + "\n";
    r += "phrases\t" + std::to_string(s.phrases) + "\n";
    r += "mots\t" + std::to_string(s.mots) + "\n";
    r += "caracteres\t" + std::to_string(s.caracteres) + "\n";
    r += "duree_ms\t" + std::to_string(static_cast<long>(dureeMs)) + "\n";
    return r;
}
