// The editors of single settings: the "Général" panel of the application's tree built with its
// editors and shown offscreen, and a refresh with notifications over every control of a panel that
// holds each kind (menus, dependent check boxes, radio groups, sliders), as the panel list sends it
// after a preset.

#include "ApplicationHorsEcran.h"

#include "application/ReglagesQuillane.h"
#include "fondrel/Reglage.h"
#include "preferences/ContexteReglagesStyle.h"
#include "preferences/VuePreferenceViewController.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <memory>

namespace {

// The tree and the context are built once. Each iteration then pays for a new controller, its
// view, the showing and the size hint, as on a first opening of the panel.
void PanneauGeneral(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    ReglagesQuillane arbre;
    ContexteReglagesStyle contexte(nullptr);
    contexte.setLanguePreferee(kFrancais);
    contexte.setPanneau(arbre.DonneReglage(0, 1));
    for (auto _ : etat) {
        VuePreferenceViewController vc(contexte);
        QWidget* vue = vc.view();
        vue->resize(520, 560);
        vue->show();
        benchmark::DoNotOptimize(vue->sizeHint());
    }
    // Puts the panel's title beside the result, so that a change in the tree's order, which would
    // make the indices 0 and 1 pick another panel, shows in the output.
    etat.SetLabel(contexte.panneau()->DonneTitre().EnUTF8());
}
BENCHMARK(PanneauGeneral)->Unit(benchmark::kMillisecond);

// Twelve groups of each kind, with varied values.
std::unique_ptr<Reglage> PanneauDeChaqueGenre() {
    // Only the root is held by the smart pointer. Every other setting is attached through the
    // parent passed to its constructor, so the order of creation goes from parent to child.
    auto panneau = std::make_unique<Reglage>(eTypeReglagePanneauSansDefilement, UniChaine(u"Panneau"));
    auto entier = [](int type, const char16_t* titre, Reglage* parent, int valeur) {
        return new ReglageDeTypeEntier(static_cast<eTypeReglage>(type), UniChaine(titre), parent, UniChaine(u"Aide"),
                                       {}, valeur);
    };
    for (int g = 0; g < 12; ++g) {
        Reglage* groupe = new Reglage(eTypeReglageGroupe, UniChaine(u"Groupe"), panneau.get());
        // The parent box is ticked in the even groups only, and the child box is always ticked, so
        // the refresh meets six children under a ticked parent and six under an unticked one.
        Reglage* parent = new ReglageDeTypeBooleen(eTypeReglageCaseACocher, UniChaine(u"Parent"), groupe,
                                                   UniChaine(), {}, g % 2 == 0);
        new ReglageDeTypeBooleen(eTypeReglageCaseACocher, UniChaine(u"Enfant"), parent, UniChaine(), {}, true);
        // The values cycle within the choices created just below, so one choice always matches. In
        // group 5 the menu holds 2, the radio group 3 and the slider 1.
        Reglage* menu = entier(eTypeReglageMenu, u"Menu\u00a0:", groupe, 1 + g % 4);
        for (int i = 1; i <= 4; ++i)
            entier(eTypeReglageChoixMenu, u"choix", menu, i);
        Reglage* radio = entier(eTypeReglageGroupeRadio, u"Radio\u00a0:", groupe, 1 + g % 3);
        for (int i = 1; i <= 3; ++i)
            entier(eTypeReglageBoutonRadio, u"bouton", radio, i);
        // The slider's five positions are untitled children of the menu-choice type, with the
        // values 1 to 5.
        Reglage* curseur = entier(eTypeReglageCurseur, u"Curseur\u00a0:", groupe, 1 + g % 5);
        for (int i = 1; i <= 5; ++i)
            entier(eTypeReglageChoixMenu, u"", curseur, i);
    }
    return panneau;
}

// Here the panel is built and shown once, outside the measure, and only the refresh is timed.
void RafraichirAvecNotifications(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    std::unique_ptr<Reglage> panneau = PanneauDeChaqueGenre();
    ContexteReglagesStyle contexte(nullptr);
    contexte.setPanneau(panneau.get());
    VuePreferenceViewController vc(contexte);
    std::unique_ptr<QWidget> vue(vc.view());
    vue->resize(520, 1200);
    vue->show();
    for (auto _ : etat)
        vc.rafraichirEtatReglages(false, true);
    // Read while the view still exists, as it counts the controls that the controller has tied to
    // settings.
    etat.counters["controles"] = static_cast<double>(vc.reglagesSelonVues().size());
    vue.reset();
}
BENCHMARK(RafraichirAvecNotifications)->Unit(benchmark::kMillisecond);

} // namespace
