// The base of the page views: a page XML through its sheet (or the generic one) in a web view with
// the display folder as its base, the policy as a table, and the routing of links in a real page.

#include "application/impression/UtilitairesImpressionWeb.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "dictionnaires/fenetre/pages/PolitiqueNavigationPage.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondation/qt/impression/tests/OutilsPdf.h"
#include "lexivor/Lexivor.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "vitrane/DCPopoverWrapper.h"

#include "fondation/qt/tests/web/EvaluationPageEssai.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <filesystem>
#include <string>

#include <unistd.h>
#include <optional>

namespace {

namespace fs = std::filesystem;

// One data folder per test process: the tests run as processes side by side, and each suite's set-up
// empties and fills its folder.
const std::string kDonnees = QUILLANE_DOSSIER_ESSAIS_PAGES "/donnees-" + std::to_string(getpid());

// Writes bytes to a file, creating its folders first and replacing earlier content. ASSERT_TRUE
// needs a void function, and a failure leaves only this helper: the caller goes on, and the lost
// file shows up later in the tests that read it.
void Ecrit(const fs::path& chemin, const std::string& contenu) {
    fs::create_directories(chemin.parent_path());
    QFile f(QString::fromStdString(chemin.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The size comes from the string, not from a terminator, and the file is not opened in text
    // mode, so the bytes land on disk exactly as given.
    f.write(contenu.data(), static_cast<qint64>(contenu.size()));
}

// A window that notes the pages' calls.
class FenetreEssai : public FenDictionnairesCocoa {
public:
    // Counted rather than flagged, so that a test can require exactly one call for one page load.
    void rafraichisSurlignage() override { ++surlignages; }
    // Keeps the bare pointer, without ownership, to compare it with the page that was clicked.
    void afficherResultats(IOuvrageView* page) override { resultats.push_back(page); }
    bool uneNoteEstAffichee() override { return note; }
    // The same text is searched for in the printed PDF, so the two strings must change together.
    TexteAttribue notePourImpression() override { return TexteAttribue(UniChaine(u"Note de la fenêtre")); }
    int surlignages = 0;
    std::vector<IOuvrageView*> resultats;
    bool note = false;
};

// A page of a work (it answers monOuvrage), without its controller.
class PageDUnOuvrage : public OuvrageViewController {
public:
    // The optional returned here is engaged and holds a null pointer. It is not std::nullopt, so
    // has_value() is true although there is no controller behind it.
    std::optional<CtrlDictionnaires*> monOuvrage() override { return nullptr; }
};

// Gives each test a real display folder on disk. The folder is built once for the suite. SetUp
// points the library at it before each test, and TearDown undoes that and clears the static hooks,
// because they belong to the class and would otherwise carry over to the next test.
class PagesEssai : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // As the program does: once the application exists, before the first web object.
        ASSERT_TRUE(QCoreApplication::instance());
        EnregistreSchemasInternes();
        const fs::path affichage = fs::path(kDonnees) / "affichage";
        // copy_file throws when its target exists, so what an earlier process with the same number
        // left behind has to go first.
        fs::remove_all(kDonnees);
        fs::create_directories(affichage / "dictionnaires");
        // The program's own shared files, as the pages use them.
        const fs::path sources = fs::path(QUILLANE_DONNEES_SOURCES) / "affichage";
        // Essai.xsl imports Base.xsl by a relative name, so both must sit in the same folder.
        // Generique.xsl is the sheet used when a page's own cannot be.
        for (const char* fichier : {"Base.css", "Base.js", "dictionnaires/Base.xsl", "dictionnaires/Generique.xsl"})
            fs::copy_file(sources / fichier, affichage / fichier);
        // One pixel of pure red serves two checks: a natural width of 1 proves that the page
        // loaded the picture, and a red point in the grabbed view proves that it was drawn.
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::red);
        pixel.save(QString::fromStdString((affichage / "Pixel.png").string()));
        // The id "essai" marks pages made by this sheet and not by the generic one. The picture's
        // source is relative, so it loads only if the page has the right base. Each lien element
        // becomes a block 30 pixels high, which leaves room for Clique to aim 5 pixels inside its
        // corner.
        Ecrit(affichage / "dictionnaires/Essai.xsl", R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:template match="/">
    <xsl:call-template name="page">
      <xsl:with-param name="contenu">
        <p id="essai"><xsl:value-of select="/ouvrage/mot"/></p><img id="image" src="Pixel.png"/>
        <xsl:apply-templates select="/ouvrage/lien"/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>
  <xsl:template match="lien">
    <a class="lien" href="{@href}" id="{@id}" style="display:block;height:30px"><xsl:apply-templates/></a>
  </xsl:template>
</xsl:stylesheet>
)");
        // A sheet outside the sheets folder: a page must not reach it.
        Ecrit(affichage / "Fuite.xsl", R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/"><p>FUITE</p></xsl:template>
</xsl:stylesheet>
)");
        // The target of the link ressource_Fiche.txt in the resource test.
        Ecrit(affichage / "Fiche.txt", "fiche");
    }

