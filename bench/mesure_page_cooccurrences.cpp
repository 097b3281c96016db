// The co-occurrences page on the offscreen platform: its outline rebuilt from 20,000 co-occurrences
// with the default sort (strength descending, equal strengths by text), as the page does for a new
// word: rows made, sorted, filtered, shown and the first co-occurrence selected. The companions are
// 20,000 distinct words of the French dictionary Debian installs (hunspell-fr), spread over two senses
// and eight categories, with strengths of a skewed spread (many ties, as real counts have). A rebuild
// must take under 100 ms (the median of the rounds; the worst is printed too), and only the rows on
// screen may have asked the controller for their text.
//
//   ./build/bench/mesure_page_cooccurrences [tours]

#include "dictionnaires/controle/CtrlCombinatoire.h"
#include "dictionnaires/fenetre/pages/CombiDataSource.h"
#include "dictionnaires/fenetre/pages/CooccurrencesViewController.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/SchemasInternes.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/ResultatsCombis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using R = InterfaceAnalex_MotResultat;

constexpr std::size_t kNombreEntrees = 20000;
constexpr double kLimiteMs = 100;
const char* const kDictionnaire = "/usr/share/hunspell/fr.dic";

// Distinct words of the dictionary, taken at even steps across it (every letter of the alphabet).
std::vector<std::string> MotsDuDictionnaire() {
    std::ifstream fichier(kDictionnaire);
    std::vector<std::string> tous;
    std::set<std::string> vus;
    std::string ligne;
    std::getline(fichier, ligne); // the count
    while (std::getline(fichier, ligne)) {
        const std::string mot = ligne.substr(0, ligne.find('/'));
        if (!mot.empty() && vus.insert(mot).second)
            tous.push_back(mot);
    }
    std::vector<std::string> mots;
    if (tous.size() < kNombreEntrees)
        return mots;
    const double pas = static_cast<double>(tous.size()) / kNombreEntrees;
    for (std::size_t i = 0; i < kNombreEntrees; ++i)
        mots.push_back(tous[static_cast<std::size_t>(i * pas)]);
    return mots;
}

// The co-occurrences of one word: strengths are counts of a skewed spread, rounded (ties are common).
class AnalexMesure : public InterfaceAnalex {
public:
    explicit AnalexMesure(std::vector<std::string> mots) : mesMots(std::move(mots)) {}
    std::unique_ptr<ResultatsCombis> DonneResultatsCombis(const R&) const override {
        std::mt19937 hasard(20261218);
        std::exponential_distribution<float> repartition(0.15f);
        std::vector<ResultatsCombis::Groupe> groupes(2);
        const char* const categories[] = {"Noms", "Adjectifs", "Verbes", "Adverbes"};
        for (std::size_t g = 0; g < groupes.size(); ++g) {
            groupes[g].titre = UniChaine(g == 0 ? u"cheval (animal)" : u"cheval (gymnastique)");
            for (const char* categorie : categories)
                groupes[g].sousGroupes.push_back({UniChaine::DepuisUTF8(categorie), {}});
        }
        for (std::size_t i = 0; i < mesMots.size(); ++i) {
            auto& categorie = groupes[i % 2].sousGroupes[(i / 2) % 4];
            const float force = std::round(repartition(hasard) * 10.f);
            categorie.entrees.emplace_back(UniChaine::DepuisUTF8(mesMots[i]), force, (i % 3) * 4, i % 3,
                                           std::nullopt, std::vector<std::string>{});
        }
        return std::make_unique<ResultatsCombis>(kFrancais, UniChaine(u"cheval"), UniChaine(), std::move(groupes));
    }
    int DonneNbCombis(const R&, int& secondaire) const override {
        secondaire = 0;
        return static_cast<int>(mesMots.size());
    }

private:
    std::vector<std::string> mesMots;
};

} // namespace

int main(int argc, char** argv) {
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EnregistreSchemasInternes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);

    std::vector<std::string> mots = MotsDuDictionnaire();
    if (mots.size() < kNombreEntrees) {
        std::fprintf(stderr, "%s: moins de %zu mots (hunspell-fr est-il installé ?)\n", kDictionnaire, kNombreEntrees);
        return 2;
    }
    CtrlCombinatoire ctrl(nullptr, nullptr, nullptr);
    ctrl.MetsAnalyseur(std::make_unique<AnalexMesure>(std::move(mots)));
    const R cheval(kFrancais, UniChaine(u"cheval"), UniChaine(u"cheval"), UniChaine(u"nom"), 1, R::kMotNom);
    CooccurrencesViewController page;
    page.prendsOuvrage(&ctrl);
    page.DonneVue()->resize(1000, 700);
    page.DonneVue()->show();
    QCoreApplication::processEvents();

    std::vector<double> durees;
    int chargesMax = 0;
    for (int t = 0; t < tours; ++t) {
        ctrl.MetsMotResultat(&cheval, UniChaine(u"cheval"));
        ctrl.Rafraichis();
        QElapsedTimer chrono;
        chrono.start();
        page.afficheToi(&ctrl);
        durees.push_back(static_cast<double>(chrono.nsecsElapsed()) / 1e6);
        int charges = 0;
        for (LigneDOV* ligne : page.monDataSource()->donneToutesLesDonnees())
            charges += !std::holds_alternative<ValeurNonChargee>(*ligne->DonneValeurSansCharger(kClefPremiereDOV));
        chargesMax = std::max(chargesMax, charges);
        QCoreApplication::processEvents();
    }
    std::sort(durees.begin(), durees.end());
    const double mediane = durees[durees.size() / 2];
    const double pire = durees.back();
    const int rangees = page.maListeView()->numberOfRows();
    std::printf("reconstruction de %zu cooccurrences, tri par défaut : médiane %.1f ms, pire %.1f ms (%d tours)\n",
                kNombreEntrees, mediane, pire, tours);
    std::printf("textes demandés au contrôleur : au plus %d (rangées montrées : %d)\n", chargesMax, rangees);
    // The median: on a shared machine the worst round is the load's as much as the page's.
    const bool ok = mediane < kLimiteMs && chargesMax <= rangees;
    std::printf("%s\n", ok ? "objectif tenu" : "OBJECTIF MANQUÉ");
    return ok ? 0 : 1;
}
