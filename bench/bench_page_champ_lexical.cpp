// The lexical-field page's outline rebuilt from a field of 10,000 words with the default sort
// (strength, descending) and reloaded in its view on the offscreen platform (aim: under 100 ms); the
// words are real French words of the system's dictionary (hunspell-fr), 2,500 different ones per run
// of four fields, with varied strengths, four senses of five categories. Also reported: how many rows
// asked the controller for their word (only the rows the view has shown may).

#include "ApplicationHorsEcran.h"

#include "AnalexEssai.h"
#include "RelaisPageEssai.h"
#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/fenetre/pages/ChLexDataSource.h"
#include "dictionnaires/fenetre/pages/ChampLexicalViewController.h"
#include "fondation/qt/DOutlineView.h"
#include "lexivor/ResultatsChLex.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using R = InterfaceAnalex_MotResultat;
constexpr std::size_t kMotsParChamp = 10000;

// The headwords of the French dictionary, flags cut off; empty when it is not installed.
const std::vector<std::string>& MotsDuDictionnaire() {
    static const std::vector<std::string> mots = [] {
        std::vector<std::string> lus;
        std::ifstream dic("/usr/share/hunspell/fr.dic");
        std::string ligne;
        std::getline(dic, ligne); // the count
        while (std::getline(dic, ligne)) {
            const std::string mot = ligne.substr(0, ligne.find_first_of("/\t "));
            if (mot.size() > 2)
                lus.push_back(mot);
        }
        std::shuffle(lus.begin(), lus.end(), std::mt19937(12));
        return lus;
    }();
    return mots;
}

// A field of 10,000 words from `debut` in the list: four senses of five categories.
std::unique_ptr<ResultatsChLex> ChampDeDixMille(std::size_t debut) {
    const std::vector<std::string>& mots = MotsDuDictionnaire();
    std::mt19937 hasard(static_cast<unsigned>(debut));
    std::uniform_real_distribution<float> force(1, 40);
    const char* categories[] = {"Noms", "Adjectifs", "Verbes", "Adverbes", "Autres"};
    std::vector<SensChLex> sens;
    std::size_t n = debut;
    for (int s = 0; s < 4; ++s) {
        std::vector<CategorieChLex> cats;
        for (const char* c : categories) {
            std::vector<EntreeChLex> entrees;
            for (std::size_t i = 0; i < kMotsParChamp / 20; ++i, ++n) {
                const UniChaine mot = UniChaine::DepuisUTF8(mots[n % mots.size()]);
                entrees.emplace_back(mot, UniChaine::DepuisUTF8(c), force(hasard),
                                     R(kFrancais, mot, mot, UniChaine("nom"), static_cast<std::int32_t>(n + 1), R::kMotNom),
                                     (n % 3) * 4, n % 3);
            }
            cats.emplace_back(UniChaine::DepuisUTF8(c), std::move(entrees));
        }
        sens.emplace_back(UniChaineFormatee(UniChaine::DepuisUTF8("Sens " + std::to_string(s + 1))), std::move(cats));
    }
    return std::make_unique<ResultatsChLex>(kFrancais, UniChaine("champ"), std::move(sens));
}

// Each word of the analyser has its own field of 10,000 words.
class AnalexDixMille : public lexivor::essai::AnalexEssai {
public:
    std::unique_ptr<ResultatsChLex> DonneResultatsChLex(const R& mot) const override {
        return ChampDeDixMille(static_cast<std::size_t>(mot.DonneNumeroEntree()) * kMotsParChamp / 4);
    }
    int DonneNbResultatsChLex(const R&, int& sens) const override {
        sens = 4;
        return static_cast<int>(kMotsParChamp);
    }
};

void ReconstruitLePlan(benchmark::State& etat) {
    // The web engine of the page's views wants these before the application exists.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    bench::ApplicationHorsEcran<QApplication>();
    if (MotsDuDictionnaire().size() < kMotsParChamp) {
        etat.SkipWithError("dictionnaire hunspell-fr absent");
        return;
    }
    RelaisPageEssai relais;
    CtrlChampLexical ctrl(&relais, nullptr);
    ctrl.MetsAnalyseur(std::make_unique<AnalexDixMille>());
    ChampLexicalViewController page;
    relais.page = &page;
    page.prendsOuvrage(&ctrl);
    page.vuePage()->resize(900, 600);
    page.vuePage()->show();
    std::int32_t numero = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        // A field never shown before: its results made outside the measure.
        const R mot(kFrancais, UniChaine("champ"), UniChaine("champ"), UniChaine("nom"), ++numero % 4 + 1, R::kMotNom);
        ctrl.MetsMotResultat(&mot, mot.DonneMot());
        relais.page = nullptr;
        ctrl.Rafraichis();
        relais.page = &page;
        etat.ResumeTiming();
        page.afficheListe(true);
        QApplication::processEvents();
    }
    // The rows that asked for their word.
    long charges = 0;
    for (LigneDOV* ligne : page.monDataSource()->donneToutesLesDonnees())
        charges += !std::holds_alternative<ValeurNonChargee>(*ligne->DonneValeurSansCharger(kClefPremiereDOV));
    etat.counters["mots_demandes"] = static_cast<double>(charges);
    etat.counters["lignes"] = static_cast<double>(page.monDataSource()->donneToutesLesDonnees().size());
}
BENCHMARK(ReconstruitLePlan)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
