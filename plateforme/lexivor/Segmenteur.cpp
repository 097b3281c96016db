#include "lexivor/Segmenteur.h"

#include "fondrel/InfoUniCaractere.h"
#include "lexivor/Jetons.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace lexivor {

namespace {

// Titles and short forms after which a period never ends a sentence.
constexpr std::array<std::u16string_view, 26> kTitres = {
    u"M",  u"MM", u"Mme", u"Mmes", u"Mlle", u"Mlles", u"Dr",   u"Drs", u"Pr", u"Me",  u"Mgr", u"Mr",  u"Mrs",
    u"Ms", u"St", u"Ste", u"Prof", u"Sr",   u"Gen",   u"Capt", u"Col", u"Lt", u"Sgt", u"Rev", u"Hon", u"Vve"};
// Lower-case short forms (compared without case) that are not common words.
constexpr std::array<std::u16string_view, 22> kAbreviations = {
    u"p",   u"pp", u"cf",  u"ex",  u"env",    u"chap", u"fig",  u"éd",   u"réf", u"ref", u"av",
    u"apr", u"vs", u"e.g", u"i.e", u"approx", u"resp", u"coll", u"trad", u"al",  u"op",  u"viz"};

bool EstTerminateur(char16_t c) {
    switch (c) {
    case u'.':
    case u'!':
    case u'?':
    case u'\u2026':
    case u'\u203C':
    case u'\u2047':
    case u'\u2048':
    case u'\u2049':
    case u'\u3002':
    case u'\uFF1F':
    case u'\uFF01':
        return true;
    default:
        return false;
    }
}

// A character that is neither a blank, a line break nor a terminator: letters and digits, most
// signs.
bool EstOrdinaire(char16_t c) {
    if (c < 0x80)
        return c > u' ' ? c != u'.' && c != u'!' && c != u'?' : c != u' ' && (c < u'\t' || c > u'\r');
    return EstLettre(c);
}

bool EstFermant(char16_t c) {
    return c == u'\u00BB' || c == u'\u201D' || c == u'"' || c == u'\u2019' || c == u'\'' || c == u')' ||
           c == u']' || c == u'}' || c == u'\u203A';
}

// A character that may open a sentence.
bool PeutOuvrirPhrase(char16_t c) {
    if (c >= 0xD800 && c <= 0xDFFF)
        return true;
    if (u_islower(c))
        return false;
    switch (c) {
    case u',':
    case u';':
    case u':':
    case u')':
    case u']':
    case u'}':
    case u'\u00BB':
    case u'\u201D':
    case u'\u2019':
    case u'\u203A':
        return false;
    default:
        return true;
    }
}

// The word just before a period at `point`, without it.
std::u16string_view MotAvant(std::u16string_view t, std::int32_t debut, std::int32_t point) {
    std::int32_t a = point;
    while (a > debut) {
        const char16_t c = t[static_cast<std::size_t>(a - 1)];
        if (EstLettre(c) || (c == u'.' && a - 1 > debut && EstLettre(t[static_cast<std::size_t>(a - 2)])))
            --a;
        else
            break;
    }
    return t.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(point - a));
}

bool EstAbreviationSansFin(std::u16string_view mot) {
    if (mot.empty())
        return false;
    for (std::u16string_view titre : kTitres)
        if (mot == titre)
            return true;
    if (mot.size() == 1 && u_isupper(mot[0]))
        return true; // an initial
    for (std::u16string_view abreviation : kAbreviations) {
        if (mot.size() != abreviation.size())
            continue;
        bool egal = true;
        for (std::size_t i = 0; i < mot.size() && egal; ++i)
            egal = static_cast<char16_t>(u_tolower(mot[i])) == abreviation[i];
        if (egal)
            return true;
    }
    return false;
}

