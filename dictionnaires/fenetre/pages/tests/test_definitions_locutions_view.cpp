// The definitions page view on the system's works, through the page-view factory and a real
// definitions controller whose window calls are relayed to the page as the list of works relays them:
// « maisonnette » with its details panel (picture), the zoom given during a load applied after it, the
// scroll saved as its integer part and restored (0: the first highlight), the arrows saved and
// restored, the selection kept, printing only with results, and the encyclopaedia's confirmation
// over the user defaults.

#include "MoteurSysteme.h"
#include "PagesEssai.h"
#include "RelaisPageEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatDefinitionsLocutions.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/FenListeOuvrages.h"
#include "dictionnaires/fenetre/pages/ConfirmationWikipedia.h"
#include "dictionnaires/fenetre/pages/DefinitionsLocutionsViewController.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/IFenOuvrages.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondrel/Alertes.h"
#include "fondrel/Valeur.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "lexivor/XMLGenerateurOuvrage.h"

#include "fondation/qt/tests/web/EvaluationPageEssai.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <map>

namespace {

using essai_ouvrages::LiensNotes;
using essai_ouvrages::MoteurSystemeCharge;

// User defaults in memory; a null value removes its key, as the store does.
class DefautsWikipediaEssai : public IDefautsUtilisateur {
public:
    // An absent key gives a default-constructed value, and the wikipedia cases rely on that: it is
    // not a dictionary, so they read it as "no answer stored".
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        const auto i = valeurs.find(cle.EnUTF8());
        return i == valeurs.end() ? sdd::Valeur() : i->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override {
        if (valeur.EstNul())
            valeurs.erase(cle.EnUTF8());
        else
            valeurs[cle.EnUTF8()] = valeur;
    }
    // Public and keyed by UTF-8 text, so that a test can seed the whole store in one assignment
    // and count a key afterwards. Since a null erases its entry, a count of 0 means the key is
    // really gone, not stored as null.
    std::map<std::string, sdd::Valeur> valeurs;
};

// Stands in for the window given to the page by setCtrlFen. It counts the requests to refresh the
// highlights, which lets a test check that a finished load asked for them.
class FenetreDefinitionsEssai : public FenDictionnairesCocoa {
public:
    void rafraichisSurlignage() override { ++surlignages; }
    int surlignages = 0;
};

// Tests for the index file at its fixed system path. SetUp skips when it is absent, because the
// expected texts, such as "Petite maison", depend on the dictionaries installed on the machine.
bool LittrePresent() { return std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"); }

// Joins a real controller and a real page through the relay. A test calls Montre to start a load,
// waits with AttendsChargement, then questions the page by script or the view by its accessors.
class PageDefinitionsEssai : public ::testing::Test {
protected:
    // Done once for the suite, since the engine is shared by its tests. The schemes have to be
    // registered before the first web object exists, hence here and not after a view has been
    // made.
    static void SetUpTestSuite() {
        ASSERT_TRUE(QCoreApplication::instance());
        EnregistreSchemasInternes();
        MoteurSystemeCharge::Charge();
        EnregistreEtatsDictionnaires();
    }
    static void TearDownTestSuite() { MoteurSystemeCharge::Decharge(); }

    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still runs. It then finds the
        // page and the controller null, which its resets accept.
        if (!MoteurSystemeCharge::EstCharge() || !LittrePresent())
            GTEST_SKIP() << "dictionnaires du système ou stardict-xmlittre absents";
        // The factory returns the page as an IVuePage, while the fixture needs the concrete class.
        // The cast pointer goes to maPage first and vue lets go only after the assertion: if the
        // cast fails, maPage is null and vue still destroys the object; if it succeeds, release()
        // leaves maPage as the one owner.
        std::unique_ptr<IVuePage> vue =
            FabriqueVuesPagesWeb::Instance().CreeVuePage(DefinitionsLocutionsViewController::kClasse, nullptr);
        maPage.reset(dynamic_cast<DefinitionsLocutionsViewController*>(vue.get()));
        ASSERT_TRUE(maPage) << "the factory makes the definitions page view";
        vue.release();
        maPage->setCtrlFen(&maFenetre);
        // The relay drops the controller's calls while its page is null, so this has to be set
        // before the first Rafraichis or the page would receive nothing to display.
        monRelais.page = maPage.get();
        maPage->DonneVue()->resize(800, 600);
        maPage->DonneVue()->show();
        // 17 is also the type for which the stack of pages returns its definitions page, as the
        // test of the list of works checks.
        monCtrl = std::make_unique<CtrlDefinitionsLocutions>(&monRelais, 17, nullptr);
        // The calls made through these links are noted in mesAppels, where the encyclopaedia tests
        // look for the opening they expect.
        monCtrl->MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels));
        monCtrl->MetsLangue(kFrancais);
        monAnalex = InterfaceAnalex::CreeInstance();
    }
    // The question, the defaults and the printer are static members of the page classes, and tests
    // set them to lambdas or pointers that refer to their own locals. They are cleared first,
    // while the page still exists. The relay is then cut before the page goes, so a late call from
    // the controller finds a null page, and the page goes before the controller it was given.
    void TearDown() override {
        DefinitionsLocutionsViewController::MetsQuestionWikipedia({});
        DefinitionsLocutionsViewController::MetsDefautsUtilisateur(nullptr);
        OuvrageViewController::MetsImprimeurWeb({});
        monRelais.page = nullptr;
        maPage.reset();
        monCtrl.reset();
    }

    // The controller takes the word and refreshes: the relay hands the page its XML.
    void Montre(const char* mot, const char* aSurligner = nullptr) {
        const auto resultat = monAnalex->DonneMotResultat(UniChaine::DepuisUTF8(mot), nullptr, kFrancais);
        ASSERT_NE(resultat, nullptr) << mot;
        monCtrl->MetsMotResultat(resultat.get(), UniChaine::DepuisUTF8(mot));
        // Given before Rafraichis, so that the XML handed to the page already carries the
        // highlights. Without words, the article has none and a test can look at plain scrolling.
        if (aSurligner)
            monCtrl->MetsMotsASurligner(UniChaine::DepuisUTF8(aSurligner), 1, true);
        // The page must know its controller before the refresh, because the refresh comes back to
        // this page through the relay and starts the load. On return the load is normally still
        // running, which the zoom test uses.
        maPage->prendsOuvrage(monCtrl.get());
        monCtrl->Rafraichis();
    }
    // Waits for the main page alone; the details panel loads separately, and tests that need it
    // wait for ChargementPrecisionsEnCours too. The assertion leaves this helper, not the test
    // that called it, so after a timeout the caller's own checks still run.
    void AttendsChargement() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !maPage->ChargementPrincipalEnCours(); }, 30000));
    }
    QVariant Evalue(const QString& script) { return EvalueDansLaPage(*maPage->monWebView(), script); }
    // Asks the page itself, whereas maPage->positionDefilement() gives the offset as the view
    // knows it. Tests of a restored scroll use this one to see where the page really is.
    double DefilementPage() { return Evalue(QStringLiteral("window.scrollY")).toDouble(); }

    FenetreDefinitionsEssai maFenetre;
    RelaisPageEssai monRelais;
    std::vector<std::string> mesAppels;
    std::unique_ptr<DefinitionsLocutionsViewController> maPage;
    std::unique_ptr<CtrlDefinitionsLocutions> monCtrl;
    std::unique_ptr<InterfaceAnalex> monAnalex;
};

