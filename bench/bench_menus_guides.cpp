// The guides window's menus rebuilt as they open, offscreen over the guides the program ships
// (target under 5 ms each): the favourites menu with 100 favourite articles (seven in ten French, the
// rest English, spread over the guides), opened in turn on French and English; the history menus with
// 100 article titles each, shrinking and growing between openings; and the back and forward menus of
// the real history filled to its bound.

#include "ApplicationHorsEcran.h"
#include "MenusFenetresMesure.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/CtrlEtats.h"
#include "fondation/qt/SchemasInternes.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/qt/FenGuidesCocoa.h"
#include "guides/qt/FenGuidesImpl.h"
#include "guides/web/VueArticleGuide.h"
#include "lexivor/ArborescenceGuide.h"
#include "lexivor/Lexivor.h"

#include <QApplication>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct Montage {
    Montage() {
        ctrl = module->DonneCtrlGuidesImpl();
        for (const int langue : {1, 2})
            if (const ArborescenceGuide* arbre = ctrl->DonneArborescence(langue))
                for (const NoeudGuide* article : arbre->DonneArticles())
                    articles[langue - 1].push_back(
                        IdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(article->DonneNoArticle())));
    }
    ~Montage() {
        module.reset();
        MetsChargeurFabriqueVuesPages({});
    }
    FenGuidesCocoa& Fen() { return *module->DonneFenGuidesCocoa(); }

    // The web engine wants its attributes before the application.
    bool monApplication = [] {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        EnregistreSchemasInternes();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        bench::ApplicationHorsEcran<QApplication>();
        lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(QUILLANE_DONNEES)});
        VueArticleGuide::Enregistre();
        MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
        return true;
    }();
    std::unique_ptr<FenGuidesImpl> module = std::make_unique<FenGuidesImpl>(
        nullptr, true, CtrlGuidesImpl::Langues{[] { return 6u; }, [] { return 1; }});
    CtrlGuidesImpl* ctrl = nullptr;
    std::vector<IdArticle> articles[2];
};

Montage& Commun() {
    static Montage montage;
    return montage;
}

// The articles, or the benchmark skipped when the guides are not there.
bool ArticlesOuSaute(benchmark::State& etat, const Montage& m) {
    const bool presents = !m.articles[0].empty() && !m.articles[1].empty();
    if (!presents)
        etat.SkipWithError("guides français ou anglais absents");
    return presents;
}

void BM_MenuFavorisGuides100(benchmark::State& etat) {
    Montage& m = Commun();
    if (!ArticlesOuSaute(etat, m))
        return;
    for (const IdArticle favori : std::vector<IdArticle>(m.ctrl->DonneFavoris()))
        m.ctrl->RetireDesFavoris(favori);
    // Each language's articles taken in turn from a stride across its guides, each once.
    std::size_t suivant[2] = {0, 0};
    for (std::size_t i = 0; i < 100; ++i) {
        const int langue = i % 10 < 7 ? 0 : 1;
        const std::vector<IdArticle>& articles = m.articles[langue];
        if (suivant[langue] < articles.size())
            m.ctrl->AjouteAuxFavoris(articles[(suivant[langue]++ * 37) % articles.size()]);
    }
    etat.counters["favoris"] = static_cast<double>(m.ctrl->DonneFavoris().size());
    bench::MesureMenuFavoris(etat, m.Fen());
}
BENCHMARK(BM_MenuFavorisGuides100)->Unit(benchmark::kMillisecond);

void BM_MenusHistoriqueGuides100(benchmark::State& etat) {
    Montage& m = Commun();
    if (!ArticlesOuSaute(etat, m))
        return;
    // Titles as the history gives them: the article's, then its guide's.
    std::vector<UniChaine> titres;
    for (std::size_t i = 0; i < 100; ++i) {
        const IdArticle article = m.articles[i % 2][(i * 13) % m.articles[i % 2].size()];
        titres.push_back(m.ctrl->DonneTitreArticle(article) + UniChaine(u" – Guides"));
    }
    bench::MesureMenusHistorique(etat, m.Fen(), titres);
}
BENCHMARK(BM_MenusHistoriqueGuides100)->Unit(benchmark::kMillisecond);

void BM_MenusHistoriqueGuidesReel(benchmark::State& etat) {
    Montage& m = Commun();
    if (!ArticlesOuSaute(etat, m))
        return;
    // Past the history's bound, then halfway back: both menus have entries.
    for (std::size_t i = 0; i <= CtrlEtats::kTailleMaxNavigation + 5; ++i)
        m.ctrl->AfficheArticle(m.articles[0][i % m.articles[0].size()], UniChaine());
    m.ctrl->NavigueDe(-static_cast<int>(CtrlEtats::kTailleMaxNavigation / 2));
    bench::MesureMenusHistoriqueReels(etat, m.Fen());
}
BENCHMARK(BM_MenusHistoriqueGuidesReel)->Unit(benchmark::kMillisecond);

} // namespace
