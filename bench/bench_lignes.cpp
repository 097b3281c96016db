// Outline rows: a filter pass and a sort over 100,000 rows, what the outline view does when the
// search field changes and when a column header is clicked. Interactive means well under 50 ms.
//
// Two shapes of 100,000 words (titles with accents and ligatures, degree and value bits, a count
// column): 1,000 truncatable groups of 100, as on a long page of co-occurrences (argument 0), and
// one flat list, where a sort reorders all the rows at once (argument 1).

#include "bench/LignesAleatoires.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNombreLignes = 100000;

LigneDOV& Arbre(std::int64_t plat) {
    static const std::unique_ptr<LigneDOV> groupes = CreeLignesAleatoires(kNombreLignes, false);
    static const std::unique_ptr<LigneDOV> liste = CreeLignesAleatoires(kNombreLignes, true);
    return plat ? *liste : *groupes;
}

// Each iteration sorts on the other key, so that no sort starts from rows already in order.
const std::vector<DescripteurTri>& Descripteurs(std::int64_t iteration) {
    return DescripteursBench(iteration % 2 != 0);
}

void FiltreEtTri(benchmark::State& etat) {
    LigneDOV& racine = Arbre(etat.range(0));
    std::int64_t iteration = 0;
    std::uint64_t trouvees = 0;
    for (auto _ : etat) {
        trouvees = racine.appliquerFiltreChaine(UniChaine(u"coe"), 0b0011, 0);
        racine.sortUsingDescriptors(Descripteurs(iteration++));
        benchmark::DoNotOptimize(trouvees);
    }
    etat.counters["lignes"] = kNombreLignes;
    etat.counters["trouvees"] = static_cast<double>(trouvees);
}
BENCHMARK(FiltreEtTri)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Filtre(benchmark::State& etat) {
    LigneDOV& racine = Arbre(etat.range(0));
    for (auto _ : etat)
        benchmark::DoNotOptimize(racine.appliquerFiltreChaine(UniChaine(u"coe"), 0b0011, 0));
}
BENCHMARK(Filtre)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// With an empty filter no list is rebuilt and no row is tested.
void FiltreVide(benchmark::State& etat) {
    LigneDOV& racine = Arbre(etat.range(0));
    for (auto _ : etat)
        benchmark::DoNotOptimize(racine.appliquerFiltreChaine(UniChaine(), 0, 0));
}
BENCHMARK(FiltreVide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Tri(benchmark::State& etat) {
    LigneDOV& racine = Arbre(etat.range(0));
    std::int64_t iteration = 0;
    for (auto _ : etat)
        racine.sortUsingDescriptors(Descripteurs(iteration++));
}
BENCHMARK(Tri)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each key alone, both directions in turn (a click on the header of the sorted column).
void TriParCle(benchmark::State& etat, bool parTitre) {
    LigneDOV& racine = Arbre(etat.range(0));
    std::vector<DescripteurTri> descripteurs = Descripteurs(parTitre ? 1 : 0);
    for (auto _ : etat) {
        descripteurs[0].MetsAscendant(!descripteurs[0].EstAscendant());
        racine.sortUsingDescriptors(descripteurs);
    }
}
BENCHMARK_CAPTURE(TriParCle, titre, true)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TriParCle, force, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
