// The encyclopaedia page: our parser plug-in rewriting a 500 kB article (aim: under 50 ms), loading the
// plug-in (aim: under 20 ms), and a page through the loader from a server on 127.0.0.1 (aim: under
// 100 ms). The article is the fixture article grown with distinct paragraphs, links and images, so that
// no cache of the parser sees the same text twice.

#include "ServeurHttpEssai.h"

#include "dictionnaires/controle/HotesWikipedia.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "illustrations-wikipedia/protocole/ProtocolWikipedia.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads the fixture and grows it in memory; the file itself isn't changed. The page must contain a
// <figure> tag, since insert throws std::out_of_range when find returns npos.
std::string ArticleDe500Ko() {
    std::ifstream f(std::string(QUILLANE_DOSSIER_FIXTURES_WIKIPEDIA) + "/article-maison.html", std::ios::binary);
    std::ostringstream texte;
    texte << f.rdbuf();
    std::string page = texte.str();
    std::string ajout;
    // The limit of 512,000 bytes covers the fixture and the additions together, and the loop stops
    // after the first whole paragraph that reaches it.
    for (int i = 0; page.size() + ajout.size() < 500 * 1024; ++i) {
        // 7919 and 100003 have no common factor, so the numbers don't repeat during the first
        // 100,003 turns, yet don't follow each other: i = 1 gives 7919, i = 13 gives 102947 -
        // 100003 = 2944. Each paragraph adds more than 300 bytes, which keeps i below 2,000 and
        // the product well within an int.
        const std::string n = std::to_string(i * 7919 % 100003);
        ajout += "<p id=\"p" + n + "\">Paragraphe " + n + " sur la <a href=\"/wiki/Maison_" + n + "\" title=\"Maison " + n +
                 "\">maison " + n + "</a> et le <a href=\"https://fr.wikipedia.org/wiki/Toit_" + n + "\">toit</a>, avec " +
                 "<img src=\"//upload.wikimedia.org/wikipedia/commons/" + n + ".jpg\" width=\"20\" height=\"20\"> une " +
                 "<span class=\"mw-editsection\"><a href=\"/w/index.php?action=edit&amp;section=" + n +
                 "\">modifier</a></span> note<sup><a href=\"#cite_note-" + n + "\">[" + n + "]</a></sup>.</p>\n";
    }
    page.insert(page.find("<figure>"), ajout);
    return page;
}

void Application() {
    // QCoreApplication keeps references to argc and argv, so they are static and declared before
    // it. Being static too, the application is created once, however often the library calls the
    // benchmark again to settle its iteration count.
    static int argc = 1;
    static char nom[] = "bench_wikipedia";
    static char* argv[] = {nom, nullptr};
    static QCoreApplication application(argc, argv);
}

} // namespace

static void BM_LectorelArticle500Ko(benchmark::State& etat) {
    HotesWikipedia::MetsCourants(HotesWikipedia());
    CtrlWikipedia page(nullptr, nullptr);
    if (!page.AParser()) {
        etat.SkipWithError("Lectorel.so absent");
        return;
    }
    page.MetsAdresse(UniChaine(u"https://fr.wikipedia.org/wiki/Maison"));
    const UniChaine article = UniChaine::DepuisUTF8(ArticleDe500Ko());
    for (auto _ : etat) {
        // TraitePageArticle is handed a fresh copy on each turn, so every turn starts from the
        // same article. Making the copy is part of the measured time.
        UniChaine copie = article;
        benchmark::DoNotOptimize(page.TraitePageArticle(copie));
    }
    // Counts two bytes per unit of length, as the article is UTF-16 here; the figure is not its
    // size in UTF-8.
    etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations()) * article.Longueur() * 2);
}
BENCHMARK(BM_LectorelArticle500Ko)->Unit(benchmark::kMillisecond);

static void BM_ChargementDuGreffon(benchmark::State& etat) {
    // The path is put together before the loop, so the turns time only ChargeParser and the check
    // after it, on one and the same page object.
    const std::string chemin = sdd::DonneDossierExtensionsProgramme() + "/" + kNomGreffonParser;
    CtrlWikipedia page(nullptr, nullptr, std::string());
    for (auto _ : etat) {
        page.ChargeParser(chemin);
        benchmark::DoNotOptimize(page.AParser());
    }
}
BENCHMARK(BM_ChargementDuGreffon)->Unit(benchmark::kMillisecond);

namespace {
// Turns the protocol's callbacks into something the benchmark can wait for: completion,
// redirection and failure each quit boucle, and failure sets echec first so that it can be read
// once exec returns.
class ClientMesure : public IClientProtocolWikipedia {
public:
    void ReponseRecue(const ReponseWikipedia&) override {}
    void DonneesRecues(const QByteArray& d) override { taille += d.size(); }
    void ChargementTermine() override { boucle.quit(); }
    void Redirige(const RequeteWikipedia&, const ReponseWikipedia&) override { boucle.quit(); }
    void ChargementEchoue(const ErreurWikipedia&) override {
        echec = true;
        boucle.quit();
    }
    QEventLoop boucle;
    qsizetype taille = 0;
    bool echec = false;
};
} // namespace

static void BM_PageParLeProtocole(benchmark::State& etat) {
    // The application object has to exist before the server, the network manager and the event
    // loops below, which depend on it.
    Application();
    ServeurHttpEssai serveur;
    if (!serveur.Demarre()) {
        etat.SkipWithError("serveur");
        return;
    }
    std::ifstream f(std::string(QUILLANE_DOSSIER_FIXTURES_WIKIPEDIA) + "/article-maison.html", std::ios::binary);
    std::ostringstream texte;
    texte << f.rdbuf();
    RouteEssai route;
    route.corps = QByteArray::fromStdString(texte.str());
    serveur.Route(QStringLiteral("/wiki/Maison"), route);
    HotesWikipedia hotes;
    // The same local host is given for both comma-separated entries.
    HotesWikipedia::Lis(DepuisQString(serveur.Hote() + QLatin1Char(',') + serveur.Hote()), hotes);
    // Makes the test server's hosts current before the page and the request are created.
    HotesWikipedia::MetsCourants(hotes);
    auto page = std::make_unique<CtrlWikipedia>(nullptr, nullptr);
    page->MetsLangue(kFrancais);
    QNetworkAccessManager reseau;
    RequeteWikipedia requete;
    requete.url = QUrl(serveur.Adresse(QStringLiteral("/wiki/Maison")));
    requete.ctrlWikipedia = page->DonnePoignee();
    page->MetsAdresse(DepuisQString(requete.url.toString()));
    for (auto _ : etat) {
        ClientMesure client;
        // Declared after client, so destroyed before it on each turn: the pointer it receives
        // stays valid for its whole life.
        ProtocolWikipedia protocole(requete, &client, &reseau);
        protocole.LanceChargement();
        // Blocks until a callback of client quits the loop. A quit made before exec starts would
        // have no effect, so the end must be reported from the event loop, not from within
        // LanceChargement.
        client.boucle.exec();
        if (client.echec) {
            etat.SkipWithError("chargement échoué");
            // SkipWithError only records the error; leaving the loop is up to the caller. A break
            // rather than a return still reaches the line that resets the hosts.
            break;
        }
    }
    // The current hosts outlive this function, so the default ones are put back for whatever runs
    // next in the process.
    HotesWikipedia::MetsCourants(HotesWikipedia());
}
BENCHMARK(BM_PageParLeProtocole)->Unit(benchmark::kMillisecond);
