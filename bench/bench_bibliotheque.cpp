// The library controller of the dictionaries on the system's works: a lookup of « maison » as the
// window makes it, with the summaries of its thirteen works (aim: under 50 ms), and a random word of
// each kind in turn (aim: under 5 ms).

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"

#include <benchmark/benchmark.h>

namespace {

bool MoteurCharge() {
    static const bool charge = [] {
        TableErreursChargement erreurs;
        return lexivor::InitLib(kMasqueFrancais | kMasqueAnglais, true, erreurs) == 0;
    }();
    return charge;
}

// Each turn is a whole new lookup: the typed text goes through the search, the homographs, every
// page and the history, then the summaries are read for the word shown.
void RechercheMaisonEtResumes(benchmark::State& etat) {
    if (!MoteurCharge()) {
        etat.SkipWithError("dictionnaires absents");
        return;
    }
    CtrlBibliothequeImpl bibliotheque(nullptr, nullptr);
    std::size_t resumes = 0;
    for (auto _ : etat) {
        UniChaine texte(u"maison");
        DAlerteInfo alerte;
        bibliotheque.MetsVedette(texte);
        bibliotheque.LanceNouvelleRecherche(texte, nullptr, 0, alerte, OptionRecherche());
        bibliotheque.DonneOuvrages().MetsAJourResumes(bibliotheque.DonneMotResultat());
        resumes = 0;
        for (CtrlDictionnaires* page : bibliotheque.DonneOuvrages().DonnePages())
            resumes += page->DonneResume().EstVide() ? 0 : 1;
        benchmark::DoNotOptimize(resumes);
    }
    etat.counters["pages"] = static_cast<double>(bibliotheque.DonneOuvrages().DonnePages().size());
    etat.counters["resumes"] = static_cast<double>(resumes);
}
BENCHMARK(RechercheMaisonEtResumes)->Unit(benchmark::kMillisecond);

// The eight kinds in turn, so that no draw is measured on its own cache alone.
void TireMotHasard(benchmark::State& etat) {
    if (!MoteurCharge()) {
        etat.SkipWithError("dictionnaires absents");
        return;
    }
    CtrlBibliothequeImpl bibliotheque(nullptr, nullptr);
    int genre = 0;
    std::size_t trouves = 0;
    for (auto _ : etat) {
        const auto mot = bibliotheque.TireMotHasard(genre);
        trouves += mot ? 1 : 0;
        benchmark::DoNotOptimize(mot);
        genre = (genre + 1) % 8;
    }
    etat.counters["trouves"] = benchmark::Counter(static_cast<double>(trouves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TireMotHasard)->Unit(benchmark::kMillisecond);

} // namespace