    void SetUp() override { lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(kDonnees)}); }
    // Runs after the test body, when the locals that its hooks captured by reference are gone. An
    // empty function in each hook keeps a later call from reaching them, and open popovers are
    // closed so that the next test starts with none.
    void TearDown() override {
        OuvrageViewController::MetsCreateurPhylactere({});
        OuvrageViewController::MetsOuvreurExterieur({});
        OuvrageViewController::MetsImprimeurWeb({});
        DCPopoverManager::manager().fermeTousLesPopovers();
        lexivor::MetsDossiersDonnees({});
    }
    static void TearDownTestSuite() {
        // With an error code, remove_all reports a failure instead of throwing, so a file still
        // held open does not turn the clean-up into a test failure.
        std::error_code ignoree;
        fs::remove_all(kDonnees, ignoree);
    }

    // Builds a page's XML. The instruction goes between the declaration, which must come first,
    // and the root element; an empty one leaves a blank line. The body is inserted without
    // escaping, so callers pass well-formed markup.
    static UniChaine Page(const std::string& instruction, const std::string& corps = "<mot>maison</mot>") {
        return UniChaine::DepuisUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + instruction +
                                     "\n<ouvrage type=\"17\" langue=\"1\"><titre>Titre</titre>" + corps + "</ouvrage>");
    }

    static QVariant Evalue(QuilWebView& vue, const QString& script) { return EvalueDansLaPage(vue, script); }

    // The page view of the factory, shown and loaded with the XML.
    struct PageChargee {
        // vuePage owns the page. The page pointer is the same object seen as its controller class,
        // so neither it nor the view may be used once vuePage is gone.
        std::unique_ptr<IVuePage> vuePage;
        OuvrageViewController* page = nullptr;
        QuilWebView* vue = nullptr;
    };
    // Creates a page by its class name, gives it its window, shows it and waits up to 20 seconds
    // for the XML to load. If the class is not an OuvrageViewController, page and vue stay null,
    // which is why callers assert on them first. The window is only borrowed: callers declare it
    // before the result, so that it is destroyed after the page.
    static PageChargee Charge(const UniChaine& xml, FenDictionnairesCocoa* fenetre = nullptr,
                              const char* classe = "OuvrageViewController") {
        PageChargee p;
        // Registered before CreeVuePage, since the name may be the one asked for. The function
        // does by hand what a page needs: it creates the web view, registers it with the page,
        // then makes it the main view.
        FabriqueVuesPagesWeb::Instance().EnregistreClasse("PageDUnOuvrage", [](QWidget* parent) {
            auto page = std::make_unique<PageDUnOuvrage>();
            auto* vue = new QuilWebView(parent);
            page->enregistreWebView(vue);
            page->MetsVuePrincipale(vue);
            return page;
        });
        p.vuePage = FabriqueVuesPagesWeb::Instance().CreeVuePage(classe, nullptr);
        p.page = dynamic_cast<OuvrageViewController*>(p.vuePage.get());
        EXPECT_TRUE(p.page);
        // An ASSERT cannot be used in a function that returns a value, so the expectation records
        // the failure and this test leaves before the null pointer is used.
        if (!p.page)
            return p;
        // Set before the load, so that the window is already there for the highlight call counted
        // by the tests.
        p.page->setCtrlFen(fenetre);
        p.vue = p.page->mesWebViews().front()->webView;
        p.vue->resize(500, 400);
        p.vue->show();
        // Created before the load starts, so that the end signal cannot be missed.
        QSignalSpy fin(p.vue, &QuilWebView::chargementTermine);
        OuvrageViewController::afficheXMLDansWebView(p.vue, xml);
        EXPECT_TRUE(fin.wait(20000));
        // After a timeout the spy is empty and first() would have nothing to read, so emptiness is
        // tested first. The signal's argument then tells whether the load succeeded.
        EXPECT_TRUE(!fin.isEmpty() && fin.first().first().toBool());
        return p;
    }

    // Clicks the element of that id once the page's reports come through.
    static void Clique(QuilWebView& vue, const QString& id, int fois = 1) {
        // Asks the page where the element lies, then sends real mouse events there. A link at left
        // 8, top 40 is clicked at (13, 45). For an unknown id the script fails, no list comes back
        // and the size check stops the helper.
        const QVariantList r = Evalue(vue, QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                          ".getBoundingClientRect();return [r.left+5,r.top+5];})()")
                                               .arg(id))
                                   .toList();
        ASSERT_EQ(r.size(), 2);
        const QPoint point(r[0].toInt(), r[1].toInt());
        // Mouse events go to the view's focus proxy, the widget that takes its input, and not to
        // the view itself.
        QTest::mouseMove(vue.focusProxy(), point);
        for (int i = 0; i < fois; ++i)
            QTest::mouseClick(vue.focusProxy(), Qt::LeftButton, {}, point);
    }
    // Waits in two steps: until the page answers at all, then until something done in the page is
    // seen on the C++ side. A click sent earlier could go unreported.
    static void AttendsCanal(QuilWebView& vue) {
        // A report that comes back: the channel is up.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The point lies near the far corner of the 500 by 400 view, away from the links at
            // the top.
            QTest::mouseMove(vue.focusProxy(), QPoint(450, 380));
            return vue.DernierClic().has_value() || !Evalue(vue, "1").isNull();
        }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The selection is made again at each try, so one made before the reports come through
            // does not leave the wait stuck.
            Evalue(vue, QStringLiteral("window.getSelection().selectAllChildren(document.body)"));
            return !vue.DonneSelection().isEmpty();
        }, 20000));
        // Leaves the page without a selection, so that the clicks that follow start from a neutral
        // state.
        Evalue(vue, QStringLiteral("window.getSelection().removeAllRanges()"));
    }
};

