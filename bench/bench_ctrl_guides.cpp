// The guides controller: the French hits of a three-letter search found and ordered (what the search
// field asks while the user types), and a history of 100 guides states saved and read back. On the
// guides the program ships (donnees/lexivor/guides).

#include "fondation/CtrlEtats.h"
#include "fondation/IStockageHistorique.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/EtatGuides.h"
#include "lexivor/Lexivor.h"

#include <benchmark/benchmark.h>

namespace {

CtrlGuidesImpl::Langues Francais() {
    return {[] { return 2u; }, [] { return 1; }};
}

void RechercheTrieeTroisLettres(benchmark::State& etat) {
    lexivor::MetsDossiersDonnees({UniChemin(QUILLANE_DONNEES)});
    CtrlGuidesImpl ctrl(nullptr, nullptr, Francais());
    if (!ctrl.DonneArborescence(1)) {
        etat.SkipWithError("pas de guides français");
        return;
    }
    const UniChaine requetes[] = {UniChaine(u"acc"), UniChaine(u"par"), UniChaine(u"hom"), UniChaine(u"con"),
                                  UniChaine(u"maj"), UniChaine(u"esp"), UniChaine(u"ver"), UniChaine(u"ple")};
    ctrl.ChercheArticles(requetes[0]); // the index is made once, on first use
    std::size_t i = 0, resultats = 0;
    for (auto _ : etat) {
        ctrl.ChercheArticles(requetes[i++ % std::size(requetes)]);
        resultats += ctrl.DonneResultats().Taille();
    }
    etat.counters["resultats"] = benchmark::Counter(static_cast<double>(resultats), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RechercheTrieeTroisLettres)->Unit(benchmark::kMillisecond);

// The settings' side of a history, in memory.
class StockageMemoire : public IStockageHistorique {
public:
    std::uint32_t DonneTailleListeHistorique() const override { return 100; }
    std::vector<UniChaine> DonneEtatsHistorique() const override { return textes; }
    void MetsEtatsHistorique(const std::vector<UniChaine>& t) override { textes = t; }
    std::vector<std::int32_t> DonneFleches() const override { return fleches; }
    void MetsFleches(const std::vector<std::int32_t>& f) override { fleches = f; }
    std::vector<UniChaine> textes;
    std::vector<std::int32_t> fleches;
};

void HistoriqueCentEtats(benchmark::State& etat) {
    StockageMemoire stockage;
    CtrlEtats historique(nullptr, &stockage);
    for (int i = 0; i < 100; ++i) {
        auto* guides = new EtatGuides();
        guides->MetsIdArticle(IdArticle(1, static_cast<std::uint32_t>(1000 + i)));
        guides->MetsMot(UniChaine::Format(UniChaine(u"Article numéro %d des guides"), i));
        guides->MetsOuvrage(UniChaine(u"Grammaire"));
        historique.AjouteEtat(guides);
    }
    for (auto _ : etat) {
        historique.Sauvegarde(stockage);
        historique.Charge(stockage, [](int) -> EtatAbstrait* { return new EtatGuides(); });
        benchmark::DoNotOptimize(historique.DonneEtatsVisites().size());
    }
    etat.counters["etats"] = static_cast<double>(historique.DonneEtatsVisites().size());
}
BENCHMARK(HistoriqueCentEtats)->Unit(benchmark::kMillisecond);

} // namespace
