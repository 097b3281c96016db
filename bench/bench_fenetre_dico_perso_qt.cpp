// The personal-dictionaries window offscreen over a dictionary of 20,000 words: opened with that
// dictionary's words listed (target under 200 ms), and a language filter applied to them (target under
// 50 ms), French and English in turn.

#include "ApplicationHorsEcran.h"
#include "DicoPersoMesure.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "dicoperso/qt/FenDicoPersoCocoa.h"
#include "dicoperso/qt/ListeDicoPersoVC.h"
#include "dicoperso/qt/ListeMotVC.h"
#include "lexivor/PrefsLingPub.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The setup both benchmarks share: the constructor writes the dictionary and adds it to moteur,
// and each call to Ouvre builds a new window on that one engine. A window must go before its
// Montage does, which reset() or the reverse order of destruction of locals sees to.
struct Montage {
    Montage() {
        dossier = fs::temp_directory_path() / "quillane-bench-fenetre-dico-perso";
        // Clears what an interrupted run may have left, so that each setup starts from an empty
        // folder.
        fs::remove_all(dossier);
        ::setenv("XDG_DATA_HOME", (dossier / "donnees").c_str(), 1);
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(true);
        const fs::path chemin = dossier / "vingt-mille.qlf";
        bench::EcrisDicoPerso(chemin);
        UniChaine message;
        moteur.AjouteDicoPersoExistant(UniChemin::DepuisNatif(chemin.string()), numero, message);
    }
    ~Montage() { fs::remove_all(dossier); }
    // The window with the dictionary's words listed.
    std::unique_ptr<FenDicoPersoImpl> Ouvre() {
        auto fenetre = std::make_unique<FenDicoPersoImpl>(moteur);
        FenDicoPersoCocoa* cocoa = fenetre->DonneCocoa();
        cocoa->fenetre()->show();
        cocoa->listeDico()->selectionneElements({numero});
        // Runs the events queued by the show and the selection, so their cost falls within the
        // measured opening.
        QApplication::processEvents();
        return fenetre;
    }
    // Before any widget.
    bool monApplication = (bench::ApplicationHorsEcran<QApplication>(), true);
    fs::path dossier;
    // Members are built in declaration order, so the engine comes after the application object.
    CtrlDicoPerso moteur{false};
    unsigned char numero = 0;
};

void BM_OuvreLaFenetreSurVingtMilleMots(benchmark::State& etat) {
    Montage m;
    for (auto _ : etat) {
        auto fenetre = m.Ouvre();
        benchmark::DoNotOptimize(fenetre->DonneCocoa()->listeMot()->tableView()->model()->rowCount());
        // Only the opening is measured: the window is destroyed with the clock stopped.
        etat.PauseTiming();
        fenetre.reset();
        etat.ResumeTiming();
    }
}
BENCHMARK(BM_OuvreLaFenetreSurVingtMilleMots)->Unit(benchmark::kMillisecond);

void BM_AppliqueUnFiltreDeLangue(benchmark::State& etat) {
    Montage m;
    auto fenetre = m.Ouvre();
    // With the 20,000 words missing from the list, the filter would have almost nothing to sort
    // out and the figure would mean nothing, so the run is reported as an error.
    if (fenetre->DonneCocoa()->listeMot()->modele()->Taille() < 1000) {
        etat.SkipWithError("les mots ne sont pas listés");
        return;
    }
    int filtre = 1;
    for (auto _ : etat) {
        fenetre->AppliqueFiltreSurMots(filtre);
        QApplication::processEvents();
        // Goes 1, 2, 1, 2, so that no pass asks for the filter already in place.
        filtre = filtre == 1 ? 2 : 1;
    }
}
BENCHMARK(BM_AppliqueUnFiltreDeLangue)->Unit(benchmark::kMillisecond);

} // namespace
