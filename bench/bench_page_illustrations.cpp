// The illustrated dictionary's page on the offscreen platform: the thirty thumbnails of a word made,
// loaded and painted (aim: under 100 ms), and one screen exported as a JPEG file (under 200 ms). The
// thumbnails go round the five shipped plates and every round makes new items (another word is shown
// in between, untimed); the export goes round six screens.

#include "ApplicationHorsEcran.h"
#include "DonneesEssaiIllustrations.h"
#include "FenetreOuvragesMuette.h"

#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlIllustrations.h"
#include "illustrations-wikipedia/page/IllustrationsViewController.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

namespace {

using R = InterfaceAnalex_MotResultat;

// The page inside its window, with its controller, at the size given.
struct PageMontree {
    explicit PageMontree(QSize taille) {
        ctrl.MetsLangue(kFrancais);
        page.vue()->resize(taille);
        page.vue()->show();
    }
    FenetreOuvragesMuette fenetre;
    CtrlIllustrations ctrl{&fenetre};
    IllustrationsViewController page;
};

const QString kDossier = QStringLiteral(BENCH_PAGE_ILLUSTRATIONS);

bool Prepare() {
    static const bool pret = [] {
        bench::ApplicationHorsEcran<QApplication>();
        QDir().mkpath(kDossier);
        qputenv("XDG_DATA_HOME", (kDossier + QStringLiteral("/xdg")).toUtf8());
        const QString donnees =
            essai_illustrations::PrepareDonnees(kDossier + QStringLiteral("/donnees"), QStringLiteral(QUILLANE_DONNEES_SOURCES));
        lexivor::MetsDossiersDonnees({DepuisQStringChemin(donnees), DepuisQStringChemin(QUILLANE_DONNEES_SOURCES)});
        return visuel::DonneesVisuelFormatQuillane::PreteInstance() != nullptr;
    }();
    return pret;
}

void Montre(CtrlIllustrations& ctrl, IllustrationsViewController& page, const char16_t* vedette) {
    const R mot(kFrancais, UniChaine(vedette), UniChaine(vedette), UniChaine(u"nom"), 1, R::kMotCorrect);
    ctrl.MetsMotResultat(&mot, UniChaine(vedette));
    page.afficheToi(&ctrl);
}

void TrenteVignettes(benchmark::State& etat) {
    if (!Prepare())
        return etat.SkipWithError("pas de données d'illustrations");
    PageMontree montree(QSize(820, 700));
    CtrlIllustrations& ctrl = montree.ctrl;
    IllustrationsViewController& page = montree.page;
    for (auto _ : etat) {
        etat.PauseTiming();
        Montre(ctrl, page, u"bicyclette");
        page.vue()->grab();
        etat.ResumeTiming();
        Montre(ctrl, page, u"trente");
        // Every thumbnail painted: the scroll area shows them all at once.
        page.mesVignettes()->document()->grab();
        benchmark::DoNotOptimize(page.vignettes().size());
    }
    if (page.vignettes().size() != 30)
        etat.SkipWithError("pas trente vignettes");
}
BENCHMARK(TrenteVignettes)->Unit(benchmark::kMillisecond);

void ExportJPEG(benchmark::State& etat) {
    if (!Prepare())
        return etat.SkipWithError("pas de données d'illustrations");
    PageMontree montree(QSize(820, 600));
    CtrlIllustrations& ctrl = montree.ctrl;
    IllustrationsViewController& page = montree.page;
    Montre(ctrl, page, u"trente");
    Montre(ctrl, page, u"essai");
    const char16_t* mots[] = {u"trio", u"essai", u"cuisine", u"arbre"};
    std::size_t i = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        Montre(ctrl, page, mots[i % 4]);
        page.mesVignettes()->setSelection(static_cast<int>(i % page.vignettes().size()));
        page.quicklookIllustration();
        const QString chemin = kDossier + QStringLiteral("/export-%1.jpg").arg(i % 6);
        ++i;
        etat.ResumeTiming();
        if (!page.exporteVers(chemin))
            return etat.SkipWithError("export raté");
    }
}
BENCHMARK(ExportJPEG)->Unit(benchmark::kMillisecond);

} // namespace