TEST_F(PagesEssai, LaFeuilleDeLaPageOuLaFeuilleGenerique) {
    struct Cas {
        const char* nom;
        // A std::string, unlike its neighbours, because the absolute path case is put together at
        // run time from the process's own folder.
        std::string instruction;
        const char* attendu;
    };
    // The two cases that name Fuite.xsl point at a file that really exists, one folder above the
    // sheets. Getting the generic page there shows that the location was refused, which a name
    // without a file behind it could not show.
    const Cas cas[] = {
        {"sa feuille", R"(<?xml-stylesheet type="text/xsl" href="Essai.xsl"?>)", "id=\"essai\""},
        {"sans instruction", "", "class=\"generique\""},
        {"feuille inconnue", R"(<?xml-stylesheet type="text/xsl" href="Absente.xsl"?>)", "class=\"generique\""},
        {"hors du dossier", R"(<?xml-stylesheet type="text/xsl" href="../Fuite.xsl"?>)", "class=\"generique\""},
        {"chemin absolu", "<?xml-stylesheet type=\"text/xsl\" href=\"" + kDonnees + "/affichage/Fuite.xsl\"?>",
         "class=\"generique\""},
    };
    for (const Cas& c : cas) {
        const std::string html = OuvrageViewController::appliqueDicosQuillaneXSLT(Page(c.instruction)).EnUTF8();
        EXPECT_NE(html.find(c.attendu), std::string::npos) << c.nom << "\n" << html;
        // Checked for each case, since a page could carry the expected marker and still contain
        // the text of the outside sheet.
        EXPECT_EQ(html.find("FUITE"), std::string::npos) << c.nom;
        EXPECT_NE(html.find("maison"), std::string::npos) << c.nom;
        EXPECT_NE(html.find("Base.js"), std::string::npos) << c.nom;
    }
    // Not XML at all: shown as it stands.
    EXPECT_EQ(OuvrageViewController::appliqueDicosQuillaneXSLT(UniChaine(u"<p>html</p")), UniChaine(u"<p>html</p"));
}

