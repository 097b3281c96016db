// The encyclopaedia's page view on the offscreen platform, its articles served by the tests' server on
// 127.0.0.1 through the real loader and parser plug-in. Each article is different: running text of
// the French Debian handbook (a generated text when the package is absent), cut into sections, under
// an accented name. Measured: an article shown (from the call to the end of its completing scripts),
// under 500 ms; a section link clicked to the page scrolled there, without a load, under 50 ms.
//
//   ./build/bench/mesure_page_wikipedia [articles]

#include "ProseDebian.h"
#include "ServeurHttpEssai.h"

#include "dictionnaires/controle/HotesWikipedia.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "illustrations-wikipedia/web/WikipediaViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The running texts, one per article; generated words when Debian's prose is not installed.
std::vector<std::string> Textes(int nombre) {
    // Returns exactly `nombre` texts, since main indexes the result by article number without a
    // check: prose comes first and the generator below tops up whatever is short.
    std::vector<std::string> textes;
    for (const bench::SourceProse& source : bench::SourcesProse(false)) {
        for (const auto& fichier : source.fichiers) {
            // Tested before a file is read, so no more files are opened once there are enough
            // texts.
            if (static_cast<int>(textes.size()) >= nombre)
                return textes;
            std::string texte = bench::TexteDeHtml(bench::LisFichier(fichier));
            // Sizes are in bytes: a text of 4000 or fewer is skipped, and a longer one is cut at
            // 60000 so that no single article dominates the times.
            if (texte.size() > 4000)
                textes.push_back(texte.substr(0, 60000));
        }
    }
    static const char* const mots[] = {"maison", "écriture", "lumière", "chemin", "oiseau", "rivière", "mémoire"};
    // Starts after the prose already found. With 8 texts out of 12, i runs from 8 to 11 and the
    // first generated text has 3000 + 97 * 8 = 3776 words. The line break after every fifteenth
    // word gives Article its paragraphs.
    for (int i = static_cast<int>(textes.size()); i < nombre; ++i) {
        std::string texte;
        for (int j = 0; j < 3000 + 97 * i; ++j)
            texte += std::string(mots[(j * 7 + i) % 7]) + (j % 15 == 14 ? ".\n" : " ");
        textes.push_back(texte);
    }
    return textes;
}

// Escapes for element content only: quotes are left alone, so the result must not go into an
// attribute. Going byte by byte is harmless to accented letters, whose UTF-8 bytes never equal an
// ASCII character.
std::string Echappe(const std::string& texte) {
    std::string sortie;
    for (char c : texte)
        sortie += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    return sortie;
}

// An article: its paragraphs in five sections, a table of contents of section links.
QByteArray Article(const std::string& titre, const std::string& texte) {
    std::vector<std::string> paragraphes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        // The last line may have no line break; it then runs to the end of the text, and debut
        // passes the size, which ends the loop.
        if (fin == std::string::npos)
            fin = texte.size();
        // Lines of 20 bytes or fewer, blank ones included, make no paragraph.
        if (fin - debut > 20)
            paragraphes.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    std::string html = "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"UTF-8\"><title>" + titre +
                       "</title></head><body><h1 id=\"firstHeading\">" + titre +
                       "</h1><div id=\"mw-content-text\"><div class=\"mw-parser-output\"><p>";
    for (int s = 1; s <= 5; ++s)
        html += "<a id=\"sommaire-" + std::to_string(s) + "\" href=\"#Section_" + std::to_string(s) + "\">Section " +
                std::to_string(s) + "</a> ";
    html += "</p>";
    for (std::size_t i = 0; i < paragraphes.size(); ++i) {
        // A heading opens each fifth of the paragraphs. With 12 the step is 2: headings come
        // before paragraphs 0, 2, 4, 6 and 8, and 10 is refused because 10 / 2 is not below 5, so
        // the tail stays in section 5. The minimum of 1 avoids a division by zero under five
        // paragraphs, but then the later sections have no target: 3 paragraphs give only Section_1
        // to Section_3.
        if (i % std::max<std::size_t>(1, paragraphes.size() / 5) == 0 && i / std::max<std::size_t>(1, paragraphes.size() / 5) < 5)
            html += "<h2 id=\"Section_" + std::to_string(i / std::max<std::size_t>(1, paragraphes.size() / 5) + 1) +
                    "\">Section</h2>";
        html += "<p>" + Echappe(paragraphes[i]) + "</p>";
    }
    // The tall filler leaves room below the last section, so that a jump to it can still scroll in
    // a view 700 pixels high.
    html += "<div style=\"height:2000px\"></div></div></div></body></html>";
    return QByteArray::fromStdString(html);
}

// Runs the event loop until the condition holds. The condition is tested again after each turn and
// before the clock, so one met during the last turn still counts.
template <class Condition> bool Attends(Condition condition, int delaiMs) {
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > delaiMs)
            return false;
        // Without WaitForMoreEvents the call returns when nothing is pending; the loop spins
        // rather than sleeps, which keeps idle waits out of the times.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Sorts its own copy. An even count gives the upper middle value: index 6 of 12.
