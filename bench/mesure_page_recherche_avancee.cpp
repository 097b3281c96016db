// The advanced-search page view on the offscreen platform, over a library controller of the system's
// engine: ten criterion rows of every kind of the catalogue added through the add-criterion menu's
// road and laid out (aim: under 50 ms for the ten), then a relaunch after an edit (the logical
// operator changed), which must start its search within one turn of the event loop. Each round adds
// its rows to an emptied page and changes the operator once; after a round of warm-up, the times of
// every round are reported.
//
//   ./build/bench/mesure_page_recherche_avancee [tours]

#include "RelaisPageEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/LiensAppliDictionnaires.h"
#include "dictionnaires/controle/vues/RechercheAvanceeCritereView.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/RechercheAvanceeViewController.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondrel/qt/BoucleQt.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/Lexivor.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kNombreRangees = 10;

// The application's services the page does not reach here.
class LiensMuets : public LiensAppliDictionnaires {
public:
    void OuvreDictionnaires(int, const UniChaine&, const InterfaceAnalex_MotResultat*, const OptionRecherche&) override {}
    void OuvreGuides(std::uint64_t, const UniChaine&) override {}
    void AfficheEtatDictionnaires(EtatAbstrait*, bool) override {}
    Prefs* DonnePrefs() override { return nullptr; }
};

class FenetreMesure : public FenDictionnairesCocoa {
public:
    CtrlBibliothequeImpl* bibliotheque = nullptr;
    CtrlBibliothequeImpl* monCtrlBibliotheque() override { return bibliotheque; }
};

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EnregistreSchemasInternes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // The searches' results come back through the main queue, which the Qt loop runs.
    sdd::InstalleBoucleQt();
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        std::fprintf(stderr, "dictionnaires du système absents\n");
        return 2;
    }
    EnregistreEtatsDictionnaires();

    RelaisPageEssai relais;
    FenetreMesure fenetre;
    auto bibliotheque = std::make_unique<CtrlBibliothequeImpl>(&relais, nullptr, std::make_unique<LiensMuets>());
    bibliotheque->MetsLangue(kFrancais);
    fenetre.bibliotheque = bibliotheque.get();
    std::unique_ptr<IVuePage> vue = FabriqueVuesPagesWeb::Instance().CreeVuePage(RechercheAvanceeViewController::kClasse, nullptr);
    auto* page = dynamic_cast<RechercheAvanceeViewController*>(vue.get());
    if (!page) {
        std::fprintf(stderr, "la page de la recherche avancée n'est pas enregistrée\n");
        return 2;
    }
    relais.page = page;
    page->setCtrlFen(&fenetre);
    page->DonneVue()->resize(900, 640);
    page->DonneVue()->show();
    QCoreApplication::processEvents();

    const std::vector<const DescriptionCritere*>& catalogue = PreteDescriptionsCritere();
    int lancees = 0;
    QObject::connect(page, &RechercheAvanceeViewController::rechercheLancee, [&] { ++lancees; });
    std::vector<double> ajouts, relances;
    int relancesEnUnTour = 0;
    // Round -1 warms up (the first rows of each kind make their styles and fonts): not counted.
    for (int tour = -1; tour < tours; ++tour) {
        page->restaureRecherche(std::make_shared<CritereGroupeRechercheAvancee>());
        QCoreApplication::processEvents();
        QElapsedTimer chrono;
        chrono.start();
        for (int i = 0; i < kNombreRangees; ++i)
            page->addRow(catalogue[static_cast<std::size_t>(i + tour + 1) % catalogue.size()]->Ident());
        // Laid out as the page is drawn next.
        page->DonneVue()->grab();
        const double ajout = chrono.nsecsElapsed() / 1e6;

        QComboBox* operateur = page->boutonOperateurLogique();
        const int autre = operateur->currentIndex() == 0 ? 1 : 0;
        const int avant = lancees;
        chrono.restart();
        operateur->setCurrentIndex(autre);
        emit operateur->activated(autre);
        QCoreApplication::processEvents();
        const double relance = chrono.nsecsElapsed() / 1e6;
        if (tour < 0)
            continue;
        ajouts.push_back(ajout);
        relances.push_back(relance);
        relancesEnUnTour += lancees == avant + 1;
    }
    std::printf("dix rangées ajoutées et disposées : médiane %.1f ms, pire %.1f ms (limite 50 ms)\n", Mediane(ajouts),
                *std::max_element(ajouts.begin(), ajouts.end()));
    std::printf("relance après une modification : %d sur %d dans le tour de boucle suivant, médiane %.2f ms\n",
                relancesEnUnTour, tours, Mediane(relances));
    relais.page = nullptr;
    vue.reset();
    bibliotheque.reset();
    lexivor::FinaliseLib();
    return *std::max_element(ajouts.begin(), ajouts.end()) < 50 && relancesEnUnTour == tours ? 0 : 1;
}