// Runs the same checks with the test sheet and with the generic one. The picture checks apply to
// the first alone, since only Essai.xsl puts Pixel.png in the page.
TEST_F(PagesEssai, UnePageSAfficheAvecSesRessourcesRelatives) {
    for (const std::string& instruction : {std::string(R"(<?xml-stylesheet type="text/xsl" href="Essai.xsl"?>)"),
                                           std::string()}) {
        FenetreEssai fenetre;
        PageChargee p = Charge(Page(instruction), &fenetre);
        ASSERT_TRUE(p.vue);
        QuilWebView& vue = *p.vue;
        EXPECT_TRUE(vue.AfficheUnePageGeneree());
        // The base's functions, and the style of the display folder.
        for (const char* fonction : {"getSelectionRects", "afficherMenuSelection", "getRectMenuSelection",
                                     "cacherMenuSelection", "cache_bouton_i"})
            EXPECT_EQ(Evalue(vue, QStringLiteral("typeof %1").arg(QLatin1String(fonction))).toString(),
                      QStringLiteral("function")) << fonction;
        // An element without style computes to "static", so "absolute" shows that a rule was
        // applied and not merely that the element exists.
        EXPECT_EQ(Evalue(vue, QStringLiteral("getComputedStyle(document.getElementById('boutonMenuSelection')).position"))
                      .toString(),
                  QStringLiteral("absolute"));
        EXPECT_EQ(Evalue(vue, QStringLiteral("document.body.innerText.indexOf('maison') >= 0")).toBool(), true);
        if (!instruction.empty()) {
            // naturalWidth is 0 until the picture has been decoded, hence the wait instead of a
            // single reading.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return Evalue(vue, QStringLiteral("document.getElementById('image').naturalWidth")).toInt() == 1; },
                30000));
        }
        // The window is new in each round, so this means one call for one load.
        EXPECT_EQ(fenetre.surlignages, 1);
        if (!instruction.empty()) {
            // A picture of the sample page, in the build folder: drawn, with the page's red picture.
            QImage image;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                // A grab can come before the page's frame is drawn, so it is repeated until a pure
                // red point appears. The variable keeps the last grab, and the picture saved below
                // is therefore the one that passed.
                image = vue.grab().toImage();
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (image.pixelColor(x, y) == QColor(Qt::red))
                            return true;
                return false;
            }, 30000));
            EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/page-exemple.png")));
        }
        // The selection functions answer in the rectangle form.
        Evalue(vue, QStringLiteral("window.getSelection().selectAllChildren(document.querySelector('h1, p, .element'))"));
        EXPECT_TRUE(Evalue(vue, QStringLiteral("getSelectionRects()")).toString().startsWith(QStringLiteral("{{")));
        Evalue(vue, QStringLiteral("afficherMenuSelection()"));
        EXPECT_TRUE(Evalue(vue, QStringLiteral("getRectMenuSelection()")).toString().startsWith(QStringLiteral("{{")));
        Evalue(vue, QStringLiteral("cacherMenuSelection()"));
        // A null answer and an empty text both read as an empty QString here, so either one counts
        // as no rectangle.
        EXPECT_EQ(Evalue(vue, QStringLiteral("getRectMenuSelection()")).toString(), QString());
    }
}

