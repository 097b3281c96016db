// The rows of the dictionaries' detailed proposals in the anagram mode, built for 500 complete anagrams
// (distinct words, each title coloured against the typed letters), offscreen; each round takes another
// typed word and its own anagrams (target: under 10 ms).

#include "ApplicationHorsEcran.h"

#include "recherche/AffichagePropositionDetaillee.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPropositions = 500;
const char* const kMots[] = {"chanteurs", "organiser", "partisane", "sculpteur", "mandarine", "plaintes"};

// 500 distinct orders of the word's letters, as detailed rows.
std::vector<RangeeProposition> Anagrammes(std::string mot) {
    std::sort(mot.begin(), mot.end());
    std::vector<RangeeProposition> rangees;
    rangees.reserve(kPropositions);
    int n = 0;
    do {
        // Every seventh order only, so that the words differ from their first letters on.
        if (n++ % 7)
            continue;
        auto enregistrement = std::make_unique<CtrlBibliotheque::MotResultat>(nullptr);
        enregistrement->monMot = UniChaine(mot.c_str());
        enregistrement->maCategorie = UniChaine(n % 3 ? "nom masculin" : "adjectif");
        rangees.push_back(PropositionObjC::infosAvecPropositionPourAffichageDetaille(std::move(enregistrement)));
    } while (rangees.size() < kPropositions && std::next_permutation(mot.begin(), mot.end()));
    return rangees;
}

void BM_RangeesModeAnagrammes(benchmark::State& etat) {
    bench::ApplicationHorsEcran<QApplication>();
    CtrlBibliothequeImpl bibliotheque(nullptr, nullptr);
    bibliotheque.MetsModeRecherche(10);
    QWidget fenetre;
    auto* champ = new QLineEdit(&fenetre);
    auto afficheur = AffichagePropositionDetaillee::presentationPropositionAvecCtrlBibliotheque(&bibliotheque);
    AffichagePropositionDetaillee* detaillee = afficheur.get();
    FenProposition fen(champ, std::move(afficheur));
    std::size_t tour = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        const char* mot = kMots[tour++ % std::size(kMots)];
        champ->setText(QString::fromUtf8(mot));
        fen.setMesDonnees(Anagrammes(mot));
        etat.ResumeTiming();
        detaillee->nouvellesDonnees();
        benchmark::DoNotOptimize(detaillee->mesDonnees().data());
    }
    if (detaillee->mesDonnees().size() < kPropositions)
        etat.SkipWithError("the anagrams are not all listed");
    etat.counters["propositions"] = kPropositions;
}
BENCHMARK(BM_RangeesModeAnagrammes)->Unit(benchmark::kMillisecond);

} // namespace
