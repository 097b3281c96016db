// The favourites of the dictionaries: 1,000 stored favourites (varied words, both languages, every
// fourth a close-words request) read from the older key, migrated and sorted by title with the
// locale comparison (aim: under 20 ms), and the words sheet showing them offscreen (aim: under 50 ms).

#include "bench/ApplicationHorsEcran.h"

#include "application/PrefsMacCocoa.h"
#include "application/ReglagesQuillane.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/MotFavori.h"
#include "dictionnaires/controle/vues/FenFavoris.h"
#include "fondrel/Adaptateur.h"
#include "lexivor/Lexivor.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

namespace {

constexpr int kNombreFavoris = 1000;

// The engine is loaded on the first call and the outcome kept, failure included, so both
// benchmarks share one load and neither times it.
bool MoteurCharge() {
    static const bool charge = [] {
        TableErreursChargement erreurs;
        return lexivor::InitLib(kMasqueFrancais | kMasqueAnglais, true, erreurs) == 0;
    }();
    return charge;
}

// Settings of their own in a temporary folder.
class PrefsBanc {
public:
    // The process number in the folder's name keeps two simultaneous runs apart. The options
    // receive plain pointers to the tree and to the linguistic preferences, which are members
    // declared before mesPrefs and so outlive it.
    PrefsBanc() {
        ReglagesLinguistiques::MetsReglagesInitialises(true);
        monDossier = std::filesystem::temp_directory_path() / ("bench-favoris-" + std::to_string(::getpid()));
        std::filesystem::create_directories(monDossier);
        monArbre = std::make_unique<ReglagesQuillane>();
        monArbre->AttacheReglagesLinguistiques(new ReglagesLinguistiques(), true);
        OptionsPrefsMacCocoa options;
        options.dossierPreferences = UniChemin::DepuisNatif(monDossier.string());
        options.cheminReglagesVerrouilles = UniChemin::DepuisNatif((monDossier / "verrouilles.json").string());
        options.reglages = monArbre.get();
        options.prefsLing = &monPrefsLing;
        options.brancheStockageLinguistique = false;
        mesPrefs = std::make_unique<PrefsMacCocoa>(options);
    }
    // The preferences object goes first, so that the folder it was given is still there while it
    // is being destroyed.
    ~PrefsBanc() {
        mesPrefs.reset();
        std::filesystem::remove_all(monDossier);
    }
    Prefs* get() const { return mesPrefs.get(); }
    // Builds the path "favoris", then the key, with the list as its value, and hands the whole to
    // the preferences. The list is taken by value because the adapter wants the address of a
    // vector it may modify.
    void Ecris(const char* cle, std::vector<UniChaine> textes) {
        Adaptateur1 racine{UniChaine()};
        racine.AjouteEnfant(new Adaptateur1(UniChaine("favoris")))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &textes));
        mesPrefs->MetsValeur(&racine);
    }

private:
    std::filesystem::path monDossier;
    PrefsLingPub monPrefsLing;
    std::unique_ptr<ReglagesQuillane> monArbre;
    std::unique_ptr<PrefsMacCocoa> mesPrefs;
};

class LiensBanc : public LiensAppliDictionnaires {
public:
    // Lends the preferences to the library without owning them, so the PrefsBanc must be declared
    // before the library, as both benchmarks do.
    explicit LiensBanc(Prefs* prefs) : mesPrefs(prefs) {}
    Prefs* DonnePrefs() override { return mesPrefs; }

private:
    Prefs* mesPrefs;
};

