// The web view of generated pages: served with a base folder, scripts both ways, every navigation
// through the policy, and the page's reports read strictly.

#include "fondation/qt/GestionnaireSchemaPages.h"
#include "fondation/qt/QuilWebView.h"
#include "fondation/qt/SchemasInternes.h"

#include "fondation/qt/tests/web/EvaluationPageEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineSettings>

#include <optional>
#include <vector>

namespace {

// Before the application exists, as the engine wants.
[[maybe_unused]] const bool gSchemas = (EnregistreSchemasInternes(), true);

// One question put to the navigation policy, kept so that a test can compare the address and the
// type number afterwards.
struct Navigation {
    QUrl url;
    int type;
};

// Stands in for the program's policy: it refuses every navigation it is asked about and keeps the
// questions and the page's reports in order of arrival. The tests poll these two lists to learn
// that something asynchronous has happened.
class DelegueEssai : public IDelegueQuilWebView {
public:
    // False refuses. Loads started by ChargeHTML must not end up here: the tests that set this
    // delegate still expect those pages to load, and expect the first entry to be the click's.
    bool DecideNavigation(QuilWebView&, const QUrl& url, int type, bool) override {
        navigations.push_back({url, type});
        return false;
    }
    void MessagePage(QuilWebView&, const MessagePageWeb& message) override { messages.push_back(message); }
    std::vector<Navigation> navigations;
    std::vector<MessagePageWeb> messages;
};

// The parent folders are made first because opening a QFile does not create them. A failed open
// marks the test as failed but leaves only this function, so the caller goes on. The file is
// flushed and closed when f goes out of scope.
void Ecrit(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenu);
}

// Gives each test a freshly written folder to serve pages from, and the helpers that turn the
// view's asynchronous loads and scripts into calls that wait.
class QuilWebViewEssai : public ::testing::Test {
protected:
    void SetUp() override {
        monDossier = QStringLiteral(QUILLANE_DOSSIER_ESSAIS_WEB "/affichage");
        // Whatever an earlier run left is deleted, so that absent.js is really absent and the
        // contents are those written below.
        QDir(monDossier).removeRecursively();
        Ecrit(monDossier + QStringLiteral("/base.js"), "window.depuisLeDossier = 'oui';");
        Ecrit(monDossier + QStringLiteral("/style.css"), "#bloc { width: 123px; }");
        // Written one level above the served folder: the file exists, so a refusal to serve it
        // comes from the path check and not from a missing file.
        Ecrit(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_WEB "/secret.txt"), "secret");
        // The handler is a single instance shared by the whole process, so the folder is set again
        // for each test.
        GestionnaireSchemaPages::Instance().MetsDossier(QString::fromLatin1(kHoteAffichage), monDossier);
    }

    // Loads a page and returns once its end is reported as a success. It returns void because
    // ASSERT_TRUE needs that; a failure here does not stop the calling test.
    static void AttendsChargement(QuilWebView& vue, const QString& html) {
        // The spy must exist before the load starts, or an early end would be missed and the wait
        // would run its full 20 seconds.
        QSignalSpy fin(&vue, &QuilWebView::chargementTermine);
        vue.ChargeHTML(html);
        ASSERT_TRUE(fin.wait(20000));
        ASSERT_TRUE(fin.first().first().toBool());
    }

    // Runs the event loop until the script answers, so other signals and page reports may be
    // delivered during the call.
    static QVariant Evalue(QuilWebView& vue, const QString& script) { return EvalueDansLaPage(vue, script); }

    QString monDossier;
};

TEST_F(QuilWebViewEssai, LeGestionnaireNeSertQueLesFichiersDuDossier) {
    GestionnaireSchemaPages& g = GestionnaireSchemaPages::Instance();
    QByteArray octets, type;
    EXPECT_TRUE(g.Contenu(QUrl(QStringLiteral("quilpage://affichage/base.js")), octets, type));
    EXPECT_EQ(octets, QByteArray("window.depuisLeDossier = 'oui';"));
    // Refused in turn: a climb out of the folder, the same climb percent-encoded, a file that does
    // not exist, a host with no folder, the bare folder, and another scheme.
    for (const char* refusee : {"quilpage://affichage/../secret.txt", "quilpage://affichage/%2E%2E/secret.txt",
                                "quilpage://affichage/absent.js", "quilpage://autre/base.js",
                                "quilpage://affichage/", "file:///etc/passwd"})
        EXPECT_FALSE(g.Contenu(QUrl(QString::fromLatin1(refusee)), octets, type)) << refusee;
    // A generated page lives in the handler and not on disk: it is served as HTML at the address
    // AjoutePage returns, until RetirePage is given that same address.
    const QUrl page = g.AjoutePage(QStringLiteral("affichage"), "<p>x</p>");
    EXPECT_TRUE(g.Contenu(page, octets, type));
    EXPECT_EQ(type, QByteArray("text/html"));
    g.RetirePage(page);
    EXPECT_FALSE(g.Contenu(page, octets, type));
}

