// The lexical field over the system's thesauri (mythes-fr, mythes-en-us) and dictionary texts: the
// field of « maison » built (aim: under 10 ms) and its cloud XML (aim: under 5 ms); so that one warm
// word does not hide the cost, the fields of 20 distinct French and English words in turn; and 30
// cloud-navigation histories written to their settings texts and read back (aim: under 5 ms).

#include "dictionnaires/controle/CtrlChampLexical.h"
#include "fondation/IFenOuvrages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "lexivor/ResultatsChLex.h"
#include "lexivor/TableErreursChargement.h"
#include "lexivor/XMLGenerateurChampLexical.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using R = InterfaceAnalex_MotResultat;

class FenetreMuette : public IFenOuvrages {
public:
    void OuvrageInitialiseOptions(CtrlDictionnaires*) override {}
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires*) override {}
    void OuvrageDebuteReaffichage(CtrlDictionnaires*) override {}
    void OuvrageDemandeReaffichage(CtrlDictionnaires*) override {}
    void OuvrageRetablitEtat(CtrlDictionnaires*, const EtatAbstrait*) override {}
    void OuvrageProduitEtat(CtrlDictionnaires*, EtatAbstrait*) override {}
    void OuvrageExecuteJavaScript(CtrlDictionnaires*, const UniChaine&) override {}
};

// The engine loaded once; false, the measure skipped, when the system's dictionaries are missing.
bool Prepare(benchmark::State& etat) {
    static int pret = -1;
    if (pret < 0) {
        TableErreursChargement erreurs;
        pret = lexivor::InitLib(kMasqueFrancais | kMasqueAnglais, true, erreurs) == 0 ? 1 : 0;
    }
    if (pret != 1)
        etat.SkipWithError("dictionnaires du système absents");
    return pret == 1;
}

std::unique_ptr<R> Lis(const InterfaceAnalex& analex, const char* mot, eLangue langue) {
    return analex.DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, langue);
}

void ChampMaison(benchmark::State& etat) {
    if (!Prepare(etat))
        return;
    const auto analex = InterfaceAnalex::CreeInstance();
    const auto maison = Lis(*analex, "maison", kFrancais);
    const auto debut = std::chrono::steady_clock::now();
    auto premier = analex->DonneResultatsChLex(*maison);
    std::fprintf(stderr, "premier champ de « maison » : %.2f ms, %zu mots\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count(),
                 premier ? premier->DonneNombre() : 0);
    for (auto _ : etat) {
        auto champ = analex->DonneResultatsChLex(*maison);
        benchmark::DoNotOptimize(champ.get());
    }
    etat.counters["mots"] = premier ? static_cast<double>(premier->DonneNombre()) : 0;
}
BENCHMARK(ChampMaison)->Unit(benchmark::kMillisecond);

// 40 distinct words, each field once per pass: the time is per field.
void ChampsVaries(benchmark::State& etat) {
    if (!Prepare(etat))
        return;
    const auto analex = InterfaceAnalex::CreeInstance();
    const char* francais[] = {"chien", "eau", "prendre", "beau", "temps", "main", "voir", "grand", "tête", "porter",
                              "ciel", "terre", "fin", "mettre", "coeur", "pied", "bien", "corps", "jour", "maître"};
    const char* anglais[] = {"dog", "water", "take", "run", "time", "hand", "see", "great", "head", "carry",
                             "sky", "earth", "end", "put", "heart", "foot", "good", "body", "day", "light"};
    std::vector<std::unique_ptr<R>> mots;
    for (const char* m : francais)
        if (auto r = Lis(*analex, m, kFrancais))
            mots.push_back(std::move(r));
    for (const char* m : anglais)
        if (auto r = Lis(*analex, m, kAnglais))
            mots.push_back(std::move(r));
    for (auto _ : etat)
        for (const auto& mot : mots)
            benchmark::DoNotOptimize(analex->DonneResultatsChLex(*mot).get());
    etat.SetItemsProcessed(etat.iterations() * static_cast<std::int64_t>(mots.size()));
}
BENCHMARK(ChampsVaries)->Unit(benchmark::kMillisecond);

void NuageMaison(benchmark::State& etat) {
    if (!Prepare(etat))
        return;
    const auto analex = InterfaceAnalex::CreeInstance();
    const auto maison = Lis(*analex, "maison", kFrancais);
    const auto champ = analex->DonneResultatsChLex(*maison);
    std::size_t taille = 0;
    for (auto _ : etat) {
        const UniChaine xml =
            XMLGenerateurChampLexical::DonneXML(champ.get(), maison.get(), analex.get(), 800, 600, 1.0, -1, false, 0, 100);
        taille = static_cast<std::size_t>(xml.Longueur());
        benchmark::DoNotOptimize(taille);
    }
    etat.counters["caracteres"] = static_cast<double>(taille);
}
BENCHMARK(NuageMaison)->Unit(benchmark::kMillisecond);

// 30 histories of three pages each, made by cloud moves of the controller, written to the settings'
// texts and read back (the words resolved again by the analyser).
void TrenteHistoriques(benchmark::State& etat) {
    if (!Prepare(etat))
        return;
    FenetreMuette fenetre;
    CtrlChampLexical page(&fenetre, nullptr);
    const auto maison = Lis(page.DonneAnalyseur(), "maison", kFrancais);
    const auto demeure = Lis(page.DonneAnalyseur(), "demeure", kFrancais);
    const auto logis = Lis(page.DonneAnalyseur(), "logis", kFrancais);
    for (int i = 0; i < 30; ++i) {
        page.MetsMotResultat(maison.get(), UniChaine());
        page.TraiteLien(XMLGenerateurChampLexical::DonneLienMot(*demeure));
        page.monIndexHistoriqueNavigationNuage = 1;
        page.TraiteLien(XMLGenerateurChampLexical::DonneLienMot(*logis));
        page.MetsHistoriqueEnTete();
    }
    UniChaine ordre;
    std::vector<UniChaine> historiques;
    for (auto _ : etat) {
        CtrlChampLexical::EcrisHistoriques(ordre, historiques);
        CtrlChampLexical::LisHistoriques(ordre, historiques, &page.DonneAnalyseur());
    }
    etat.counters["historiques"] = static_cast<double>(CtrlChampLexical::DonneOrdreHistoriques().size());
}
BENCHMARK(TrenteHistoriques)->Unit(benchmark::kMillisecond);

} // namespace
