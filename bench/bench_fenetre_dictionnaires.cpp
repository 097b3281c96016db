// The dictionaries window offscreen on the system's engine: the module created with its window shown
// on a word (target under 500 ms, the page views' module loaded by the program), then a later lookup of
// another word in the window already shown (target under 200 ms).

#include "ApplicationHorsEcran.h"
#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#include "lexivor/InterfaceAnalex.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using R = InterfaceAnalex_MotResultat;

struct Montage {
    Montage() {
        ChargeMoteurSysteme("moteur", {});
        EnregistreEtatsDictionnaires();
    }
    std::unique_ptr<FenBibliothequeImpl> Ouvre() {
        auto module = std::make_unique<FenBibliothequeImpl>(std::make_unique<essai_ouvrages::LiensNotes>(appels));
        module->Affiche();
        QApplication::processEvents();
        return module;
    }
    bool monApplication = (bench::ApplicationHorsEcran<QApplication>(), true);
    std::vector<std::string> appels;
};

std::unique_ptr<R> Mot(const char* mot) {
    return InterfaceAnalex::CreeInstance()->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, kFrancais);
}

void BM_FenetreCreeeEtMotAffiche(benchmark::State& etat) {
    Montage m;
    const auto maison = Mot("maison");
    for (auto _ : etat) {
        auto module = m.Ouvre();
        module->RechercheMot(UniChaine(u"maison"), maison.get(), 0, OptionRecherche(kFrancais));
        QApplication::processEvents();
        benchmark::DoNotOptimize(module->DonneCtrlBibliothequeImpl()->DonneVedette());
        etat.PauseTiming();
        module.reset();
        etat.ResumeTiming();
    }
}
BENCHMARK(BM_FenetreCreeeEtMotAffiche)->Unit(benchmark::kMillisecond)->Iterations(10);

// Varied words, so that no cache answers for the next one.
void BM_RechercheSuivante(benchmark::State& etat) {
    Montage m;
    auto module = m.Ouvre();
    static const std::array<const char*, 8> kMots = {"jardin", "fleuve", "chanter", "rouge",
                                                     "maison", "lentement", "ouvrir", "table"};
    std::vector<std::unique_ptr<R>> mots;
    for (const char* mot : kMots)
        mots.push_back(Mot(mot));
    std::size_t i = 0;
    for (auto _ : etat) {
        const std::size_t n = i++ % kMots.size();
        module->RechercheMot(UniChaine::DepuisUTF8(kMots[n]), mots[n].get(), 0, OptionRecherche(kFrancais));
        QApplication::processEvents();
        benchmark::DoNotOptimize(module->DonneCtrlBibliothequeImpl()->DonneVedette());
    }
}
BENCHMARK(BM_RechercheSuivante)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
