// The style tab row's arithmetic (the size search and the sharing, at every resize of the corrector's
// list: under 1 ms for 100 widths), and the personalisation window of a language built with its
// questions and laid out (under 50 ms), offscreen.

#include "ApplicationHorsEcran.h"

#include "application/modules/CtrlPersonnalisation.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/FenPersonnalisationCocoa.h"
#include "preferences/FenetrePersonnalisationImpl.h"
#include "preferences/PartageOnglets.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetricsF>

#include <map>
#include <memory>
#include <vector>

namespace {

// The three tabs of the corrector's list and their two separators, measured in the interface font.
void TailleEtPartage(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    const std::vector<QString> titres = {QStringLiteral("Répétitions (12)"), QString(), QStringLiteral("Tournures (3)"),
                                         QString(), QStringLiteral("Vocabulaire (145)")};
    std::vector<partage_onglets::VueRangee> vues;
    for (const QString& titre : titres)
        vues.push_back({!titre.isEmpty(), titre.isEmpty() ? 1.0 : 0.0});
    std::map<int, QFontMetricsF> mesures;
    for (int taille = 10; taille <= 12; ++taille) {
        QFont police = QApplication::font();
        police.setPointSize(taille);
        police.setBold(true);
        mesures.emplace(taille, QFontMetricsF(police));
    }
    const partage_onglets::LargeurOnglet largeur = [&](std::size_t i, int taille) {
        return mesures.at(taille).horizontalAdvance(titres[i]) + 16;
    };
    for (auto _ : etat) {
        for (int l = 0; l < 100; ++l) {
            const double disponible = 150 + 3 * l;
            const int taille = partage_onglets::ChoisisTaille(vues, largeur, disponible, 10, 12);
            benchmark::DoNotOptimize(partage_onglets::PartageLargeur(vues, largeur, taille, disponible));
        }
    }
}
BENCHMARK(TailleEtPartage)->Unit(benchmark::kMicrosecond);

// The program's window, filled and laid out, shown without waiting for its answers.
class FenetreSansAttente : public FenetrePersonnalisationImpl {
public:
    using FenetrePersonnalisationImpl::FenetrePersonnalisationImpl;
    void Affiche() override {
        FenetrePersonnalisationAbs::Affiche();
        DonneFenetre()->adjustSize();
        DonneFenetre()->show();
        benchmark::DoNotOptimize(DonneFenetre()->sizeHint());
    }
};

void FenetrePersonnalisation(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    for (auto _ : etat) {
        etat.PauseTiming();
        ReglagesLinguistiques reglages;
        CtrlPersonnalisation::Services services;
        services.reglages = [&reglages] { return &reglages; };
        services.creeFenetre = [](CtrlPersonnalisation& c) { return std::make_unique<FenetreSansAttente>(c); };
        CtrlPersonnalisation ctrl(std::move(services));
        etat.ResumeTiming();
        benchmark::DoNotOptimize(ctrl.PersonnalisePour(1, UniChaine("Personnalisation")));
    }
}
BENCHMARK(FenetrePersonnalisation)->Unit(benchmark::kMillisecond);

} // namespace
