// The works' data of the dictionaries window, over the system's works: a lookup of « maison » with its
// summaries (aim: under 50 ms), the summaries of 20 distinct words in turn (so that one warm word does
// not hide the cost), and each kind of random word as the library controller draws it, at most 100
// draws of the analyser (aim: under 5 ms).

#include "MoteurSysteme.h"

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ListesMots.h"
#include "lexivor/TablesDerivees.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using A = InterfaceAnalex;
using R = InterfaceAnalex_MotResultat;

// The engine, the derived tables and the word lists, loaded once.
void Prepare() {
    ChargeMoteurSysteme("tables dérivées et listes de mots", [] {
        benchmark::DoNotOptimize(lexivor::TablesDerivees::Commun());
        benchmark::DoNotOptimize(lexivor::DonneIndexListes(kFrancais));
        benchmark::DoNotOptimize(lexivor::DonneIndexListes(kAnglais));
    });
}

void RechercheEtResumesMaison(benchmark::State& etat) {
    Prepare();
    const auto analex = A::CreeInstance();
    ResumesDicos::Liste resumes;
    for (auto _ : etat) {
        const auto maison = analex->DonneMotResultat(UniChaine(u"maison"), nullptr, kFrancais);
        analex->DonneResumes(*maison, resumes);
        benchmark::DoNotOptimize(resumes.data());
    }
    etat.counters["resumes"] = static_cast<double>(resumes.size());
}
BENCHMARK(RechercheEtResumesMaison)->Unit(benchmark::kMillisecond);

void ResumesVaries(benchmark::State& etat) {
    Prepare();
    const auto analex = A::CreeInstance();
    const std::pair<const char16_t*, eLangue> mots[] = {
        {u"chien", kFrancais}, {u"eau", kFrancais},   {u"prendre", kFrancais}, {u"beau", kFrancais},
        {u"temps", kFrancais}, {u"main", kFrancais},  {u"voir", kFrancais},    {u"grand", kFrancais},
        {u"tête", kFrancais},  {u"porter", kFrancais}, {u"dog", kAnglais},     {u"water", kAnglais},
        {u"take", kAnglais},   {u"run", kAnglais},    {u"time", kAnglais},     {u"hand", kAnglais},
        {u"see", kAnglais},    {u"great", kAnglais},  {u"head", kAnglais},     {u"carry", kAnglais},
    };
    std::vector<std::unique_ptr<R>> resultats;
    for (const auto& [mot, langue] : mots)
        if (auto r = analex->DonneMotResultat(UniChaine(mot), nullptr, langue))
            resultats.push_back(std::move(r));
    ResumesDicos::Liste resumes;
    for (auto _ : etat)
        for (const auto& r : resultats) {
            analex->DonneResumes(*r, resumes);
            benchmark::DoNotOptimize(resumes.data());
        }
    etat.SetItemsProcessed(etat.iterations() * static_cast<std::int64_t>(resultats.size()));
}
BENCHMARK(ResumesVaries)->Unit(benchmark::kMillisecond);

// One random word of a kind, as the library controller draws it: at most 100 draws.
std::unique_ptr<R> TireGenre(const A& analex, int genre, unsigned masque) {
    static const std::vector<A::EntreeTirage> table(13, A::EntreeTirage{1.f / 13.f, -1, -1});
    for (int i = 0; i < 100; ++i) {
        std::unique_ptr<R> mot;
        switch (genre) {
        case 0: mot = analex.TireMotPondere(table, masque); break;
        case 1: mot = analex.TireMotOuvrages(A::kOuvrageDefinitions, A::kOuvrageLocutions, masque); break;
        case 2: mot = analex.TireMotOuvrages(A::kOuvrageConjugaison, A::kOuvrageCombinatoire, masque); break;
        case 3: mot = analex.TireMotOuvrages(A::kOuvrageSynonymes, A::kOuvrageAntonymes, masque); break;
        case 4: mot = analex.TireMotOuvrages(A::kOuvrageHistorique, -1, masque); break;
        case 5: mot = analex.TireMotLibre(); break;
        case 6: mot = analex.TireMotOuvrages(A::kOuvrageCitations, -1, masque); break;
        default: mot = analex.TireMotMasque(masque); break;
        }
        if (mot)
            return mot;
    }
    return nullptr;
}

void MotAuHasard(benchmark::State& etat) {
    Prepare();
    const auto analex = A::CreeInstance();
    analex->MetsGraineTirages(1);
    const int genre = static_cast<int>(etat.range(0));
    const unsigned masque = 1u << static_cast<unsigned>(etat.range(1));
    int trouves = 0;
    for (auto _ : etat)
        trouves += TireGenre(*analex, genre, masque) != nullptr;
    etat.counters["trouves"] = benchmark::Counter(trouves, benchmark::Counter::kAvgIterations);
}
BENCHMARK(MotAuHasard)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {kFrancais, kAnglais}})
    ->Unit(benchmark::kMillisecond);

} // namespace