// A generated page far larger than setHtml takes (2 MB), with its script and sheet from the folder.
TEST_F(QuilWebViewEssai, UnePageGenereeChargeSesRessourcesRelatives) {
    QuilWebView vue;
    vue.resize(400, 300);
    // 3 * 1024 * 1024 characters, put in a hidden paragraph so that they add weight to the page
    // without taking part in its layout.
    const QString remplissage(3 * 1024 * 1024, QLatin1Char('a'));
    AttendsChargement(vue, QStringLiteral("<html><head><script src=\"base.js\"></script>"
                                          "<link rel=\"stylesheet\" href=\"style.css\"></head>"
                                          "<body><div id=\"bloc\">x</div><p hidden>%1</p></body></html>")
                               .arg(remplissage));
    EXPECT_TRUE(vue.AfficheUnePageGeneree());
    // Only base.js sets this variable, so the value proves that the relative address was resolved
    // to the folder and the script run.
    EXPECT_EQ(Evalue(vue, QStringLiteral("window.depuisLeDossier")).toString(), QStringLiteral("oui"));
    // A plain div would be as wide as the body; 123 can only come from style.css.
    EXPECT_EQ(Evalue(vue, QStringLiteral("document.getElementById('bloc').offsetWidth")).toInt(), 123);
}

// ChargeHTML returns before the page is there, so a script given straight after it has to be held
// back: run at once, it would find no variable named valeur.
TEST_F(QuilWebViewEssai, LesScriptsAttendentLaFinDuChargement) {
    QuilWebView vue;
    QVariant resultat;
    vue.ChargeHTML(QStringLiteral("<body><script>var valeur = 41 + 1;</script></body>"));
    vue.ExecuteJavaScript(QStringLiteral("valeur"), [&](const QVariant& r) { resultat = r; });
    // An invalid QVariant means no answer yet, which works because the script yields a number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultat.isValid(); }, 20000));
    EXPECT_EQ(resultat.toInt(), 42);
}

// A page loaded while another is still loading replaces it: its end is reported as a success and
// the scripts given in between run in it, whenever the second load comes (at once, once the first
// has started, after a few turns of the event loop, once the first is done).
TEST_F(QuilWebViewEssai, UnChargementInterrompuParUnAutreFinitSurLeSecond) {
    // Milliseconds between the two loads; -1 skips the wait altogether, so the second load is
    // asked for before the event loop has turned even once.
    for (const int attente : {-1, 0, 1, 5, 20, 50, 100, 200}) {
        QuilWebView vue;
        vue.resize(300, 200);
        // Half a million characters make the first load last longer, so that more of the delays
        // fall in the middle of it.
        const QString remplissage(512 * 1024, QLatin1Char('a'));
        vue.ChargeHTML(QStringLiteral("<body><script>var valeur = 1;</script><p hidden>%1</p></body>").arg(remplissage));
        if (attente >= 0)
            QTest::qWait(attente);
        // Created after the wait, so that a first load already finished by then, as may happen
        // with the longest delays, is not counted as the end of the second.
        QSignalSpy fin(&vue, &QuilWebView::chargementTermine);
        vue.ChargeHTML(QStringLiteral("<body><script>var valeur = 2;</script></body>"));
        QVariant resultat;
        // Both pages define valeur, 1 in the first and 2 in the second, so the answer tells which
        // page the script ran in.
        vue.ExecuteJavaScript(QStringLiteral("valeur"), [&](const QVariant& r) { resultat = r; });
        // A view never shown loads slowly: a few seconds a page here, much more on a loaded machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return resultat.isValid(); }, 60000)) << "attente " << attente;
        EXPECT_EQ(resultat.toInt(), 2) << "attente " << attente;
        ASSERT_FALSE(fin.isEmpty()) << "attente " << attente;
        // Only the last report is checked: whatever is said of the interrupted load, the final
        // word must be a success.
        EXPECT_TRUE(fin.last().first().toBool()) << "attente " << attente;
    }
}

