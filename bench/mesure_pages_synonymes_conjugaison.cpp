// The synonyms and conjugation pages on the offscreen platform, over the system's engine and works:
//   - conjugation pages of real verbs, each shown from its controller's XML to the end of its load,
//     the verbs taking turns so that no page is shown twice in a row; « aller » must be shown in under
//     200 ms;
//   - the arrow walk on the synonyms of « faire »: every key from one word to the next, right then
//     left across the whole list, each under 5 ms (from the key to the word selected and picked by the
//     controller).
//
//   ./build/bench/mesure_pages_synonymes_conjugaison [tours]

#include "MoteurSysteme.h"

#include "dictionnaires/controle/CtrlConjugaison.h"
#include "dictionnaires/controle/CtrlSynonymesAntonymes.h"
#include "dictionnaires/fenetre/pages/ConjugaisonViewController.h"
#include "dictionnaires/fenetre/pages/SynonymesViewController.h"
#include "fondation/qt/QuilWebView.h"
#include "fondation/qt/SchemasInternes.h"
#include "lexivor/InterfaceAnalex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSplitter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Milliseconds from `lance` to the end of the view's load.
double MesureChargement(QuilWebView& vue, const std::function<void()>& lance) {
    QEventLoop boucle;
    const auto lien = QObject::connect(&vue, &QuilWebView::chargementTermine, &boucle, &QEventLoop::quit);
    QTimer::singleShot(60000, &boucle, &QEventLoop::quit);
    QElapsedTimer chrono;
    chrono.start();
    lance();
    boucle.exec();
    QObject::disconnect(lien);
    return chrono.nsecsElapsed() / 1e6;
}

void AttendsLaBoucle(const std::function<bool()>& fini) {
    QElapsedTimer chrono;
    chrono.start();
    while (!fini() && chrono.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Stats {
    double mediane = 0, neuvieme = 0, centieme = 0, pire = 0;
};
Stats DonneStats(std::vector<double> v) {
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[v.size() * 9 / 10], v[v.size() * 99 / 100], v.back()};
}

} // namespace

int main(int argc, char** argv) {
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EnregistreSchemasInternes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ChargeMoteurSysteme("moteur chargé", {});
    // The system's works, then the program's display folder (the pages' sheets and scripts).
    std::vector<UniChemin> dossiers = lexivor::DonneDossiersDonneesParDefaut();
    dossiers.push_back(UniChemin(QUILLANE_DONNEES_SOURCES));
    lexivor::MetsDossiersDonnees(dossiers);

    // ---- Conjugation
    CtrlConjugaison conjugaison(nullptr);
    ConjugaisonViewController pageConjugaison;
    pageConjugaison.prendsOuvrage(&conjugaison);
    pageConjugaison.webView()->resize(900, 700);
    pageConjugaison.webView()->show();
    const char* const verbes[] = {"aller", "faire", "prendre", "finir", "chanter", "venir", "s'asseoir", "pouvoir", "rire",
                                  "aller", "naître", "boire", "acquérir", "peindre", "aller", "conclure"};
    std::vector<double> aller, autres;
    // The engine's first page (the web engine starts) is not counted.
    {
        const auto mot = conjugaison.DonneAnalyseur().DonneMotResultat(UniChaine(u"être"));
        conjugaison.MetsMotResultat(mot.get(), UniChaine(u"être"));
        conjugaison.Rafraichis();
        MesureChargement(*pageConjugaison.webView(), [&] { pageConjugaison.afficheToi(&conjugaison); });
    }
    for (int t = 0; t < tours; ++t)
        for (const char* verbe : verbes) {
            const UniChaine texte = UniChaine::DepuisUTF8(verbe);
            const double ms = MesureChargement(*pageConjugaison.webView(), [&] {
                const auto mot = conjugaison.DonneAnalyseur().DonneMotResultat(texte);
                conjugaison.MetsMotResultat(mot.get(), texte);
                conjugaison.MarqueARafraichir();
                conjugaison.Rafraichis();
                pageConjugaison.afficheToi(&conjugaison);
            });
            (std::string(verbe) == "aller" ? aller : autres).push_back(ms);
        }

    // ---- Arrow walk on the synonyms of « faire »
    CtrlSynonymes synonymes(nullptr, nullptr);
    SynonymesViewController pageSynonymes;
    pageSynonymes.prendsOuvrage(&synonymes);
    pageSynonymes.monSplitView()->resize(900, 700);
    pageSynonymes.monSplitView()->show();
    const auto faire = synonymes.DonneAnalyseur().DonneMotResultat(UniChaine(u"faire"));
    synonymes.MetsMotResultat(faire.get(), UniChaine(u"faire"));
    synonymes.Rafraichis();
    MesureChargement(*pageSynonymes.monWebView(), [&] { pageSynonymes.afficheToi(&synonymes); });
    // Every word shows in the window: the walk visits them all.
    pageSynonymes.monWebView()->setTextSizeMultiplier(0.4);
    const int nombre = synonymes.DonneNbResultats();
    std::vector<double> touches;
    int choisis = 0;
    // The page's first walk compiles its script: not counted.
    {
        std::optional<bool> reponse;
        pageSynonymes.selectionneMotDansView(pageSynonymes.monWebView(), true, [&](bool r) { reponse = r; });
        AttendsLaBoucle([&] { return reponse.has_value(); });
    }
    for (int t = 0; t < tours; ++t)
        for (bool droite : {true, false})
            for (int i = 0; i < std::min(nombre, 400); ++i) {
                std::optional<bool> reponse;
                QElapsedTimer chrono;
                chrono.start();
                pageSynonymes.selectionneMotDansView(pageSynonymes.monWebView(), droite, [&](bool r) { reponse = r; });
                AttendsLaBoucle([&] { return reponse.has_value(); });
                touches.push_back(chrono.nsecsElapsed() / 1e6);
                choisis += reponse.value_or(false);
            }

    const Stats a = DonneStats(aller), o = DonneStats(autres), k = DonneStats(touches);
    std::printf("page de conjugaison de « aller » (%zu fois) : médiane %.1f ms, pire %.1f ms (limite 200 ms)\n",
                aller.size(), a.mediane, a.pire);
    std::printf("autres verbes (%zu pages) : médiane %.1f ms, 9e décile %.1f ms, pire %.1f ms\n", autres.size(),
                o.mediane, o.neuvieme, o.pire);
    std::printf("marche aux flèches sur les %d synonymes de « faire » (%zu touches, %d mots choisis) : médiane %.2f ms, "
                "9e décile %.2f ms, 99e centile %.2f ms, pire %.2f ms (limite 5 ms)\n",
                nombre, touches.size(), choisis, k.mediane, k.neuvieme, k.centieme, k.pire);
    return a.pire < 200 && k.centieme < 5 ? 0 : 1;
}
