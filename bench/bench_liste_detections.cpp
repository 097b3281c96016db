// The list of detections over 10,000 detections in 13 sections, every section open, one row selected,
// 1 % of the rows (100) reporting a change before each pass:
//  - Reconstruction: the list rebuilt (the model reset, every row's open state restored from the top,
//    the selection found again by row object);
//  - ReconstructionEtEcran: the same, then the outline laid out and its screen of rows painted (the
//    changed rows that show are recomputed then).
// Target: under 50 ms for the rebuild; unchanged rows are never recomputed.

#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/ListeDetectionsCorrecteur.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/ModeleDetections.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

namespace {

constexpr int kDetections = 10000;
constexpr int kSections = 13;
constexpr int kChangees = kDetections / 100;

// A detection with its text and one proposal.
class DetectionBanc : public ElementLDD {
public:
    DetectionBanc(int numero) : monNumero(numero) {}
    UniChaineFormatee DonneTexte(int forme) override {
        return forme == 0 ? UniChaineFormatee(UniChaine::DepuisUTF8("détection " + std::to_string(monNumero)))
                          : UniChaineFormatee();
    }
    void AjouteTexteDetail(UniChaineFormatee& texte, std::vector<UniChaineFormatee>& corrections,
                           int& choix) override {
        texte = DonneTexte(0);
        corrections.emplace_back(UniChaine::DepuisUTF8("correction " + std::to_string(monNumero)));
        choix = 0;
    }
    int DonneSorteCellule() const override { return 2; }
    int DonneOrdreTri() const override { return monNumero; }

private:
    int monNumero;
};

struct ListeBanc {
    ListeDetectionsCorrecteur liste;
    std::deque<DetectionBanc> detections;
    std::unique_ptr<DetectionsView> vue;

    ListeBanc() {
        for (int code = 0; code < kSections; ++code)
            liste.DonneRacine()->AjouteEnfant(liste.DonneSection(code));
        for (int i = 0; i < kDetections; ++i) {
            detections.emplace_back(i);
            liste.DonneSection(i % kSections)->AjouteEnfant(&detections.back());
        }
        vue = std::make_unique<DetectionsView>();
        vue->MetsRacineSansControleur(liste.DonneRacine());
        vue->resize(400, 700);
        vue->show();
        vue->rafraichisListeDetections();
        // The style sections have no prism here: they start closed; the user opened them.
        for (int i = 0; i < vue->modele()->rowCount(); ++i)
            vue->outline()->expand(vue->modele()->index(i, 0));
        const QModelIndex selectionnee = vue->IndexDe(&detections[kDetections / 2]);
        vue->outline()->selectionModel()->select(selectionnee, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
        QApplication::processEvents();
    }
    void Change(int passe) {
        for (int i = 0; i < kChangees; ++i)
            detections[static_cast<std::size_t>((i * 97 + passe) % kDetections)].MarqueChange();
    }
};

// Made at the first benchmark, gone before the application.
std::unique_ptr<ListeBanc> leBanc;

ListeBanc& Banc() {
    if (!leBanc)
        leBanc = std::make_unique<ListeBanc>();
    return *leBanc;
}

void Reconstruction(benchmark::State& etat) {
    ListeBanc& banc = Banc();
    int passe = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        banc.Change(++passe);
        etat.ResumeTiming();
        banc.vue->rafraichisListeDetections();
    }
    if (banc.vue->outline()->selectionModel()->selectedRows().size() != 1)
        etat.SkipWithError("sélection perdue");
    etat.counters["calculs"] = static_cast<double>(banc.vue->modele()->valeurs().DonneNombreCalculs());
}
BENCHMARK(Reconstruction)->Unit(benchmark::kMillisecond);

void ReconstructionEtEcran(benchmark::State& etat) {
    ListeBanc& banc = Banc();
    int passe = 1000;
    for (auto _ : etat) {
        etat.PauseTiming();
        banc.Change(++passe);
        etat.ResumeTiming();
        banc.vue->rafraichisListeDetections();
        banc.vue->outline()->viewport()->repaint();
    }
}
BENCHMARK(ReconstructionEtEcran)->Unit(benchmark::kMillisecond);

} // namespace

// The application lives on the stack and outlives the list: a static application would go after
// Qt's own globals.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    leBanc.reset();
    return 0;
}