// A navigation the policy refuses while the page is still loading (its own script asks for one
// before the rest of the page has come) leaves that load going: its end is reported and the scripts
// waiting for it run.
TEST_F(QuilWebViewEssai, UneNavigationRefuseePendantLeChargementNeLeCachePas) {
    DelegueEssai delegue;
    QuilWebView vue;
    // The delegate has to be in place before the load, since the page's script navigates while it
    // is still being read.
    vue.MetsDelegue(&delegue);
    vue.resize(300, 200);
    QSignalSpy fin(&vue, &QuilWebView::chargementTermine);
    const QString remplissage(1024 * 1024, QLatin1Char('a'));
    // QString::arg replaces both %1 marks, so about two million characters follow the script and
    // are still to come when it asks to navigate.
    vue.ChargeHTML(QStringLiteral("<body><script>var valeur = 3; location.href = 'quilpage://affichage/ailleurs.html';"
                                  "</script><p hidden>%1</p><p hidden>%1</p></body>").arg(remplissage));
    QVariant resultat;
    vue.ExecuteJavaScript(QStringLiteral("valeur"), [&](const QVariant& r) { resultat = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultat.isValid(); }, 20000));
    EXPECT_EQ(resultat.toInt(), 3);
    // No further wait: the end of the load must have been reported by the time the waiting script
    // has answered.
    ASSERT_FALSE(fin.isEmpty());
    EXPECT_TRUE(fin.last().first().toBool());
    // Without this the test could pass with no navigation ever asked for, and so prove nothing
    // about a refusal.
    EXPECT_FALSE(delegue.navigations.empty());
}

// A click on a link is the policy's type 0 and is not followed; the page's own script navigation is
// type 5; an unknown scheme never loads.
TEST_F(QuilWebViewEssai, ChaqueNavigationPasseParLaPolitique) {
    QuilWebView vue;
    vue.resize(400, 300);
    // The view is shown because the simulated mouse events below need a visible widget to act on.
    vue.show();
    DelegueEssai delegue;
    vue.MetsDelegue(&delegue);
    // With no margin and a height of 100 pixels, the link covers the click at (20, 20) and leaves
    // the pointer move at (10, 150) on empty page.
    AttendsChargement(vue, QStringLiteral("<body style='margin:0'><a id='l' href='quildico:resultats' "
                                          "style='display:block;height:100px'>lien</a></body>"));
    // The channel is up once a report arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The move is sent again at each poll, because one sent before the channel is up would
        // bring no report. The events go to the focus proxy, the child widget in which the engine
        // takes its input.
        QTest::mouseMove(vue.focusProxy(), QPoint(10, 150));
        return !delegue.messages.empty();
    }, 20000));
    QTest::mouseClick(vue.focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegue.navigations.empty(); }, 10000));
    EXPECT_EQ(delegue.navigations[0].url, QUrl(QStringLiteral("quildico:resultats")));
    EXPECT_EQ(delegue.navigations[0].type, 0);
    // The click must already be recorded once the policy has been asked, hence no wait of its own.
    ASSERT_TRUE(vue.DernierClic().has_value());
    EXPECT_EQ(vue.DernierClic()->nombre, 1);

    vue.ExecuteJavaScript(QStringLiteral("location.href = 'quildico:dernieretat';"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegue.navigations.size() >= 2; }, 10000));
    EXPECT_EQ(delegue.navigations[1].url, QUrl(QStringLiteral("quildico:dernieretat")));
    EXPECT_EQ(delegue.navigations[1].type, 5);
    // After two refusals the generated page must still be the one shown.
    EXPECT_TRUE(vue.AfficheUnePageGeneree());
}