// From a position just after line breaks (or a zone start): consumes the blank lines. Counts the
// breaks met; stops before the leading blanks of a line that holds something.
std::int32_t SauteLignesVides(std::u16string_view t, std::int32_t i, std::int32_t fin, std::int32_t& sauts,
                              bool& sautPage) {
    for (;;) {
        std::int32_t q = i;
        while (q < fin && EstBlancDeLigne(t[static_cast<std::size_t>(q)]))
            ++q;
        if (q >= fin)
            return fin;
        const char16_t c = t[static_cast<std::size_t>(q)];
        if (!EstSautDeLigne(c))
            return i;
        sautPage = sautPage || c == u'\f';
        ++sauts;
        i = q + 1;
        if (c == u'\r' && i < fin && t[static_cast<std::size_t>(i)] == u'\n')
            ++i;
    }
}

// End of a terminator run and of the closing signs after it.
std::int32_t FinTerminateur(std::u16string_view t, std::int32_t j, std::int32_t fin) {
    std::int32_t k = j;
    while (k < fin && EstTerminateur(t[static_cast<std::size_t>(k)]))
        ++k;
    for (;;) {
        std::int32_t q = k;
        while (q < fin && EstEspace(t[static_cast<std::size_t>(q)]))
            ++q;
        // After blanks a straight quote against a letter opens the next sentence ("end.  \"Well").
        const bool droitOuvrant = q > k && q + 1 < fin && (t[static_cast<std::size_t>(q)] == u'"') &&
                                  !EstBlanc(t[static_cast<std::size_t>(q + 1)]) &&
                                  !EstTerminateur(t[static_cast<std::size_t>(q + 1)]);
        if (q < fin && EstFermant(t[static_cast<std::size_t>(q)]) &&
            (q == k || t[static_cast<std::size_t>(q)] != u'\'') && !droitOuvrant)
            k = q + 1;
        else
            return k;
    }
}

// A list mark opens the line at `i` (after its leading blanks): a bullet or a dash, a number or a
// letter with "." or ")", then a blank.
bool OuvreParMarque(std::u16string_view t, std::int32_t i) {
    const auto n = static_cast<std::int32_t>(t.size());
    const auto car = [&](std::int32_t k) { return t[static_cast<std::size_t>(k)]; };
    while (i < n && EstBlancDeLigne(car(i)))
        ++i;
    if (i >= n)
        return false;
    std::int32_t k = i;
    switch (car(i)) {
    case u'-':
    case u'\u2013':
    case u'\u2022':
    case u'\u2023':
    case u'\u25E6':
    case u'\u25AA':
    case u'\u2043':
    case u'*':
    case u'+':
        k = i + 1;
        break;
    default:
        while (k < n && k - i < 3 && car(k) >= u'0' && car(k) <= u'9')
            ++k;
        if (k == i && (u_islower(car(i)) || u_isupper(car(i))))
            ++k; // "a)"
        if (k == i || k >= n || (car(k) != u'.' && car(k) != u')'))
            return false;
        ++k;
    }
    return k < n && EstBlancDeLigne(car(k));
}

// Lines at least that long, without a terminator, were wrapped by their writer.
constexpr std::int32_t kLigneRepliee = 40;