// Counts the pixels whose three channels are each less than 6 away from the colour, to allow for
// small drawing differences. For a red of 0x8b, 139, the values 134 to 144 are accepted. An empty
// image gives 0.
int PixelsDeCouleurPage(const QImage& image, QColor couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - couleur.red()) < 6 && std::abs(c.green() - couleur.green()) < 6 &&
                std::abs(c.blue() - couleur.blue()) < 6)
                ++n;
        }
    return n;
}

} // namespace

// The stack of pages makes its definitions page and its quotations page from the factory: the first
// with its details panel, the second without.
TEST(PileDefinitions, LaPileFaitSesDeuxPagesDeDefinitions) {
    // As the program does, before the first web object.
    EnregistreSchemasInternes();
    EXPECT_STREQ(FenPileOuvrages::DonneClasse(FenPileOuvrages::kDefinitionsLocutions),
                 DefinitionsLocutionsViewController::kClasse);
    EXPECT_STREQ(FenPileOuvrages::DonneClasse(FenPileOuvrages::kCitationsHistorique),
                 DefinitionsLocutionsViewController::kClasseCitationsHistorique);
    for (const char* classe : {DefinitionsLocutionsViewController::kClasse,
                               DefinitionsLocutionsViewController::kClasseCitationsHistorique}) {
        const std::unique_ptr<IVuePage> vue = FabriqueVuesPagesWeb::Instance().CreeVuePage(classe, nullptr);
        auto* page = dynamic_cast<DefinitionsLocutionsViewController*>(vue.get());
        ASSERT_TRUE(page) << classe;
        // One side is made a std::string so that the texts are compared; two plain character
        // pointers would be compared by address.
        const bool definitions = std::string(classe) == DefinitionsLocutionsViewController::kClasse;
        EXPECT_EQ(page->monWVPrecisions() != nullptr, definitions) << classe;
        EXPECT_EQ(page->monSplitView() != nullptr, definitions) << classe;
        EXPECT_EQ(page->clientRecherche(), page->monWebView());
        // The list of web views must follow the layout: the main view plus the details panel for
        // the definitions, the main view alone for the quotations and the history.
        EXPECT_EQ(page->mesWebViews().size(), definitions ? 2u : 1u);
    }
}