// The find bar's client: every occurrence counted; the text zoom is the view's zoom.
TEST_F(QuilWebViewEssai, ChercheDansLaPageEtZoomeLeTexte) {
    QuilWebView vue;
    vue.resize(400, 300);
    vue.show();
    AttendsChargement(vue, QStringLiteral("<body><p>mot, Mot et autre mot</p></body>"));
    // -1 stands for no answer yet, since 0 is a valid count. It is put back before the second
    // search, otherwise that wait would end at once on the old 3.
    int nombre = -1;
    vue.SurligneTout(QStringLiteral("mot"), false, [&](int n) { nombre = n; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return nombre >= 0; }, 10000));
    EXPECT_EQ(nombre, 3);
    nombre = -1;
    // With the flag true, case counts: only the capitalised occurrence matches, where the first
    // search found 3.
    vue.SurligneTout(QStringLiteral("Mot"), true, [&](int n) { nombre = n; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return nombre >= 0; }, 10000));
    EXPECT_EQ(nombre, 1);
    // An optional keeps an answer of false apart from no answer yet.
    std::optional<bool> trouve;
    vue.ChercheTexte(QStringLiteral("absent"), {}, [&](bool t) { trouve = t; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return trouve.has_value(); }, 10000));
    EXPECT_FALSE(*trouve);
    vue.setTextSizeMultiplier(1.5);
    EXPECT_DOUBLE_EQ(vue.zoomFactor(), 1.5);
}

// A link cannot be dragged out of a page, and nothing is dropped on one.
TEST_F(QuilWebViewEssai, NiLienTireNiDepot) {
    QuilWebView vue;
    vue.resize(400, 300);
    vue.show();
    EXPECT_FALSE(vue.acceptDrops());
    AttendsChargement(vue, QStringLiteral("<body><a id='l' href='quildico:resultats'>lien</a><p id='p'>texte</p></body>"));
    // Left as a function to be called with an element's id. The event has to be cancelable:
    // preventDefault has no effect on one that is not, and defaultPrevented would stay false.
    const QString tire = QStringLiteral(
        "(function(id){var e=new DragEvent('dragstart',{bubbles:true,cancelable:true});"
        "document.getElementById(id).dispatchEvent(e);return e.defaultPrevented;})");
    const QString depose = QStringLiteral(
        "(function(){var e=new DragEvent('drop',{bubbles:true,cancelable:true});"
        "document.getElementById('p').dispatchEvent(e);return e.defaultPrevented;})()");
    // The program's script listens once the page has loaded in its own world.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Evalue(vue, tire + QStringLiteral("('l')")).toBool(); }, 10000));
    // Ordinary text may still be dragged. This comes after the wait above, because before the
    // listener is there a false would mean nothing.
    EXPECT_FALSE(Evalue(vue, tire + QStringLiteral("('p')")).toBool());
    EXPECT_TRUE(Evalue(vue, depose).toBool());
}

// A settings set changed once reaches every view that took it, and no other.
TEST(QuilWebViewReglages, UnJeuPartageSAppliqueATousSesVues) {
    QuilWebView note1, note2, definitions;
    note1.MetsJeuReglages(QStringLiteral("Quillane.note"));
    note2.MetsJeuReglages(QStringLiteral("Quillane.note"));
    definitions.MetsJeuReglages(QStringLiteral("Quillane.definitions"));
    // The set is changed in place under its name and then applied under its name; the views
    // themselves are not touched.
    QuilWebView::DonneJeuReglages(QStringLiteral("Quillane.note")).taillePolice = 21;
    QuilWebView::AppliqueJeuReglages(QStringLiteral("Quillane.note"));
    EXPECT_EQ(note1.page()->settings()->fontSize(QWebEngineSettings::DefaultFontSize), 21);
    EXPECT_EQ(note2.page()->settings()->fontSize(QWebEngineSettings::DefaultFontSize), 21);
    // The check relies on 21 not being the size a view has by default.
    EXPECT_NE(definitions.page()->settings()->fontSize(QWebEngineSettings::DefaultFontSize), 21);
}

