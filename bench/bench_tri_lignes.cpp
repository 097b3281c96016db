// The sort of outline rows by size of page: 10,000 and 100,000 rows, one flat list (argument 1)
// or groups of 100 (argument 0). Once sorted, the rows lie in memory in no relation to their
// order, as on a page that the user has sorted a few times: the reads of a pass over them wait
// on memory more than they compute, which is what the rows' prefetching is meant to hide.
//
// To weigh the prefetching, run this twice: as built, and from a build configured with
// -DQUILLANE_PRECHARGE=OFF.

#include "bench/LignesAleatoires.h"

#include <benchmark/benchmark.h>

#include <map>
#include <utility>

namespace {

LigneDOV& Lignes(std::int64_t nombre, std::int64_t plat) {
    static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<LigneDOV>> arbres;
    std::unique_ptr<LigneDOV>& arbre = arbres[{nombre, plat}];
    if (!arbre) {
        arbre = CreeLignesAleatoires(static_cast<int>(nombre), plat != 0);
        // Scatter the rows as earlier sorts would have.
        arbre->sortUsingDescriptors(DescripteursBench(true));
        arbre->sortUsingDescriptors(DescripteursBench(false));
    }
    return *arbre;
}

void Arguments(benchmark::internal::Benchmark* mesure) {
    mesure->ArgNames({"lignes", "plat"});
    for (std::int64_t nombre : {10000, 100000})
        for (std::int64_t plat : {0, 1})
            mesure->Args({nombre, plat});
    mesure->Unit(benchmark::kMillisecond);
}

// By title then by count in turn, so that no sort starts from rows already in order.
void TriAlterne(benchmark::State& etat) {
    LigneDOV& racine = Lignes(etat.range(0), etat.range(1));
    bool parTitre = true;
    for (auto _ : etat) {
        racine.sortUsingDescriptors(DescripteursBench(parTitre));
        parTitre = !parTitre;
    }
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(TriAlterne)->Apply(Arguments);

// One key, both directions in turn (a click on the header of the sorted column).
void TriParCle(benchmark::State& etat, bool parTitre) {
    LigneDOV& racine = Lignes(etat.range(0), etat.range(1));
    std::vector<DescripteurTri> descripteurs = DescripteursBench(parTitre);
    for (auto _ : etat) {
        descripteurs[0].MetsAscendant(!descripteurs[0].EstAscendant());
        racine.sortUsingDescriptors(descripteurs);
    }
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK_CAPTURE(TriParCle, titre, true)->Apply(Arguments);
BENCHMARK_CAPTURE(TriParCle, force, false)->Apply(Arguments);

// Title, then count on ties: the general records rather than the pairs of a single key.
void TriDeuxCles(benchmark::State& etat) {
    LigneDOV& racine = Lignes(etat.range(0), etat.range(1));
    std::vector<DescripteurTri> descripteurs{DescripteursBench(true)[0], DescripteursBench(false)[0]};
    for (auto _ : etat) {
        descripteurs[0].MetsAscendant(!descripteurs[0].EstAscendant());
        racine.sortUsingDescriptors(descripteurs);
    }
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(TriDeuxCles)->Apply(Arguments);

// The filter pass reads the same rows in the same scattered order.
void Filtre(benchmark::State& etat) {
    LigneDOV& racine = Lignes(etat.range(0), etat.range(1));
    for (auto _ : etat)
        benchmark::DoNotOptimize(racine.appliquerFiltreChaine(UniChaine(u"coe"), 0b0011, 0));
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}
BENCHMARK(Filtre)->Apply(Arguments);

} // namespace