double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EnregistreSchemasInternes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    // At least two articles, because the first is set apart below and the worst of the others is
    // dereferenced. Read after QApplication, which removes the options it recognises from argv.
    const int nombre = argc > 1 ? std::max(2, std::atoi(argv[1])) : 12;

    ServeurHttpEssai serveur;
    if (!serveur.Demarre())
        return 1;
    HotesWikipedia hotes;
    HotesWikipedia::Lis(DepuisQString(serveur.Hote() + QLatin1Char(',') + serveur.Hote()), hotes);
    HotesWikipedia::MetsCourants(hotes);
    const std::vector<std::string> textes = Textes(nombre);
    std::vector<QString> chemins;
    for (int i = 0; i < nombre; ++i) {
        // The É of the title, percent-encoded as UTF-8. The same string registers the route and
        // builds the address loaded later, so the two must stay identical.
        const QString chemin = QStringLiteral("/wiki/%C3%89tude_") + QString::number(i);
        RouteEssai route;
        route.corps = Article("Étude " + std::to_string(i), textes[static_cast<std::size_t>(i)]);
        serveur.Route(chemin, route);
        chemins.push_back(chemin);
    }

    CtrlWikipedia ctrl(nullptr, nullptr);
    if (!ctrl.AParser()) {
        std::fprintf(stderr, "Lectorel absent\n");
        return 1;
    }
    ctrl.MetsLangue(kFrancais);
    WikipediaViewController page;
    page.DonneVue()->resize(1000, 700);
    page.DonneVue()->show();
    page.prendsOuvrage(&ctrl);
    // The condition is never true: this is a fixed pause of 1.5 s with events running, and its
    // result is ignored.
    Attends([&] { return false; }, 1500); // the engine's start, the waiting page

    std::vector<double> chargements, defilements;
    for (int i = 0; i < nombre; ++i) {
        bool termine = false;
        // Connected before the load so that the signal cannot be missed. The lambda refers to this
        // round's `termine`, hence the disconnection before the round ends.
        const auto lien = QObject::connect(&page, &WikipediaViewController::pageTerminee, [&] { termine = true; });
        QElapsedTimer chrono;
        chrono.start();
        page.chargePageWikipedia(DepuisQString(QStringLiteral("http://") + serveur.Hote() + chemins[static_cast<std::size_t>(i)]));
        if (!Attends([&] { return termine; }, 20000)) {
            std::fprintf(stderr, "article %d : pas affiché\n", i);
            return 1;
        }
        chargements.push_back(chrono.nsecsElapsed() / 1e6);
        QObject::disconnect(lien);

        // A section link, clicked by the page's script: to the scroll, no load.
        const int requetes = static_cast<int>(serveur.Chemins().size());
        bool defile = false;
        // Only a position below the top counts; a signal reporting zero does not end the wait.
        const auto lienDefilement = QObject::connect(page.webView()->page(), &QWebEnginePage::scrollPositionChanged,
                                                     [&](const QPointF& p) { defile |= p.y() > 0; });
        QElapsedTimer chronoDefilement;
        chronoDefilement.start();
        // The sections clicked cycle through 2, 3, 4, 5: article 3 clicks section 5 and article 4
        // section 2 again. Each article therefore needs at least five paragraphs.
        page.webView()->page()->runJavaScript(
            QStringLiteral("document.getElementById('sommaire-%1').click()").arg(2 + i % 4));
        // The request count is compared once the scroll has happened: a link that scrolled but
        // also caused a request fails the run.
        if (!Attends([&] { return defile; }, 5000) || static_cast<int>(serveur.Chemins().size()) != requetes) {
            std::fprintf(stderr, "article %d : lien de section sans défilement, ou rechargé\n", i);
            return 1;
        }
        defilements.push_back(chronoDefilement.nsecsElapsed() / 1e6);
        QObject::disconnect(lienDefilement);
    }
    const double premier = chargements.front();
    const std::vector<double> suivants(chargements.begin() + 1, chargements.end());
    std::printf("articles : %d (%s)\n", nombre, textes.empty() ? "" : "prose de debian-handbook ou texte généré");
    std::printf("premier article affiché : %.1f ms\n", premier);
    std::printf("articles suivants : médiane %.1f ms, pire %.1f ms (objectif < 500 ms)\n", Mediane(suivants),
                *std::max_element(suivants.begin(), suivants.end()));
    std::printf("lien de section jusqu'au défilement : médiane %.1f ms, pire %.1f ms (objectif < 50 ms)\n",
                Mediane(defilements), *std::max_element(defilements.begin(), defilements.end()));
    // The verdict rests on the worst times, not the medians. The first article's load is printed
    // but not judged, while its section link is. Exit code 2 means a missed target, 1 a run that
    // could not be completed.
    const bool ok = *std::max_element(suivants.begin(), suivants.end()) < 500 &&
                    *std::max_element(defilements.begin(), defilements.end()) < 50;
    return ok ? 0 : 2;
}