TEST_F(PageDefinitionsEssai, MaisonnetteEtSonPanneauDePrecisions) {
    Montre("maisonnette");
    AttendsChargement();
    QuilWebView& precisions = *maPage->monWVPrecisions();
    // The panel has its own load, which may end after the main one; its body is questioned below,
    // so it needs its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maPage->ChargementPrecisionsEnCours(); }, 30000));
    const QString texte = Evalue(QStringLiteral("document.body.innerText")).toString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Petite maison"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("MAISONNETTE"))) << texte.toStdString();
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelectorAll('.definitions .section .vedette').length")).toInt(), 1);
    EXPECT_EQ(EvalueDansLaPage(precisions, QStringLiteral("document.body.className")).toString(),
              QStringLiteral("page precisions"));
    EXPECT_GE(maFenetre.surlignages, 1) << "the window highlights its find bar's words again";

    // The picture, once both pages are drawn: the headword's colour above, the panel's below.
    QImage image;
    // The end of a load does not mean that the page is painted, so the view is grabbed again until
    // both colours are there. The thresholds differ because one colour is that of a few letters
    // and the other fills a whole panel: more than 20 pixels against more than 5000.
    const bool dessinee = QTest::qWaitFor([&] {
        image = maPage->DonneVue()->grab().toImage();
        return PixelsDeCouleurPage(image, QColor(0x8b, 0x1e, 0x3f)) > 20 && PixelsDeCouleurPage(image, QColor(0xf5, 0xf1, 0xe6)) > 5000;
    }, 20000);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES)));
    // Saved before the drawing is judged, so that a failed run also leaves its picture to look at.
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/page-definitions-maisonnette.png")));
    ASSERT_TRUE(dessinee) << PixelsDeCouleurPage(image, QColor(0x8b, 0x1e, 0x3f)) << " "
                          << PixelsDeCouleurPage(image, QColor(0xf5, 0xf1, 0xe6)) << " " << image.width() << "x" << image.height();
    // The first size of the splitter is the height of its upper pane. With 400, rows 0 to 399 are
    // copied and must hold no pixel of the panel's colour.
    const int separation = maPage->monSplitView()->sizes().front();
    EXPECT_EQ(PixelsDeCouleurPage(image.copy(0, 0, image.width(), separation), QColor(0xf5, 0xf1, 0xe6)), 0)
        << "the details panel is below the definitions";
}

// The program's road: a lookup in the library, the list of works wired to it and to the stack of
// pages; the stack makes the definitions page through the factory and the list hands it the word.
TEST_F(PageDefinitionsEssai, LaListeDesOuvragesMontreLaPageParLaPile) {
    // The stack asks this loader for the factory of its page views, so it has to be in place
    // before the stack makes a page.
    MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
    QWidget fenetreQt;
    fenetreQt.resize(900, 600);
    // In the window's order: the stack, the list and its relay, then the library through the relay; the
    // list and the pages go before the library, as the window lets them go.
    auto pile = std::make_unique<FenPileOuvrages>(&maFenetre, &fenetreQt);
    auto liste = std::make_unique<FenListeOuvrages>(&fenetreQt);
    RelaisListeOuvrages relais(*liste);
    liste->prendsPileOuvrages(pile.get());
    CtrlBibliothequeImpl bibliotheque(&relais, nullptr, std::make_unique<LiensNotes>(mesAppels));
    UniChaine texte(u"maisonnette");
    DAlerteInfo alerte;
    ASSERT_TRUE(bibliotheque.LanceNouvelleRecherche(texte, nullptr, 0, alerte, OptionRecherche()));
    liste->prendsCtrlBibliotheque(&bibliotheque);
    auto* page = dynamic_cast<DefinitionsLocutionsViewController*>(pile->selectedViewController());
    ASSERT_TRUE(page) << "the stack shows the definitions page view";
    // The selected page has to be the very object that the stack keeps for type 17, not a second
    // page of the same class.
    EXPECT_EQ(page, pile->afficheurPourTypeDico(17));
    fenetreQt.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->ChargementPrincipalEnCours(); }, 30000));
    const QString texteVu = EvalueDansLaPage(*page->monWebView(), QStringLiteral("document.body.innerText")).toString();
    EXPECT_TRUE(texteVu.contains(QStringLiteral("Petite maison"))) << texteVu.toStdString();
    // The quotations and the history share the other layout, without details panel.
    auto* citations = dynamic_cast<DefinitionsLocutionsViewController*>(pile->afficheurPourTypeDico(8));
    ASSERT_TRUE(citations);
    // Types 8 and 9 share one page object, so what is done to the page for one of them is seen by
    // the other.
    EXPECT_EQ(citations, pile->afficheurPourTypeDico(9));
    EXPECT_EQ(citations->monWVPrecisions(), nullptr);
    // Locals are destroyed in reverse order of declaration: left to themselves, the library and
    // the relay would go before the list and the stack declared above them. These two resets give
    // the opposite order.
    liste.reset();
    pile.reset();
    MetsChargeurFabriqueVuesPages({});
}

