// Start of the linguistic engine with the system's dictionaries (hunspell-fr, hunspell-en-us,
// mythes): InitLib then FinaliseLib of both languages, and the memory held once they are loaded.

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// Resident memory of the process, in MB.
double MemoireResidente() {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("VmRSS:", 0) == 0)
            return std::stod(ligne.substr(6)) / 1024.0;
    return 0;
}

void BM_InitLibFinaliseLib(benchmark::State& etat) {
    const double avant = MemoireResidente();
    double apres = 0;
    for (auto _ : etat) {
        TableErreursChargement erreurs;
        if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
            etat.SkipWithError("modules absents ou endommagés");
            break;
        }
        etat.PauseTiming();
        apres = MemoireResidente();
        etat.ResumeTiming();
        lexivor::FinaliseLib();
    }
    etat.counters["Mo_charges"] = apres - avant;
}
BENCHMARK(BM_InitLibFinaliseLib)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AnalyseMot(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        etat.SkipWithError("modules absents ou endommagés");
        return;
    }
    const auto analyseur = InterfaceAnalex::CreeInstance();
    const UniChaine mots[] = {UniChaine("maisons"), UniChaine("chantaient"),
                              UniChaine::DepuisUTF8("l’avion"), UniChaine("maisonn")};
    for (auto _ : etat)
        for (const UniChaine& mot : mots)
            benchmark::DoNotOptimize(analyseur->Analyse(kFrancais, mot));
    etat.SetItemsProcessed(etat.iterations() * 4);
    lexivor::FinaliseLib();
}
BENCHMARK(BM_AnalyseMot)->Unit(benchmark::kMicrosecond);

} // namespace
