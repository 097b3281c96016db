// Outline rows: a filter pass and a sort over 100,000 rows, what the outline view does when the
// search field changes and when a column header is clicked. Interactive means well under 50 ms.
//
// Two shapes of 100,000 words (titles with accents and ligatures, degree and value bits, a count
// column): 1,000 truncatable groups of 100, as on a long page of co-occurrences (argument 0), and
// one flat list, where a sort reorders all the rows at once (argument 1).

#include "fondation/EtatDOutlineView.h"
#include "fondation/LigneDOV.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int kNombreGroupes = 1000;
constexpr int kLignesParGroupe = 100;

const ClefDOV kForce(u"Force");

std::unique_ptr<LigneDOV> CreeArbre(bool plat) {
    static const char* const kSyllabes[] = {"ba", "cœ", "dé", "fa", "gi",  "lo",  "mé",  "nu",  "pa", "ré",
                                            "sa", "tè", "vi", "zo", "chê", "pro", "tra", "qu’", "an", "ou"};
    std::mt19937 alea(11);
    LigneDOV::Enfants groupes;
    LigneDOV::Enfants toutes;
    for (int g = 0; g < kNombreGroupes; ++g) {
        LigneDOV::Enfants lignes;
        for (int i = 0; i < kLignesParGroupe; ++i) {
            std::string mot;
            const int syllabes = 2 + static_cast<int>(alea() % 4);
            for (int s = 0; s < syllabes; ++s)
                mot += kSyllabes[alea() % std::size(kSyllabes)];
            DictionnaireDOV dic{{kClefPremiereDOV, UniChaine::DepuisUTF8(mot)},
                                {kClefDegreDOV, std::int64_t{1} << (alea() % 4)},
                                {kClefValeurDOV, std::int64_t{1} << (alea() % 3)},
                                {kForce, static_cast<std::int64_t>(alea() % 10000)}};
            lignes.push_back(LigneDOV::ligneDOVAvecDic(std::move(dic)));
        }
        if (plat) {
            for (auto& ligne : lignes)
                toutes.push_back(std::move(ligne));
            continue;
        }
        DictionnaireDOV dic{{kClefPremiereDOV, UniChaine::DepuisUTF8("groupe " + std::to_string(g))}};
        groupes.push_back(LigneDOV::ligneDOVAvecDic(std::move(dic), std::move(lignes), true));
    }
    return LigneDOV::ligneDOVAvecDic(DictionnaireDOV(), plat ? std::move(toutes) : std::move(groupes));
}

LigneDOV& Arbre(std::int64_t plat) {
    static const std::unique_ptr<LigneDOV> groupes = CreeArbre(false);
    static const std::unique_ptr<LigneDOV> liste = CreeArbre(true);
    return plat ? *liste : *groupes;
}

// Each iteration sorts on the other key, so that no sort starts from rows already in order.
const std::vector<DescripteurTri>& Descripteurs(std::int64_t iteration) {
    static const std::vector<DescripteurTri> parTitre{
        DescripteurTri(kClefPremiereDOV.DonneNom(), true, UniChaine(u"localizedCaseInsensitiveCompare:"))};
    static const std::vector<DescripteurTri> parForce{DescripteurTri(kForce.DonneNom(), false)};
    return iteration % 2 ? parTitre : parForce;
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
    etat.counters["lignes"] = kNombreGroupes * kLignesParGroupe;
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
