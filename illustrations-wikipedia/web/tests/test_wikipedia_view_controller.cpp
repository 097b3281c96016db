// The encyclopaedia's page view in a real web view, its pages served by a server of the tests on
// 127.0.0.1 (never the real sites) through the real loader and parser plug-in: links that stay in the
// page or leave it, the page shown again, a scroll position applied once the page has grown, the
// selection, failing resources, and the local pages for a stopped server, a silent one and adult
// content. Pictures of the pages go into the build folder.

#include "ServeurHttpEssai.h"

#include "dictionnaires/controle/EtatWikipedia.h"
#include "dictionnaires/controle/HotesWikipedia.h"
#include "fondation/CentreNotifications.h"
#include "fondation/qt/SchemasInternes.h"
#include "EvaluationPageEssai.h"
#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "illustrations-wikipedia/web/GestionnaireSchemaWikipedia.h"
#include "illustrations-wikipedia/web/WikipediaViewController.h"
#include "lexivor/PrefsLingPub.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>

#include <algorithm>
#include <memory>

namespace {

// Before the first object of the web engine.
[[maybe_unused]] const bool gSchemas = (EnregistreSchemasInternes(), true);

// A file that cannot be opened gives an empty array, not a failure: the server then answers with
// an empty body, and the test fails later, on what the page should contain.
QByteArray Fixture(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the body is set; the route's other fields keep their defaults.
RouteEssai Page(const QByteArray& corps) {
    RouteEssai r;
    r.corps = corps;
    return r;
}

// The path as it travels, percent-encoded UTF-8: %C3%89 is É and %C3%A9 is é. The same string
// serves as the route, as the key for counting requests and as the end of the expected page
// address, so it must stay encoded.
const QString kArticle = QStringLiteral("/wiki/%C3%89l%C3%A9phant");

// Gives each test its own server, controller and page. The hosts, the delays, the adult filter and
// the browser opener belong to the whole process, so what SetUp changes there must be undone in
// TearDown or it leaks into the next test.
class PageWikipediaWeb : public ::testing::Test {
protected:
    // The server starts first because its host goes into the encyclopaedia's hosts and into the
    // article itself. A failed ASSERT here skips the test's body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(monServeur.Demarre());
        HotesWikipedia hotes;
        // Both entries of the comma-separated list name the test server, so neither leads to a
        // real site.
        ASSERT_TRUE(HotesWikipedia::Lis(DepuisQString(monServeur.Hote() + QLatin1Char(',') + monServeur.Hote()), hotes));
        HotesWikipedia::MetsCourants(hotes);
        ProtocolWikipedia::MetsDelais({3000, 3000, 3000});
        // The user's preference is kept for TearDown. The filter is off by default here; the adult
        // page test turns it on itself after SetUp.
        monFiltreAvant = PrefsLingPub::Commun()->DonneWikipediaFiltrerContenuAdulte();
        PrefsLingPub::Commun()->MetsWikipediaFiltrerContenuAdulte(false);
        // The missing picture is asked of this server (never of the network).
        monServeur.Route(kArticle, Page(Fixture(QStringLiteral(QUILLANE_DOSSIER_FIXTURES_WIKIPEDIA_WEB "/article-elephant.html"))
                                            .replace("HOTE_ESSAI", monServeur.Hote().toUtf8())));
        monServeur.Route(QStringLiteral("/wiki/Film_pour_adultes_X"),
                         Page(Fixture(QStringLiteral(QUILLANE_DOSSIER_FIXTURES_WIKIPEDIA "/article-adulte.html"))));
        monCtrl = std::make_unique<CtrlWikipedia>(nullptr, nullptr);
        ASSERT_TRUE(monCtrl->AParser());
        monCtrl->MetsLangue(kFrancais);
        // Links leaving the encyclopaedia are recorded instead of opening a browser. The function
        // captures the fixture, so it must be replaced before the fixture goes.
        WikipediaViewController::MetsOuvreurNavigateur([this](const QUrl& adresse) { mesOuvertes << adresse; });
        // Registered under the fixture's address, which is also what TearDown passes to remove it.
        monArchivage = CentreNotifications::DonneCentreParDefaut().AjouteObservateur(
            this, kQuilDicoArchiveEtatCourantNotification, nullptr, [this](const Notification&) { ++mesArchivages; });
        maPage = std::make_unique<WikipediaViewController>();
        QWidget* vue = maPage->DonneVue();
        // The layout, and so the scroll range, depends on this size: in a view 600 high, a scroll
        // position of 400 needs a page about 1000 high.
        vue->resize(800, 600);
        vue->show();
        ASSERT_TRUE(maPage->prendsOuvrage(monCtrl.get()));
        // Each test starts from a settled waiting page, so that its own load does not race with
        // the initial one.
        ASSERT_TRUE(AttendsPageLocale(1)) << "la page d'attente se montre dès le départ";
    }
    // The page goes first, while the controller it was given, the observer and the opener still
    // exist. Only then are the process-wide settings put back and the server stopped.
    void TearDown() override {
        maPage.reset();
        CentreNotifications::DonneCentreParDefaut().RetireObservateur(this);
        WikipediaViewController::MetsOuvreurNavigateur({});
        PrefsLingPub::Commun()->MetsWikipediaFiltrerContenuAdulte(monFiltreAvant);
        // Delays and hosts return to default-constructed values, not to saved ones as the filter
        // does.
        ProtocolWikipedia::MetsDelais(DelaisProtocolWikipedia());
        HotesWikipedia::MetsCourants(HotesWikipedia());
        monServeur.Arrete();
    }

    QuilWebView& Vue() { return *maPage->webView(); }
    // Plain http, as the tests hand addresses to the page; the view then shows the same host and
    // path under the "wikipedia" scheme. The path must begin with a slash.
    QString Adresse(const QString& chemin) const { return QStringLiteral("http://") + monServeur.Hote() + chemin; }
    QVariant Evalue(const QString& script) { return EvalueDansLaPage(Vue(), script); }

    // The script runs only once the address matches and loading is over, since the checks stop at
    // the first false one. The document's own state is asked last because a matching address does
    // not prove that its content is there.
    bool AttendsPageLocale(int genre, int delaiMs = 20000) {
        const QUrl attendue = WikipediaViewController::DonneAdressePageLocale(genre);
        return QTest::qWaitFor([&] {
            return Vue().url() == attendue && !Vue().EstEnTrainDeCharger() &&
                   Evalue(QStringLiteral("document.readyState")).toString() == QLatin1String("complete");
        }, delaiMs);
    }
    // Loads the article and waits until its scripts have run.
    bool ChargeArticle() {
        // Connected before the load is asked for, so the signal cannot be missed. The lambda
        // refers to a local variable, hence the disconnection before returning, on success and on
        // timeout alike.
        bool termine = false;
        const auto connexion = QObject::connect(maPage.get(), &WikipediaViewController::pageTerminee, [&] { termine = true; });
        maPage->chargePageWikipedia(DepuisQString(Adresse(kArticle)));
        const bool ok = QTest::qWaitFor([&] { return termine; }, 20000);
        QObject::disconnect(connexion);
        // Reports where the load stopped without ending the function; the false returned then lets
        // the caller's ASSERT end the test.
        if (!ok)
            ADD_FAILURE() << "page : " << Vue().url().toString().toStdString() << " en chargement "
                          << Vue().EstEnTrainDeCharger() << " requêtes " << monServeur.Chemins().join(' ').toStdString();
        return ok;
    }
    // Asks the document itself, not the page's positionDefilement(), so the tests check the real
    // scroll and not the figure the view keeps.
    double DefilementPage() { return Evalue(QStringLiteral("window.scrollY")).toDouble(); }
    int RequetesArticle() const { return static_cast<int>(monServeur.Chemins().count(kArticle)); }
    // Returns void because ASSERT_FALSE needs it. A failure in here is recorded but does not stop
    // the calling test.
    void Capture(const QString& nom) {
        QDir().mkpath(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_WIKIPEDIA_WEB));
        // A frame drawn after the last change.
        QTest::qWait(300);
        const QImage image = maPage->DonneVue()->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_WIKIPEDIA_WEB "/") + nom + QStringLiteral(".png")));
    }

    ServeurHttpEssai monServeur;
    // Declared before the page, so that destruction in reverse order also removes the page before
    // its controller.
    std::unique_ptr<CtrlWikipedia> monCtrl;
    std::unique_ptr<WikipediaViewController> maPage;
    QList<QUrl> mesOuvertes;
    CentreNotifications::Jeton monArchivage = 0;
    int mesArchivages = 0;
    bool monFiltreAvant = false;
};

} // namespace