TEST_F(PageDefinitionsEssai, UnZoomDonnePendantLeChargementSAppliqueApres) {
    Montre("maisonnette");
    // Checks the premise of the test: if the load were already over, the zoom would be applied at
    // once and nothing would be held back.
    ASSERT_TRUE(maPage->ChargementPrincipalEnCours());
    maPage->setTextSizeMultiplier(1.5);
    EXPECT_EQ(maPage->javaScriptEnAttente().size(), 1) << "held back until the page has loaded";
    AttendsChargement();
    EXPECT_TRUE(maPage->javaScriptEnAttente().isEmpty());
    EXPECT_DOUBLE_EQ(Evalue(QStringLiteral("zoomPage")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(maPage->textSizeMultiplier().value_or(0), 1.5);
    // The zoom reaches the details panel as well as the main page, although one script alone was
    // counted as waiting above.
    EXPECT_DOUBLE_EQ(maPage->monWVPrecisions()->textSizeMultiplier(), 1.5);

    // Loaded, both of them: at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maPage->ChargementPrecisionsEnCours(); }, 30000));
    // The other way to set the zoom, now that no load is running: the script goes straight to the
    // page and the waiting list stays empty.
    maPage->MetsFacteurTexte(0.75);
    EXPECT_TRUE(maPage->javaScriptEnAttente().isEmpty());
    EXPECT_DOUBLE_EQ(Evalue(QStringLiteral("zoomPage")).toDouble(), 0.75);

    // A script held back and then a new page: the new page does not get it.
    Montre("maison");
    // Sent while "maison" is still loading, so it is held back. The next Montre starts another
    // load and must drop it; otherwise it would run in the new page and define window.ancien
    // there.
    maPage->executeJavaScript(UniChaine(u"window.ancien = 1;"));
    Montre("maisonnette");
    AttendsChargement();
    EXPECT_TRUE(Evalue(QStringLiteral("typeof window.ancien === 'undefined'")).toBool());
}

TEST_F(PageDefinitionsEssai, LeDefilementEstEnregistreEnPartieEntiereEtRetabli) {
    Montre("faire");
    AttendsChargement();
    // A zoom that makes the page's scroll offset fractional.
    maPage->setTextSizeMultiplier(1.3);
    Evalue(QStringLiteral("window.scrollTo(0, 1001)"));
    // The view learns of the scroll a little after the script, hence the wait. The bound is loose
    // because the exact offset depends on the zoom; it only has to be well away from the top.
    ASSERT_TRUE(QTest::qWaitFor([&] { return maPage->positionDefilement() > 500; }, 10000));
    const double y = maPage->positionDefilement();
    EtatDefinitionsLocutions etat;
    maPage->remplisEtat(&etat, nullptr);
    // The state holds a whole number, and the fraction is cut off rather than rounded: 1000.77 is
    // saved as 1000, not 1001.
    EXPECT_EQ(etat.DonneDefilement(), static_cast<std::int32_t>(std::trunc(y))) << y;

    // Restored: the page shows it again at that place, not at its first highlight.
    maPage->retablisEtat(&etat, monCtrl.get());
    // The state is given before the page is displayed again, so that the load started here ends at
    // the saved offset.
    maPage->afficheToi(monCtrl.get());
    AttendsChargement();
    // The saved offset has lost its fraction and the page may settle on a neighbouring position,
    // so a difference below 2 is accepted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(DefilementPage() - etat.DonneDefilement()) < 2; }, 10000))
        << DefilementPage();
}

TEST_F(PageDefinitionsEssai, UnDefilementDeZeroRetablitLePremierSurlignement) {
    // « faire » with a word far down its article highlighted.
    Montre("faire", "planètes");
    AttendsChargement();
    const QString ancre = QStringLiteral("document.getElementById('_premier-surlignement')");
    ASSERT_TRUE(Evalue(ancre + QStringLiteral(" !== null")).toBool())
        << "the anchor sits at the first highlight";
    // The rectangle is relative to the visible part of the page; adding the scroll gives a place
    // in the document that does not move with it. A top of -300 with a scroll of 1500 gives 1200.
    const double haut = Evalue(ancre + QStringLiteral(".getBoundingClientRect().top + window.scrollY")).toDouble();
    // The highlight must be far down, or a page left at its top could pass for one that scrolled
    // to it.
    ASSERT_GT(haut, 1000);
    // A fresh load scrolls there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return DefilementPage() > 500; }, 10000));

    EtatDefinitionsLocutions etat;
    // In a saved state, 0 does not mean "go to the top": the page falls back on its first
    // highlight, as in a fresh load. The script below first leaves the old page at the top, so its
    // former scroll cannot explain the result.
    etat.MetsDefilement(0);
    Evalue(QStringLiteral("window.scrollTo(0, 0)"));
    maPage->retablisEtat(&etat, monCtrl.get());
    maPage->afficheToi(monCtrl.get());
    AttendsChargement();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(DefilementPage() - haut) < 5; }, 10000))
        << DefilementPage() << " / " << haut;
}

