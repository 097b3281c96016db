#pragma once

// The yardsticks of the engine's processor time: a bare single-threaded check of a text's words by
// Nuspell, either each distinct word spelt once (a word cache, the others looked up) or every word
// spelt as it comes, as a plain checking program does.

#include "fondrel/InfoUniCaractere.h"
#include "fondrel/UniChaine.h"

#include <nuspell/dictionary.hxx>
#include <time.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bench {

inline double SecondesDe(clockid_t horloge) {
    timespec t{};
    clock_gettime(horloge, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
// CPU time of the whole process (every thread).
inline double TempsProcesseur() {
    return SecondesDe(CLOCK_PROCESS_CPUTIME_ID);
}
// CPU time of the calling thread alone: what the single-threaded loop spends, without what the
// process's other threads spend meanwhile.
inline double TempsProcesseurFil() {
    return SecondesDe(CLOCK_THREAD_CPUTIME_ID);
}

struct ResultatBoucle {
    double secondes = 0; // processor, the calling thread
    std::size_t distincts = 0; // with the word cache only
    std::size_t inconnus = 0; // tokens refused
};

// Tokens are the runs between separators, as a plain spell-checker cuts them. `memo` false: every
// token is spelt, none is looked up.
inline ResultatBoucle BoucleNuspell(std::u16string_view texte, const nuspell::Dictionary& dico, bool memo = true) {
    ResultatBoucle r;
    const double t0 = TempsProcesseurFil();
    std::unordered_map<std::string, bool> cache;
    std::size_t i = 0;
    while (i < texte.size()) {
        while (i < texte.size() && EstSeparateur(texte[i]))
            ++i;
        const std::size_t debut = i;
        while (i < texte.size() && !EstSeparateur(texte[i]))
            ++i;
        if (i == debut)
            continue;
        const std::string mot = UniChaine(std::u16string(texte.substr(debut, i - debut))).EnUTF8();
        if (!memo) {
            r.inconnus += !dico.spell(mot);
            continue;
        }
        auto [it, nouveau] = cache.try_emplace(mot, true);
        if (nouveau)
            it->second = dico.spell(mot);
        r.inconnus += !it->second;
    }
    r.secondes = TempsProcesseurFil() - t0;
    r.distincts = cache.size();
    return r;
}

} // namespace bench
