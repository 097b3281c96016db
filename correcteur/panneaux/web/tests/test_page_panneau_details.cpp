/*
 * Checks the traffic between a web page and its panel, in a real engine view: link clicks coming
 * out, script calls going in, and an object reached over the web channel. Charge loads a small
 * page, and PanneauLiens or ObjetExpose records what comes back. The page answers asynchronously,
 * so the tests poll for a result before comparing it.
 */
#include "correcteur/panneaux/PanneauDetails.h"
#include "correcteur/panneaux/web/PagePanneauDetails.h"
#include "fondrel/Valeur.h"
#include "ScriptPageEssai.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

namespace {

class PanneauLiens : public PanneauDetails {
public:
    void lienCliquay(const QString& lien) override { mesLiens << lien; }
    QStringList mesLiens;
};

bool Charge(QWebEngineView& vue, const QString& html) {
    // The spy is connected before setHtml so that the end of the load cannot be missed; a timeout
    // or a failed load both give false.
    QSignalSpy fini(vue.page(), &QWebEnginePage::loadFinished);
    vue.setHtml(html, QUrl(QStringLiteral("qrc:/essai/")));
    return fini.wait(20000) && fini.first().first().toBool();
}

TEST(PagePanneauDetails, LeLienDUnClicArriveDecodeAuPanneauEtLaPageReste) {
    PanneauLiens panneau;
    QWebEngineView* vue = PagePanneauDetails::CreeVue(&panneau, &panneau);
    EXPECT_EQ(vue->contextMenuPolicy(), Qt::NoContextMenu);
    panneau.resize(300, 200);
    vue->resize(300, 200);
    panneau.show();
    ASSERT_TRUE(Charge(*vue, QStringLiteral("<html><body><p id='p'>page</p>"
                                            "<a id='l' href='https://guide/Accord%20du%20participe'>lien</a>"
                                            "</body></html>")));
    // The click is reported to the panel separately from the script's own value, hence the wait on
    // mesLiens.
    EvalueTexteDansLaPage(*vue, QStringLiteral("document.getElementById('l').click(); 'ok'"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panneau.mesLiens.isEmpty(); }, 10000));
    // Only "https:" is removed: the two slashes and the host stay, and each %20 becomes a space.
    EXPECT_EQ(panneau.mesLiens, QStringList{QStringLiteral("//guide/Accord du participe")});
    // Still the same page.
    EXPECT_EQ(EvalueTexteDansLaPage(*vue, QStringLiteral("document.getElementById('p').textContent")), QStringLiteral("page"));
}

TEST(PagePanneauDetails, LeTexteDUnLienPerdSonSchemaEtSesEchappements) {
    // The second case needs full decoding: %C3%A9 is one UTF-8 letter, and %2F must become a
    // slash, giving "élément/2".
    const std::pair<QString, QString> cas[] = {
        {QStringLiteral("guide:Accord%20du%20participe"), QStringLiteral("Accord du participe")},
        {QStringLiteral("guide:%C3%A9l%C3%A9ment%2F2"), QStringLiteral("élément/2")},
        {QStringLiteral("http://exemple/a%20b"), QStringLiteral("//exemple/a b")},
    };
    for (const auto& [lien, attendu] : cas)
        EXPECT_EQ(PagePanneauDetails::TexteDuLien(QUrl(lien)), attendu) << lien.toStdString();
}

} // namespace

namespace {

// Q_OBJECT in a .cpp file needs the .moc include at the end of this one.
class ObjetExpose : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void clic(int index) { mesClics << index; }
    QList<int> mesClics;
};

TEST(PagePanneauDetails, LesAppelsAttendentLaPageEtLeursArgumentsArriventIntacts) {
    PanneauLiens panneau;
    QWebEngineView* vue = PagePanneauDetails::CreeVue(&panneau, &panneau);
    auto* page = static_cast<PagePanneauDetails*>(vue->page());
    ObjetExpose objet;
    // Registered before the load, because the page's script uses c.objects.correcteur as soon as
    // the channel opens.
    page->exposeObjet(QStringLiteral("correcteur"), &objet);
    // Quotes, a backslash and a closing script tag would each break a script built by plain
    // concatenation.
    const QString nom = QStringLiteral(R"(Accord "du" \ participe</script>)");
    // Made before the page is there: it waits.
    page->appelle(QStringLiteral("note"), {sdd::Valeur(nom.toStdString().c_str()), sdd::Valeur(2)});
    EXPECT_FALSE(page->estChargee());
    ASSERT_TRUE(Charge(*vue, QStringLiteral(
                                 "<html><head><script src='qrc:///qtwebchannel/qwebchannel.js'></script>"
                                 "<script>var recu = null;"
                                 "function note(texte, n) { recu = texte + '|' + n; }"
                                 "new QWebChannel(qt.webChannelTransport, function (c) {"
                                 "  c.objects.correcteur.clic(3); });</script></head><body></body></html>")));
    EXPECT_TRUE(page->estChargee());
    // String() turns the initial null into the text "null", so the wait lasts until note has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !EvalueTexteDansLaPage(*vue, QStringLiteral("String(recu)")).startsWith("null"); },
                                10000));
    EXPECT_EQ(EvalueTexteDansLaPage(*vue, QStringLiteral("recu")), nom + QStringLiteral("|2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !objet.mesClics.isEmpty(); }, 10000));
    EXPECT_EQ(objet.mesClics, QList<int>{3});
}

} // namespace

#include "test_page_panneau_details.moc"
