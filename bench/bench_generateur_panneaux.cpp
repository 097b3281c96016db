// The settings pane generator: the corrector's style pane (made anew at every switch of the style
// tabs) and the largest panel of the application's settings tree, each generated, laid out and shown
// offscreen, then dropped.

#include "ApplicationHorsEcran.h"

#include "application/ReglagesQuillane.h"
#include "correcteur/panneaux/ReglagesContextuelLayoutDelegate.h"
#include "fondrel/Reglage.h"
#include "lexivor/Prisme.h"
#include "preferences/ContexteReglagesStyle.h"
#include "preferences/VuePreferenceViewController.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <functional>

namespace {

// Counts the node itself and all its descendants: a leaf gives 1, a panel with three leaves gives
// 4. A null child adds nothing.
int CompteNoeuds(const Reglage& r) {
    int n = 1;
    for (int i = 0; i < r.DonneNbEnfants(); ++i)
        if (const Reglage* enfant = r.DonneEnfant(i))
            n += CompteNoeuds(*enfant);
    return n;
}

// The panel of the application's tree with the most nodes under it.
Reglage* PlusGrandPanneau() {
    ReglagesQuillane* arbre = ReglagesQuillane::DonneReglagesQuillane();
    // Attached before the walk, so that panels among the linguistic settings compete too; skipped
    // when an earlier call has already done it.
    if (!arbre->DonneReglagesLinguistiques())
        arbre->AttacheReglagesLinguistiques();
    Reglage* meilleur = nullptr;
    int plus = 0;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(Reglage*)> parcours = [&](Reglage* r) {
        if (r->DonneType() == eTypeReglagePanneau || r->DonneType() == eTypeReglagePanneauSansDefilement) {
            // Strictly greater, so the first panel met wins a tie: counts of 5, 8 and 8 keep the
            // second. A panel nested in another never wins, since its parent is visited first and
            // counts at least one node more. The result stays null only when the tree has no
            // panel.
            if (const int n = CompteNoeuds(*r); n > plus) {
                plus = n;
                meilleur = r;
            }
        }
        for (int i = 0; i < r->DonneNbEnfants(); ++i)
            if (Reglage* enfant = r->DonneEnfant(i))
                parcours(enfant);
    };
    parcours(arbre->DonneRacineReglages());
    return meilleur;
}

// A null panneau ends the run with an error before any view is built. The caller keeps ownership
// of disposition, which may be null and has to outlive the loop.
void Genere(benchmark::State& etat, Reglage* panneau, VuePreferenceLayoutDelegate* disposition) {
    if (!panneau) {
        etat.SkipWithError("pas de panneau");
        return;
    }
    ContexteReglagesStyle contexte(nullptr);
    contexte.setLanguePreferee(kFrancais);
    contexte.setPanneau(panneau);
    for (auto _ : etat) {
        // Local to the pass, so its destruction is timed along with its construction.
        VuePreferenceViewController vc(contexte);
        vc.setLayoutDelegate(disposition);
        QWidget* vue = vc.view();
        vue->resize(420, 400);
        vue->show();
        benchmark::DoNotOptimize(vue->sizeHint());
    }
    // Counted once after the loop, outside the measure, to relate the time to the panel's size.
    etat.counters["noeuds"] = CompteNoeuds(*panneau);
    etat.SetLabel(panneau->DonneTitre().EnUTF8());
}

void PanneauStyleDuCorrecteur(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    ReglagesContextuelLayoutDelegate disposition;
    Genere(etat, Prisme::PanneauOptionsStyle(0), &disposition);
}
BENCHMARK(PanneauStyleDuCorrecteur)->Unit(benchmark::kMillisecond);

void PlusGrandPanneauDeLArbre(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    // The application object must already exist here, as Genere creates widgets.
    Genere(etat, PlusGrandPanneau(), nullptr);
}
BENCHMARK(PlusGrandPanneauDeLArbre)->Unit(benchmark::kMillisecond);

} // namespace
