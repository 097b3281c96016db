// The dictionaries window offscreen on the system's engine, with the real page views (the code the
// program's web module holds): the module created with its window shown on a word until its page has
// finished loading (target under 500 ms), then a later lookup of another word in the window already
// shown, again until its page is loaded (target under 200 ms).

#include "ApplicationHorsEcran.h"
#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#ifdef QUILLANE_AVEC_PAGES_WEB
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#endif
#include "dictionnaires/fenetre/IOuvrageView.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/qt/FabriqueVuesPages.h"
#include "fondation/qt/QuilWebView.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/CoOccurrences.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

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
#ifdef QUILLANE_AVEC_PAGES_WEB
        MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
#endif
    }
    // The list of works may have started the co-occurrences' first build: it stops here, as the
    // program's quit stops it, before the process's statics it reads are destroyed.
    ~Montage() {
        MetsChargeurFabriqueVuesPages({});
        lexivor::ServiceCoOccurrences::Commun().Oublie();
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

// Waits until the page shown has finished loading what the lookup gave it (at most five seconds):
// what the user sees. Called as soon as the lookup returns, before the web engine has run: the page
// view exists by then, its load has not started.
void AttendsPage(FenBibliothequeImpl& module) {
    FenPileOuvrages* pile = module.DonneFenDictionnaires()->pileOuvragesVC();
    IOuvrageView* page = pile ? pile->selectedViewController() : nullptr;
    QWidget* vue = page ? page->DonneVue() : nullptr;
    auto* web = qobject_cast<QuilWebView*>(vue);
    if (!web && vue)
        web = vue->findChild<QuilWebView*>();
    if (!web) {
        QApplication::processEvents();
        return;
    }
    QEventLoop boucle;
    QObject::connect(web, &QuilWebView::chargementTermine, &boucle, &QEventLoop::quit);
    QTimer::singleShot(5000, &boucle, &QEventLoop::quit);
    boucle.exec();
}

std::unique_ptr<R> Mot(const char* mot) {
    return InterfaceAnalex::CreeInstance()->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, kFrancais);
}

void BM_FenetreCreeeEtMotAffiche(benchmark::State& etat) {
    Montage m;
    const auto maison = Mot("maison");
    for (auto _ : etat) {
        auto module = m.Ouvre();
        module->RechercheMot(UniChaine(u"maison"), maison.get(), 0, OptionRecherche(kFrancais));
        AttendsPage(*module);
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
        AttendsPage(*module);
        benchmark::DoNotOptimize(module->DonneCtrlBibliothequeImpl()->DonneVedette());
    }
}
BENCHMARK(BM_RechercheSuivante)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