// No sentence opens at `s` (SegmentPhrase::sansMajuscule). Looks at the line before only: no
// sentence ends at ":", ";" or ",", a mark opening two lines in a row makes a list, and a long line
// of the same paragraph without a terminator goes on in a line that opens with a small letter.
// `contexte`, when asked, receives the start of the text it looked at (the line before; its own line's
// start for a sentence that does not start a line, which only the re-cut asks for).
bool SansMajusculeA(std::u16string_view t, std::int32_t s, std::int32_t* contexte) {
    const auto car = [&](std::int32_t k) { return t[static_cast<std::size_t>(k)]; };
    std::int32_t p = s;
    while (p > 0 && EstBlancDeLigne(car(p - 1)))
        --p;
    if (p == 0 || !EstSautDeLigne(car(p - 1))) {
        // Not at a line start: a sentence ended before it on its line. The sentences after it look
        // back to that line's start.
        if (contexte) {
            while (p > 0 && s - p < kLongueurMaxPhrase && !EstSautDeLigne(car(p - 1)))
                --p;
            *contexte = p;
        }
        return false;
    }
    std::int32_t q = p;
    while (q > 0 && EstBlanc(car(q - 1)))
        --q;
    if (contexte)
        *contexte = q;
    if (q == 0)
        return false;
    std::int32_t ligne = q - 1;
    while (ligne > 0 && q - ligne < kLongueurMaxPhrase && !EstSautDeLigne(car(ligne - 1)))
        --ligne;
    if (contexte)
        *contexte = ligne;
    const char16_t dernier = car(q - 1);
    if (dernier == u':' || dernier == u';' || dernier == u',')
        return true;
    if (OuvreParMarque(t, s))
        return OuvreParMarque(t, ligne);
    std::int32_t sauts = 0;
    for (std::int32_t k = q; k < p; ++k)
        sauts += EstSautDeLigne(car(k)) && !(car(k) == u'\n' && k > q && car(k - 1) == u'\r');
    std::int32_t debut = s;
    while (debut < static_cast<std::int32_t>(t.size()) && EstBlancDeLigne(car(debut)))
        ++debut;
    const std::u16string_view precedente =
        t.substr(static_cast<std::size_t>(ligne), static_cast<std::size_t>(q - ligne));
    return sauts == 1 && q - ligne >= kLigneRepliee && !FinitParTerminateur(precedente) &&
           debut < static_cast<std::int32_t>(t.size()) && u_islower(car(debut));
}

} // namespace

bool EstSansMajuscule(std::u16string_view texte, std::int32_t debut, std::int32_t* contexte) {
    if (contexte)
        *contexte = debut;
    return SansMajusculeA(texte, debut, contexte);
}

void DecoupePhrases(std::u16string_view t, std::int32_t debut, std::int32_t fin,
                    std::vector<SegmentPhrase>& phrases) {
    fin = std::min<std::int32_t>(fin, static_cast<std::int32_t>(t.size()));
    const auto car = [&](std::int32_t i) { return t[static_cast<std::size_t>(i)]; };
    std::int32_t i = debut;
    {
        std::int32_t sauts = 0;
        bool page = false;
        i = SauteLignesVides(t, i, fin, sauts, page);
    }
    while (i < fin) {
        const std::int32_t s = i;
        std::int32_t j = s;
        std::int32_t e = -1;
        bool contenu = false;
        while (j < fin) {
            const char16_t c = car(j);
            if (EstOrdinaire(c)) {
                // Most characters: neither a blank, a break nor a terminator.
                contenu = true;
                const std::int32_t limite = std::min(fin, s + kLongueurMaxPhrase);
                if (j < limite) {
                    do
                        ++j;
                    while (j < limite && EstOrdinaire(car(j)));
                    continue;
                }
            }
            if (EstSautDeLigne(c)) {
                e = j;
                break;
            }
            if (!EstBlanc(c))
                contenu = true;
            if (contenu && EstTerminateur(c)) {
                const bool pointSeul =
                    c == u'.' && !(j + 1 < fin && car(j + 1) == u'.') && !(j > s && car(j - 1) == u'.');
                if (pointSeul && EstAbreviationSansFin(MotAvant(t, s, j))) {
                    ++j;
                    continue;
                }
                const std::int32_t k = FinTerminateur(t, j, fin);
                std::int32_t m = k;
                while (m < fin && EstBlancDeLigne(car(m)))
                    ++m;
                if (m == k) {
                    if (k >= fin || EstSautDeLigne(car(k))) {
                        e = k;
                        break;
                    }
                    j = k; // "3.14", "x.fr"
                    continue;
                }
                if (m >= fin || EstSautDeLigne(car(m)) || PeutOuvrirPhrase(car(m))) {
                    e = m;
                    break;
                }
                j = m;
                continue;
            }
            if (j - s >= kLongueurMaxPhrase) {
                std::int32_t b = j;
                while (b > s + kLongueurMaxPhrase / 2 && !EstBlanc(car(b - 1)))
                    --b;
                e = b > s + kLongueurMaxPhrase / 2 ? b : j;
                // Keep a UTF-16 pair whole.
                if (e > s && e < fin && car(e) >= 0xDC00 && car(e) <= 0xDFFF)
                    ++e;
                break;
            }
            ++j;
        }
        if (e < 0)
            e = fin;
        SegmentPhrase segment{s, e, 0, e, false, EstSansMajuscule(t, s)};
        if (e < fin && EstSautDeLigne(car(e))) {
            std::int32_t sauts = 0;
            bool page = false;
            segment.finSauts = SauteLignesVides(t, e, fin, sauts, page);
            segment.finsParagraphe = sauts;
            segment.saut = page || sauts >= 3;
        }
        if (contenu)
            phrases.push_back(segment);
        else if (!phrases.empty() && phrases.back().finSauts == s) {
            // Blanks alone: they join the breaks of the previous sentence.
            phrases.back().finSauts = segment.finSauts;
            phrases.back().finsParagraphe += segment.finsParagraphe;
            phrases.back().saut = phrases.back().saut || segment.saut || phrases.back().finsParagraphe >= 3;
        }
        if (segment.finSauts <= i)
            break; // cannot happen; guards the loop
        i = segment.finSauts;
    }
}

