// The dictionaries window's homographs bar and print bands, offscreen on the system's engine. The bar
// updated for a new word (its buttons made for the word's entries, laid out, the page placed), over
// varied words of one to six entries in both languages: target under 5 ms. One printed page's
// header, note and footer drawn through the window into a PDF, for varied words with a remark:
// target under 100 ms.

#include "ApplicationHorsEcran.h"
#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#include "lexivor/CoOccurrences.h"
#include "lexivor/InterfaceAnalex.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using R = InterfaceAnalex_MotResultat;

struct MontageHomographes {
    MontageHomographes() {
        ChargeMoteurSysteme("moteur", {});
        EnregistreEtatsDictionnaires();
        module = std::make_unique<FenBibliothequeImpl>(std::make_unique<essai_ouvrages::LiensNotes>(appels));
        module->Affiche();
        QApplication::processEvents();
    }
    ~MontageHomographes() {
        module.reset();
        lexivor::ServiceCoOccurrences::Commun().Oublie();
    }
    void Consulte(const char* mot) {
        const auto resultat = InterfaceAnalex::CreeInstance()->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, kFrancais);
        module->RechercheMot(UniChaine::DepuisUTF8(mot), resultat.get(), 0, OptionRecherche(kFrancais));
        QApplication::processEvents();
    }
    FenDictionnairesCocoaQt& Fen() { return *module->DonneFenDictionnaires(); }

    bool monApplication = (bench::ApplicationHorsEcran<QApplication>(), true);
    std::vector<std::string> appels;
    std::unique_ptr<FenBibliothequeImpl> module;
};

// One to six entries, French and English, verbs and nouns, some with a single entry.
const std::vector<const char*> kMotsVaries = {
    "est", "port", "chat", "pain", "main", "car", "son", "livre", "as", "pour", "ami", "maison", "table",
    "page", "four", "sale", "court", "fin", "bulle", "rate", "pays", "mine", "tard", "train", "sort",
    "fort", "place", "lit", "maisonnette", "jardin", "fleuve", "rouge", "ouvrir", "lentement", "vers",
    "bois", "été", "mur", "poste", "tour"};

void BM_BarreHomographesPourUnNouveauMot(benchmark::State& etat) {
    MontageHomographes m;
    std::size_t i = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        m.Consulte(kMotsVaries[i++ % kMotsVaries.size()]);
        etat.ResumeTiming();
        m.Fen().ajusteBarreHomographes();
        benchmark::DoNotOptimize(m.Fen().barreHomographes()->nombreBoutonsAffiches());
    }
}
BENCHMARK(BM_BarreHomographesPourUnNouveauMot)->Unit(benchmark::kMillisecond)->Iterations(200);

// Words whose remark the engine gives.
const std::vector<const char*> kMotsAvecNote = {"est", "main", "son", "pour", "ami", "four", "tard",
                                                "sort", "fort", "lit", "court"};

void BM_PageImprimeeAvecEnTeteNoteEtPied(benchmark::State& etat) {
    MontageHomographes m;
    std::size_t i = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        m.Consulte(kMotsAvecNote[i++ % kMotsAvecNote.size()]);
        etat.ResumeTiming();
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&tampon);
            pdf.setResolution(72);
            QPainter peintre(&pdf);
            const double s = 1;
            m.Fen().webViewDrawHeaderInRect(peintre, QRectF(40, 20, 515, m.Fen().webViewHeaderHeight(s)),
                                            QStringLiteral("Dictionnaires"), 1, s);
            m.Fen().webViewDrawFooterInRect(peintre, QRectF(40, 770, 515, m.Fen().webViewFooterHeight(s)), s);
        }
        benchmark::DoNotOptimize(octets.size());
    }
}
BENCHMARK(BM_PageImprimeeAvecEnTeteNoteEtPied)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
