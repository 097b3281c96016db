// The proposals popup filled with 200 varied rows (distinct terms, categories and colours, as a typed
// fragment gives) and shown under its field, the whole popup rendered, all 200 rows painted where a screen
// would show a few dozen, offscreen (target: under 16 ms, one frame).

#include "ApplicationHorsEcran.h"

#include "recherche/AffichagePropositionSimple.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRangees = 200;
const char* const kCategories[] = {"nom masculin", "nom féminin", "adjectif", "verbe transitif", "adverbe"};

// The round number shifts the numbering, 200 to 399 in round 1 and 400 to 599 in round 2, so no
// term comes back and no text cache can shorten later rounds.
std::vector<RangeeProposition> Rangees(int tour) {
    using Mot = CtrlBibliotheque::MotResultat;
    std::vector<RangeeProposition> rangees;
    rangees.reserve(kRangees);
    for (int i = 0; i < kRangees; ++i) {
        auto mot = std::make_unique<Mot>(nullptr);
        const std::string n = std::to_string(tour * kRangees + i);
        mot->monMot = UniChaine(("mot" + n + (i % 3 ? "ement" : "ation")).c_str());
        mot->maCategorie = UniChaine(kCategories[i % 5]);
        // Red is tested first and wins when both apply: row 35 is red, row 5 green, row 1 has no
        // flag.
        mot->mesDrapeaux = i % 7 == 0 ? unsigned{Mot::kRouge} : i % 5 == 0 ? unsigned{Mot::kVert} : 0u;
        if (i % 4 == 0)
            mot->monComplement = UniChaine((" (" + n + ")").c_str());
        rangees.push_back(PropositionObjC::infosAvecPropositionPourAffichageSimple(std::move(mot)));
    }
    return rangees;
}

// The window, field and popup are created once, and each round refills the same popup.
void BM_PopupRempliEtAffiche(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    QWidget fenetre;
    fenetre.resize(500, 120);
    auto* champ = new QLineEdit(&fenetre);
    champ->setGeometry(20, 20, 320, 24);
    fenetre.show();
    fenetre.activateWindow();
    // Activation arrives through events, so they are processed until the window is active, with a
    // limit of 100 passes so that a platform that never activates it can't block the run.
    for (int i = 0; i < 100 && !fenetre.isActiveWindow(); ++i)
        QApplication::processEvents();
    champ->setFocus();
    champ->setText("mot");
    FenProposition fen(champ, AffichagePropositionSimple::presentationProposition());
    int tour = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        // Hiding the popup off the clock means that each round pays for showing it again, not just
        // for replacing its rows.
        fen.Cache();
        std::vector<RangeeProposition> rangees = Rangees(++tour);
        etat.ResumeTiming();
        // The rows are moved in, so that copying 200 of them isn't counted.
        fen.metsPropositions(std::move(rangees), UniChaine(u"mot"));
        benchmark::DoNotOptimize(fen.window()->grab());
    }
    // Nothing hides the popup after the last round, so it must still be visible here. If it isn't,
    // the times describe something else and the run is marked as failed.
    if (!fen.EstAffichee())
        etat.SkipWithError("the popup is not shown");
    etat.counters["rangees"] = kRangees;
}
BENCHMARK(BM_PopupRempliEtAffiche)->Unit(benchmark::kMillisecond);

} // namespace
