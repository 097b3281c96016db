// The definition popover on the offscreen platform: a popover's content shown from its XML, loaded,
// measured by the page's script and sized (the size announced), for popovers that all differ (content
// kinds 0, 1, 2, 3, 8, 10; lengths from one line to more than the popover's limit; words drawn from a
// seeded stream), a quarter of a second apart as a user's clicks would be. Aim: under 100 ms from the
// XML to the announced size.
//
//   ./build/bench/mesure_phylactere [popovers]

#include "dictionnaires/fenetre/pages/PhylactereViewController.h"
#include "fondation/qt/SchemasInternes.h"
#include "lexivor/Lexivor.h"
#include "vitrane/DCVueAvecNotifications.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The XML of a popover of its own: a phrase, definitions or notes of n words drawn from the stream.
std::string PhylactereXML(int genre, std::mt19937& hasard) {
    static const char* const mots[] = {"maison", "écriture", "dictionnaire", "lumière", "chemin", "oiseau",
                                       "parole", "rivière", "ouvrage", "mémoire", "fenêtre", "jardin",
                                       "silence", "couleur", "habitation", "demeure", "famille", "toit"};
    std::uniform_int_distribution<int> longueur(3, 160), mot(0, 17), blocs(1, 6);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<phylactere genre=\"" + std::to_string(genre) + "\">";
    for (int b = 0, n = blocs(hasard); b < n; ++b) {
        xml += b == 0 ? "<source>" : "<definition>";
        for (int i = 0, m = longueur(hasard); i < m; ++i)
            xml += std::string(mots[mot(hasard)]) + " ";
        xml += b == 0 ? "</source>" : "</definition>";
    }
    return xml + "</phylactere>";
}

} // namespace

int main(int argc, char** argv) {
    const int nombre = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EnregistreSchemasInternes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    lexivor::MetsDossiersDonnees({UniChemin(QUILLANE_DONNEES_SOURCES)});
    std::mt19937 hasard(20261218);
    const int genres[] = {0, 1, 2, 3, 8, 10};

    std::vector<double> durees;
    double premiere = 0;
    for (int i = 0; i <= nombre; ++i) {
        const int genre = genres[i % 6];
        auto* phylactere = new PhylactereViewController(genre, 1.0);
        DCVueAvecNotifications* vue = phylactere->view();
        vue->show();
        const UniChaine xml = UniChaine::DepuisUTF8(PhylactereXML(genre, hasard));
        QEventLoop boucle;
        QObject::connect(phylactere, &PhylactereViewController::contentWouldChangeSize, &boucle, &QEventLoop::quit);
        QTimer::singleShot(60000, &boucle, &QEventLoop::quit);
        QElapsedTimer chrono;
        chrono.start();
        double chargement = 0;
        QObject::connect(phylactere->pagePhylactere()->DonneWebViewPrincipale(), &QuilWebView::chargementTermine,
                         &boucle, [&] { chargement = chrono.nsecsElapsed() / 1e6; });
        phylactere->pagePhylactere()->afficheDocument(xml);
        boucle.exec();
        if (std::getenv("DETAIL"))
            std::fprintf(stderr, "chargé %.1f ms, annoncé %.1f ms\n", chargement, chrono.nsecsElapsed() / 1e6);
        const double duree = chrono.nsecsElapsed() / 1e6;
        // The first one starts the web engine.
        if (i == 0)
            premiere = duree;
        else
            durees.push_back(duree);
        delete vue;
        // As between a user's clicks on two links: the loop is idle for a moment.
        QEventLoop pause;
        QTimer::singleShot(250, &pause, &QEventLoop::quit);
        pause.exec();
    }
    std::sort(durees.begin(), durees.end());
    const double pire = durees.back();
    std::printf("premier phylactère (moteur web démarré) : %.1f ms\n", premiere);
    std::printf("phylactères suivants (%d, tous différents) : médiane %.1f ms, 9e décile %.1f ms, pire %.1f ms "
                "(limite 100 ms)\n",
                nombre, durees[durees.size() / 2], durees[durees.size() * 9 / 10], pire);
    return pire < 100 ? 0 : 1;
}
