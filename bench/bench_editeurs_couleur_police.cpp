// The colour, font and link editors: the "Apparence" panel of the application's tree built and shown
// offscreen, and the re-evaluation of a panel's "Valeurs conseillées" button after an edit (the
// typography panel of the linguistic settings, both language pages).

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

class ContexteBanc : public ContexteInterfacePreferences {
public:
    Reglage* panneau() const override { return monPanneau; }
    void setPanneau(Reglage* panneau) override { monPanneau = panneau; }
    ReglagesQuillane* reglages() const override { return mesReglages; }
    Reglages* racine() const override { return nullptr; }
    eLangue languePreferee() const override { return maLangue; }
    void setLanguePreferee(eLangue langue) override { maLangue = langue; }
    PanneauxMaison* panneauxMaison() override { return nullptr; }
    bool validerChangements() override { return true; }
    QWidget* window() const override { return nullptr; }
    bool estContextuel() const override { return false; }

    ReglagesQuillane* mesReglages = nullptr;

private:
    Reglage* monPanneau = nullptr;
    eLangue maLangue = kFrancais;
};

void PanneauApparence(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    ReglagesQuillane arbre;
    ContexteBanc contexte;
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
    ContexteBanc contexte;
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