// type, scheme, triple click, generated or outside page → used, ignored, outside, or routed.
TEST(PolitiqueNavigation, Table) {
    using D = eDecisionNavigation;
    struct Cas {
        int type;
        const char* schema;
        // For quildico this is the link without its scheme, such as "resultats"; for wikipedia the
        // scheme stays in the text.
        const char* lien;
        bool triple;
        bool generee;
        bool charge;
        D attendu;
        // Compared only when the expected decision is kRoute; in the other rows the 0 just fills
        // the column.
        int typeLien;
    };
    // Many rows differ from another by one field, which isolates its effect. With type 5, the
    // quildico link "resultats" is routed as 8; with a triple click, or on a page that is not
    // generated, it is ignored. Likewise type 5 accepts https but neither http nor ftp. When a
    // rule changes, look for the pair that covers it.
    const Cas cas[] = {
        // Links of a generated page, routed by their type.
        {0, "quildico", "phylactere_1_2_3_4_0_id_frag", false, true, false, D::kRoute, 6},
        {0, "quildico", "menuselection", false, true, false, D::kRoute, 7},
        {0, "quildico", "resultats", false, true, false, D::kRoute, 8},
        {0, "quildico", "dernieretat", false, true, false, D::kRoute, 11},
        {0, "quildico", "motcliquay_maison", false, true, false, D::kRoute, 4},
        {0, "wikipedia", "wikipedia:Maison", false, true, false, D::kRoute, 5},
        // The page's script: a link, unless it comes with a triple click.
        {5, "quildico", "resultats", false, true, false, D::kRoute, 8},
        {5, "quildico", "resultats", true, true, false, D::kIgnore, 0},
        // Outside content: only the selection-menu link.
        {0, "quildico", "resultats", false, false, false, D::kIgnore, 0},
        {5, "quildico", "dernieretat", false, false, false, D::kIgnore, 0},
        {0, "wikipedia", "wikipedia:Maison", false, false, false, D::kIgnore, 0},
        {0, "quildico", "menuselection", false, false, false, D::kRoute, 7},
        {5, "quildico", "menuselection", false, false, false, D::kRoute, 7},
        // Outside addresses: the browser on a click only.
        {0, "https", "", false, true, false, D::kOuvreDehors, 0},
        {0, "http", "", false, false, false, D::kOuvreDehors, 0},
        {0, "ftp", "", false, true, false, D::kOuvreDehors, 0},
        {5, "http", "", false, true, false, D::kIgnore, 0},
        {3, "http", "", false, true, false, D::kIgnore, 0},
        {5, "http", "", false, true, true, D::kIgnore, 0},
        {5, "https", "", false, true, false, D::kUtilise, 0},
        {5, "ftp", "", false, true, false, D::kIgnore, 0},
        // Forms, reloads, other schemes.
        {1, "https", "", false, true, false, D::kIgnore, 0},
        {4, "https", "", false, true, false, D::kIgnore, 0},
        {3, "quilpage", "", false, true, false, D::kUtilise, 0},
        {2, "quilpage", "", false, true, true, D::kIgnore, 0},
        {5, "file", "", false, true, false, D::kIgnore, 0},
        {0, "file", "", false, true, false, D::kIgnore, 0},
        {0, "javascript", "", false, true, false, D::kIgnore, 0},
        {5, "wikipedia", "wikipedia:Maison", false, true, false, D::kIgnore, 0},
    };
    for (const Cas& c : cas) {
        // A new request for each row, so that no field carries over from the previous one.
        DemandeNavigationPage d;
        d.type = c.type;
        d.schema = c.schema;
        d.texteLien = UniChaine::DepuisUTF8(c.lien);
        d.clicTriple = c.triple;
        d.pageGeneree = c.generee;
        d.enChargement = c.charge;
        const DecisionNavigation decision = DecideNavigationPage(d);
        EXPECT_EQ(decision.decision, c.attendu) << c.type << " " << c.schema << " " << c.lien << " triple " << c.triple
                                                << " generee " << c.generee;
        if (c.attendu == D::kRoute) {
            EXPECT_EQ(decision.typeLien, c.typeLien) << c.lien;
        }
    }
    // The anchors of a page, and its resources.
    DemandeNavigationPage ancre;
    ancre.type = 0;
    ancre.schema = "quilpage";
    ancre.fragmentInterne = true;
    ancre.pageGeneree = true;
    EXPECT_EQ(DecideNavigationPage(ancre).decision, D::kAncre);
    // Only this field changes between the two checks, so it alone turns an anchor into an ignored
    // request.
    ancre.fragmentInterne = false;
    EXPECT_EQ(DecideNavigationPage(ancre).decision, D::kIgnore);
}

