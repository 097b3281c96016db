// The word-families page itself, offscreen, on the 10,000 dictionary words of bench_page_familles in
// 20 lists (as root, run it with QTWEBENGINE_DISABLE_SANDBOX=1): a filter typed in its field (the lists filtered, the count, the table reloaded with its
// separators, the selected word looked for; aim: under 20 ms), and the filter cleared.

#include "ApplicationHorsEcran.h"
#include "ListesDictionnaireFamilles.h"

#include "dictionnaires/fenetre/pages/FamillesViewController.h"

#include <QApplication>
#include <QLineEdit>
#include <QSplitter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The page holds a web view: the web engine wants shared contexts before the application exists.
void Application() {
    static const bool prete = [] {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        bench::ApplicationHorsEcran<QApplication>();
        return true;
    }();
    (void)prete;
}

const char* const kFiltresVue[] = {"a", "tion", "É", "zzz"};

// The page shown offscreen with the lists; null (the bench skipped) without the dictionary.
std::unique_ptr<FamillesViewController> PagePrete(benchmark::State& etat) {
    Application();
    const bench::ListesDictionnaireFamilles& listes = bench::ListesDictionnaireFamilles::Instance();
    if (listes.Listes().empty()) {
        etat.SkipWithError("/usr/share/hunspell/fr_FR.dic manquant (paquet hunspell-fr)");
        return nullptr;
    }
    auto page = std::make_unique<FamillesViewController>();
    page->monSplitView()->resize(900, 600);
    page->monSplitView()->show();
    page->prendsListeDeListes(listes.Listes());
    QApplication::processEvents();
    return page;
}

void FiltreTapeDansLaPage(benchmark::State& etat) {
    const std::unique_ptr<FamillesViewController> page = PagePrete(etat);
    if (!page)
        return;
    const QString filtre = QString::fromUtf8(kFiltresVue[etat.range(0)]);
    for (auto _ : etat) {
        page->champRecherche()->setText(filtre);
        etat.PauseTiming();
        page->champRecherche()->clear();
        etat.ResumeTiming();
    }
    etat.SetLabel(kFiltresVue[etat.range(0)]);
}
BENCHMARK(FiltreTapeDansLaPage)->DenseRange(0, std::size(kFiltresVue) - 1)->Unit(benchmark::kMillisecond);

void FiltreEffaceDansLaPage(benchmark::State& etat) {
    const std::unique_ptr<FamillesViewController> page = PagePrete(etat);
    if (!page)
        return;
    for (auto _ : etat) {
        etat.PauseTiming();
        page->champRecherche()->setText(QStringLiteral("tion"));
        etat.ResumeTiming();
        page->champRecherche()->clear();
    }
}
BENCHMARK(FiltreEffaceDansLaPage)->Unit(benchmark::kMillisecond);

} // namespace