TEST_F(PageWikipediaWeb, LArticleSeMontreCompleteParLesScriptsDuDossierDAffichage) {
    ASSERT_TRUE(ChargeArticle());
    EXPECT_EQ(Vue().url(), QUrl(QStringLiteral("wikipedia://") + monServeur.Hote() + kArticle));
    EXPECT_TRUE(Evalue(QStringLiteral("document.body.innerText.indexOf('Les premiers éléphants') >= 0")).toBool());
    // The parser's page, without the site's scripts.
    EXPECT_TRUE(Evalue(QStringLiteral("!!document.getElementById('quillane-contenu')")).toBool());
    // The title would be this one if the site's own script had run.
    EXPECT_NE(Evalue(QStringLiteral("document.title")).toString(), QStringLiteral("script du site"));
    // ouvrage.js: the selection-menu link, the only link of ours; findAndReplaceDOMText.js: the word marked.
    EXPECT_EQ(Evalue(QStringLiteral("document.getElementById('boutonMenuSelection').getAttribute('href')")).toString(),
              QStringLiteral("quildico:menuselection"));
    EXPECT_GT(Evalue(QStringLiteral("document.querySelectorAll('mark.quillane-mot').length")).toInt(), 0);
    EXPECT_EQ(RequetesArticle(), 1);
    Capture(QStringLiteral("wikipedia-article"));
}

