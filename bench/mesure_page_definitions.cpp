// The definitions page view on the offscreen platform, on the system's works: a word's page shown
// from the controller's new word to the end of the loads of its page and of its details panel, as
// the dictionaries window shows it. « faire » (the Littré's longest article of common use) must be
// shown in under 300 ms; it is measured after each of a list of other words, so that every
// measurement follows a different page, and those words' own times are reported beside it.
//
//   ./build/bench/mesure_page_definitions [tours]

#include "RelaisPageEssai.h"

#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/fenetre/pages/DefinitionsLocutionsViewController.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/qt/SchemasInternes.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Common words of varied article lengths, which the Littré holds.
const char* const kAutres[] = {"maison", "aller", "prendre", "temps", "main", "jardin", "lumière", "parole",
                               "chemin", "oiseau", "rivière", "mettre", "voir", "tenir", "porter", "cheval"};

struct Page {
    DefinitionsLocutionsViewController* vue;
    CtrlDefinitionsLocutions* ctrl;
    InterfaceAnalex* analex;
};

// Milliseconds from the new word to both loads' end; negative when the word is unknown or it timed out.
// `synchrone`: the part spent before the web engine takes over (page XML, sheets, handing the HTML).
double Montre(const Page& p, const char* mot, double* synchrone = nullptr) {
    const auto resultat = p.analex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, kFrancais);
    if (!resultat)
        return -1;
    QElapsedTimer chrono;
    chrono.start();
    p.ctrl->MetsMotResultat(resultat.get(), UniChaine::DepuisUTF8(mot));
    p.vue->prendsOuvrage(p.ctrl);
    p.ctrl->Rafraichis();
    if (synchrone)
        *synchrone = chrono.nsecsElapsed() / 1e6;
    auto fini = [&] { return !p.vue->ChargementPrincipalEnCours() && !p.vue->ChargementPrecisionsEnCours(); };
    while (!fini() && chrono.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return fini() ? chrono.nsecsElapsed() / 1e6 : -1;
}

void Rapporte(const char* nom, std::vector<double> temps) {
    if (temps.empty())
        return;
    std::sort(temps.begin(), temps.end());
    std::printf("%-28s n=%3zu  min %7.1f  médiane %7.1f  p90 %7.1f  max %7.1f ms\n", nom, temps.size(), temps.front(),
                temps[temps.size() / 2], temps[temps.size() * 9 / 10], temps.back());
}

} // namespace

int main(int argc, char** argv) {
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EnregistreSchemasInternes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    lexivor::MetsDossiersDonnees({});
    TableErreursChargement erreurs;
    if (lexivor::InitLib(kMasqueLangues, true, erreurs) != 0) {
        std::fprintf(stderr, "le moteur ne se charge pas\n");
        return 1;
    }
    {
        std::unique_ptr<IVuePage> vuePage =
            FabriqueVuesPagesWeb::Instance().CreeVuePage(DefinitionsLocutionsViewController::kClasse, nullptr);
        auto* vue = dynamic_cast<DefinitionsLocutionsViewController*>(vuePage.get());
        RelaisPageEssai relais;
        relais.page = vue;
        CtrlDefinitionsLocutions ctrl(&relais, 17, nullptr);
        ctrl.MetsLangue(kFrancais);
        const std::unique_ptr<InterfaceAnalex> analex = InterfaceAnalex::CreeInstance();
        vue->DonneVue()->resize(900, 700);
        vue->DonneVue()->show();
        const Page p{vue, &ctrl, analex.get()};

        const double premiere = Montre(p, "maisonnette");
        std::printf("première page (démarrage du moteur web compris) : %.1f ms\n", premiere);
        std::vector<double> faire, faireSynchrone, autres;
        for (int tour = 0; tour < tours; ++tour)
            for (const char* autre : kAutres) {
                const double a = Montre(p, autre);
                if (a >= 0)
                    autres.push_back(a);
                double synchrone = 0;
                const double f = Montre(p, "faire", &synchrone);
                if (f < 0) {
                    std::fprintf(stderr, "« faire » n'a pas fini de se charger\n");
                    return 1;
                }
                faire.push_back(f);
                faireSynchrone.push_back(synchrone);
            }
        Rapporte("« faire »", faire);
        Rapporte("  dont XML et feuilles", faireSynchrone);
        Rapporte("autres mots", autres);
        const double pire = *std::max_element(faire.begin(), faire.end());
        std::printf("« faire » sous 300 ms : %s\n", pire < 300 ? "oui" : "NON");
        relais.page = nullptr;
    }
    lexivor::FinaliseLib();
    return 0;
}
