// Jonctel's usage run in process (under 50 ms). Run with 2>/dev/null: the integration's journal writes
// to standard error.

#include "IACLIntegrateur.h"
#include "brindel/IALog.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

void JonctelAide(benchmark::State& etat) {
    IALog_ journal("");
    IAEnvironnementIntegration environnement;
    environnement.journal = &journal;
    for (auto _ : etat) {
        std::ostringstream sortie, erreurs;
        benchmark::DoNotOptimize(ExecuteJonctel({"Jonctel", "-texteurs", "aide"}, sortie, erreurs, environnement));
    }
}
BENCHMARK(JonctelAide)->Unit(benchmark::kMillisecond);

} // namespace
