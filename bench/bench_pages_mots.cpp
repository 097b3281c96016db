// The quotations, history, word-families and unknown-word pages over the system's works, through
// their controllers: the quotations page of « aimer » (aim: under 30 ms), the families of « maison »
// (aim: under 5 ms), the history of « maison » and of "house", and, so that one warm word does not hide
// the cost, the pages of 20 distinct words in turn. The unknown-word page is measured on misspelt
// words never seen before (each made once: the word cache keeps what it made), against the page's
// bound on waiting for spelling suggestions (XMLGenerateurMultiMots::kDelaiSuggestions).

#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlCitationsHistorique.h"
#include "dictionnaires/controle/CtrlFamille.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "lexivor/Lexivor.h"
#include "lexivor/TablesDerivees.h"
#include "lexivor/XMLGenerateurMultiMots.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using essai_ouvrages::FenetreNotee;
using R = InterfaceAnalex_MotResultat;

R Mot(eLangue langue, const char* mot) {
    return R(langue, UniChaine::DepuisUTF8(mot), UniChaine::DepuisUTF8(mot), UniChaine(), 1, 0);
}

// The engine and the derived tables, loaded once; the one-time cost reported.
void Prepare() {
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    lexivor::InitLib(kMasqueLangues, true, erreurs);
    const auto debut = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(lexivor::TablesDerivees::Commun());
    std::fprintf(stderr, "tables dérivées (lues ou construites) : %.1f ms\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
}

template <class Page>
void PageDe(benchmark::State& etat, Page& page, const R& mot, FenetreNotee& fenetre) {
    Prepare();
    for (auto _ : etat) {
        page.MetsMotResultat(&mot, mot.DonneMot());
        page.Rafraichis();
        fenetre.appels.clear();
    }
    etat.counters["resultats"] = page.DonneNbResultats();
}

void CitationsAimer(benchmark::State& etat) {
    FenetreNotee fenetre;
    CtrlCitations page(&fenetre);
    PageDe(etat, page, Mot(kFrancais, "aimer"), fenetre);
    etat.counters["caracteres"] = static_cast<double>(page.DonneXML().Longueur());
}
BENCHMARK(CitationsAimer)->Unit(benchmark::kMillisecond);

void FamillesMaison(benchmark::State& etat) {
    FenetreNotee fenetre;
    CtrlFamille page(&fenetre, nullptr);
    PageDe(etat, page, Mot(kFrancais, "maison"), fenetre);
    etat.counters["groupes"] = static_cast<double>(page.DonneFamilles().size());
}
BENCHMARK(FamillesMaison)->Unit(benchmark::kMillisecond);

void HistoriqueMaison(benchmark::State& etat) {
    FenetreNotee fenetre;
    CtrlHistorique page(&fenetre);
    PageDe(etat, page, Mot(kFrancais, "maison"), fenetre);
}
BENCHMARK(HistoriqueMaison)->Unit(benchmark::kMillisecond);

void HistoriqueHouse(benchmark::State& etat) {
    FenetreNotee fenetre;
    CtrlHistorique page(&fenetre);
    PageDe(etat, page, Mot(kAnglais, "house"), fenetre);
}
BENCHMARK(HistoriqueHouse)->Unit(benchmark::kMillisecond);

// 20 distinct words, the three pages of each per pass: the time is per word.
void PagesVariees(benchmark::State& etat) {
    Prepare();
    const char* francais[] = {"chien", "eau", "prendre", "beau", "temps", "main", "voir", "grand", "tête", "porter"};
    const char* anglais[] = {"dog", "water", "take", "run", "time", "hand", "see", "great", "head", "carry"};
    std::vector<R> mots;
    for (const char* m : francais)
        mots.push_back(Mot(kFrancais, m));
    for (const char* m : anglais)
        mots.push_back(Mot(kAnglais, m));
    FenetreNotee fenetre;
    CtrlCitations citations(&fenetre);
    CtrlHistorique historique(&fenetre);
    CtrlFamille familles(&fenetre, nullptr);
    for (auto _ : etat) {
        for (const R& mot : mots) {
            for (CtrlDictionnaires* page : std::vector<CtrlDictionnaires*>{&citations, &historique, &familles}) {
                page->MetsMotResultat(&mot, mot.DonneMot());
                page->Rafraichis();
            }
            fenetre.appels.clear();
        }
    }
    etat.SetItemsProcessed(etat.iterations() * static_cast<std::int64_t>(mots.size()));
}
BENCHMARK(PagesVariees)->Unit(benchmark::kMillisecond);

// Misspelt words never asked before: each iteration a new one.
void MotInconnuNeuf(benchmark::State& etat) {
    Prepare();
    const char* bases[] = {"maisson", "chevall", "ordinatteur", "bibliotheq", "aujourdhuii", "elephan", "parapluit",
                           "chocolatt", "fenettre", "montaigne"};
    FenetreNotee fenetre;
    CtrlMotInconnu page(&fenetre);
    page.MetsLangue(kFrancais);
    long n = 0;
    int coupees = 0;
    for (auto _ : etat) {
        const std::string texte = std::string(bases[n % 10]) + std::string(static_cast<std::size_t>(n / 10), 'z');
        ++n;
        const R mot(kFrancais, UniChaine::DepuisUTF8(texte), UniChaine(), UniChaine(), 0, R::kMotInconnu);
        page.MetsMotResultat(&mot, mot.DonneMot());
        page.Rafraichis();
        if (page.DonneSuggestions() && page.DonneSuggestions()->EstCoupe())
            ++coupees;
        fenetre.appels.clear();
    }
    etat.counters["coupees"] = coupees;
    etat.counters["borne_ms"] = static_cast<double>(XMLGenerateurMultiMots::kDelaiSuggestions.count());
}
BENCHMARK(MotInconnuNeuf)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
