// Sorted and hash tables of the foundation against the standard containers:
// 100,000 UniChaine keys inserted, then all looked up.

#include "fondation/TableHache.h"
#include "fondrel/TableTriee.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

// Compares four associative tables on the same work through two templates, one for insertion and
// one for lookup. The key list is built once and shared, so each table receives the same keys in
// the same order. The small functions further down bind a template to a table type and, for
// lookups, supply the lambda that hides how that table is searched.
constexpr int kNombreClefs = 100000;

const std::vector<UniChaine>& Clefs() {
    // The library may call a benchmark function several times to settle its iteration count; the
    // static keeps the keys from being built again each time. The random number scatters the keys'
    // sorted order, and the index after "_" makes each one unique.
    static const std::vector<UniChaine> clefs = [] {
        std::mt19937 alea(7);
        std::vector<UniChaine> v;
        v.reserve(kNombreClefs);
        for (int i = 0; i < kNombreClefs; ++i)
            v.push_back(UniChaine::DepuisUTF8("mot" + std::to_string(alea()) + "_" + std::to_string(i)));
        return v;
    }();
    return clefs;
}

// Works with any table whose operator[] creates a missing entry; the values run from 1 to the
// number of keys.
template <class Table> void Insere(Table& table, const std::vector<UniChaine>& clefs) {
    unsigned long n = 0;
    for (const UniChaine& clef : clefs)
        table[clef] = ++n;
}

template <class Table> void MesureInsertion(benchmark::State& etat) {
    const auto& clefs = Clefs();
    for (auto _ : etat) {
        // A new table each turn, so the time includes its growth from empty and its destruction.
        Table table;
        Insere(table, clefs);
        benchmark::DoNotOptimize(table);
    }
    etat.SetItemsProcessed(etat.iterations() * kNombreClefs);
}

template <class Table, class Cherche> void MesureRecherche(benchmark::State& etat, Cherche cherche) {
    const auto& clefs = Clefs();
    Table table;
    // Filled before the loop, so only the lookups are timed.
    Insere(table, clefs);
    for (auto _ : etat) {
        // With 100,000 keys the sum is 5,000,050,000 where unsigned long has 64 bits; using every
        // value found keeps the lookups from being optimised away.
        unsigned long somme = 0;
        for (const UniChaine& clef : clefs)
            somme += cherche(table, clef);
        benchmark::DoNotOptimize(somme);
    }
    etat.SetItemsProcessed(etat.iterations() * kNombreClefs);
}

using TableHacheChaines = sdd::TableHache<UniChaine, unsigned long>;
using TableTrieeChaines = sdd::TableTriee<UniChaine, unsigned long>;
using MapNonOrdonnee = std::unordered_map<UniChaine, unsigned long>;
using Map = std::map<UniChaine, unsigned long>;

void TableHache_Insertion(benchmark::State& e) {
    MesureInsertion<TableHacheChaines>(e);
}
void UnorderedMap_Insertion(benchmark::State& e) {
    MesureInsertion<MapNonOrdonnee>(e);
}
void TableTriee_Insertion(benchmark::State& e) {
    MesureInsertion<TableTrieeChaines>(e);
}
void Map_Insertion(benchmark::State& e) {
    MesureInsertion<Map>(e);
}

void TableHache_Recherche(benchmark::State& e) {
    // The result is dereferenced without a test, which holds because every key looked up was
    // inserted first; the other three lookups rely on this too.
    MesureRecherche<TableHacheChaines>(e, [](const auto& t, const UniChaine& c) { return *t.Trouve(c); });
}
void UnorderedMap_Recherche(benchmark::State& e) {
    MesureRecherche<MapNonOrdonnee>(e, [](const auto& t, const UniChaine& c) { return t.find(c)->second; });
}
void TableTriee_Recherche(benchmark::State& e) {
    MesureRecherche<TableTrieeChaines>(e, [](const auto& t, const UniChaine& c) { return *t.Trouve(c); });
}
void Map_Recherche(benchmark::State& e) {
    MesureRecherche<Map>(e, [](const auto& t, const UniChaine& c) { return t.find(c)->second; });
}

} // namespace

// The warm-up keeps the first run from paying for the heap's first growth.
BENCHMARK(TableHache_Insertion)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.05);
BENCHMARK(UnorderedMap_Insertion)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.05);
BENCHMARK(TableTriee_Insertion)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.05);
BENCHMARK(Map_Insertion)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.05);
BENCHMARK(TableHache_Recherche)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.05);
BENCHMARK(UnorderedMap_Recherche)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.05);
BENCHMARK(TableTriee_Recherche)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.05);
BENCHMARK(Map_Recherche)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.05);