bool FinitParTerminateur(std::u16string_view t) {
    std::size_t n = t.size();
    while (n > 0 && EstBlanc(t[n - 1]))
        --n;
    while (n > 0 && EstFermant(t[n - 1]))
        --n;
    while (n > 0 && EstEspace(t[n - 1]))
        --n;
    return n > 0 && EstTerminateur(t[n - 1]);
}

std::int32_t TrouveDebutPhrase(std::int32_t position, std::int32_t longueur, std::u16string_view texte) {
    longueur = std::min<std::int32_t>(longueur, static_cast<std::int32_t>(texte.size()));
    if (longueur <= 0 || position < 0 || position >= longueur)
        return -1;
    const auto car = [&](std::int32_t i) { return texte[static_cast<std::size_t>(i)]; };
    constexpr std::int32_t kFenetre = 8192;
    constexpr std::int32_t kAnticipation = 512;

    // The last non-blank character at or before the position.
    std::int32_t r = position;
    while (r > 0 && EstBlanc(car(r)))
        --r;
    if (EstBlanc(car(r))) {
        // Only blanks before: the position may open the first sentence of its line.
        std::int32_t q = position;
        while (q < longueur && EstBlancDeLigne(car(q)))
            ++q;
        if (q >= longueur || EstSautDeLigne(car(q)))
            return -1;
        std::int32_t a = position;
        while (a > 0 && EstBlancDeLigne(car(a - 1)))
            --a;
        return a;
    }
    // Start of r's paragraph (or of a window ending at r).
    std::int32_t p0 = r;
    while (p0 > 0 && r - p0 < kFenetre && !EstSautDeLigne(car(p0 - 1)))
        --p0;
    if (p0 > 0 && !EstSautDeLigne(car(p0 - 1)))
        while (p0 < r && !EstBlanc(car(p0)))
            ++p0;

    const std::int32_t fin = std::min(longueur, position + kAnticipation);
    std::vector<SegmentPhrase> segments;
    DecoupePhrases(texte, p0, fin, segments);
    for (const SegmentPhrase& s : segments) {
        if (position < s.debut || position >= std::max(s.finSauts, s.fin))
            continue;
        if (s.fin == longueur && position >= s.debut) {
            std::int32_t dernier = s.fin;
            while (dernier > s.debut && EstBlanc(car(dernier - 1)))
                --dernier;
            if (position >= dernier &&
                FinitParTerminateur(texte.substr(static_cast<std::size_t>(s.debut),
                                                 static_cast<std::size_t>(dernier - s.debut))))
                return dernier;
        }
        return s.debut;
    }
    return segments.empty() ? -1 : segments.back().debut;
}

std::int32_t TrouveDebutPhrase(std::int32_t position, std::int32_t longueur, const char16_t* texte) {
    if (!texte || longueur <= 0)
        return -1;
    return TrouveDebutPhrase(position, longueur,
                             std::u16string_view(texte, static_cast<std::size_t>(longueur)));
}

} // namespace lexivor
