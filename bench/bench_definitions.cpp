// The definitions and phrases page over the system's works, through its controller: the page XML of
// « faire », the Littré's longest article (aim: under 30 ms), of "cat" from WordNet and GCIDE (aim:
// under 5 ms), and a bubble's first fragment (aim: under 10 ms). Also, so that one warm word does not
// hide the cost, the pages of 40 distinct French and English words in turn, and the one-time costs of
// the first pages (WordNet's index of phrases for the first English one).

#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "fondrel/FileOperations.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ServicesOuvrages.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using essai_ouvrages::FenetreNotee;
using R = InterfaceAnalex_MotResultat;

R Mot(eLangue langue, const char* mot, std::int32_t entree = 1) {
    return R(langue, UniChaine(mot), UniChaine(mot), UniChaine(), entree, 0);
}

// The data folders, and the one-time costs of the first pages, paid once and reported.
void Prepare() {
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    lexivor::MetsDossiersDonnees({});
    const auto debut = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(lexivor::ServicesOuvrages::DonneLocutionsWordNet("cat"));
    const auto milieu = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(lexivor::ServicesOuvrages::DonneTextesLittre("maison", false));
    const auto fin = std::chrono::steady_clock::now();
    std::fprintf(stderr, "première page anglaise (index des locutions de WordNet) : %.1f ms ; "
                         "première page française : %.1f ms\n",
                 std::chrono::duration<double, std::milli>(milieu - debut).count(),
                 std::chrono::duration<double, std::milli>(fin - milieu).count());
}

void PageDe(benchmark::State& etat, const R& mot) {
    Prepare();
    FenetreNotee fenetre;
    CtrlDefinitionsLocutions page(&fenetre, 17, nullptr);
    std::size_t taille = 0;
    for (auto _ : etat) {
        page.MetsMotResultat(&mot, mot.DonneMot());
        page.Rafraichis();
        taille = static_cast<std::size_t>(page.DonneXML().Longueur());
        fenetre.appels.clear();
    }
    etat.counters["caracteres"] = static_cast<double>(taille);
    etat.counters["resultats"] = page.DonneNbResultats();
}

void PageFaire(benchmark::State& etat) {
    PageDe(etat, Mot(kFrancais, "faire"));
}
BENCHMARK(PageFaire)->Unit(benchmark::kMillisecond);

void PageCat(benchmark::State& etat) {
    PageDe(etat, Mot(kAnglais, "cat"));
}
BENCHMARK(PageCat)->Unit(benchmark::kMillisecond);

// 40 distinct words, each page once per pass: the time is per page.
void PagesVariees(benchmark::State& etat) {
    Prepare();
    const char* francais[] = {"maison", "chien", "eau", "prendre", "beau", "temps", "main", "voir", "grand", "tête",
                              "porter", "ciel", "terre", "fin", "mettre", "coeur", "pied", "bien", "corps", "jour"};
    const char* anglais[] = {"house", "dog", "water", "take", "run", "time", "hand", "see", "great", "head",
                             "carry", "sky", "earth", "end", "put", "heart", "foot", "good", "body", "day"};
    std::vector<R> mots;
    for (const char* m : francais)
        mots.push_back(Mot(kFrancais, m));
    for (const char* m : anglais)
        mots.push_back(Mot(kAnglais, m));
    FenetreNotee fenetre;
    CtrlDefinitionsLocutions page(&fenetre, 17, nullptr);
    for (auto _ : etat) {
        for (const R& mot : mots) {
            page.MetsMotResultat(&mot, mot.DonneMot());
            page.Rafraichis();
            benchmark::DoNotOptimize(page.DonneXML().Longueur());
        }
        fenetre.appels.clear();
    }
    etat.SetItemsProcessed(etat.iterations() * static_cast<std::int64_t>(mots.size()));
}
BENCHMARK(PagesVariees)->Unit(benchmark::kMillisecond);

// A bubble of three fragments: the link read and the first fragment's page; the two others are made in
// the background, waited for outside the measure.
void PremierFragmentDUneBulle(benchmark::State& etat) {
    Prepare();
    const R faire = Mot(kFrancais, "faire");
    const R maison = Mot(kFrancais, "maison");
    const R chien = Mot(kFrancais, "chien");
    XMLGenerateurOuvrage::InfoLienPhylactere info;
    info.identificateur = UniChaine("b");
    info.fragments = maison.DonneFragmentEncode() + UniChaine(u",") + faire.DonneFragmentEncode() +
                     UniChaine(u",") + chien.DonneFragmentEncode();
    const UniChaine lien = XMLGenerateurOuvrage::DonneLienPhylactere(info);
    FenetreNotee fenetre;
    for (auto _ : etat) {
        CtrlDefinitionsLocutions bulle(&fenetre, 1, nullptr);
        bulle.TraiteLien(lien);
        bulle.Rafraichis();
        benchmark::DoNotOptimize(bulle.DonneXML().Longueur());
        etat.PauseTiming();
        sdd::FileOperations::GlobaleDeDefaut().AttendsFin();
        sdd::FileOperations::Principale().AttendsFin();
        fenetre.appels.clear();
        etat.ResumeTiming();
    }
}
BENCHMARK(PremierFragmentDUneBulle)->Unit(benchmark::kMillisecond);

} // namespace
