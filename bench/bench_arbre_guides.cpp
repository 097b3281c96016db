// The guides window's article tree on the French guides the program ships: the mirror of the guide
// tree built and its long sections truncated (what the window does at each change of language), and
// the walk of the next and then of the previous article over every article of every guide (Down and Up
// held in the tree), the sections coming in full as the walk meets them.

#include "ApplicationHorsEcran.h"

#include "guides/ItemGrammaire.h"
#include "guides/qt/ArticleOutlineView.h"
#include "guides/qt/ModelesGuides.h"
#include "lexivor/ArborescenceGuide.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

std::unique_ptr<ArborescenceGuide> ArbreFrancais(benchmark::State& etat) {
    std::string erreur;
    auto arbre = ArborescenceGuide::Charge(UniChemin(QUILLANE_DONNEES "/lexivor/guides/fr"), kFrancais, erreur);
    if (!arbre)
        etat.SkipWithError(erreur.c_str());
    return arbre;
}

void ArbreConstruitEtTronque(benchmark::State& etat) {
    const auto arbre = ArbreFrancais(etat);
    if (!arbre)
        return;
    std::size_t tronquees = 0;
    for (auto _ : etat) {
        auto racine = ItemGrammaire::itemGrammaireAvecNoeud(arbre->DonneRacine());
        racine->tronqueArborescence(ItemGrammaire::kNiveauRacine);
        tronquees = 0;
        for (const auto& guide : racine->enfants())
            for (const auto& section : guide->enfants())
                tronquees += section->estTronque() ? 1 : 0;
        benchmark::DoNotOptimize(racine);
    }
    etat.counters["sectionsTronquees"] = static_cast<double>(tronquees);
}
BENCHMARK(ArbreConstruitEtTronque)->Unit(benchmark::kMillisecond);

void ParcoursSuivantPuisPrecedent(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    const auto arbre = ArbreFrancais(etat);
    if (!arbre)
        return;
    auto racine = ItemGrammaire::itemGrammaireAvecNoeud(arbre->DonneRacine());
    racine->tronqueArborescence(ItemGrammaire::kNiveauRacine);
    ItemGrammaire* guide = nullptr;
    ArticleOutlineView vue;
    ModeleArbreArticles modele([&] { return guide; }, [](const ItemGrammaire&) { return TexteAttribue(); },
                               [](const ItemGrammaire&) { return 18; });
    vue.setModeleArticles(&modele);
    vue.resize(240, 600);
    vue.show();
    std::size_t pas = 0;
    for (auto _ : etat) {
        pas = 0;
        for (const auto& g : racine->enfants()) {
            guide = g.get();
            for (const auto& section : guide->enfants())
                section->setEstTronque(section->ligneTroncage() != nullptr);
            vue.reloadData();
            vue.collapseAll();
            const int articles = guide->noeudGuide()->DonneCardinalitay();
            vue.selectRow(0);
            for (int i = 0; i < articles; ++i, ++pas)
                vue.expandItemEtSelectionne(vue.itemAtRow(vue.rangeeArticleSuivant()));
            for (int i = 0; i < articles; ++i, ++pas)
                vue.selectionneArticleAvant(vue.selectedRow() < 1 ? vue.numberOfRows() : vue.selectedRow());
        }
        benchmark::DoNotOptimize(vue.selectedRow());
    }
    etat.counters["pas"] = static_cast<double>(pas);
}
BENCHMARK(ParcoursSuivantPuisPrecedent)->Unit(benchmark::kMillisecond);

} // namespace
