// The ignored-words pane of the preferences, offscreen, over 1,000 silenced words taken from Debian's
// French manual pages (every distinct word of their prose, in reading order, each with the bubble XML
// the corrector keeps): the pane made and its view shown with its sorted list (goal: under 50 ms), and
// the alert of one selected word turned into a page by the bubble's style sheet and shown (goal:
// under 20 ms; a different word at each turn).

#include "ApplicationHorsEcran.h"
#include "TexteManuels.h"

#include "fondrel/UniChaine.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/Profil.h"
#include "preferences/PreferencesMotsIgnores.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QWidget>

#include <memory>
#include <set>
#include <sstream>

namespace {

constexpr std::size_t kMots = 1000;

// Distinct words of the manual pages' prose, silenced in the process's profile.
bool RemplisProfil() {
    Profil::Commun()->VideMotsIgnores();
    std::istringstream texte(bench::TexteDesManuels(false, 40000));
    std::set<std::string> vus;
    std::string mot;
    while (vus.size() < kMots && texte >> mot) {
        if (mot.size() < 3 || !vus.insert(mot).second)
            continue;
        const UniChaine u = UniChaine::DepuisUTF8(mot);
        const UniChaine xml = UniChaine(u"<bulle jeton=\"0\" langue=\"fr\"><detection regle=\"fr.ortho.mot-inconnu\" "
                                        u"genre=\"1\" categorie=\"orthographe\"><titre>Mot inconnu</titre><description>") +
                              lexivor::EchappeXML(u) +
                              UniChaine(u"</description><correction>") + lexivor::EchappeXML(u) +
                              UniChaine(u"</correction></detection></bulle>");
        Profil::Commun()->AjouteMotIgnore(
            MotIgnore(u, UniChaine("Mot inconnu"), UniChaine("(mot inconnu)"), xml, {"fr.ortho.mot-inconnu"}));
    }
    return Profil::Commun()->DonneNombreMotsIgnores() >= kMots;
}

void PanneauMilleMots(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    if (!RemplisProfil()) {
        etat.SkipWithError("manpages-fr absent : moins de 1 000 mots");
        return;
    }
    for (auto _ : etat) {
        PreferencesMotsIgnores panneau;
        std::unique_ptr<QWidget> vue(panneau.view());
        vue->resize(560, 440);
        vue->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(panneau.tableMotsIgnores()->model()->rowCount());
    }
    etat.counters["mots"] = static_cast<double>(Profil::Commun()->DonneNombreMotsIgnores());
}
BENCHMARK(PanneauMilleMots)->Unit(benchmark::kMillisecond);

void AlerteDuMotChoisi(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    if (!RemplisProfil()) {
        etat.SkipWithError("manpages-fr absent : moins de 1 000 mots");
        return;
    }
    PreferencesMotsIgnores panneau;
    std::unique_ptr<QWidget> vue(panneau.view());
    vue->resize(560, 440);
    vue->show();
    QApplication::processEvents();
    int ligne = 0;
    const int lignes = panneau.tableMotsIgnores()->model()->rowCount();
    double texte = 0;
    for (auto _ : etat) {
        panneau.selectionne({ligne});
        ligne = (ligne + 37) % lignes;
        texte += panneau.webViewAlertes()->toPlainText().size();
    }
    // What the viewer shows, on average: the style sheet's page, not an empty body.
    etat.counters["caracteres"] = texte / static_cast<double>(etat.iterations());
}
BENCHMARK(AlerteDuMotChoisi)->Unit(benchmark::kMillisecond);

} // namespace
