#include "fondrel/EtenduePhrase.h"

#include "fondrel/InfoUniCaractere.h"

#include <string_view>

namespace {

bool EstFinDePhrase(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

bool EstFermant(char16_t c) {
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'}' || c == u'\u00BB' ||
           c == u'\u201D' || c == u'\u2019' || c == u'\u203A';
}

bool EstInsecable(char16_t c) {
    return c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

bool EstBlancEntrePhrases(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u3000' || EstInsecable(c);
}

// First position at or after j that ends a sentence: just after its punctuation and closers, or at a
// line break (which the next sentence does not include).
long ProchaineFin(std::u16string_view t, long j, bool& surSaut) {
    const long n = static_cast<long>(t.size());
    surSaut = false;
    while (j < n) {
        char16_t c = t[j];
        if (EstSautDeLigne(c)) {
            surSaut = true;
            return j;
        }
        if (!EstFinDePhrase(c)) {
            ++j;
            continue;
        }
        long k = j;
        while (k < n && EstFinDePhrase(t[k]))
            ++k;
        // Closing quotes and brackets, with the no-break space French puts before them.
        for (;;) {
            long s = k;
            while (s < n && EstInsecable(t[s]))
                ++s;
            if (s < n && EstFermant(t[s]))
                k = s + 1;
            else
                break;
        }
        if (k == n || EstBlancEntrePhrases(t[k]) || EstSautDeLigne(t[k]))
            return k;
        j = k; // "3.5", "www.exemple.fr": not an end
    }
    return n;
}

} // namespace

void DEtenduePhrasePourEtendueDansChaine(const UniChaine& texte, long debut, long fin, long& debutPhrase,
                                         long& finPhrase) {
    const std::u16string_view t = texte.Vue();
    const long n = static_cast<long>(t.size());
    debut = std::clamp(debut, 0L, n);
    fin = std::clamp(fin, debut, n);

    long b = debut;
    while (b > 0) {
        char16_t c = t[b - 1];
        if (EstSautDeLigne(c))
            break;
        if (EstBlancEntrePhrases(c)) {
            long q = b - 1;
            while (q > 0 && EstBlancEntrePhrases(t[q - 1]))
                --q;
            long p = q;
            while (p > 0 && (EstFermant(t[p - 1]) || EstBlancEntrePhrases(t[p - 1])))
                --p;
            if (p > 0 && EstFinDePhrase(t[p - 1]))
                break;
            b = q;
            continue;
        }
        --b;
    }
    while (b < debut && EstBlancEntrePhrases(t[b]))
        ++b;
    debutPhrase = b;

    long j = debutPhrase;
    for (;;) {
        bool surSaut = false;
        long f = ProchaineFin(t, j, surSaut);
        // A range ending on a line break stops there rather than taking the next line's sentence.
        if (f >= fin || f >= n || (surSaut && f + 1 >= fin)) {
            finPhrase = std::max(f, fin);
            return;
        }
        j = surSaut ? f + 1 : f;
    }
}
