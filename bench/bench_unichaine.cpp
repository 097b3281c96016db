// UTF-8 → UniChaine conversion and insensitive comparison on a French text of about 100 KB.

#include "fondrel/UniChaine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::string& TexteFrancais() {
    // The static is built by the lambda on the first call and kept for the whole run, so the
    // benchmarks here share one text and the references returned stay valid.
    static const std::string texte = [] {
        const std::string paragraphe =
            "Lorsque l’élève eut achevé sa rédaction, il la relut à voix basse : "
            "« Ça ne va pas », murmura-t-il. Le cœur serré, il reprit chaque phrase, corrigea les "
            "accords, l’œil rivé sur "
            "les participes passés et les virgules oubliées. Où était passée l’idée première ? "
            "Même l’été dernier, à Noël ou à Pâques, ces fautes-là revenaient toujours.\n";
        std::string t;
        // Whole paragraphs are appended until the size reaches 102,400 bytes, so the text
        // overshoots by less than one paragraph and no multi-byte UTF-8 sequence is cut at the
        // end.
        while (t.size() < 100 * 1024)
            t += paragraphe;
        return t;
    }();
    return texte;
}

void BM_UTF8VersUniChaine(benchmark::State& etat) {
    const std::string& texte = TexteFrancais();
    for (auto _ : etat) {
        UniChaine s = UniChaine::DepuisUTF8(texte);
        benchmark::DoNotOptimize(s);
    }
    etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations() * texte.size()));
}
BENCHMARK(BM_UTF8VersUniChaine);

void BM_UniChaineVersUTF8(benchmark::State& etat) {
    // The conversion to UniChaine is done before the loop, leaving only EnUTF8 in the measure.
    const UniChaine s = UniChaine::DepuisUTF8(TexteFrancais());
    for (auto _ : etat) {
        std::string utf8 = s.EnUTF8();
        benchmark::DoNotOptimize(utf8);
    }
    // Counts the bytes of the UTF-8 text, not the size of the UniChaine, so this rate can be set
    // beside that of BM_UTF8VersUniChaine.
    etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations() * TexteFrancais().size()));
}
BENCHMARK(BM_UniChaineVersUTF8);

// The whole text against its upper-case form (equal under the set given).
void BM_EgalTexte(benchmark::State& etat) {
    const UniChaine a = UniChaine::DepuisUTF8(TexteFrancais());
    const UniChaine b = a.Majuscules();
    // The value given to Arg at registration is the set of kMalgray flags, combined with a bitwise
    // or in the second run.
    const auto malgray = static_cast<unsigned>(etat.range(0));
    for (auto _ : etat)
        benchmark::DoNotOptimize(a.Egal(b, malgray));
    etat.SetItemsProcessed(etat.iterations() * a.Longueur());
}
BENCHMARK(BM_EgalTexte)
    ->Arg(UniChaine::kMalgrayCasse)
    ->Arg(UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccents);

// Word by word, the way a dictionary lookup compares.
void BM_EgalMots(benchmark::State& etat) {
    // Splitting and upper-casing both happen before the timed loop. The two vectors stay parallel:
    // majuscules[i] is the upper-case form of mots[i].
    const std::vector<UniChaine> mots = UniChaine::DepuisUTF8(TexteFrancais()).Jetonise(u' ', false);
    std::vector<UniChaine> majuscules;
    majuscules.reserve(mots.size());
    for (const UniChaine& m : mots)
        majuscules.push_back(m.Majuscules());
    const auto malgray = static_cast<unsigned>(etat.range(0));
    for (auto _ : etat)
        for (std::size_t i = 0; i < mots.size(); ++i)
            benchmark::DoNotOptimize(mots[i].Egal(majuscules[i], malgray));
    // An item is one word here, where BM_EgalTexte counts units of length, so the two item rates
    // don't compare directly.
    etat.SetItemsProcessed(static_cast<int64_t>(etat.iterations() * mots.size()));
}
BENCHMARK(BM_EgalMots)
    ->Arg(UniChaine::kMalgrayCasse)
    ->Arg(UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccents);

} // namespace