TEST_F(PageDefinitionsEssai, LesFlechesSontEnregistreesEtRetablies) {
    Montre("faire");
    AttendsChargement();
    const int sections = Evalue(QStringLiteral("document.querySelectorAll('div.section').length")).toInt();
    ASSERT_GE(sections, 2);
    // The positions are a text with one character for each section, in page order: '1' for open,
    // '0' for closed. They reach the view after the load, so the test waits until the length
    // matches.
    ASSERT_TRUE(QTest::qWaitFor([&] { return maPage->positionsFleches().Longueur() == sections; }, 10000));
    EXPECT_EQ(maPage->positionsFleches().EnUTF8(), std::string(sections, '1'));

    // The user closes the first section: the page reports its arrows after the click.
    const QVariantList point =
        Evalue(QStringLiteral("(function(){var r=document.querySelector('div.entete-section').getBoundingClientRect();"
                              "return [r.left+40,r.top+r.height/2];})()"))
            .toList();
    // A script that fails gives no list, and the two elements are read just below without another
    // check.
    ASSERT_EQ(point.size(), 2);
    // The mouse events go to the view's focus proxy, the inner widget that takes input for the
    // page, rather than to the view around it.
    QWidget* cible = maPage->monWebView()->focusProxy();
    const QPoint ou(point[0].toInt(), point[1].toInt());
    QTest::mouseMove(cible, ou);
    QTest::mouseClick(cible, Qt::LeftButton, {}, ou);
    // The first section closed and the others open: with three sections, "011".
    const std::string ferme = "0" + std::string(sections - 1, '1');
    ASSERT_TRUE(QTest::qWaitFor([&] { return maPage->positionsFleches().EnUTF8() == ferme; }, 10000))
        << maPage->positionsFleches().EnUTF8();
    EtatDefinitionsLocutions etat;
    maPage->remplisEtat(&etat, nullptr);
    EXPECT_EQ(etat.DonnePositionsFleches().EnUTF8(), ferme);

    // Another page, then the state again: the first section is closed after the load.
    Montre("maison");
    AttendsChargement();
    Montre("faire");
    // Given while "faire" is loading. The arrows are applied to the page that afficheToi then
    // loads, and the checks below ask that page rather than the view, whose own copy could be
    // right while the page is not.
    maPage->retablisEtat(&etat, monCtrl.get());
    maPage->afficheToi(monCtrl.get());
    AttendsChargement();
    EXPECT_EQ(Evalue(QStringLiteral("donne_positions_fleches()")).toString().toStdString(), ferme);
    EXPECT_TRUE(Evalue(QStringLiteral("document.querySelector('div.section').classList.contains('fermee')")).toBool());

    // What a page reports is taken only when it is arrows.
    Evalue(QStringLiteral("donne_positions_fleches = function () { return 'x<b>'; }"));
    // The same header is clicked again, which makes the page report its arrows through the
    // function just replaced. The text 'x<b>' is not made of '0' and '1' and has to be refused.
    QTest::mouseClick(cible, Qt::LeftButton, {}, ou);
    // Nothing is expected to change, so there is no condition to wait for; the pause leaves a
    // wrong report time to arrive.
    QTest::qWait(500);
    EXPECT_EQ(maPage->positionsFleches().EnUTF8(), ferme);
}

TEST_F(PageDefinitionsEssai, LaSelectionGardeeVaAuControleur) {
    Montre("maisonnette");
    AttendsChargement();
    // Called directly with the text, in place of a selection made with the mouse, so the result
    // can be checked at once.
    maPage->webViewAChangeSelection(QStringLiteral("petite maison"));
    ASSERT_TRUE(maPage->selectionHTML().has_value());
    EXPECT_EQ(monCtrl->DonneSelection().EnUTF8(), "petite maison");
    // Blanks and punctuation only: nothing kept, an empty selection handed over.
    maPage->webViewAChangeSelection(QStringLiteral(" ;, "));
    EXPECT_FALSE(maPage->selectionHTML().has_value());
    EXPECT_TRUE(monCtrl->DonneSelection().EstVide());
    // The text already kept again: the controller hears nothing.
    maPage->webViewAChangeSelection(QStringLiteral("maison"));
    // Changes the controller's selection without telling the page. If the page handed over
    // "maison" a second time, "autre" would be overwritten, so its survival shows that the repeat
    // was ignored.
    monCtrl->MetsSelection(nullptr, UniChaine(u"autre"));
    maPage->webViewAChangeSelection(QStringLiteral("maison"));
    EXPECT_EQ(monCtrl->DonneSelection().EnUTF8(), "autre");
    // A new search forgets it.
    maPage->ajusteOptionsDansControleur(monCtrl.get());
    EXPECT_FALSE(maPage->selectionHTML().has_value());
}