// Type 6 is the one tried with both values of the second argument: true gives the popover, false
// an ordinary clicked link. Type 7 keeps its own route even with false.
TEST(PolitiqueNavigation, RouteDesLiens) {
    EXPECT_EQ(DonneRouteLien(6, true), eRouteLien::kPhylactere);
    EXPECT_EQ(DonneRouteLien(6, false), eRouteLien::kLienCliquay);
    EXPECT_EQ(DonneRouteLien(7, false), eRouteLien::kMenuSelection);
    EXPECT_EQ(DonneRouteLien(8, true), eRouteLien::kResultats);
    EXPECT_EQ(DonneRouteLien(11, true), eRouteLien::kDernierEtat);
    // The numbers around 6, 7, 8 and 11, with one well beyond. Types 4 and 5, which the policy
    // table gives to motcliquay and wikipedia links, are among them and share the common route.
    for (int autre : {0, 1, 2, 3, 4, 5, 9, 10, 12, 13, 14, 20})
        EXPECT_EQ(DonneRouteLien(autre, true), eRouteLien::kLienCliquay) << autre;
}

TEST_F(PagesEssai, UneRessourceNeSOuvreQueDansLeDossierDAffichage) {
    DemandeNavigationPage d;
    d.type = 0;
    d.schema = "quildico";
    d.pageGeneree = true;
    d.texteLien = UniChaine(u"ressource_Fiche.txt");
    const DecisionNavigation ouverte = DecideNavigationPage(d);
    EXPECT_EQ(ouverte.decision, eDecisionNavigation::kOuvreRessource);
    // The name after "ressource_" is resolved in the display folder that SetUp installed, and the
    // decision carries the full native path.
    EXPECT_EQ(ouverte.ressource.Natif(), (fs::path(kDonnees) / "affichage/Fiche.txt").string());
    // The first name hides "../../" behind encoded slashes, the second has no file in the folder.
    // Only the opening is ruled out: the test does not fix which other decision is returned.
    for (const char16_t* refuse : {u"ressource_..%2F..%2Fsecret", u"ressource_Absente.txt"}) {
        d.texteLien = UniChaine(refuse);
        EXPECT_NE(DecideNavigationPage(d).decision, eDecisionNavigation::kOuvreRessource);
    }
}

