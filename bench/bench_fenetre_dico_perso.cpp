// The personal-dictionaries window's controller over 20 dictionaries holding 20,000 words: its lists
// built and filled (target under 50 ms), a word selected (target under 5 ms), the enabled actions
// computed again (target under 1 ms); and 1,000 words moved onto another dictionary (target under 1 s).

#include "DicoPersoMesure.h"
#include "dicoperso/CtrlFenetreDicoPerso.h"
#include "dicoperso/tests/DoublesFenetreDicoPerso.h"
#include "lexivor/PrefsLingPub.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

using doubles_dico_perso::FenetreEssai;
using doubles_dico_perso::ListeDicosEssai;
using doubles_dico_perso::ListeMotsEssai;

// Twenty dictionaries of a thousand words each, in a folder of the measure removed afterwards.
struct Dictionnaires {
    Dictionnaires() {
        dossier = fs::temp_directory_path() / "quillane-bench-fenetre-dico-perso";
        fs::remove_all(dossier);
        ::setenv("XDG_DATA_HOME", (dossier / "donnees").c_str(), 1);
        PrefsLingPub::Commun()->MetsPremiereUtilisationDicoPersoFaite(true);
        for (int i = 0; i < 20; ++i) {
            const fs::path chemin = dossier / ("dico" + std::to_string(i) + ".qlf");
            bench::EcrisDicoPerso(chemin, bench::kMotsDicoPerso / 20);
            unsigned char numero = 0;
            UniChaine message;
            moteur.AjouteDicoPersoExistant(UniChemin::DepuisNatif(chemin.string()), numero, message);
        }
    }
    ~Dictionnaires() { fs::remove_all(dossier); }
    fs::path dossier;
    CtrlDicoPerso moteur{false};
};

Dictionnaires& Commun() {
    static Dictionnaires dictionnaires;
    return dictionnaires;
}

// The controller over its two lists, built as the window builds it; the rows shown go back to it.
struct Montage {
    explicit Montage(CtrlDicoPerso& moteur) : ctrl(moteur, nullptr, &mots, &dicos, &fenetre) {
        fenetre.ctrl = &ctrl;
        ctrl.ConstruisListeDicos();
    }
    ~Montage() { mots.MetsItems({}); }
    FenetreEssai fenetre;
    ListeDicosEssai dicos{fenetre};
    ListeMotsEssai mots{fenetre};
    CtrlFenetreDicoPerso ctrl;
};

void BM_ConstruitEtRemplitLesListes(benchmark::State& etat) {
    Dictionnaires& d = Commun();
    for (auto _ : etat) {
        Montage m(d.moteur);
        benchmark::DoNotOptimize(m.mots.DonneItems().size());
        etat.counters["rangees"] = static_cast<double>(m.mots.DonneItems().size());
        etat.counters["dicos"] = static_cast<double>(d.moteur.ListeDicosPersosOuverts().size());
    }
}
BENCHMARK(BM_ConstruitEtRemplitLesListes)->Unit(benchmark::kMillisecond);

void BM_SelectionneUnMot(benchmark::State& etat) {
    Montage m(Commun().moteur);
    const auto& rangees = m.mots.DonneItems();
    size_t i = 0;
    for (auto _ : etat) {
        m.mots.SignaleSelectionItem(rangees[i++ % rangees.size()]);
        benchmark::DoNotOptimize(m.ctrl.DonneMotCourant());
    }
}
BENCHMARK(BM_SelectionneUnMot)->Unit(benchmark::kMicrosecond);

void BM_ActualiseLesActions(benchmark::State& etat) {
    Montage m(Commun().moteur);
    m.mots.SignaleSelectionItem(m.mots.DonneItems().front());
    for (auto _ : etat) {
        m.ctrl.ActualiseActions();
        benchmark::DoNotOptimize(m.fenetre.EstActionActive(kActionExporter));
    }
}
BENCHMARK(BM_ActualiseLesActions)->Unit(benchmark::kMicrosecond);

// A thousand varied words, every one selected, dropped as a move onto an empty dictionary: each is
// copied there and deleted from its own, both files written at each step as the engine does.
void BM_DeplaceMilleMots(benchmark::State& etat) {
    const fs::path dossier = fs::temp_directory_path() / "quillane-bench-deplacement-dico-perso";
    int tour = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        fs::remove_all(dossier);
        CtrlDicoPerso moteur(false);
        const fs::path source = dossier / ("source" + std::to_string(tour++) + ".qlf");
        bench::EcrisDicoPerso(source, 1000);
        unsigned char numeroSource = 0;
        unsigned char numeroCible = 0;
        UniChaine message;
        moteur.AjouteDicoPersoExistant(UniChemin::DepuisNatif(source.string()), numeroSource, message);
        moteur.AjouteNouveauDicoPerso(UniChemin::DepuisNatif((dossier / "cible.qlf").string()), UniChaine(u"cible"),
                                      numeroCible, message);
        {
            Montage m(moteur);
            m.ctrl.MetsSelectionDicos({numeroSource}, true);
            m.mots.SignaleSelectionItems(m.mots.DonneItems());
            const ItemDicoPerso* cible = m.ctrl.TrouveEntreePourNumero(numeroCible);
            etat.ResumeTiming();
            m.ctrl.DeposeMotsSurDico(false, cible);
            etat.PauseTiming();
            etat.counters["deplaces"] = static_cast<double>(moteur.DonneTailleListeMotsDicoPerso(numeroCible));
            etat.counters["restants"] = static_cast<double>(moteur.DonneTailleListeMotsDicoPerso(numeroSource));
        }
        etat.ResumeTiming();
    }
    fs::remove_all(dossier);
}
BENCHMARK(BM_DeplaceMilleMots)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