TEST_F(PageDefinitionsEssai, ImprimerSansResultatNeFaitRien) {
    int impressions = 0;
    // Takes the place of the real printer: it counts the request and reports success at once. A
    // true from Imprime together with a count of 1 thus shows that the page went as far as
    // printing.
    OuvrageViewController::MetsImprimeurWeb([&](std::shared_ptr<QPrinter>, QuilWebView&, const QString&,
                                                 const DecorationsImpressionWeb&, std::function<void(bool)> fin) {
        ++impressions;
        fin(true);
    });
    auto imprime = [&] {
        // Empty until the end is reported, which tells "no answer" from "answered false". A
        // refusal must still call the function given; otherwise the wait below fails, even though
        // the lambda then returns false like a refusal.
        std::optional<bool> fini;
        maPage->Imprime(std::make_shared<QPrinter>(), QStringLiteral("essai"), [&](bool ok) { fini = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fini.has_value(); }, 5000));
        return fini.value_or(false);
    };
    // No controller yet, then a word none of the works has.
    EXPECT_FALSE(imprime());
    Montre("logiciel");
    AttendsChargement();
    // Makes sure the word really has no result in the installed works, without which the refusal
    // below would prove nothing.
    ASSERT_EQ(monCtrl->DonneNbResultats(), 0);
    EXPECT_FALSE(imprime());
    EXPECT_EQ(impressions, 0);
    // With results, the page prints.
    Montre("maisonnette");
    AttendsChargement();
    EXPECT_TRUE(imprime());
    EXPECT_EQ(impressions, 1);
}

// ---- The encyclopaedia's confirmation

struct CasWikipedia {
    // Also becomes the last part of the test's name, so it must be unique among the cases and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* nom;
    std::map<std::string, sdd::Valeur> avant;
    std::optional<ReponseQuestionWikipedia> reponse; // the question's answer; none: not asked
    bool ouvert;
    std::optional<sdd::Valeur> accesApres; // "prefsAlertes"/"accesWikipedia" afterwards; none: absent
};

// GoogleTest finds this by argument lookup and uses it to describe a case in its messages; without
// it the structure would be printed as raw bytes.
void PrintTo(const CasWikipedia& cas, std::ostream* flux) { *flux << cas.nom; }

// Builds the alerts' dictionary with the given answer, of whatever type, and a second one beside
// it. The second is there to show that storing or moving the first does not replace the whole
// dictionary.
sdd::Valeur AlertesAvecAcces(sdd::Valeur acces) {
    sdd::Valeur alertes = sdd::Valeur::NouveauDictionnaire();
    alertes[UniChaine(u"accesWikipedia")] = std::move(acces);
    alertes[UniChaine(u"autreAlerte")] = sdd::Valeur(true);
    return alertes;
}

// Combines the page fixture with the cases, so each case gets a fresh page and controller from
// SetUp and passes through the same TearDown.
class ConfirmationWikipediaEssai : public PageDefinitionsEssai, public ::testing::WithParamInterface<CasWikipedia> {};

TEST_P(ConfirmationWikipediaEssai, OuvreSansDemanderSeulementSurUnOuiEnregistre) {
    const CasWikipedia& cas = GetParam();
    DefautsWikipediaEssai defauts;
    defauts.valeurs = cas.avant;
    DefinitionsLocutionsViewController::MetsDefautsUtilisateur(&defauts);
    int questions = 0;
    DefinitionsLocutionsViewController::MetsQuestionWikipedia(
        [&](QWidget* fenetre, std::function<void(ReponseQuestionWikipedia)> reponse) {
            // Counted before answering, and answered at once within the call. A case that expects
            // no question still gets a default answer, so an unwanted question shows up in the
            // count and does not leave the page waiting.
            ++questions;
            EXPECT_EQ(fenetre, maPage->monWebView()->window());
            reponse(cas.reponse.value_or(ReponseQuestionWikipedia{}));
        });
    Montre("maisonnette");
    AttendsChargement();
    // The page's link, as a click hands it to the policy.
    EXPECT_FALSE(maPage->DecideNavigation(*maPage->monWebView(), QUrl(QStringLiteral("wikipedia:Maisonnette")), 0, true));
    const std::string ouverture = "AfficheEtatDictionnaires:10:";
    auto ouvert = [&] {
        // rfind with position 0 can match only at the very start, so this tests for a prefix; what
        // follows it in the noted call is left free.
        return std::any_of(mesAppels.begin(), mesAppels.end(), [&](const std::string& a) { return a.rfind(ouverture, 0) == 0; });
    };
    // An expected opening is waited for and ends the wait as soon as it is noted. An unexpected
    // one has no event to wait for, so a fixed pause gives it time to appear.
    if (cas.ouvert)
        EXPECT_TRUE(QTest::qWaitFor(ouvert, 5000));
    else
        QTest::qWait(300);
    EXPECT_EQ(ouvert(), cas.ouvert);
    EXPECT_EQ(questions, cas.reponse ? 1 : 0);
    EXPECT_EQ(defauts.valeurs.count(ConfirmationWikipedia::kCleAncienne), 0u) << "the former key is gone";
    const sdd::Valeur alertes = defauts.DonneObjet(UniChaine(ConfirmationWikipedia::kClePrefsAlertes));
    // Null both when there is no dictionary and when it lacks this answer; the two count alike as
    // "nothing stored".
    const sdd::Valeur* acces = alertes.EstDictionnaire() ? alertes.Cherche(UniChaine(u"accesWikipedia")) : nullptr;
    // Fatal on purpose: past this line, a non-null acces guarantees that accesApres has a value,
    // and both are dereferenced below.
    ASSERT_EQ(acces != nullptr, cas.accesApres.has_value());
    if (acces) {
        EXPECT_EQ(*acces, *cas.accesApres);
    }
    if (cas.avant.count("prefsAlertes")) {
        EXPECT_TRUE(alertes.Cherche(UniChaine(u"autreAlerte"))) << "the other alerts' answers stay";
    }
}