// Varied words: no two alike, accents and capitals mixed, so that neither the sort nor a cache sees
// the same text twice.
std::vector<UniChaine> TextesFavoris() {
    static const char16_t* const syllabes[] = {u"ma", u"é", u"Bo", u"ri", u"cô", u"te", u"lu", u"Zè", u"on", u"œu",
                                               u"vre", u"gi", u"pa", u"ché", u"de", u"Ar"};
    // The fixed seed gives the same words on every run, which keeps results comparable.
    std::mt19937 hasard(42);
    std::vector<UniChaine> textes;
    for (int i = 0; i < kNombreFavoris; ++i) {
        UniChaine mot;
        // The bound is drawn again at each test. The first two passes always succeed, a third
        // needs a remainder of 1 or 2 and a fourth a remainder of 2, so a word has two to four
        // syllables. Each test also advances the generator, so touching this condition changes all
        // the words that follow.
        for (int j = 0; j < 2 + static_cast<int>(hasard() % 3); ++j)
            mot += UniChaine(syllabes[hasard() % std::size(syllabes)]);
        // No syllable contains a digit, so the index at the end is enough to make every word
        // unique.
        mot += UniChaine::DepuisNombre(i);
        // Gives 250 close-words requests in 1,000. The language number alternates between 1 and 2,
        // and as multiples of 4 are even, the close-words requests all carry 1.
        const int type = i % 4 == 0 ? RequeteDictionnaireImpl::kTypeMotsProches : RequeteDictionnaireImpl::kTypeRecherche;
        textes.push_back(MotFavori(RequeteDictionnaireImpl(mot, type), UniChaine(u"Définitions"), 1 + i % 2).Serialise());
    }
    return textes;
}

void LisMigreEtTrie(benchmark::State& etat) {
    if (!MoteurCharge()) {
        etat.SkipWithError("dictionnaires absents");
        return;
    }
    PrefsBanc prefs;
    const std::vector<UniChaine> textes = TextesFavoris();
    prefs.Ecris("motsFavoris", textes);
    CtrlBibliothequeImpl bibliotheque(nullptr, nullptr, std::make_unique<LiensBanc>(prefs.get()));
    std::size_t lus = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        // Empties the newer key before each round, off the clock, so that loading has to start
        // again from the older one. Otherwise later rounds could find the list already migrated
        // and measure less work.
        prefs.Ecris("motsFavoris2", {});
        etat.ResumeTiming();
        bibliotheque.ChargeFavoris();
        std::vector<UniChaine> titres;
        titres.reserve(bibliotheque.DonneFavoris().size());
        for (const auto& favori : bibliotheque.DonneFavoris())
            titres.push_back(favori->DonneTexteColonne(0));
        // Sorts copies of the first column's texts, so the library's own list keeps its order from
        // one round to the next.
        std::stable_sort(titres.begin(), titres.end(),
                         [](const UniChaine& a, const UniChaine& b) { return a.CompareLocale(b, true) < 0; });
        lus = titres.size();
        benchmark::DoNotOptimize(titres.data());
    }
    etat.counters["favoris"] = static_cast<double>(lus);
}
BENCHMARK(LisMigreEtTrie)->Unit(benchmark::kMillisecond);

// The favourites are written straight under the newer key, so no migration enters this measure.
// Each round creates a new sheet, lets the pending events run, then renders it with grab(), and
// the sheet's destruction is timed too.
void FeuilleAffichee(benchmark::State& etat) {
    if (!MoteurCharge()) {
        etat.SkipWithError("dictionnaires absents");
        return;
    }
    bench::ApplicationHorsEcran<QApplication>();
    PrefsBanc prefs;
    prefs.Ecris("motsFavoris2", TextesFavoris());
    CtrlBibliothequeImpl bibliotheque(nullptr, nullptr, std::make_unique<LiensBanc>(prefs.get()));
    int rangees = 0;
    for (auto _ : etat) {
        FenFavoris feuille(&bibliotheque, 1, nullptr, true);
        feuille.show();
        QApplication::processEvents();
        rangees = feuille.tableView()->model()->rowCount();
        benchmark::DoNotOptimize(feuille.grab());
    }
    etat.counters["rangees"] = rangees;
}
BENCHMARK(FeuilleAffichee)->Unit(benchmark::kMillisecond);

} // namespace
