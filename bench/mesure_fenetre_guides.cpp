// The guides window on the offscreen platform, over the guides the program ships: every French and
// English article opened by the controller, from the call to the end of its load and a paint of the
// window (under 200 ms); then the first hit of common words, highlighted and scrolled to its first
// highlight (under 300 ms). Each article follows another one, as the user reads them.
//
//   ./build/bench/mesure_fenetre_guides [tours]

#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/qt/QuilWebView.h"
#include "fondation/qt/SchemasInternes.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/qt/FenGuidesCocoa.h"
#include "guides/qt/FenGuidesImpl.h"
#include "guides/web/VueArticleGuide.h"
#include "lexivor/ArborescenceGuide.h"
#include "lexivor/Lexivor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Words the guides speak of, in both languages.
const char* const kMotsFrancais[] = {"accord", "participe", "virgule", "majuscule", "subjonctif", "pluriel",
                                     "trait d'union", "accent", "leur", "quelque"};
const char* const kMotsAnglais[] = {"comma", "apostrophe", "plural", "capital", "hyphen", "tense"};

// Milliseconds from `ouvre` to the end of the article's load and a paint of the window; negative when
// the window had nothing to load (the page shown already) or nothing loaded within 30 s.
template <class Ouvre> double Mesure(FenGuidesImpl& module, Ouvre ouvre) {
    FenGuidesCocoa& fenetre = *module.DonneFenGuidesCocoa();
    auto* vue = dynamic_cast<VueArticleGuide*>(fenetre.contentView());
    bool charge = false;
    const QMetaObject::Connection lien =
        QObject::connect(vue->webView(), &QuilWebView::chargementTermine, [&](bool) { charge = true; });
    QElapsedTimer chrono;
    chrono.start();
    const qint64 avant = vue->DonneNumeroChargement();
    ouvre();
    if (vue->DonneNumeroChargement() == avant) {
        QObject::disconnect(lien);
        return -1;
    }
    while (!charge && chrono.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QObject::disconnect(lien);
    if (!charge)
        return -1;
    QCoreApplication::processEvents();
    fenetre.fenetre()->grab();
    return chrono.nsecsElapsed() / 1e6;
}

void Rapporte(const char* nom, std::vector<double> temps, double limite) {
    if (temps.empty()) {
        std::printf("%-30s aucune mesure\n", nom);
        return;
    }
    std::sort(temps.begin(), temps.end());
    std::printf("%-30s n=%3zu  min %7.1f  médiane %7.1f  p90 %7.1f  max %7.1f ms  sous %.0f ms : %s\n", nom, temps.size(),
                temps.front(), temps[temps.size() / 2], temps[temps.size() * 9 / 10], temps.back(), limite,
                temps.back() < limite ? "oui" : "NON");
}

} // namespace

int main(int argc, char** argv) {
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    EnregistreSchemasInternes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(QUILLANE_DONNEES_SOURCES)});
    VueArticleGuide::Enregistre();
    MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
    {
        FenGuidesImpl module(nullptr, true, CtrlGuidesImpl::Langues{[] { return 6u; }, [] { return 1; }});
        module.Affiche();
        CtrlGuidesImpl& ctrl = *module.DonneCtrlGuidesImpl();
        // The first page starts the web engine: reported on its own.
        int premier = 0;
        UniChaine fichier, html;
        ctrl.DonneContenuArticleCourant(premier, fichier, html);
        const ArborescenceGuide* francais = ctrl.DonneArborescence(1);
        for (const NoeudGuide* article : francais ? francais->DonneArticles() : std::vector<const NoeudGuide*>()) {
            if (article->DonneNoArticle() == premier)
                continue;
            std::printf("première page (démarrage du moteur web compris) : %.1f ms\n", Mesure(module, [&] {
                module.AfficheArticle(IdArticle(1u, static_cast<std::uint32_t>(article->DonneNoArticle())), UniChaine());
            }));
            break;
        }
        std::vector<double> articles, resultats;
        for (int tour = 0; tour < tours; ++tour) {
            for (const int langue : {1, 2}) {
                const ArborescenceGuide* arbre = ctrl.DonneArborescence(langue);
                if (!arbre)
                    continue;
                for (const NoeudGuide* article : arbre->DonneArticles()) {
                    const double t = Mesure(module, [&] {
                        module.AfficheArticle(IdArticle(static_cast<std::uint32_t>(langue),
                                                        static_cast<std::uint32_t>(article->DonneNoArticle())),
                                              UniChaine());
                    });
                    if (t >= 0)
                        articles.push_back(t);
                    if (t > 200)
                        std::printf("  lent : %s (%d) %.1f ms\n", article->DonneNomFichier().EnUTF8().c_str(), langue, t);
                }
            }
            for (const auto& [langue, mots] : {std::pair{1, std::vector<const char*>(std::begin(kMotsFrancais), std::end(kMotsFrancais))},
                                               std::pair{2, std::vector<const char*>(std::begin(kMotsAnglais), std::end(kMotsAnglais))}})
                for (const char* mot : mots) {
                    // Another article first: the hit is always a new page.
                    const ArborescenceGuide* arbre = ctrl.DonneArborescence(langue);
                    if (arbre && arbre->DonneNoeudDefaut())
                        Mesure(module, [&] {
                            module.AfficheArticle(IdArticle(static_cast<std::uint32_t>(langue),
                                                            static_cast<std::uint32_t>(arbre->DonneNoeudDefaut()->DonneNoArticle())),
                                                  UniChaine());
                        });
                    const double t = Mesure(module, [&] { module.AfficheVedette(UniChaine::DepuisUTF8(mot), langue); });
                    if (t >= 0 && ctrl.DonneResultatCourant())
                        resultats.push_back(t);
                }
        }
        Rapporte("article chargé et peint", articles, 200);
        Rapporte("résultat surligné", resultats, 300);
    }
    MetsChargeurFabriqueVuesPages({});
    return 0;
}