// In a real page: a results link reaches the window; a click on an outside address opens it outside,
// a script never does; a popover link clicked twice opens then closes its popover, whose release runs
// cache_bouton_i in the page.
TEST_F(PagesEssai, LesLiensDUnePageSontRoutes) {
    FenetreEssai fenetre;
    std::vector<QUrl> dehors;
    // Notes the addresses instead of starting a browser, so the test can count them.
    OuvrageViewController::MetsOuvreurExterieur([&](const QUrl& url) { dehors.push_back(url); });
    int contenus = 0;
    // Counts the requests for content as well as answering them: one click brings the count to 1,
    // the second to 2, which is checked near the end.
    OuvrageViewController::MetsCreateurPhylactere([&](const UniChaine&, OuvrageViewController&) -> QWidget* {
        ++contenus;
        return new QLabel(QStringLiteral("définition"));
    });
    const std::string liens =
        "<mot>maison</mot>"
        "<lien id=\"resultats\" href=\"quildico:resultats\">résultats</lien>"
        "<lien id=\"dehors\" href=\"https://example.org/\">dehors</lien>"
        "<lien id=\"bouton_i_p1\" href=\"quildico:" +
        XMLGenerateurOuvrage::DonneLienPhylactere([] {
            // The identifier matters most here: "p1" is the key under which the popover is looked
            // up later, and the link's element is named bouton_i_ followed by the same "p1".
            XMLGenerateurOuvrage::InfoLienPhylactere info;
            info.x = 10;
            info.y = 10;
            info.largeur = 20;
            info.hauteur = 10;
            info.genreContenu = 2;
            info.numero = 3;
            info.identificateur = UniChaine(u"p1");
            return info;
        }()).EnUTF8() +
        "\">i</lien>";
    PageChargee p =
        Charge(Page(R"(<?xml-stylesheet type="text/xsl" href="Essai.xsl"?>)", liens), &fenetre, "PageDUnOuvrage");
    ASSERT_TRUE(p.vue);
    QuilWebView& vue = *p.vue;
    // Must come before the first click, because routing a link depends on the page's reports.
    AttendsCanal(vue);

    Clique(vue, QStringLiteral("resultats"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.resultats.empty(); }, 10000));
    EXPECT_EQ(fenetre.resultats.front(), p.page);
    EXPECT_TRUE(p.page->simpleClicDejaTraite());

    // The script tries its address before the click and uses another one. Had it been opened, the
    // list would hold two entries or begin with the http address.
    Evalue(vue, QStringLiteral("location.href = 'http://example.org/script';"));
    Clique(vue, QStringLiteral("dehors"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dehors.empty(); }, 10000));
    // Leaves time for a late second opening to arrive before the count is checked.
    QTest::qWait(200);
    ASSERT_EQ(dehors.size(), 1u);
    EXPECT_EQ(dehors.front(), QUrl(QStringLiteral("https://example.org/")));

    // Popover: opened, then closed by the second click; its release hides the button in the page.
    Evalue(vue, QStringLiteral("document.getElementById('bouton_i_p1').classList.add('ouvert')"));
    Clique(vue, QStringLiteral("bouton_i_p1"));
    // The manager finds a popover by its key while it is open and returns null once it is closed;
    // the two waits rely on this.
    ASSERT_TRUE(QTest::qWaitFor([] { return DCPopoverManager::manager().popoverAvecCle("p1") != nullptr; }, 10000));
    EXPECT_EQ(p.page->clePhylactere(), UniChaine(u"p1"));
    EXPECT_TRUE(DCPopoverManager::manager().popoverAvecCle("p1")->isShown());
    Clique(vue, QStringLiteral("bouton_i_p1"));
    ASSERT_TRUE(QTest::qWaitFor([] { return DCPopoverManager::manager().popoverAvecCle("p1") == nullptr; }, 10000));
    // The second click's route asked for the content again, and opened nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return contenus == 2; }, 10000));
    // The class "ouvert" was put on the button by the test before the first click, so its removal
    // shows that the release of the popover reached the page.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !Evalue(vue, QStringLiteral("document.getElementById('bouton_i_p1').classList.contains('ouvert')")).toBool();
    }, 10000));
    EXPECT_EQ(DCPopoverManager::manager().nombrePopovers(), 0);
    // After the links and the script's attempt, the view still shows its own page: none of them
    // replaced it.
    EXPECT_TRUE(vue.AfficheUnePageGeneree());
}

} // namespace