// The fault mended: the link and the page's address are both compared decoded.
TEST_F(PageWikipediaWeb, UnLienDeSectionDUnArticleAccentueDefileSansChargement) {
    ASSERT_TRUE(ChargeArticle());
    // Taken after the load, so that any entry added by the click shows as a difference.
    const int historique = Vue().page()->history()->count();
    ASSERT_EQ(DefilementPage(), 0);
    Evalue(QStringLiteral("document.getElementById('lien-section').click()"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return DefilementPage() > 100; }, 10000));
    // Leaves time for an unwanted load to reach the server before the requests are counted.
    QTest::qWait(300);
    EXPECT_EQ(RequetesArticle(), 1) << "pas de nouveau chargement";
    EXPECT_EQ(Vue().page()->history()->count(), historique) << "pas de nouvelle entrée d'historique";
    EXPECT_EQ(mesArchivages, 0);
    EXPECT_TRUE(mesOuvertes.isEmpty());
}

TEST_F(PageWikipediaWeb, UnLienHorsDeLEncyclopedieVaAuNavigateurEtLaPageReste) {
    ASSERT_TRUE(ChargeArticle());
    const QUrl avant = Vue().url();
    Evalue(QStringLiteral("document.getElementById('lien-exterieur').click()"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mesOuvertes.isEmpty(); }, 10000));
    EXPECT_EQ(mesOuvertes.value(0), QUrl(QStringLiteral("https://www.example.org/elephants")));
    // The opener has already been called; this pause lets a navigation that should not happen show
    // itself before the address is compared.
    QTest::qWait(300);
    EXPECT_EQ(Vue().url(), avant);
    EXPECT_EQ(RequetesArticle(), 1);
    EXPECT_TRUE(Evalue(QStringLiteral("!!document.getElementById('quillane-contenu')")).toBool());
}

TEST_F(PageWikipediaWeb, UnLienDeLEncyclopedieArchiveLEtatEtChargeLaPage) {
    monServeur.Route(QStringLiteral("/wiki/Mammouth"), Page("<html><body><p id='m'>Le mammouth.</p></body></html>"));
    ASSERT_TRUE(ChargeArticle());
    Evalue(QStringLiteral("document.querySelector('a[href*=\"/wiki/Mammouth\"]').click()"));
    // The checks that follow do not wait any more: the state must be archived and the controller's
    // address changed by the time the request is seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return monServeur.Chemins().contains(QStringLiteral("/wiki/Mammouth")); }, 10000));
    EXPECT_EQ(mesArchivages, 1);
    EXPECT_TRUE(VersQString(monCtrl->DonneAdresse()).endsWith(QStringLiteral("/wiki/Mammouth")));
    EXPECT_TRUE(mesOuvertes.isEmpty());
}

