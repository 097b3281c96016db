// The word-families page's model, on 10,000 words of the French dictionary (every eighth entry of
// Debian's hunspell-fr, with its part of speech) in 20 lists of 500: filtering them as the user types
// (aim: under 20 ms for each text), clearing the filter (aim: no list built: the shown lists are the
// full model's own; the counter "listes_construites" says how many were), and the sort of every list
// by word and by category.

#include "ListesDictionnaireFamilles.h"

#include "dictionnaires/fenetre/pages/ModeleFamilles.h"
#include "fondation/EtatDOutlineView.h"
#include "lexivor/InterfaceAnalex.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

bool Prepare(benchmark::State& etat, ModeleFamilles& modele) {
    if (bench::ListesDictionnaireFamilles::Instance().Listes().empty()) {
        etat.SkipWithError("/usr/share/hunspell/fr_FR.dic manquant (paquet hunspell-fr)");
        return false;
    }
    modele.PrendsListes(bench::ListesDictionnaireFamilles::Instance().Listes());
    modele.AppliqueFiltre(UniChaine());
    return true;
}

// Texts as typed, letter by letter, of a few kinds: a prefix, a suffix, accented and capital letters.
const char* const kFiltres[] = {"a", "an", "ant", "tion", "ement", "É", "ée", "pré", "ECO", "qu", "zzz"};

void FiltreDixMilleMots(benchmark::State& etat) {
    ModeleFamilles modele;
    if (!Prepare(etat, modele))
        return;
    const UniChaine filtre = UniChaine::DepuisUTF8(kFiltres[etat.range(0)]);
    for (auto _ : etat) {
        modele.AppliqueFiltre(filtre);
        benchmark::DoNotOptimize(modele.DonneNbMotsFiltres());
    }
    etat.SetLabel(kFiltres[etat.range(0)]);
    etat.counters["lignes"] = modele.DonneNbLignes();
    etat.counters["mots"] = modele.DonneNbMotsFiltres();
}
BENCHMARK(FiltreDixMilleMots)->DenseRange(0, std::size(kFiltres) - 1)->Unit(benchmark::kMillisecond);

// Clearing the filter builds no list: the shown lists are the full model's.
void FiltreVide(benchmark::State& etat) {
    ModeleFamilles modele;
    if (!Prepare(etat, modele))
        return;
    for (auto _ : etat) {
        modele.AppliqueFiltre(UniChaine(u"ant"));
        modele.AppliqueFiltre(UniChaine());
    }
    int construites = 0;
    for (std::size_t i = 0; i < modele.DonneListes().size(); ++i)
        construites += modele.DonneListesFiltrees()[i] != modele.DonneListes()[i];
    etat.counters["listes_construites"] = construites;
}
BENCHMARK(FiltreVide)->Unit(benchmark::kMillisecond);

void TriDesListes(benchmark::State& etat) {
    ModeleFamilles modele;
    if (!Prepare(etat, modele))
        return;
    const std::vector<DescripteurTri> parMot{ModeleFamilles::PrototypeTri(UniChaine(u"Mots"))};
    const std::vector<DescripteurTri> parCategorie{ModeleFamilles::PrototypeTri(UniChaine(u"Categorie")),
                                                   ModeleFamilles::PrototypeTri(UniChaine(u"Mots"))};
    for (auto _ : etat)
        modele.Trie(etat.range(0) ? parCategorie : parMot);
    etat.SetLabel(etat.range(0) ? "catégorie puis mot" : "mot");
}
BENCHMARK(TriDesListes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