namespace {

// 20 points at the print scale; the footer 44 while the window shows a note, with the note.
TEST(ImpressionPage, HauteursDesBandesALEchelle) {
    struct Cas {
        bool note;
        double echelle;
        double entete;
        double pied;
    };
    // Heights are divided by the scale, so the printed size stays the same: 20 / 2 = 10 without a
    // note, 44 / 0.5 = 88 with one.
    const Cas cas[] = {{false, 1, 20, 20}, {true, 1, 20, 44}, {false, 2, 10, 10}, {true, 0.5, 40, 88}};
    for (const Cas& c : cas) {
        // Declared before the page that points to it, so it is destroyed after it. No web view or
        // load is needed to compute the bands.
        FenetreEssai fenetre;
        fenetre.note = c.note;
        OuvrageViewController page;
        page.setCtrlFen(&fenetre);
        EXPECT_DOUBLE_EQ(page.webViewHeaderHeight(c.echelle), c.entete);
        EXPECT_DOUBLE_EQ(page.webViewFooterHeight(c.echelle), c.pied);
        const DecorationsImpressionWeb decorations = page.DonneDecorationsImpression(c.echelle);
        EXPECT_DOUBLE_EQ(decorations.hauteurPied, c.pied);
        // The note is present exactly when the window shows one, in step with the taller footer.
        EXPECT_EQ(decorations.note.has_value(), c.note);
        EXPECT_FALSE(decorations.cacheCopyright);
    }
    // A page without a window is accepted and gets the footer of a page without a note.
    OuvrageViewController sansFenetre;
    EXPECT_DOUBLE_EQ(sansFenetre.webViewFooterHeight(1), 20);
}

} // namespace

namespace {

// A page view prints its page with its header, the window's note and its footer, all of it text.
TEST_F(PagesEssai, UnePageSImprimeAvecSonEnTeteEtLaNote) {
    // The result is read back with outside tools. Where they are absent the whole test is skipped,
    // including the check on failure at its end.
    if (!OutilsPdfPresents() || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "poppler-utils ou qpdf absent";
    // What the module sets when it loads.
    OuvrageViewController::MetsImprimeurWeb([](std::shared_ptr<QPrinter> imprimante, QuilWebView& vue,
                                               const QString& titre, const DecorationsImpressionWeb& decorations,
                                               std::function<void(bool)> fin) {
        // The printing function takes the callback before the title and the decorations, unlike
        // the hook, so the arguments are reordered here.
        UtilitairesImpressionWeb::ImprimeWebView(std::move(imprimante), vue, std::move(fin), titre, decorations);
    });
    FenetreEssai fenetre;
    fenetre.note = true;
    PageChargee p = Charge(Page(R"(<?xml-stylesheet type="text/xsl" href="Essai.xsl"?>)"), &fenetre);
    ASSERT_TRUE(p.page);
    const QString chemin = QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/page.pdf");
    // The path is the same from one run to the next, so an old file is removed lest its text
    // satisfy the checks.
    QFile::remove(chemin);
    // Shared, because printing goes on after Imprime returns and the printer must last until it
    // ends.
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(chemin);
    // Empty means not finished yet, which a plain bool could not tell from a failure.
    std::optional<bool> succes;
    p.vuePage->Imprime(imprimante, QStringLiteral("maison – Dictionnaire"), [&](bool s) { succes = s; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return succes.has_value(); }, 60000));
    ASSERT_TRUE(*succes);
    // The first page must hold the title as header, the page number, the window's note and the
    // word from the body, all found as text rather than as an image.
    const QString texte = DonneTextePdf(chemin, 1);
    for (const QString& attendu : {QStringLiteral("maison – Dictionnaire"), QStringLiteral("Page 1"),
                                   QStringLiteral("Note de la fenêtre"), QStringLiteral("maison")})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();

    // Without the module's printer, the print ends in failure, after the call.
    OuvrageViewController::MetsImprimeurWeb({});
    std::optional<bool> sansImprimeur;
    p.vuePage->Imprime(imprimante, QString(), [&](bool s) { sansImprimeur = s; });
    // The callback must not run inside the call, even when nothing can be printed, so a caller can
    // finish its own set-up before it hears of the failure.
    EXPECT_FALSE(sansImprimeur.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sansImprimeur.has_value(); }, 10000));
    EXPECT_FALSE(*sansImprimeur);
}

} // namespace