TEST_F(PageWikipediaWeb, LaPageDejaAfficheeNeFaitQueRetrouverSonDefilement) {
    ASSERT_TRUE(ChargeArticle());
    // The position is left with the controller, then the address already shown is asked for again:
    // the page must scroll there without a second request, and the controller's position must be
    // back to 0 afterwards, so that it is used once.
    monCtrl->MetsPositionDefilement(400);
    maPage->chargePageWikipedia(DepuisQString(Adresse(kArticle)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(DefilementPage() - 400) < 2; }, 10000)) << DefilementPage();
    EXPECT_EQ(RequetesArticle(), 1);
    EXPECT_EQ(monCtrl->DonnePositionDefilement(), 0.f);
    // The state records it.
    EtatWikipedia etat;
    maPage->remplisEtat(&etat, monCtrl.get());
    EXPECT_NEAR(etat.DonneDefilement(), 400, 2);
}

TEST_F(PageWikipediaWeb, UnDefilementAuDelaDeLaPageSAppliqueQuandLaPageAGrandi) {
    ASSERT_TRUE(ChargeArticle());
    const double hauteur = Evalue(QStringLiteral("document.documentElement.scrollHeight")).toDouble();
    // Out of reach at first, reachable after the growth. With a page 2000 high in a 600 view, the
    // target is 3500 and the furthest scroll 1400; the 5000 added below bring that to about 6400.
    const double cible = hauteur + 1500;
    maPage->prendsPositionDefilement(cible);
    // Longer than the 0.5 s between attempts, so at least one new attempt has met the page while
    // still too short.
    QTest::qWait(700);
    EXPECT_LT(DefilementPage(), cible) << "trop courte, la page attend";
    Evalue(QStringLiteral("var d = document.createElement('div'); d.style.height = '5000px'; document.body.appendChild(d);"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(DefilementPage() - cible) < 2; }, 5000)) << DefilementPage();
}

TEST_F(PageWikipediaWeb, UneSelectionDePonctuationEffaceLaSelectionRetenue) {
    ASSERT_TRUE(ChargeArticle());
    Evalue(QStringLiteral("window.getSelection().selectAllChildren(document.getElementById('texte-histoire'))"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monCtrl->DonneSelection().EstVide(); }, 10000));
    EXPECT_TRUE(VersQString(monCtrl->DonneSelection()).contains(QStringLiteral("premiers éléphants")));
    EXPECT_FALSE(maPage->selectionHTML().EstVide());
    // The browser does have a selection here, but without a letter or digit; it must clear the
    // earlier text in both the controller and the page, not leave it there.
    Evalue(QStringLiteral("window.getSelection().selectAllChildren(document.getElementById('ponctuation'))"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return monCtrl->DonneSelection().EstVide(); }, 10000));
    EXPECT_TRUE(maPage->selectionHTML().EstVide());
}

// A picture of another host (refused by the loader), a missing one, and a script the page adds that
// cannot load: the page stays, no error page.
TEST_F(PageWikipediaWeb, UneImageOuUnScriptEnEchecLaissentLaPage) {
    std::vector<std::pair<int, bool>> echecs;
    auto* gestionnaire = maPage->findChild<GestionnaireSchemaWikipedia*>();
    ASSERT_NE(gestionnaire, nullptr);
    // Connected before the load, because the article's own pictures fail while it is loading.
    QObject::connect(gestionnaire, &GestionnaireSchemaWikipedia::echec,
                     [&](int code, bool principale, const QUrl&) { echecs.emplace_back(code, principale); });
    ASSERT_TRUE(ChargeArticle());
    Evalue(QStringLiteral("var s = document.createElement('script'); s.src = 'wikipedia://ailleurs.invalide/s.js';"
                          "document.body.appendChild(s);"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return echecs.size() >= 2; }, 10000));
    // Time for an error page to replace the article, if a failed resource wrongly caused one.
    QTest::qWait(500);
    for (const auto& [code, principale] : echecs) {
        EXPECT_EQ(code, ProtocolWikipedia::kErreurConnexion);
        EXPECT_FALSE(principale);
    }
    EXPECT_EQ(Vue().url(), QUrl(QStringLiteral("wikipedia://") + monServeur.Hote() + kArticle));
    // Only the failure of the page itself should mark the controller for refreshing, as the
    // stopped server's test checks.
    EXPECT_FALSE(monCtrl->EstARafraichir());
    EXPECT_TRUE(Evalue(QStringLiteral("!!document.getElementById('quillane-contenu')")).toBool());
}

