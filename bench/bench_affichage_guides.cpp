// The guides' popup filled with 50 varied hits (distinct rules, contexts and guides, as a search of the
// guides gives) in both languages, its rows built by the guides' presenter and the popup shown under its
// field and rendered, offscreen (target: under 5 ms).

#include "ApplicationHorsEcran.h"

#include "recherche/AffichagePropositionGuides.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/ItemResultatRechercheGuide.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kResultats = 50;
const char* const kGuides[] = {"Grammaire", "Orthographe", "Typographie", "Syntaxe", "Style", "Ponctuation"};
const char* const kMots[] = {"accord", "participe", "pluriel", "majuscule", "virgule", "trait d’union", "apostrophe"};

// The number runs on from one call to the next, so no two calls with different `tour` share a rule
// name or context. With tour 2 and i 3, n is 103, the word is kMots[5], "trait d’union", and the
// guide is kGuides[3], "Syntaxe".
std::vector<RangeeProposition> Resultats(int tour, int langue) {
    std::vector<RangeeProposition> rangees;
    rangees.reserve(kResultats);
    for (int i = 0; i < kResultats; ++i) {
        const std::string n = std::to_string(tour * kResultats + i);
        // The 7 here and the 6 below are the lengths of kMots and kGuides; change them with the
        // arrays.
        const std::string mot = kMots[(i + tour) % 7];
        const std::string contexte = "Règle " + n + " : l’" + mot + "\n… dans ce cas, l’" + mot + " " + n +
                                     " suit la règle générale et s’écrit sans exception …";
        const ItemResultatRechercheGuide item(UniChaine(("Règle " + n).c_str()), UniChaine(kGuides[i % 6]),
                                              TexteAttribue(UniChaine(contexte.c_str())), UniChaine(mot.c_str()),
                                              langue, std::make_shared<RechercheGuidesPropositions::Resultat>(),
                                              nullptr);
        rangees.push_back(PropositionObjC::infosAvecPropositionPourAffichageGuides(item));
    }
    return rangees;
}

// The guides window's part: the hits of each language, counted.
class Delegue : public FenPropositionDelegate {
public:
    std::map<int, unsigned> nombres;
    // A language absent from the map is inserted by operator[] and counts 0.
    unsigned fenPropositionDemandeNbPropositionsPourLangue(FenProposition&, int langue) override {
        return nombres[langue];
    }
};

void BM_PopupGuidesRempliEtAffiche(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    QWidget fenetre;
    fenetre.resize(500, 120);
    auto* champ = new QLineEdit(&fenetre);
    champ->setGeometry(20, 20, 240, 23);
    fenetre.show();
    fenetre.activateWindow();
    // Activation comes through events, so they are pumped until the window is active, for at most
    // 100 passes; the benchmark goes on even if it never is.
    for (int i = 0; i < 100 && !fenetre.isActiveWindow(); ++i)
        QApplication::processEvents();
    champ->setFocus();
    champ->setText("accord");
    // Declared before the popup, whose presenter receives its address, so it is destroyed after
    // it.
    CtrlGuidesImpl ctrl(nullptr, nullptr, CtrlGuidesImpl::Langues{[] { return 6u; }, [] { return 1; }});
    FenProposition fen(champ, std::make_unique<AffichagePropositionGuides>(&ctrl, [] { return true; }));
    Delegue delegue;
    // Language 1 announces as many hits as there are rows given below; language 2 has a count
    // alone.
    delegue.nombres = {{1, kResultats}, {2, 12}};
    fen.setMonDeleguay(&delegue);
    int tour = 0;
    for (auto _ : etat) {
        // Hiding the popup and making the rows stay out of the measure; each timed pass starts
        // from a hidden popup and new rows.
        etat.PauseTiming();
        fen.Cache();
        std::vector<RangeeProposition> rangees = Resultats(++tour, 1);
        etat.ResumeTiming();
        fen.metsPropositions(std::move(rangees), UniChaine(u"accord"));
        // grab() paints the widget into a pixmap at once, so the rendering falls within the timed
        // part.
        benchmark::DoNotOptimize(fen.window()->grab());
    }
    // Checked once, after the last pass: a popup left hidden gives an error instead of a time.
    if (!fen.EstAffichee())
        etat.SkipWithError("the popup is not shown");
    etat.counters["resultats"] = kResultats;
}
BENCHMARK(BM_PopupGuidesRempliEtAffiche)->Unit(benchmark::kMillisecond);

} // namespace
