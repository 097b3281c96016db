// The page views of the dictionaries on the offscreen platform: the web engine's start with the first
// page, then later generated pages, each different (words, lengths), shown from their XML to the end
// of their load. A later page must be shown in under 150 ms. Also the resident memory the web engine
// adds to the process (a headless run of the program maps none of it: Quillane.testDePerformance…).
//
//   ./build/bench/mesure_pages_web [pages]

#include "MemoireProcessus.h"

#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "fondation/qt/QuilWebView.h"
#include "fondation/qt/SchemasInternes.h"
#include "lexivor/Lexivor.h"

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

// A page XML of its own: n entries of words drawn from a seeded stream.
UniChaine PageXML(int numero, std::mt19937& hasard) {
    static const char* const mots[] = {"maison", "écriture", "dictionnaire", "lumière", "chemin", "oiseau", "parole",
                                       "rivière", "ouvrage", "mémoire", "fenêtre", "jardin", "silence", "couleur"};
    std::uniform_int_distribution<int> nombre(20, 400), mot(0, 13);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ouvrage type=\"17\" langue=\"1\"><titre>Page " +
                      std::to_string(numero) + "</titre><definitions>";
    const int entrees = nombre(hasard);
    for (int i = 0; i < entrees; ++i) {
        xml += "<definition><mot>" + std::string(mots[mot(hasard)]) + "</mot><texte>";
        for (int j = 0, n = nombre(hasard) / 10; j < n; ++j)
            xml += std::string(mots[mot(hasard)]) + " ";
        xml += "</texte><lien href=\"quildico:motcliquay_" + std::to_string(i) + "\">voir</lien></definition>";
    }
    return UniChaine::DepuisUTF8(xml + "</definitions></ouvrage>");
}

// Milliseconds from the call to the end of the load.
double Affiche(QuilWebView& vue, const UniChaine& xml) {
    QEventLoop boucle;
    const auto lien = QObject::connect(&vue, &QuilWebView::chargementTermine, &boucle, &QEventLoop::quit);
    QTimer::singleShot(60000, &boucle, &QEventLoop::quit);
    QElapsedTimer chrono;
    chrono.start();
    OuvrageViewController::afficheXMLDansWebView(&vue, xml);
    boucle.exec();
    QObject::disconnect(lien);
    return chrono.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EnregistreSchemasInternes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    lexivor::MetsDossiersDonnees({UniChemin(QUILLANE_DONNEES_SOURCES)});
    std::mt19937 hasard(20261217);

    const double avant = bench::MemoireResidente();
    QElapsedTimer chrono;
    chrono.start();
    std::unique_ptr<IVuePage> page = FabriqueVuesPagesWeb::Instance().CreeVuePage("OuvrageViewController", nullptr);
    auto* controleur = dynamic_cast<OuvrageViewController*>(page.get());
    QuilWebView* vue = controleur->mesWebViews().front()->webView;
    vue->resize(800, 600);
    vue->show();
    const double creation = chrono.nsecsElapsed() / 1e6;
    const double premiere = Affiche(*vue, PageXML(0, hasard));
    const double apresPremiere = bench::MemoireResidente();

    std::vector<double> durees, feuilles;
    for (int i = 1; i <= pages; ++i) {
        const UniChaine xml = PageXML(i, hasard);
        QElapsedTimer feuille;
        feuille.start();
        (void)OuvrageViewController::appliqueDicosQuillaneXSLT(xml);
        feuilles.push_back(feuille.nsecsElapsed() / 1e6);
        durees.push_back(Affiche(*vue, xml));
    }
    std::sort(durees.begin(), durees.end());
    std::sort(feuilles.begin(), feuilles.end());
    const double mediane = durees[durees.size() / 2];
    const double neuviemeDecile = durees[durees.size() * 9 / 10];
    const double pire = durees.back();

    std::printf("vue de page créée (moteur web démarré) : %.1f ms\n", creation);
    std::printf("première page affichée : %.1f ms\n", premiere);
    std::printf("pages suivantes (%d, toutes différentes) : médiane %.1f ms, 9e décile %.1f ms, pire %.1f ms "
                "(limite 150 ms), dont la feuille de style : médiane %.1f ms\n",
                pages, mediane, neuviemeDecile, pire, feuilles[feuilles.size() / 2]);
    std::printf("mémoire résidente : %.1f Mo avant, %.1f Mo après la première page (+%.1f Mo)\n", avant,
                apresPremiere, apresPremiere - avant);
    return pire < 150 ? 0 : 1;
}