TEST_F(PageWikipediaWeb, ServeurArreteLaPageDErreurEtLeControleurARafraichir) {
    monServeur.Arrete();
    maPage->chargePageWikipedia(DepuisQString(Adresse(kArticle)));
    ASSERT_TRUE(AttendsPageLocale(2));
    EXPECT_TRUE(monCtrl->EstARafraichir());
    // The sentence is compared in French with its typographic apostrophe, so it depends on the
    // interface language and on the exact text of the local page.
    EXPECT_TRUE(Evalue(QStringLiteral("document.body.innerText.indexOf('La page n’a pas pu être chargée') >= 0")).toBool());
    Capture(QStringLiteral("wikipedia-erreur"));
}

TEST_F(PageWikipediaWeb, PasDeReponseATempsLaPageDErreur) {
    // Shortens only the first delay, from 3000 to 300, which is the one a server that never
    // answers must exceed; TearDown restores the defaults.
    ProtocolWikipedia::MetsDelais({300, 3000, 3000});
    RouteEssai muet;
    muet.muet = true;
    monServeur.Route(QStringLiteral("/wiki/Muet"), muet);
    maPage->chargePageWikipedia(DepuisQString(Adresse(QStringLiteral("/wiki/Muet"))));
    ASSERT_TRUE(AttendsPageLocale(2));
    EXPECT_TRUE(monCtrl->EstARafraichir());
}

TEST_F(PageWikipediaWeb, AvecLeFiltreLaPageAdulte) {
    // Set after SetUp, which turned it off, and before the load, so that this page is judged with
    // the filter on.
    PrefsLingPub::Commun()->MetsWikipediaFiltrerContenuAdulte(true);
    maPage->chargePageWikipedia(DepuisQString(Adresse(QStringLiteral("/wiki/Film_pour_adultes_X"))));
    ASSERT_TRUE(AttendsPageLocale(0));
    EXPECT_TRUE(Evalue(QStringLiteral("document.body.classList.contains('page-adulte')")).toBool());
    Capture(QStringLiteral("wikipedia-adulte"));
}

// A page's alert shows no dialog: the script goes on at once.
TEST_F(PageWikipediaWeb, LesAlertesDesScriptsNeSontPasMontrees) {
    ASSERT_TRUE(ChargeArticle());
    // The script's value is that of its last expression, so 7 comes back only if alert() returned
    // without waiting for someone to close a dialog.
    EXPECT_EQ(Evalue(QStringLiteral("alert('alerte de la page'); 7")).toInt(), 7);
    EXPECT_TRUE(QApplication::topLevelWidgets().size() <= 1 ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible() && w->inherits("QDialog"); }));
}

TEST(IntercepteurWikipedia, LeChargeurDeBanniereEstBloque) {
    // %7C is the encoded bar between module names: the banner controller blocks the whole request,
    // even when another module is asked for with it. The next line asks for that other module
    // alone, which passes.
    EXPECT_TRUE(IntercepteurWikipedia::EstBloquee(
        QUrl("https://fr.wikipedia.org/w/load.php?modules=ext.centralNotice.bannerController%7Cmediawiki.page.startup")));
    EXPECT_FALSE(IntercepteurWikipedia::EstBloquee(QUrl("https://fr.wikipedia.org/w/load.php?modules=mediawiki.page.startup")));
    EXPECT_FALSE(IntercepteurWikipedia::EstBloquee(QUrl("https://fr.wikipedia.org/w/load.php?modules=site.styles")));
}