// In an answer, the first flag is to continue and the second not to ask again. The second is
// stored only with the first: {true, true} stores true, {false, true} stores nothing. Only the
// boolean true opens without asking, so the text "oui" still leads to the question and is left as
// it was. In the last case the former key's false replaces the stored true when it is moved, so
// the question is asked and false remains.
INSTANTIATE_TEST_SUITE_P(
    Cas, ConfirmationWikipediaEssai,
    ::testing::Values(
        CasWikipedia{"RienEnregistreDemandeEtAnnule", {}, ReponseQuestionWikipedia{false, false}, false, std::nullopt},
        CasWikipedia{"RienEnregistreDemandeEtContinue", {}, ReponseQuestionWikipedia{true, false}, true, std::nullopt},
        CasWikipedia{"NePlusDemanderEnregistreOui", {}, ReponseQuestionWikipedia{true, true}, true, sdd::Valeur(true)},
        CasWikipedia{"AnnulerNeRetientRien", {}, ReponseQuestionWikipedia{false, true}, false, std::nullopt},
        CasWikipedia{"OuiEnregistreOuvreSansDemander", {{"prefsAlertes", AlertesAvecAcces(sdd::Valeur(true))}}, std::nullopt,
                     true, sdd::Valeur(true)},
        CasWikipedia{"NonEnregistreDemande", {{"prefsAlertes", AlertesAvecAcces(sdd::Valeur(false))}},
                     ReponseQuestionWikipedia{false, false}, false, sdd::Valeur(false)},
        CasWikipedia{"AutreChoseQueOuiDemande", {{"prefsAlertes", AlertesAvecAcces(sdd::Valeur("oui"))}},
                     ReponseQuestionWikipedia{true, false}, true, sdd::Valeur("oui")},
        CasWikipedia{"AncienOuiDeplaceEtOuvre", {{"AccesWikipedia", sdd::Valeur(true)}}, std::nullopt, true,
                     sdd::Valeur(true)},
        CasWikipedia{"AncienNonDeplaceTelQuelEtDemande",
                     {{"AccesWikipedia", sdd::Valeur(false)}, {"prefsAlertes", AlertesAvecAcces(sdd::Valeur(true))}},
                     ReponseQuestionWikipedia{false, false}, false, sdd::Valeur(false)}),
    [](const ::testing::TestParamInfo<CasWikipedia>& info) { return std::string(info.param.nom); });

// Other pages' links to the encyclopaedia go straight to the base routing: no question.
TEST_F(PageDefinitionsEssai, LesAutresPagesNeDemandentPas) {
    DefautsWikipediaEssai defauts;
    DefinitionsLocutionsViewController::MetsDefautsUtilisateur(&defauts);
    int questions = 0;
    // Counts without ever answering: were the question asked here, the count alone would betray
    // it.
    DefinitionsLocutionsViewController::MetsQuestionWikipedia(
        [&](QWidget*, std::function<void(ReponseQuestionWikipedia)>) { ++questions; });
    auto citations = DefinitionsLocutionsViewController::citationsHistoriqueViewController();
    CtrlDefinitionsLocutions ctrl(&monRelais, 1, nullptr);
    ctrl.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppels));
    citations->prendsOuvrage(&ctrl);
    // Confirms that the page took the type of its controller, 1 and not 17, before the link is
    // tried.
    ASSERT_EQ(citations->typeDictionnaire(), 1);
    citations->DecideNavigation(*citations->monWebView(), QUrl(QStringLiteral("wikipedia:Maison")), 0, true);
    QTest::qWait(300);
    EXPECT_EQ(questions, 0);
}

// ---- Content added to a page already shown

