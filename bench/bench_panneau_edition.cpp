// The word-editing panel shown offscreen over the personal-dictionaries controller: refreshed for a
// French noun with its inflection panel (target under 16 ms), and the category switched, which
// rebuilds the attribute buttons (target under 16 ms). The words differ from one refresh to the next.

#include "ApplicationHorsEcran.h"
#include "DicoPersoMesure.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "dicoperso/qt/PanneauEditionVC.h"
#include "dicoperso/tests/DoublesFenetreDicoPerso.h"
#include "lexivor/PrefsLingPub.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

using doubles_dico_perso::FenetreEssai;
using doubles_dico_perso::ListeDicosEssai;
using doubles_dico_perso::ListeMotsEssai;

// One dictionary of two thousand multilingual nouns (the measure loads no language), some with a
// plural, in a folder removed afterwards.
struct Montage {
    Montage() {
        dossier = fs::temp_directory_path() / "quillane-bench-panneau-edition";
        fs::remove_all(dossier);
        ::setenv("XDG_DATA_HOME", (dossier / "donnees").c_str(), 1);
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(true);
        const fs::path chemin = dossier / "noms.qlf";
        bench::EcrisDicoPerso(chemin, 2000);
        UniChaine message;
        moteur.AjouteDicoPersoExistant(UniChemin::DepuisNatif(chemin.string()), numero, message);
        vue.resize(560, 640);
        vue.show();
        ctrl = std::make_unique<CtrlFenetreDicoPerso>(moteur, vue.donnePanneauEditionAbs(), &mots, &dicos, &fenetre);
        fenetre.ctrl = ctrl.get();
        ctrl->ConstruisListeDicos();
        for (const ItemMot* r : mots.DonneItems())
            if (r->langueUtilisable && r->identificateur != 0)
                rangees.push_back(r);
    }
    ~Montage() {
        ctrl->OublieVues();
        ctrl.reset();
        fs::remove_all(dossier);
    }
    // Before any widget.
    bool monApplication = (bench::ApplicationHorsEcran<QApplication>(), true);
    fs::path dossier;
    CtrlDicoPerso moteur{false};
    unsigned char numero = 0;
    PanneauEditionVC vue;
    FenetreEssai fenetre;
    ListeDicosEssai dicos{fenetre};
    ListeMotsEssai mots{fenetre};
    std::unique_ptr<CtrlFenetreDicoPerso> ctrl;
    std::vector<const ItemMot*> rangees;
};

void BM_ActualiseUnNomAvecSesFlexions(benchmark::State& etat) {
    Montage m;
    if (m.rangees.empty()) {
        etat.SkipWithError("aucun mot utilisable");
        return;
    }
    std::size_t i = 0;
    for (auto _ : etat) {
        m.mots.SignaleSelectionItem(m.rangees[i++ % m.rangees.size()]);
        QApplication::processEvents();
        benchmark::DoNotOptimize(m.vue.graphie());
    }
}
BENCHMARK(BM_ActualiseUnNomAvecSesFlexions)->Unit(benchmark::kMillisecond);

void BM_ChangeDeCategorie(benchmark::State& etat) {
    Montage m;
    if (m.rangees.empty()) {
        etat.SkipWithError("aucun mot utilisable");
        return;
    }
    m.mots.SignaleSelectionItem(m.rangees.front());
    static constexpr unsigned kCategories[] = {1, 3, 4, 2, 8};
    std::size_t i = 0;
    for (auto _ : etat) {
        m.vue.donnePanneauEditionAbs()->ChangementCategorie(kCategories[i++ % 5]);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ChangeDeCategorie)->Unit(benchmark::kMillisecond);

} // namespace
