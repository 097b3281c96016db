// The language guides: reading and indexing both languages' articles, and a three-letter search (what
// the guides' search field asks while the user types) on the French ones. On the guides the program
// ships (donnees/lexivor/guides); a language without them is reported and skipped.

#include "lexivor/ArborescenceGuide.h"
#include "lexivor/RechercheGuidesPropositions.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const kDossiers[] = {QUILLANE_DONNEES "/lexivor/guides/fr", QUILLANE_DONNEES "/lexivor/guides/en"};

void ChargementEtIndex(benchmark::State& etat) {
    std::size_t articles = 0;
    for (auto _ : etat) {
        articles = 0;
        for (int i = 0; i < 2; ++i) {
            std::string erreur;
            const auto arbre = ArborescenceGuide::Charge(UniChemin(kDossiers[i]), i == 0 ? kFrancais : kAnglais, erreur);
            if (!arbre) {
                etat.SkipWithError(erreur.c_str());
                return;
            }
            const RechercheGuidesPropositions recherche(*arbre);
            articles += static_cast<std::size_t>(recherche.DonneNombreRegles());
            benchmark::DoNotOptimize(recherche);
        }
    }
    etat.counters["articles"] = static_cast<double>(articles);
}
BENCHMARK(ChargementEtIndex)->Unit(benchmark::kMillisecond);

void RechercheTroisLettres(benchmark::State& etat) {
    std::string erreur;
    const auto arbre = ArborescenceGuide::Charge(UniChemin(kDossiers[0]), kFrancais, erreur);
    if (!arbre) {
        etat.SkipWithError(erreur.c_str());
        return;
    }
    const RechercheGuidesPropositions recherche(*arbre);
    // Varied beginnings, as typed: the caches of one query would hide nothing here, but a common
    // prefix and a rare one differ.
    const UniChaine requetes[] = {UniChaine(u"acc"), UniChaine(u"par"), UniChaine(u"hom"), UniChaine(u"con"),
                                  UniChaine(u"maj"), UniChaine(u"esp"), UniChaine(u"ver"), UniChaine(u"ple")};
    std::size_t i = 0, resultats = 0;
    for (auto _ : etat) {
        const auto r = recherche.TrouveArticlesPossibles(requetes[i++ % std::size(requetes)], 0xFFFFFFFFu);
        resultats += r.size();
        benchmark::DoNotOptimize(r);
    }
    etat.counters["resultats"] = benchmark::Counter(static_cast<double>(resultats), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RechercheTroisLettres)->Unit(benchmark::kMillisecond);

} // namespace