// The "load phrases" link: the controller sends its phrases to the page, whose script puts them in
// place (once, however often they are loaded) with their sections and arrows.
TEST_F(PageDefinitionsEssai, LeLienChargerLesLocutionsLesMetDansLaPage) {
    Montre("faire");
    AttendsChargement();
    ASSERT_TRUE(monCtrl->DonneGenerateur());
    const int attendues = monCtrl->DonneGenerateur()->DonneNbLocutions();
    // The phrases depend on the dictionary installed; with none, the counts below could not tell a
    // working link from one that does nothing.
    if (attendues == 0)
        GTEST_SKIP() << "pas de locutions pour « faire » dans ce Littré";
    // The page as the short display shows it: without its phrases.
    Evalue(QStringLiteral("document.querySelectorAll('div.locutions').forEach(function(n){n.remove();})"));
    // Three counts read in a single script, so that they describe the same moment: the blocks of
    // phrases, the phrases inside them and the arrows of their sections.
    const QString compte = QStringLiteral("[document.querySelectorAll('div.locutions').length,"
                                          "document.querySelectorAll('div.locutions div.locution').length,"
                                          "document.querySelectorAll('div.locutions div.section.phrases .fleche').length]");
    // The second round loads the same phrases over the first. If they were added instead of
    // replaced, there would be two blocks and twice the phrases.
    for (int fois = 0; fois < 2; ++fois) {
        // The link goes to the controller, as a click on it would; the resulting script comes back
        // through the relay to the page's executeJavaScript.
        monCtrl->TraiteLien(XMLGenerateurDefinitions::DonneLienSimple(XMLGenerateurDefinitions::kLienChargeLocutions));
        QVariantList n;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            n = Evalue(compte).toList();
            return n.size() == 3 && n[1].toInt() > 0;
        }, 20000)) << fois;
        EXPECT_EQ(n[0].toInt(), 1) << "the phrases replace those already shown";
        EXPECT_EQ(n[1].toInt(), attendues);
        EXPECT_GE(n[2].toInt(), 1) << "each source's phrases under their own arrow";
    }
    // Loaded phrases are sections like the others: their arrows are saved with the page's.
    const QString fleches = Evalue(QStringLiteral("donne_positions_fleches()")).toString();
    // One arrow for each section of the whole page, with those just loaded included; a shorter
    // text would shift the saved positions when they are restored.
    EXPECT_EQ(fleches.size(), Evalue(QStringLiteral("document.querySelectorAll('div.section').length")).toInt());
}

// The page functions on what they are given: text stays text, a malformed or foreign XML changes
// nothing, an empty fragment adds nothing.
TEST_F(PageDefinitionsEssai, LesFonctionsDeContenuNeMettentQueDuTexte) {
    Montre("maisonnette");
    AttendsChargement();
    struct Cas {
        const char* nom;
        QString script;
        bool ajoute;
    };
    // Holds an address that runs a script and a tag written with entities, which the XML parser
    // turns back into "<img ...>" characters. The text is put between single quotes in the script
    // below, so it must contain neither an apostrophe nor a line break.
    const QString locutions = QStringLiteral(
        "<locutions nombre=\"1\"><lien href=\"javascript:alert(1)\">Masquer</lien><source>Essai</source>"
        "<locution selection=\"oui\"><texte>Un &lt;img src=x onerror=alert(1)&gt; piège</texte>"
        "<definition>Sens</definition></locution></locutions>");
    const QString definitions = QStringLiteral(
        "<definitions><source>Suite</source><entree vedette=\"chaton\"><definition numero=\"1.\" "
        "surligne=\"oui\"><texte>Petit <surligne>chat</surligne></texte></definition></entree></definitions>");
    // The refused inputs come first, while the page is still as loaded; the last two add the
    // content that the checks after the loop look at.
    const Cas cas[] = {
        {"XML mal formé", QStringLiteral("chargeLocutions('<locutions><locution>')"), false},
        {"autre élément", QStringLiteral("chargeLocutions('<definitions/>')"), false},
        {"pas une chaîne", QStringLiteral("chargeLocutions(42)"), false},
        {"fragment vide", QStringLiteral("ajouteContenuDefinitions('')"), false},
        {"locutions", QStringLiteral("chargeLocutions('%1')").arg(locutions), true},
        {"définitions d'un fragment suivant", QStringLiteral("ajouteContenuDefinitions('%1')").arg(definitions), true},
    };
    // The length of the body's markup serves as a cheap sign of change. It is read again before
    // each case, so what an earlier case added does not count for the next one.
    const QString etat = QStringLiteral("document.body.innerHTML.length");
    for (const Cas& c : cas) {
        const int avant = Evalue(etat).toInt();
        // Both are checked because they could disagree: the function's answer says whether it took
        // the content, the length whether the page really changed.
        EXPECT_EQ(Evalue(c.script).toBool(), c.ajoute) << c.nom;
        EXPECT_EQ(Evalue(etat).toInt() != avant, c.ajoute) << c.nom;
    }
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelectorAll('img').length")).toInt(), 0) << "markup in a text stays text";
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelector('div.locution.choisie .texte-locution').textContent")).toString(),
              QStringLiteral("Un <img src=x onerror=alert(1)> piège"));
    // A missing attribute comes back as null, read here as an empty string: the link keeps its
    // place but loses its address.
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelector('div.options-locutions a').getAttribute('href')")).toString(),
              QString())
        << "only the page's own addresses are kept";
    // The page has its own definitions already, so the last block is taken, the one just added.
    // The word's highlight must survive as an element inside the highlighted definition.
    EXPECT_EQ(Evalue(QStringLiteral("var d=document.querySelectorAll('div.definitions');"
                                    "d[d.length-1].querySelector('.definition.surlignee .surligne').textContent"))
                  .toString(),
              QStringLiteral("chat"));
}
