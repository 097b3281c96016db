// Start of the linguistic engine with the system's dictionaries (hunspell-fr, hunspell-en-us,
// mythes): InitLib then FinaliseLib of both languages, and the memory held once they are loaded.

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "TexteVoyageurs.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/PhrasesMoteur.h"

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

// Cutting a 100,000-word text into sentences, with its paired signs: what every re-read of the whole
// text costs the engine before it matches the sentences.
void BM_DecoupeEnSegments(benchmark::State& etat) {
    const UniChaine texte(bench::TexteVoyageurs());
    const std::vector<TexteDeZone> zones{{texte, 0, static_cast<std::int32_t>(texte.Longueur()), false}};
    for (auto _ : etat) {
        std::vector<std::vector<SigneJumele>> signes;
        benchmark::DoNotOptimize(lexivor::DecoupeEnSegments(zones, etat.range(0) ? &signes : nullptr));
    }
}
BENCHMARK(BM_DecoupeEnSegments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A client that takes nothing: the engine deletes each analysis.
class ClientMuet : public ClientCorr {
public:
    bool AccepteAnalyse(Phrase*) override { return true; }
    void AvisMoteur(int, Phrase*) override {}
    void PhraseAnalysee(Phrase*, AnalysePhrase*, bool& acceptee) override { acceptee = false; }
};

// The engine's re-read of a 100,000-word text in which one sentence changed (alternately the first and
// the second version): cutting, matching and handing back the sentences.
void BM_RelectureUnePhraseChangee(benchmark::State& etat) {
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueFrancais, true, erreurs) != 0) {
        etat.SkipWithError("français absent");
        return;
    }
    const UniChaine versions[2] = {UniChaine(bench::TexteVoyageurs()),
                                   UniChaine(bench::TexteVoyageurs(bench::kPhrasesVoyageurs / 2))};
    ClientMuet client;
    auto moteur = CtrlCorr::CreeInstance(&client, kFrancais);
    int i = 0;
    for (auto _ : etat) {
        std::vector<Phrase*> phrases;
        const UniChaine& t = versions[i++ % 2];
        moteur->ChargeZones({{t, 0, static_cast<std::int32_t>(t.Longueur()), false}}, phrases);
        benchmark::DoNotOptimize(phrases.data());
    }
    moteur.reset();
    lexivor::FinaliseLib();
}
BENCHMARK(BM_RelectureUnePhraseChangee)->Unit(benchmark::kMillisecond);