// LisMessagePageWeb must refuse a whole report as soon as one field is missing, unknown or of the
// wrong type, rather than fill the gap with a default.
TEST(MessagesPageWeb, SeulsLesMessagesBienFormesSontLus) {
    struct Cas {
        QVariantMap message;
        bool lu;
    };
    // The numbers are written as doubles, the form a JavaScript number has; the bad reports below
    // are copies of this one with a single field changed.
    const QVariantMap clic{{"genre", "clic"}, {"x", 1.5}, {"y", 2.0}, {"nombre", 3.0}, {"alt", true},
                           {"bouton", 0.0}, {"sequence", 7.0}};
    QVariantMap clicEnTrop = clic;
    clicEnTrop.insert(QStringLiteral("inconnu"), 1);
    QVariantMap clicSansAlt = clic;
    clicSansAlt.remove(QStringLiteral("alt"));
    QVariantMap clicNombreTexte = clic;
    clicNombreTexte.insert(QStringLiteral("nombre"), QStringLiteral("3"));
    QVariantMap clicNombreFractionnaire = clic;
    // A count must be a whole number: 2.5 is refused, not rounded, while 3.0 is read as 3.
    clicNombreFractionnaire.insert(QStringLiteral("nombre"), 2.5);
    // Some finer points: an empty link is accepted in a menu report, and a link report without its
    // sequence is refused.
    const Cas cas[] = {
        {clic, true},
        {clicEnTrop, false},
        {clicSansAlt, false},
        {clicNombreTexte, false},
        {clicNombreFractionnaire, false},
        {{{"genre", "selection"}, {"texte", "mot"}}, true},
        {{{"genre", "selection"}, {"texte", 3}}, false},
        {{{"genre", "souris"}, {"x", 1.0}, {"y", 2.0}}, true},
        {{{"genre", "menu"}, {"x", 1.0}, {"y", 2.0}, {"lien", ""}}, true},
        {{{"genre", "lien"}, {"href", "quildico:resultats"}, {"sequence", 2.0}}, true},
        {{{"genre", "lien"}, {"href", "quildico:resultats"}}, false},
        {{{"genre", "inconnu"}}, false},
        {{}, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(LisMessagePageWeb(c.message).has_value(), c.lu) << QVariant(c.message).toString().toStdString()
                                                                   << c.message.value("genre").toString().toStdString();
    const auto lu = LisMessagePageWeb(clic);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->genre, MessagePageWeb::kClic);
    EXPECT_EQ(lu->nombre, 3);
    EXPECT_TRUE(lu->alt);
    EXPECT_EQ(lu->sequence, 7);
}

TEST(QuilWebViewOutils, LePressePapierNeGardeQueTexteEtHTMLSansScript) {
    QMimeData source;
    source.setText(QStringLiteral("mot"));
    // The last piece hides a script tag inside another: taking out the inner pair once joins the
    // rest into a new script element, so a single pass of removal would not be enough.
    source.setHtml(QStringLiteral("<b onclick=\"alert(1)\">mot</b><script>alert(2)</script>"
                                  "<a href=\"javascript:alert(3)\">x</a><iframe src=\"x\"></iframe>"
                                  "<scr<script></script>ipt>alert(4)</script>"));
    source.setData(QStringLiteral("application/x-autre"), "octets");
    // The cleaned copy is a new object that belongs to the caller, and the source stays with the
    // test.
    std::unique_ptr<QMimeData> propre(NettoiePressePapierVenantDeWebView(&source));
    ASSERT_TRUE(propre);
    EXPECT_EQ(propre->text(), QStringLiteral("mot"));
    const QString html = propre->html();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>mot</b>"))) << html.toStdString();
    // The text alert(2) is in the list so that the script's contents must go too, not just its
    // tags.
    for (const char* interdit : {"onclick", "<script", "javascript:", "<iframe", "alert(2)"})
        EXPECT_FALSE(html.contains(QLatin1String(interdit), Qt::CaseInsensitive)) << interdit << html.toStdString();
    EXPECT_FALSE(propre->hasFormat(QStringLiteral("application/x-autre")));
    EXPECT_EQ(NettoiePressePapierVenantDeWebView(nullptr), nullptr);
}

// The anchor's name ends up inside a script, so its quote is escaped and cannot close the string,
// and its </ is written <\/ and cannot close a script element.
TEST(QuilWebViewOutils, LAncreEstUnLitteral) {
    const QString script = FonctionJSPourDefilerAAncre(QStringLiteral("_a\"b</script>"));
    EXPECT_TRUE(script.contains(QStringLiteral("\"_a\\\"b<\\/script>\""))) << script.toStdString();
}

} // namespace
