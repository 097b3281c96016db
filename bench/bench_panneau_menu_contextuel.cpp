// The contextual-menu pane, offscreen: made with its 23 items, its view and its preview (goal: under
// 30 ms), and a save of the menu file and the agent's keys with the two reopen events sent to a test
// agent on the session bus (goal: under 20 ms). Run inside dbus-run-session for the second.

#include "ApplicationHorsEcran.h"

#include "application/dbus/ReouvertureAgent.h"
#include "application/dbus/tests/AgentQuillaneEssai.h"
#include "application/tests/FixtureAppli.h"
#include "lexivor/PrefsLingPub.h"
#include "preferences/PreferencesMenuContextuel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <memory>

namespace {

// A program over the tests' doubles, its settings in a folder of its own; the reopen events really sent.
struct ProgrammeMesure : FixtureAppli {
    ProgrammeMesure() {
        hote.reouverture = [](bool parProcessus) { return EnvoieReouvertureAgent(parProcessus); };
        CreeAppliDemarree();
    }
};

void PanneauAvecApercu(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    ProgrammeMesure programme;
    for (auto _ : etat) {
        PreferencesMenuContextuel panneau;
        std::unique_ptr<QWidget> vue(panneau.view());
        vue->resize(560, 440);
        vue->ensurePolished();
        benchmark::DoNotOptimize(panneau.menuCtxlApercu()->actions().size());
    }
}
BENCHMARK(PanneauAvecApercu)->Unit(benchmark::kMillisecond);

void SauvegardeAvecReouvertures(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    ProgrammeMesure programme;
    HoteAgentEssai agent;
    if (!agent.EstActif()) {
        etat.SkipWithError("pas d’agent sur le bus de session");
        return;
    }
    PreferencesMenuContextuel panneau;
    for (auto _ : etat)
        benchmark::DoNotOptimize(panneau.sauvegarderPreferences());
}
BENCHMARK(SauvegardeAvecReouvertures)->Unit(benchmark::kMillisecond);

} // namespace
