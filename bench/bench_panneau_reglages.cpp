// A settings panel of 50 rows in nested containers, their labels and controls in the columns of
// one group, laid out as a whole (the generator's panels, each time a pane opens or the window is
// resized); and the two tag tables of labels and tooltips, built once per process.

#include "ApplicationHorsEcran.h"

#include "preferences/DesactivableTextField.h"
#include "preferences/EtiquettesReglages.h"
#include "preferences/VuePreferenceLayoutDelegate.h"
#include "vitrane/DCSliderAvecToolTips.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLayout>

#include <memory>

namespace {

// 50 rows of varied labels (a slider or a menu), in blocks of ten nested in the group.
std::unique_ptr<DCConteneurAutoLayout> Panneau(VuePreferenceDefaultLayoutDelegate& d) {
    auto groupe = std::make_unique<DCConteneurAutoLayout>();
    d.layoutGroupeSansTitre(*groupe, *groupe);
    DCConteneurAutoLayout* bloc = nullptr;
    for (int i = 0; i < 50; ++i) {
        if (i % 10 == 0) {
            bloc = new DCConteneurAutoLayout;
            groupe->ajouteSousVue(bloc);
            d.layoutBloc(*bloc, *groupe);
        }
        auto* local = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
        const UniChaine titre = UniChaine(u"Réglage <b>n°</b> ") + UniChaine::DepuisNombre(i) +
                                UniChaine(std::u16string(static_cast<std::size_t>(i % 7) * 3, u'x'));
        DesactivableTextField* etiquette = labelAvecChaine(titre);
        local->ajouteSousVue(etiquette);
        QWidget* controle;
        if (i % 2 == 0) {
            auto* curseur = new DCSliderAvecToolTips(0, 10, 3);
            local->ajouteSousVue(curseur);
            d.layoutCurseur(*curseur, etiquette, *local, *bloc);
            controle = curseur;
        } else {
            auto* menu = new QComboBox;
            menu->addItems({QStringLiteral("Premier choix"), QStringLiteral("Second")});
            local->ajouteSousVue(menu);
            d.layoutMenu(*menu, etiquette, *local, *bloc);
            controle = menu;
        }
        bloc->ajouteSousVue(local);
        groupe->ajouteComposante(etiquette, 0);
        groupe->ajouteComposante(controle, 1);
    }
    return groupe;
}

void Disposition(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    VuePreferenceDefaultLayoutDelegate d;
    auto groupe = Panneau(d);
    // Shown offscreen: each container lays itself out as its size changes, as in the window.
    groupe->resize(500, 2000);
    groupe->show();
    const auto conteneurs = groupe->findChildren<DCConteneurAutoLayout*>();
    int largeur = 500;
    for (auto _ : etat) {
        // Every container's sizes asked anew, then a new width: the whole tree is laid out again.
        for (auto* c : conteneurs)
            c->layout()->invalidate();
        groupe->layout()->invalidate();
        largeur = largeur == 500 ? 520 : 500;
        groupe->resize(largeur, 2000);
        groupe->layout()->activate();
        benchmark::DoNotOptimize(groupe->sizeHint());
    }
}
BENCHMARK(Disposition)->Unit(benchmark::kMillisecond);

// The panel made and laid out for the first time (what opening a pane costs).
void ConstructionEtDisposition(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    VuePreferenceDefaultLayoutDelegate d;
    for (auto _ : etat) {
        auto groupe = Panneau(d);
        groupe->resize(500, 2000);
        groupe->show();
        benchmark::DoNotOptimize(groupe->sizeHint());
    }
}
BENCHMARK(ConstructionEtDisposition)->Unit(benchmark::kMillisecond);

void TablesDeBalises(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    for (auto _ : etat) {
        InterpreteurChaineSemantique etiquettes = ConstruisTableEtiquettes();
        InterpreteurChaineSemantique bulles = ConstruisTableToolTips(etiquettes);
        benchmark::DoNotOptimize(bulles);
    }
}
BENCHMARK(TablesDeBalises)->Unit(benchmark::kMicrosecond);

} // namespace
