// Alignment of two lists of sentences that differ by one (a document re-read after one edit), and of
// two texts that differ by a word. Target: the 5,000-sentence lists under 10 ms.

#include "fondrel/Synchro.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times Synchro on pairs of nearly equal inputs. The numbered sentences built here are all
// distinct, and each list benchmark copies them, then edits the copy by a replacement or by
// insertions; the text benchmark does the same with one long string. Only the construction of
// Synchro and its Synchronise call are inside the timed loops.
std::vector<UniChaine> Phrases(int nombre) {
    std::vector<UniChaine> phrases;
    phrases.reserve(static_cast<std::size_t>(nombre));
    for (int i = 0; i < nombre; ++i)
        phrases.push_back(UniChaine::DepuisUTF8("La phrase numéro " + std::to_string(i) +
                                                " dit quelque chose de la journée."));
    return phrases;
}

void ListesUnePhraseChangee(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    const std::vector<UniChaine> avant = Phrases(n);
    std::vector<UniChaine> apres = avant;
    apres[static_cast<std::size_t>(n / 2)] = UniChaine(u"Une phrase récrite au milieu du texte.");
    for (auto _ : etat) {
        auto alignees = Synchro(avant, apres, Synchro::CompareListeTUniChaines, 1.66).Synchronise();
        benchmark::DoNotOptimize(alignees);
    }
}
BENCHMARK(ListesUnePhraseChangee)->Arg(5000)->Unit(benchmark::kMillisecond);

void ListesDixPhrasesInserees(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    const std::vector<UniChaine> avant = Phrases(n);
    std::vector<UniChaine> apres = avant;
    // The positions are spread over the list as it grows: for 5,000 sentences they run from 454
    // and 909 up to 4,545, always within the list.
    for (int i = 0; i < 10; ++i)
        apres.insert(apres.begin() + (i + 1) * n / 11, UniChaine(u"Une phrase ajoutée."));
    for (auto _ : etat) {
        auto alignees = Synchro(avant, apres, Synchro::CompareListeTUniChaines, 1.66).Synchronise();
        benchmark::DoNotOptimize(alignees);
    }
}
BENCHMARK(ListesDixPhrasesInserees)->Arg(5000)->Unit(benchmark::kMillisecond);

void TextesUnMotChange(benchmark::State& etat) {
    std::string texte;
    for (int i = 0; i < etat.range(0); ++i)
        texte += "mot" + std::to_string(i % 97) + " ";
    const UniChaine avant = UniChaine::DepuisUTF8(texte);
    // Four characters replace four, so the length stays the same, and the text is plain ASCII, so
    // no character is cut. With 2,000 words the middle is offset 5,895 of 11,790, and "mot30
    // mot31" becomes "mot30MOT!31" there.
    texte.replace(texte.size() / 2, 4, "MOT!");
    const UniChaine apres = UniChaine::DepuisUTF8(texte);
    for (auto _ : etat) {
        auto alignees = Synchro(avant, apres, 1.66).Synchronise();
        benchmark::DoNotOptimize(alignees);
    }
}
BENCHMARK(TextesUnMotChange)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
