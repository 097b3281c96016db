// The proposals of a search as you type over the whole French word list (aim: under 20 ms each): a
// three-letter prefix, a contained fragment, an ending and a seven-letter anagram, each turn on another
// text so that no answer is measured on a cache; the values of a criterion as its row asks for them
// (a text's forms, a word's entries grouped under their headword); and a request cancelled midway
// (aim: back within 5 ms of the cancellation).

#include "MoteurSysteme.h"

#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ListesMots.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Options = InterfaceAnalex::OptionProposition;

void Prepare() {
    ChargeMoteurSysteme("index des formes françaises", [] { lexivor::DonneIndexListes(kFrancais); });
}

Options OptionsMode(int mode) {
    Options options;
    options.monModeRecherche = mode;
    options.MetsValeur(rdico::BitsLanguesActives, 1ul << kFrancais);
    options.MetsValeur(rdico::RegrouperMotsParRepresentant, 1);
    options.MetsValeur(rdico::LimiteTemps, 0);
    options.MetsValeur(rdico::MaxMotsATrouver, mode == 10 ? 10 : 15);
    if (mode == 10)
        options.MetsValeur(rdico::NePasInclureNomsPropres, 1);
    return options;
}

// The options a criterion row asks with: its kind's, its identifier, its operator as the mode.
Options OptionsCritere(const UniChaine& ident, int operateur) {
    Options options(PreteDescriptionsCritere(ident)->OptionsRechercheDefaut());
    options.monIdentifiantCritere = ident;
    options.monModeRecherche = operateur;
    options.MetsValeur(rdico::BitsLanguesActives, 1ul << kFrancais);
    return options;
}

void Propositions(benchmark::State& etat, const Options& options, std::vector<const char16_t*> textes) {
    Prepare();
    const auto analyseur = InterfaceAnalex::CreeInstance();
    std::size_t i = 0;
    std::size_t trouves = 0;
    for (auto _ : etat) {
        std::vector<InterfaceAnalex_MotResultat> liste;
        analyseur->DonnePropositions(UniChaine(textes[i++ % textes.size()]), options, liste, nullptr);
        trouves += liste.size();
        benchmark::DoNotOptimize(liste);
    }
    etat.counters["mots"] = benchmark::Counter(static_cast<double>(trouves), benchmark::Counter::kAvgIterations);
}

void Propositions(benchmark::State& etat, int mode, std::vector<const char16_t*> textes) {
    Propositions(etat, OptionsMode(mode), std::move(textes));
}

void CommencePar(benchmark::State& etat) {
    Propositions(etat, 3, {u"mai", u"cha", u"pro", u"tra", u"con", u"res", u"gla", u"blo", u"fri", u"ven"});
}
void Contient(benchmark::State& etat) {
    Propositions(etat, 6, {u"ouv", u"ssi", u"ment", u"eur", u"ranc", u"oir", u"ille", u"gné", u"ect", u"aph"});
}
void FinitPar(benchmark::State& etat) {
    Propositions(etat, 9, {u"tion", u"ment", u"eur", u"ique", u"age", u"oire", u"ette", u"isme", u"able", u"ure"});
}
void Anagrammes(benchmark::State& etat) {
    Propositions(etat, 10, {u"chariot", u"tableau", u"maisons", u"poterie", u"rivages", u"lumiere", u"orange",
                            u"parties", u"marines", u"soldate"});
}
void ValeursCritereTexte(benchmark::State& etat) {
    Propositions(etat, OptionsCritere(lexivor::kCritereMot, CritereRechercheAvancee::kCommencePar),
                 {u"mai", u"cha", u"pro", u"tra", u"con", u"res", u"gla", u"blo", u"fri", u"ven"});
}
void ValeursCritereMot(benchmark::State& etat) {
    Propositions(etat, OptionsCritere(lexivor::kCritereSynonyme, CritereRechercheAvancee::kOperateurInconnu),
                 {u"mai", u"cha", u"pro", u"tra", u"con", u"res", u"gla", u"blo", u"fri", u"ven"});
}

// The request runs on its own thread; the flag is set shortly after it starts; what is measured is
// the time from the flag to its return.
void AnnuleeEnCours(benchmark::State& etat) {
    Prepare();
    const auto analyseur = InterfaceAnalex::CreeInstance();
    Options options = OptionsMode(6);
    options.MetsValeur(rdico::MaxMotsATrouver, 100000);
    const char16_t* textes[] = {u"e", u"a", u"i", u"o", u"r"};
    std::size_t i = 0;
    for (auto _ : etat) {
        std::atomic<bool> annule{false};
        std::vector<InterfaceAnalex_MotResultat> liste;
        std::thread fil([&] { analyseur->DonnePropositions(UniChaine(textes[i % 5]), options, liste, &annule); });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto debut = std::chrono::steady_clock::now();
        annule = true;
        fil.join();
        etat.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
        ++i;
    }
}

} // namespace

BENCHMARK(CommencePar)->Unit(benchmark::kMillisecond);
BENCHMARK(Contient)->Unit(benchmark::kMillisecond);
BENCHMARK(FinitPar)->Unit(benchmark::kMillisecond);
BENCHMARK(Anagrammes)->Unit(benchmark::kMillisecond);
BENCHMARK(ValeursCritereTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(ValeursCritereMot)->Unit(benchmark::kMillisecond);
BENCHMARK(AnnuleeEnCours)->UseManualTime()->Unit(benchmark::kMillisecond);
