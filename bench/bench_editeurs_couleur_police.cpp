// The colour, font and link editors: the "Apparence" panel of the application's tree built and shown
// offscreen, and the re-evaluation of a panel's "Valeurs conseillées" button after an edit (the
// typography panel of the linguistic settings, both language pages).

#include "ContextePreferencesEssai.h"
#include "ApplicationHorsEcran.h"

#include "application/ReglagesQuillane.h"
#include "fondrel/Reglage.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/VuePreferenceViewController.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <memory>

namespace {

void PanneauApparence(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    ReglagesQuillane arbre;
    ContextePreferencesEssai contexte;
    contexte.setPanneau(arbre.DonneReglage(0, 2));
    for (auto _ : etat) {
        VuePreferenceViewController vc(contexte);
        QWidget* vue = vc.view();
        vue->resize(560, 520);
        vue->show();
        benchmark::DoNotOptimize(vue->sizeHint());
    }
    etat.SetLabel(contexte.panneau()->DonneTitre().EnUTF8());
}
BENCHMARK(PanneauApparence)->Unit(benchmark::kMillisecond);

void ReevaluationValeursConseillees(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    ReglagesQuillane arbre;
    arbre.AttacheReglagesLinguistiques(new ReglagesLinguistiques, true);
    ReglagesLinguistiques& ling = *arbre.DonneReglagesLinguistiques();
    ContextePreferencesEssai contexte;
    contexte.mesReglages = &arbre;
    contexte.setPanneau(ling.DonneSousRacine(ReglagesLinguistiques::kListeTypographie));
    VuePreferenceViewController vc(contexte);
    std::unique_ptr<QWidget> vue(vc.view());
    QWidget* menu = vc.vueSelonReglage(ling.ChercheReglage(clesLing::kGuillemets));
    for (auto _ : etat)
        vc.rafraichirBoutonValeursConseillees(menu);
    vue.reset();
}
BENCHMARK(ReevaluationValeursConseillees)->Unit(benchmark::kMicrosecond);

} // namespace
