// The selection of a real page: its context computed by the page's script, the selection-menu button
// after a rest on the pushed rectangles, a double click looked up once per event, the lookup and
// replace items of the menus, and the definition popover measuring its document (sizes by content
// kind and zoom, the document's overflow style left as it was, a double click inside it).

#include "MoteurSysteme.h"
#include "PageDeControleurEssai.h"
#include "PagesEssai.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/EtatWikipedia.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/DefinitionsLocutionsViewController.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "dictionnaires/fenetre/pages/PhylactereViewController.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Lexivor.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "vitrane/DCPopoverWrapper.h"
#include "vitrane/DCVueAvecNotifications.h"

#include "fondation/qt/tests/web/EvaluationPageEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

// Named: the test files of this folder are compiled together.
namespace essai_selection {

namespace fs = std::filesystem;

// The process id in the folder name keeps two runs started at the same time apart. The suite's
// set-up fills this folder, each test's set-up names it as the data folder, and the suite's
// tear-down deletes it.
const std::string kDonneesSelection = QUILLANE_DOSSIER_ESSAIS_PAGES "/selection-" + std::to_string(getpid());

// A window that notes the lookups and replacements the pages ask of it.
class FenetreEssai : public FenDictionnairesCocoa {
public:
    // Each lookup is appended with its dictionary type, so a test can check the word, the type
    // and, by the length of the list, that one event gave one lookup.
    void motCliquePourDef(const UniChaine& mot, int type) override { recherches.push_back({mot.EnUTF8(), type}); }
    // Tests steer the page through this answer. Given the page's own window, the page counts as
    // inside the dictionaries window. Given another widget, it counts as outside, which changes
    // where lookups go and which replacement words the menu offers.
    QWidget* DonneFenetre() override { return fenetre; }
    bool permetRemplacementDansTexteur() override { return remplacement; }
    std::vector<UniChaine> chainesRemplacement() override { return mots; }
    void remplaceDansTexteur(const UniChaine& mot) override { remplaces.push_back(mot.EnUTF8()); }
    // The window's own items: a copy item, as the window's edit items have.
    void ajouteItemsMenuCtxlWebView(QMenu* menu, QWidget*) override {
        // The item carries the object name "copy:", by which the copy-link test finds its
        // position. It is off by default, so a menu has it only when a test asks.
        if (copie)
            menu->addAction(QStringLiteral("Copier"))->setObjectName(QStringLiteral("copy:"));
    }
    bool copie = false;
    std::vector<std::pair<std::string, int>> recherches;
    std::vector<std::string> remplaces;
    QWidget* fenetre = nullptr;
    bool remplacement = false;
    // The words offered for replacement while the page is in this window. Outside it, the menu
    // offers the selected word instead and these are not used.
    std::vector<UniChaine> mots;
};

using essai_pages::PageDeControleur;

// The page XML of a test: its HTML as it stands, the body's style given.
UniChaine PageBrute(const std::string& html, const std::string& corps = "") {
    // Both arguments are pasted into the XML without escaping. The HTML must therefore be
    // well-formed XML, with its tags closed, and the style must hold no double quote, which would
    // end the attribute. The sheet named here, Brut.xsl, is the one the suite's set-up writes.
    return UniChaine::DepuisUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<?xml-stylesheet type=\"text/xsl\" href=\"Brut.xsl\"?>\n"
                                 "<ouvrage type=\"17\" corps=\"" + corps + "\"><html>" + html + "</html></ouvrage>");
}

// Tests load small pages with Charge, select text by element id, then either send the view the
// messages a page script would send or call the controller directly. The answers come back
// asynchronously, so nearly every check waits on a condition first.
class SelectionPageWeb : public ::testing::Test {
protected:
    // Builds a small display folder once for the suite: five sheets and scripts copied from the
    // sources, plus Brut.xsl written by hand. Pages therefore run with the program's real scripts
    // but with a body that the test decides.
    static void SetUpTestSuite() {
        ASSERT_TRUE(QCoreApplication::instance());
        EnregistreSchemasInternes();
        const fs::path affichage = fs::path(kDonneesSelection) / "affichage";
        // A process id can come round again, so a folder of that name may already exist. It has to
        // go first, because copy_file without options fails on a file that is already there.
        fs::remove_all(kDonneesSelection);
        // Makes the display folder and its subfolder in one call. copy_file creates no parent
        // folder, so this has to come before the copies.
        fs::create_directories(affichage / "dictionnaires");
        const fs::path sources = fs::path(QUILLANE_DONNEES_SOURCES) / "affichage";
        for (const char* fichier : {"Base.css", "Base.js", "dictionnaires/Base.xsl", "dictionnaires/Generique.xsl",
                                    "dictionnaires/Phylactere.xsl"})
            fs::copy_file(sources / fichier, affichage / fichier);
        QFile f(QString::fromStdString((affichage / "dictionnaires/Brut.xsl").string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The import is relative, so this sheet must lie beside Base.xsl, and XSLT wants it before
        // the other declarations. The body takes its style from the corps attribute, then the
        // children of the html element without the element itself, then the markup of the
        // selection-menu button.
        f.write(R"xsl(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="Base.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>
  <xsl:template match="/">
    <html><head><xsl:call-template name="entete"/></head>
    <body style="{/ouvrage/@corps}"><xsl:copy-of select="/ouvrage/html/node()"/><xsl:call-template name="bouton-menu-selection"/></body></html>
  </xsl:template>
</xsl:stylesheet>
)xsl");
    }
    static void TearDownTestSuite() {
        // With an error code passed in, a removal that fails does not throw out of the suite's
        // tear-down.
        std::error_code ignoree;
        fs::remove_all(kDonneesSelection, ignoree);
    }
    // Set again before each test, because the tear-down empties the list of data folders.
    void SetUp() override { lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(kDonneesSelection)}); }
    void TearDown() override {
        // googletest calls the tear-down even after a failed ASSERT in the test body, so a popover
        // that a test left open is closed here and does not reach the next test.
        DCPopoverManager::manager().fermeTousLesPopovers();
        lexivor::MetsDossiersDonnees({});
    }

    // A page with one web view, shown and loaded.
    template <class Page = OuvrageViewController, class... A>
    static std::unique_ptr<Page> Charge(const UniChaine& xml, A&&... arguments) {
        // Builds a page of the wanted class with the arguments given and returns it once its
        // document has loaded. A load that does not end within 20 seconds is recorded as a
        // failure, but the page is still returned, since ASSERT cannot be used in a function that
        // returns a value.
        auto page = std::make_unique<Page>(std::forward<A>(arguments)...);
        auto* vue = new QuilWebView;
        page->enregistreWebView(vue);
        page->MetsVuePrincipale(vue);
        vue->resize(500, 400);
        vue->show();
        // The spy must exist before the document is asked for. It records only the signals sent
        // after its creation, so a load that ended early would otherwise be missed and the wait
        // would run to its limit.
        QSignalSpy fin(vue, &QuilWebView::chargementTermine);
        OuvrageViewController::afficheXMLDansWebView(vue, xml);
        EXPECT_TRUE(fin.wait(20000));
        return page;
    }
    // Gives the first registered view. The page must have at least one, which holds for the pages
    // Charge makes.
    static QuilWebView& Vue(OuvrageViewController& page) { return *page.mesWebViews().front()->webView; }

    // Selects the text of the element of that id (its first text node, whole).
    static void Selectionne(QuilWebView& vue, const QString& id) {
        // For <b id="b">le chat</b> the first child is a text node, so the range covers the text
        // inside it. When the first child is an element, the range covers the whole content of the
        // outer one. Earlier ranges are removed first because a browser may ignore addRange while
        // one is present. The element must not be empty.
        EvalueDansLaPage(vue, QStringLiteral("(function(){var n=document.getElementById('%1');var r=document.createRange();"
                                             "r.selectNodeContents(n.firstChild.nodeType===3?n.firstChild:n);"
                                             "var s=window.getSelection();s.removeAllRanges();s.addRange(r);})()")
                                  .arg(id));
    }
    static std::optional<ContexteSelection> Contexte(QuilWebView& vue) {
        std::optional<ContexteSelection> resultat;
        bool fini = false;
        // The answer comes later through the callback. An empty context is a valid answer, so a
        // separate flag, and not the result, tells that the callback has run.
        OuvrageViewController::contextePourSelectionHTML(&vue, [&](std::optional<ContexteSelection> c) {
            resultat = std::move(c);
            fini = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fini; }, 20000));
        return resultat;
    }
    // Builds the message a page sends for a click, at the fixed point (10, 10). The count tells a
    // single click from a double one, and the sequence number identifies the event: sending the
    // same number twice stands for one event reported twice.
    static QVariantMap Clic(int nombre, qint64 sequence, bool alt = false) {
        return {{"genre", "clic"}, {"x", 10.0}, {"y", 10.0}, {"nombre", nombre}, {"alt", alt}, {"bouton", 0},
                {"sequence", sequence}};
    }
};

// Checks the headword, the sentence around it and the position of one in the other, first for a
// selection inside a nested element, then for one too long to be kept whole.
TEST_F(SelectionPageWeb, LeContexteDuMotEnGrasEstLaPhraseDuParagraphe) {
    // The second paragraph has a double space and a tab on purpose: both must come out as one
    // space in the headword.
    auto page = Charge(PageBrute("<p id=\"p\">Voir <b id=\"b\">le chat</b> noir</p><p id=\"q\">un  deux\ttrois quatre "
                                 "cinq six sept huit</p><div id=\"d\">x</div>"));
    QuilWebView& vue = Vue(*page);
    Selectionne(vue, QStringLiteral("b"));
    const std::optional<ContexteSelection> c = Contexte(vue);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->vedette.EnUTF8(), "le chat");
    EXPECT_EQ(c->phrase.EnUTF8(), "Voir le chat noir");
    // Counted in the sentence of the whole paragraph, not in the bold element: "Voir " takes
    // positions 0 to 4, so "le chat" starts at 5 and runs for 7 characters.
    EXPECT_EQ(c->offset, 5);
    EXPECT_EQ(c->longueur, 7);
    Selectionne(vue, QStringLiteral("q"));
    const std::optional<ContexteSelection> long_ = Contexte(vue);
    ASSERT_TRUE(long_);
    // Of the eight selected words the first five are kept and an ellipsis takes the place of the
    // rest.
    EXPECT_EQ(long_->vedette.EnUTF8(), "un deux trois quatre cinq\u2026");
    // The length is that of the shortened headword with its ellipsis, 26 characters here, and not
    // that of the text selected in the page.
    EXPECT_EQ(long_->longueur, long_->vedette.Longueur());
    // Across blocks, or nothing selected: no context.
    EvalueDansLaPage(vue, QStringLiteral("window.getSelection().selectAllChildren(document.body)"));
    EXPECT_FALSE(Contexte(vue));
    EvalueDansLaPage(vue, QStringLiteral("window.getSelection().removeAllRanges()"));
    EXPECT_FALSE(Contexte(vue));
}

// A selection message changes the controller's selection only if the text holds a letter or a
// digit, yet each message announces the replacement words.
TEST_F(SelectionPageWeb, LaSelectionVaAuControleurSiElleALettreOuChiffre) {
    essai_ouvrages::FenetreNotee notes;
    // Declared before the page so that it is destroyed after it: the page is given a pointer to
    // this controller.
    essai_ouvrages::PageEssai ctrl(&notes, essai_ouvrages::TreizePages().front());
    auto page = Charge<PageDeControleur>(PageBrute("<p>Voir <b id=\"b\">le chat</b> noir</p>"), &ctrl);
    QuilWebView& vue = Vue(*page);
    std::vector<CtrlDictionnaires*> annonces;
    QObject::connect(page.get(), &OuvrageViewController::motsRemplacement, [&](CtrlDictionnaires* c) { annonces.push_back(c); });
    struct Cas {
        const char* texte;
        const char* attendu;
    };
    // The order matters, since the cases share one controller. Punctuation alone and the empty
    // text must leave the "le chat" of the first case in place, and "42" then replaces it. The
    // four messages give four announcements, the two refused texts included.
    const Cas cas[] = {{"le chat", "le chat"}, {" , ; ", "le chat"}, {"", "le chat"}, {"42", "42"}};
    for (const Cas& c : cas) {
        vue.RecoisMessage({{"genre", "selection"}, {"texte", QString::fromUtf8(c.texte)}});
        EXPECT_EQ(ctrl.DonneSelection().EnUTF8(), c.attendu) << c.texte;
    }
    // The words offered for replacement announced for that controller, at each change.
    EXPECT_EQ(annonces, std::vector<CtrlDictionnaires*>(4, &ctrl));
}

// The reader must take a context only when it has exactly the expected fields, with the expected
// types and an offset inside the sentence. Each bad case departs from the good one in a single
// point, so a failure names the check that gave way.
TEST_F(SelectionPageWeb, UnContextePousseMalFormeEstIgnore) {
    struct Cas {
        const char* nom;
        QVariant reponse;
        bool pris;
    };
    // The offset agrees with the sentence: in "le chat", "chat" starts at position 3.
    const QVariantMap bon{{"vedette", "chat"}, {"phrase", "le chat"}, {"offset", 3}};
    QVariantMap champEnPlus = bon;
    // One field too many is enough to refuse the whole context. The name is that of a real member
    // of the result, whose value must not be taken from the page.
    champEnPlus.insert("longueur", 999999);
    QVariantMap offsetTexte = bon;
    // QVariant would readily convert this text to the number 3, so the refusal shows that the type
    // itself is checked and not just whether a conversion works.
    offsetTexte["offset"] = "3";
    QVariantMap offsetNegatif = bon;
    offsetNegatif["offset"] = -4;
    QVariantMap offsetAuDela = bon;
    // Far past the seven characters of the sentence, and too large for a 32-bit integer as well,
    // so the bound has to be applied before the value is narrowed.
    offsetAuDela["offset"] = 1e12;
    QVariantMap vedetteNombre = bon;
    // The same rule the other way round: a number could be turned into the text "12", but it is
    // refused as a headword.
    vedetteNombre["vedette"] = 12;
    const Cas cas[] = {
        {"bon", bon, true},
        {"champ inconnu", champEnPlus, false},
        {"offset texte", offsetTexte, false},
        {"offset négatif", offsetNegatif, false},
        {"offset au-delà de la phrase", offsetAuDela, false},
        {"vedette nombre", vedetteNombre, false},
        {"texte", QVariant(QStringLiteral("chat")), false},
        {"rien", QVariant(), false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(OuvrageViewController::LisContextePage(c.reponse).has_value(), c.pris) << c.nom;
}

// Plays the mouse twice over the selection. The first time it leaves after 200 ms and the button
// must not appear. The second time it rests until the button shows, and the button's own rectangle
// then joins the areas.
TEST_F(SelectionPageWeb, LeBoutonApparaitApres300msDeRepos_PasApres200) {
    auto page = Charge(PageBrute("<p id=\"p\" style=\"margin-top:50px\">Voir <b id=\"b\">le chat</b> noir</p>"));
    QuilWebView& vue = Vue(*page);
    Selectionne(vue, QStringLiteral("b"));
    // Called directly, as if the view had reported a new selection. The page answers later with
    // the rectangles of the selected text, hence the wait on the list of areas.
    page->webViewSelectionDidChange(&vue);
    DonneesWebViewDelegate* donnees = page->donneesAvecWebView(&vue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !donnees->selectionAreas.empty(); }, 20000));
    // A copy, not a reference: the list of areas is filled again when the button appears, and this
    // rectangle is still needed to bring the mouse back.
    const QRectF r = donnees->selectionAreas.front();
    const auto souris = [&](QPointF p) { vue.RecoisMessage({{"genre", "souris"}, {"x", p.x()}, {"y", p.y()}}); };
    QSignalSpy bouton(page.get(), &OuvrageViewController::boutonMenuSelectionAffiche);
    souris(r.center());
    EXPECT_TRUE(donnees->mouseInSelection);
    QTest::qWait(200);
    souris(QPointF(r.right() + 200, r.bottom() + 200));
    EXPECT_FALSE(donnees->mouseInSelection);
    // Together with the first 200 ms this makes at least 500 ms since the mouse came in, well past
    // the 300 ms delay. A timer that was not stopped on leaving would have shown the button by
    // now.
    QTest::qWait(300);
    // Left after 0.2 s: the button was only hidden.
    for (const QList<QVariant>& signal : bouton)
        EXPECT_FALSE(signal.at(1).toBool());
    // Drops the signals of the first pass, so that the first one read below belongs to the second
    // rest.
    bouton.clear();
    souris(r.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bouton.isEmpty(); }, 5000));
    EXPECT_TRUE(bouton.first().at(1).toBool());
    EXPECT_TRUE(EvalueDansLaPage(vue, QStringLiteral("document.getElementById('boutonMenuSelection').classList.contains('visible')"))
                    .toBool());
    // The button's rectangle keeps it shown while the mouse moves onto it.
    ASSERT_EQ(donnees->selectionAreas.size(), 2u);
    souris(donnees->selectionAreas.back().center());
    EXPECT_TRUE(donnees->mouseInSelection);
    // Rectangles a page pushes that are not rectangles: no area.
    page->prendsRectanglesSelection(donnees, QStringLiteral("{{0, 0}, {-5, 1e12}};bidon"));
    // The point is the corner named by the first malformed rectangle. Had that text been read as
    // an area, the mouse could have counted as inside.
    souris(QPointF(0, 0));
    EXPECT_FALSE(donnees->mouseInSelection);
}

// Two rules decide whether a double click is looked up: its sequence number must be new, and the
// mark left by a followed link must not be set.
TEST_F(SelectionPageWeb, UnDoubleClicEstRechercheUneFoisParEvenement_PasSIlCompleteUnLien) {
    FenetreEssai fenetre;
    QWidget autreFenetre;
    fenetre.fenetre = &autreFenetre; // the page is not in the dictionaries window: lookups go to it
    auto page = Charge(PageBrute("<p>Voir <b id=\"b\">le chat</b> noir</p>"));
    page->setCtrlFen(&fenetre);
    QuilWebView& vue = Vue(*page);
    Selectionne(vue, QStringLiteral("b"));
    vue.RecoisMessage(Clic(2, 7));
    vue.RecoisMessage(Clic(2, 7)); // the same event reported twice
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.recherches.empty(); }, 20000));
    // The lookup is asynchronous, so a second one for the repeated event would come a little
    // later. The pause gives it time to show up before the count.
    QTest::qWait(300);
    ASSERT_EQ(fenetre.recherches.size(), 1u);
    EXPECT_EQ(fenetre.recherches.front().first, "le chat");
    // The first click of the pair followed a link: no lookup, and the mark is used up.
    page->setSimpleClicDejaTraite(true);
    // The number 9 has not been used yet, so the event cannot be dropped as a repeat: the missing
    // lookup is due to the mark alone.
    vue.RecoisMessage(Clic(2, 9));
    QTest::qWait(300);
    EXPECT_EQ(fenetre.recherches.size(), 1u);
    EXPECT_FALSE(page->simpleClicDejaTraite());
    // A further double click is looked up again, which shows that the mark stopped one event and
    // no more.
    vue.RecoisMessage(Clic(2, 11));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre.recherches.size() == 2; }, 20000));
    // A single click clears the mark a link left.
    page->setSimpleClicDejaTraite(true);
    vue.RecoisMessage(Clic(1, 12));
    EXPECT_FALSE(page->simpleClicDejaTraite());
}

// The same page is asked for its menu twice, first as if it stood outside the dictionaries window,
// then inside, to compare a single replacement word with a choice of several.
TEST_F(SelectionPageWeb, LeMenuRemplaceParLeMotEnGrasOuParUnSousMenu) {
    FenetreEssai fenetre;
    fenetre.remplacement = true;
    fenetre.mots = {UniChaine(u"matou"), UniChaine(u"minet")};
    auto page = Charge(PageBrute("<p>Voir <b id=\"b\">le chat</b> noir</p>"));
    page->setCtrlFen(&fenetre);
    QuilWebView& vue = Vue(*page);
    Selectionne(vue, QStringLiteral("b"));
    // Asks for a menu and waits for one other than the last. The menu is built after the page has
    // answered, so reading it at once would give back the previous one. The result may be null
    // after a failed wait, so callers check it.
    const auto menu = [&]() -> QMenu* {
        QMenu* avant = page->dernierMenu();
        vue.RecoisMessage({{"genre", "menu"}, {"x", 20.0}, {"y", 20.0}, {"lien", ""}});
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->dernierMenu() && page->dernierMenu() != avant; }, 20000));
        return page->dernierMenu();
    };
    // Outside the dictionaries window (the note): the selected word itself, in bold.
    QWidget autreFenetre;
    fenetre.fenetre = &autreFenetre;
    QMenu* unMot = menu();
    ASSERT_TRUE(unMot);
    // Found by its object name, which does not depend on the word in its title.
    QAction* remplace = unMot->findChild<QAction*>(QStringLiteral("remplaceDansTexteur:"));
    ASSERT_TRUE(remplace);
    // The title stays plain text. The word to set in bold travels apart in a property, and only
    // the label that shows the item has the bold tags. The window's own words, matou and minet,
    // play no part here.
    EXPECT_EQ(remplace->text(), QStringLiteral("Remplacer dans le texte par le chat"));
    EXPECT_EQ(remplace->property("quillaneMotGras").toString(), QStringLiteral("le chat"));
    // Shown with the word in bold.
    auto* riche = qobject_cast<QWidgetAction*>(remplace);
    ASSERT_TRUE(riche);
    auto* etiquette = qobject_cast<QLabel*>(riche->defaultWidget());
    ASSERT_TRUE(etiquette);
    EXPECT_EQ(etiquette->text(), QStringLiteral("Remplacer dans le texte par <b>le chat</b>"));
    // The label covers the item in the menu, so a click lands on the label and must still trigger
    // the action.
    QTest::mouseClick(etiquette, Qt::LeftButton);
    EXPECT_EQ(fenetre.remplaces, std::vector<std::string>{"le chat"});
    // In the dictionaries window: the window's words, several in a submenu.
    fenetre.fenetre = vue.window();
    QMenu* plusieurs = menu();
    ASSERT_TRUE(plusieurs);
    QMenu* sousMenu = nullptr;
    for (QAction* a : plusieurs->actions())
        if (a->menu())
            sousMenu = a->menu();
    ASSERT_TRUE(sousMenu);
    EXPECT_EQ(sousMenu->title(), QStringLiteral("Remplacer dans le texte"));
    ASSERT_EQ(sousMenu->actions().size(), 2);
    EXPECT_EQ(sousMenu->actions().at(1)->text(), QStringLiteral("minet"));
    // The second item must send its own word. The list of replacements already holds "le chat"
    // from the first menu, so the last entry is the one to read.
    sousMenu->actions().at(1)->trigger();
    EXPECT_EQ(fenetre.remplaces.back(), "minet");
}

// The copy-link item needs two things: an http or https link under the mouse, and a copy item in
// the menu, before which it is placed.
TEST_F(SelectionPageWeb, CopierLeLienSeulementSurUnLienWebEtAvantLaCopie) {
    FenetreEssai fenetre;
    fenetre.remplacement = true;
    fenetre.mots = {UniChaine(u"matou")};
    auto page = Charge(PageBrute("<p>Voir <b id=\"b\">le chat</b> noir</p>"));
    page->setCtrlFen(&fenetre);
    fenetre.fenetre = Vue(*page).window();
    QuilWebView& vue = Vue(*page);
    Selectionne(vue, QStringLiteral("b"));
    struct Cas {
        const char* lien;
        bool copie;
        bool attendu;
    };
    // The ftp case fails on the scheme, the fourth on the absent copy item although its link is
    // good, and the last on having no link at all.
    const Cas cas[] = {{"https://fr.wikipedia.org/wiki/Chat", true, true}, {"http://exemple.org/", true, true},
                       {"ftp://exemple.org/fichier", true, false}, {"https://exemple.org/", false, false},
                       {"", true, false}};
    for (const Cas& c : cas) {
        fenetre.copie = c.copie;
        QMenu* avant = page->dernierMenu();
        vue.RecoisMessage({{"genre", "menu"}, {"x", 20.0}, {"y", 20.0}, {"lien", QString::fromUtf8(c.lien)}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->dernierMenu() && page->dernierMenu() != avant; }, 20000)) << c.lien;
        const QList<QAction*> actions = page->dernierMenu()->actions();
        // Both positions start at -1, meaning not found, so the test below on lien >= 0 tells
        // whether the item is there.
        int lien = -1, copie = -1;
        for (int i = 0; i < actions.size(); ++i) {
            if (actions[i]->objectName() == QLatin1String("copyLink:"))
                lien = i;
            if (actions[i]->objectName() == QLatin1String("copy:"))
                copie = i;
        }
        EXPECT_EQ(lien >= 0, c.attendu) << c.lien;
        if (c.attendu) {
            // The link item comes immediately before the copy item, with nothing between them.
            EXPECT_EQ(lien + 1, copie) << c.lien;
            EXPECT_EQ(actions[lien]->text(), QStringLiteral("Copier le lien"));
            EXPECT_EQ(actions[lien]->data().toUrl(), QUrl(QString::fromUtf8(c.lien)));
        }
    }
}

TEST_F(SelectionPageWeb, LeMenuDeSelectionSousLeBoutonEtLAncreWikipediaSousLePoint) {
    FenetreEssai fenetre;
    fenetre.remplacement = true;
    fenetre.mots = {UniChaine(u"matou")};
    auto page = Charge(PageBrute("<p>Voir <b id=\"b\">le chat</b> noir</p><div class=\"lien_wikipedia\" "
                                 "style=\"margin-top:40px\"><span>voir</span> <a id=\"w\" "
                                 "href=\"wikipedia:Chat_domestique\">Wikipédia</a></div>"));
    page->setCtrlFen(&fenetre);
    fenetre.fenetre = Vue(*page).window();
    QuilWebView& vue = Vue(*page);
    Selectionne(vue, QStringLiteral("b"));
    // The page's script shows the button first, because the menu is to open under it. The menu is
    // then asked for directly, without waiting for the mouse to rest.
    EvalueDansLaPage(vue, QStringLiteral("afficherMenuSelection()"));
    page->afficheMenuSelection(&vue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->dernierMenu() != nullptr; }, 20000));
    EXPECT_EQ(page->dernierMenu()->objectName(), QStringLiteral("MenuSelection"));
    EXPECT_FALSE(page->dernierMenu()->actions().isEmpty());
    // The anchor under a point: the link's, none elsewhere, none for a forged point.
    const QVariantList r = EvalueDansLaPage(vue, QStringLiteral("(function(){var r=document.getElementById('w')"
                                                                ".getBoundingClientRect();return [r.left+3+scrollX,r.top+3+scrollY];})()"))
                               .toList();
    ASSERT_EQ(r.size(), 2);
    const auto ancre = [&](QPointF point) {
        // Stays empty until the callback runs. An empty string is a real answer, meaning no link
        // at that point, and must not be confused with no answer yet.
        std::optional<UniChaine> trouvee;
        OuvrageViewController::ancreWikipediaAuPoint(&vue, point, [&](const UniChaine& href) { trouvee = href; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return trouvee.has_value(); }, 20000));
        return trouvee.value_or(UniChaine()).EnUTF8();
    };
    EXPECT_EQ(ancre(QPointF(r[0].toDouble(), r[1].toDouble())), "wikipedia:Chat_domestique");
    EXPECT_EQ(ancre(QPointF(5, 5)), "");
    EXPECT_EQ(ancre(QPointF(std::nan(""), 5)), "");
}

// ---- The definition popover

class PhylactereWeb : public SelectionPageWeb {
protected:
    struct Mesure {
        // The ideal size is asked of the controller after the measurement, the announced one comes
        // with its signal. They differ when the document has to scroll, as the announced width
        // then makes room for the scroll bar.
        TailleVue ideale, annoncee;
    };
    // A popover of that kind and zoom showing the document; its size once measured.
    static Mesure Mesure_(PhylactereViewController& p, const std::string& html, const std::string& corps) {
        // Loads the document into the popover and waits for the size it announces. The spy is made
        // before the document is given, so that the first announcement is not lost.
        DCVueAvecNotifications* vue = p.view();
        vue->show();
        QSignalSpy annonce(&p, &PhylactereViewController::contentWouldChangeSize);
        p.pagePhylactere()->afficheDocument(PageBrute(html, corps));
        EXPECT_TRUE(annonce.wait(20000));
        Mesure m;
        m.ideale = p.donneTailleIdeale();
        // If the wait failed there is no signal to read. The test is already marked as failed, and
        // this guard avoids reading an empty list.
        if (!annonce.isEmpty())
            m.annoncee = annonce.first().at(1).value<TailleVue>();
        return m;
    }
};

TEST_F(PhylactereWeb, TaillesParGenreEtZoom) {
    // Read from the style in use, since the width of a scroll bar differs from one style to
    // another.
    const double ascenseur = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    struct Cas {
        const char* nom;
        int genre;
        double zoom;
        const char* html;
        const char* corps;
        TailleVue initiale, ideale, annoncee;
    };
    // For kind 1 the height follows the document up to 320: 40 stays 40, 500 becomes 320 and the
    // announced width gains a scroll bar. Kind 0 keeps its size whatever the document, 340 by 115
    // times the zoom of 1.5. For kind 3 the width follows the document but not below 245, so 300
    // stays and 200 becomes 245, and a content 100 high gives 115.
    const Cas cas[] = {
        {"locution, document de 500", 1, 1, "<div style=\"height:500px\"></div>", "margin:0;padding:0",
         {216, 75}, {216, 320}, {216 + ascenseur, 320}},
        {"locution, document de 40", 1, 1, "<div style=\"height:40px\"></div>", "margin:0;padding:0",
         {216, 75}, {216, 40}, {216, 40}},
        {"genre 0 au zoom 1,5", 0, 1.5, "<div style=\"height:60px\"></div>", "margin:0;padding:0",
         {510, 172.5}, {510, 172.5}, {510, 172.5}},
        {"genre 3, 300 de large", 3, 1, "<div style=\"height:100px;width:300px\"></div>",
         "margin:0;padding:0;display:inline-block", {245, 245}, {300, 115}, {300, 115}},
        {"genre 3, 200 de large", 3, 1, "<div style=\"height:100px;width:200px\"></div>",
         "margin:0;padding:0;display:inline-block", {245, 245}, {245, 115}, {245, 115}},
    };
    for (const Cas& c : cas) {
        auto* p = new PhylactereViewController(c.genre, c.zoom);
        DCVueAvecNotifications* vue = p->view();
        // The widget's size is in whole pixels and the casts cut the fraction: 172.5 is expected
        // as 172.
        EXPECT_EQ(vue->size(), QSize(static_cast<int>(c.initiale.largeur), static_cast<int>(c.initiale.hauteur))) << c.nom;
        const Mesure m = Mesure_(*p, c.html, c.corps);
        EXPECT_EQ(m.ideale, c.ideale) << c.nom;
        EXPECT_EQ(m.annoncee, c.annoncee) << c.nom;
        delete vue; // takes its controller
    }
}

// The popover's page is the definitions page made for popovers: a popover XML naming no sheet is
// shown through the popover contents' sheet, without a background of its own.
TEST_F(PhylactereWeb, LaPageDuPhylactereEstCelleDesDefinitionsEtMontreSonContenu) {
    auto* p = new PhylactereViewController(1, 1.0);
    DCVueAvecNotifications* vue = p->view();
    auto* page = dynamic_cast<DefinitionsLocutionsViewController*>(p->ouvrageVC());
    ASSERT_TRUE(page);
    // The cast goes to the interface type first, so that the two pointers compare as the same
    // object.
    EXPECT_EQ(static_cast<IPagePhylactere*>(page), p->pagePhylactere());
    EXPECT_EQ(page->DonneWebViewPrincipale(), page->monWebView());
    EXPECT_FALSE(page->monWVPrecisions()) << "the quotations layout: one web view";
    vue->show();
    QSignalSpy annonce(p, &PhylactereViewController::contentWouldChangeSize);
    p->pagePhylactere()->afficheDocument(UniChaine(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   u"<phylactere genre=\"1\"><origine langues=\"latin\"/></phylactere>"));
    ASSERT_TRUE(annonce.wait(20000));
    QuilWebView& web = *page->monWebView();
    // The class comes from the genre attribute of the XML, which names no sheet itself: finding it
    // shows that the contents' sheet was applied.
    EXPECT_EQ(EvalueDansLaPage(web, QStringLiteral("document.body.className")).toString(),
              QStringLiteral("phylactere genre-1"));
    EXPECT_EQ(EvalueDansLaPage(web, QStringLiteral("document.querySelector('.langues').textContent")).toString(),
              QStringLiteral("latin"));
    EXPECT_EQ(web.page()->backgroundColor(), QColor(Qt::transparent));
    delete vue;
}

// Two independent points: a missing text multiplier falls back to zoom 1, and measuring the
// document leaves no trace in its style.
TEST_F(PhylactereWeb, UnePageSansZoomDonneLeZoom1EtLeStyleDeDebordementResteLeMeme) {
    // An opening page without a web view has no text multiplier.
    OuvrageViewController sansVue;
    EXPECT_FALSE(sansVue.textSizeMultiplier());
    auto* p = new PhylactereViewController(1, sansVue.textSizeMultiplier());
    EXPECT_EQ(p->textSizeMultiplier(), 1);
    EXPECT_EQ(p->view()->size(), QSize(216, 75));
    // The page sets its own overflow to scroll before it is measured. The height must still come
    // out as 40 with no room added for a bar, and the value read back afterwards must still be the
    // page's.
    const Mesure m = Mesure_(*p, "<div style=\"height:40px\"></div>"
                                 "<script>document.documentElement.style.overflow=\"scroll\"</script>",
                             "margin:0;padding:0");
    EXPECT_EQ(m.ideale, (TailleVue{216, 40}));
    QuilWebView* web = p->pagePhylactere()->DonneWebViewPrincipale();
    EXPECT_EQ(EvalueDansLaPage(*web, QStringLiteral("document.documentElement.style.overflow")).toString(),
              QStringLiteral("scroll"));
    delete p->view();
}

// Runs the whole path with a real popover: the content is measured, the popover resized, and a
// double click inside closes it and sends the word to the window.
TEST_F(PhylactereWeb, UnDoubleClicDansLePhylactereLeFermeEtChercheDansLaPageDerriere) {
    FenetreEssai fenetre;
    QWidget dictionnaires;
    fenetre.fenetre = &dictionnaires;
    QWidget page;
    page.resize(600, 500);
    page.show();
    auto* p = new PhylactereViewController(1, 1.0);
    DCVueAvecNotifications* contenu = p->view();
    // The popover's page needs the recording window too, since the lookup starts from that page
    // and not from the widget behind.
    p->ouvrageVC()->setCtrlFen(&fenetre);
    DCPopoverWrapper* popover = DCPopoverWrapper::nouveauPopoverMaison();
    popover->setContentView(contenu);
    QSignalSpy fermeture(popover, &DCPopoverWrapper::popoverDidClose);
    popover->showRelativeToRect(QRect(100, 100, 40, 16), &page, DCPopoverWrapper::kBordMaxX);
    QSignalSpy annonce(p, &PhylactereViewController::contentWouldChangeSize);
    p->pagePhylactere()->afficheDocument(
        PageBrute("<div class=\"locution\">Mettre <b id=\"b\">le chat</b> dans le sac.</div>"));
    ASSERT_TRUE(annonce.wait(20000));
    // Lets the popover take the new size, which it does after the announcement.
    QTest::qWait(100);
    // The popover follows the announced size.
    const TailleVue annoncee = annonce.first().at(1).value<TailleVue>();
    // The announced size may have a fraction and is rounded up, so that no part of the content is
    // cut off.
    EXPECT_EQ(p->view()->size(), QSize(static_cast<int>(std::ceil(annoncee.largeur)), static_cast<int>(std::ceil(annoncee.hauteur))));
    const QString png = QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/phylactere-ouvert.png");
    EXPECT_TRUE(popover->grab().save(png));
    QuilWebView* web = p->pagePhylactere()->DonneWebViewPrincipale();
    Selectionne(*web, QStringLiteral("b"));
    web->RecoisMessage(Clic(2, 3));
    // Once the closing has been seen, the lookup must already be recorded, which is why the next
    // check does not wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fermeture.isEmpty(); }, 20000));
    ASSERT_EQ(fenetre.recherches.size(), 1u);
    EXPECT_EQ(fenetre.recherches.front().first, "le chat");
}

// Takes its dictionaries from the engine's fixture and not from SelectionPageWeb, so it has to
// register the internal schemes for itself.
class PhylactereMoteur : public essai_ouvrages::MoteurSysteme {
protected:
    void SetUp() override {
        MoteurSysteme::SetUp();
        EnregistreSchemasInternes();
    }
};

// A popover is built from a link, as a click would do, with content kind 9, for which the
// definitions page has nothing to show.
TEST_F(PhylactereMoteur, LeGenre9DeLaPageDesDefinitionsNeMontreRien_SansControleurPasDePhylactere) {
    EnregistreEtatsDictionnaires();
    CtrlBibliothequeImpl bibliotheque(nullptr, nullptr, nullptr);
    CtrlDictionnaires* definitions = bibliotheque.DonneOuvrages().DonneCtrlDictionnaires(17);
    ASSERT_TRUE(definitions);
    XMLGenerateurOuvrage::InfoLienPhylactere info;
    info.x = 10, info.y = 10, info.largeur = 20, info.hauteur = 12;
    info.genreContenu = 9;
    info.identificateur = UniChaine(u"h1");
    const UniChaine lien = XMLGenerateurOuvrage::DonneLienPhylactere(info);
    // The link must be readable back into its parts, otherwise the popover below would fail for a
    // reason that has nothing to do with its kind.
    ASSERT_TRUE(XMLGenerateurOuvrage::DonneInfoLienPhylactere(lien));
    PageDeControleur page(definitions);
    PhylactereViewController* p = PhylactereViewController::phylactereAvecLienCliquay(lien, page);
    ASSERT_TRUE(p);
    // The popover's page is the definitions' page for popovers, which knows the page behind it.
    auto* pageDefinitions = dynamic_cast<DefinitionsLocutionsViewController*>(p->ouvrageVC());
    ASSERT_TRUE(pageDefinitions);
    EXPECT_TRUE(pageDefinitions->estDansPhylactere());
    EXPECT_EQ(pageDefinitions->ouvrageParent(), &page);
    EXPECT_EQ(pageDefinitions->monOuvrage(), std::optional<CtrlDictionnaires*>(definitions));
    EXPECT_EQ(p->typeContenu(), 9);
    EXPECT_EQ(p->ctrlOuvrage(), definitions);
    // The popover borrows the controller of the page that opened it. The library keeps it, so
    // deleting the view must not delete the controller.
    EXPECT_FALSE(p->proprietaireOuvrage());
    DCVueAvecNotifications* vue = p->view();
    EXPECT_EQ(vue->size(), QSize(120, 25));
    // Gives an unwanted load the time to start before the view is checked.
    QTest::qWait(200);
    // Nothing is loaded into its web view: no document at all (a view taken from the reserve keeps its
    // empty page).
    QuilWebView* web = p->pagePhylactere()->DonneWebViewPrincipale();
    EXPECT_FALSE(web->EstEnTrainDeCharger());
    // A view that never received an address has no document to question, so the script runs only
    // on one that has.
    if (!web->url().isEmpty())
        EXPECT_EQ(EvalueDansLaPage(*web, QStringLiteral("document.body ? document.body.textContent : ''")).toString(),
                  QString());
    delete vue;
    // An opening page without a controller: no popover.
    OuvrageViewController sansControleur;
    EXPECT_FALSE(PhylactereViewController::phylactereAvecLienCliquay(lien, sansControleur));
}

// The lookup items of a real library: the page's own work is the definitions, so the two offered
// types have one title and give one item, which looks the selection up in that work.
class MenusBibliotheque : public SelectionPageWeb {
protected:
    // These static functions hide those of the base class, so the base's must be called by hand or
    // the display folder would not be built. The tear-down undoes the two steps in the opposite
    // order.
    static void SetUpTestSuite() {
        SelectionPageWeb::SetUpTestSuite();
        essai_ouvrages::MoteurSystemeCharge::Charge();
    }
    static void TearDownTestSuite() {
        essai_ouvrages::MoteurSystemeCharge::Decharge();
        SelectionPageWeb::TearDownTestSuite();
    }
    void SetUp() override {
        // The skip leaves this function before the base's set-up, and googletest then does not run
        // the test body.
        if (!essai_ouvrages::MoteurSystemeCharge::EstCharge())
            GTEST_SKIP() << "dictionnaires du système absents";
        SelectionPageWeb::SetUp();
    }
};

class FenetreAvecBibliotheque : public FenetreEssai {
public:
    CtrlBibliothequeImpl* monCtrlBibliotheque() override { return bibliotheque; }
    // Type 3 has a title of its own and the others share one, which gives the menu two types with
    // the same title to merge.
    UniChaine titrePourTypeDictionnaire(int type, const UniChaine& mot) override {
        return UniChaine::DepuisUTF8(std::string(type == 3 ? "Antonymes de " : "Définitions de ") + mot.EnUTF8());
    }
    CtrlBibliothequeImpl* bibliotheque = nullptr;
};

// A page of the synonyms that offers the definitions, its own work and the antonyms.
class PageSynonymes : public PageDeControleur {
public:
    using PageDeControleur::PageDeControleur;
    // Type 17 appears twice on purpose: with type 3 this makes three offers but only two distinct
    // titles.
    std::vector<int> ouvragesPourMenuContextuel() override { return {17, 17, 3}; }
};

// The types 17, 17 and 3 must give two items, one per title, each carrying the type it looks up.
TEST_F(MenusBibliotheque, UnElementParTitreQuiChercheDansSonOuvrage) {
    EnregistreEtatsDictionnaires();
    CtrlBibliothequeImpl bibliotheque(nullptr, nullptr, nullptr);
    CtrlDictionnaires* definitions = bibliotheque.DonneOuvrages().DonneCtrlDictionnaires(17);
    ASSERT_TRUE(definitions);
    FenetreAvecBibliotheque fenetre;
    fenetre.bibliotheque = &bibliotheque;
    auto page = Charge<PageSynonymes>(PageBrute("<p>Voir <b id=\"b\">le chat</b> noir</p>"), definitions);
    page->setCtrlFen(&fenetre);
    QWidget autre;
    fenetre.fenetre = &autre;
    QuilWebView& vue = Vue(*page);
    Selectionne(vue, QStringLiteral("b"));
    vue.RecoisMessage({{"genre", "menu"}, {"x", 20.0}, {"y", 20.0}, {"lien", ""}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->dernierMenu() != nullptr; }, 20000));
    QStringList recherches;
    QAction* definitionsItem = nullptr;
    for (QAction* a : page->dernierMenu()->actions())
        if (a->objectName() == QLatin1String("motCliquePourDef:")) {
            recherches << a->text();
            // The item's data holds the dictionary type. Triggering the item must send that type
            // along with the selected word.
            if (a->data().toInt() == 17)
                definitionsItem = a;
        }
    EXPECT_EQ(recherches, (QStringList{QStringLiteral("Définitions de le chat"), QStringLiteral("Antonymes de le chat")}));
    ASSERT_TRUE(definitionsItem);
    definitionsItem->trigger();
    ASSERT_EQ(fenetre.recherches.size(), 1u);
    EXPECT_EQ(fenetre.recherches.front(), (std::pair<std::string, int>{"le chat", 17}));
}

// The definitions page's context menu over an encyclopaedia link: one item that opens the article in
// the browser, in the language of the library's encyclopaedia, wherever in the link's block the
// menu is asked; elsewhere the lookup items; none without the encyclopaedia.
TEST_F(MenusBibliotheque, LeMenuDesDefinitionsOuvreWikipediaDansLeFureteur) {
    EnregistreEtatsDictionnaires();
    // The library with an encyclopaedia page (the program's comes with its module).
    essai_ouvrages::DescriptionPage encyclopedie;
    encyclopedie.type = CtrlDictionnaires::kTypeWikipedia;
    encyclopedie.ouvrage = 10;
    // The creator must be registered before the library is built, since the library makes its
    // pages from the registered creators. The description is captured by copy because the function
    // is kept and called later.
    CtrlOuvrages::EnregistreCreateurPage(CtrlDictionnaires::kTypeWikipedia, [encyclopedie](CtrlOuvrages& o) {
        return new essai_ouvrages::PageEssai(&o, encyclopedie);
    });
    CtrlBibliothequeImpl bibliotheque(nullptr, nullptr, nullptr);
    // Taken away as soon as the library exists, so that libraries built by other tests do not get
    // this page.
    CtrlOuvrages::EnregistreCreateurPage(CtrlDictionnaires::kTypeWikipedia, nullptr);
    CtrlDictionnaires* definitions = bibliotheque.DonneOuvrages().DonneCtrlDictionnaires(17);
    CtrlDictionnaires* wikipedia = bibliotheque.DonneOuvrages().DonneCtrlDictionnaires(CtrlDictionnaires::kTypeWikipedia);
    ASSERT_TRUE(definitions);
    ASSERT_TRUE(wikipedia);
    FenetreAvecBibliotheque fenetre;
    fenetre.bibliotheque = &bibliotheque;
    QWidget autre;
    fenetre.fenetre = &autre;
    std::unique_ptr<DefinitionsLocutionsViewController> page = DefinitionsLocutionsViewController::citationsHistoriqueViewController();
    page->setCtrlFen(&fenetre);
    page->prendsOuvrage(definitions);
    QuilWebView& vue = *page->monWebView();
    vue.resize(500, 400);
    vue.show();
    {
        QSignalSpy fin(&vue, &QuilWebView::chargementTermine);
        page->afficheDocument(PageBrute("<p>Voir <b id=\"b\">le chat</b> noir</p><div class=\"lien_wikipedia\" "
                                        "style=\"margin-top:40px\"><span id=\"s\">voir</span> <a id=\"w\" "
                                        "href=\"wikipedia:Chat_domestique\">Wikipédia</a></div>"));
        ASSERT_TRUE(fin.wait(20000));
    }
    std::vector<QUrl> ouvertes;
    // Records the addresses that would go to the browser, so the test opens none. It refers to a
    // local list and is therefore replaced by an empty function at the end of the test.
    OuvrageViewController::MetsOuvreurExterieur([&](const QUrl& adresse) { ouvertes.push_back(adresse); });
    const auto point = [&](const char* id) {
        // Gives a point 2 pixels inside the element, in page coordinates. If the script does not
        // return two numbers, the failure is recorded and an empty point is returned, as ASSERT
        // cannot be used here.
        const QVariantList r = EvalueDansLaPage(vue, QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                                    ".getBoundingClientRect();return [r.left+2+scrollX,r.top+2+scrollY];})()")
                                                         .arg(QLatin1String(id)))
                                   .toList();
        EXPECT_EQ(r.size(), 2);
        return r.size() == 2 ? QPointF(r[0].toDouble(), r[1].toDouble()) : QPointF();
    };
    // Returns the items of the new menu, or an empty list if none came in time, which the loop
    // below treats as a failure.
    const auto menu = [&](QPointF p) -> QList<QAction*> {
        QMenu* avant = page->dernierMenu();
        vue.RecoisMessage({{"genre", "menu"}, {"x", p.x()}, {"y", p.y()}, {"lien", ""}});
        if (!QTest::qWaitFor([&] { return page->dernierMenu() && page->dernierMenu() != avant; }, 20000))
            return {};
        return page->dernierMenu()->actions();
    };
    // The expected address is built with the language of the library's encyclopaedia, so the item
    // is checked for the right language as well as the right article.
    const QUrl article(VersQString(DonneURLArticleWikipedia(UniChaine(u"Chat_domestique"), wikipedia->DonneLangue())));
    struct Cas {
        const char* nom;
        const char* id;
        bool wikipedia;
    };
    const Cas cas[] = {{"sur le lien", "w", true}, {"à côté, dans son bloc", "s", true}, {"hors du bloc", "b", false}};
    for (const Cas& c : cas) {
        // Selected again for each case, so that the point outside the link's block has words to
        // look up and its menu is not empty.
        Selectionne(vue, QStringLiteral("b"));
        const QList<QAction*> actions = menu(point(c.id));
        ASSERT_FALSE(actions.isEmpty()) << c.nom;
        // The encyclopaedia item is looked for in first place, where it has to be when the link's
        // menu is shown.
        const bool item = actions.front()->objectName() == QLatin1String("wikipediaNavigateurExterne:");
        EXPECT_EQ(item, c.wikipedia) << c.nom;
        if (item) {
            EXPECT_EQ(actions.front()->text(), QStringLiteral("Ouvrir Wikipédia dans votre fureteur"));
            EXPECT_EQ(actions.front()->data().toUrl(), article);
            int recherches = 0;
            for (QAction* a : actions)
                recherches += a->objectName() == QLatin1String("motCliquePourDef:");
            EXPECT_EQ(recherches, 0) << "the link's menu is its own";
            actions.front()->trigger();
            ASSERT_EQ(ouvertes.size(), 1u);
            EXPECT_EQ(ouvertes.back(), article);
            // Emptied so that the next case again expects exactly one address.
            ouvertes.clear();
        }
    }
    // The library without its encyclopaedia: the link offers nothing of its own.
    fenetre.bibliotheque = nullptr;
    // With no library there is no encyclopaedia to take the language from, so even a point right
    // on the link must not give the item.
    const QList<QAction*> sans = menu(point("w"));
    for (QAction* a : sans)
        EXPECT_NE(a->objectName(), QStringLiteral("wikipediaNavigateurExterne:"));
    OuvrageViewController::MetsOuvreurExterieur({});
}

} // namespace essai_selection


namespace essai_selection {

// A double click with Alt on the definitions page looks the word up in the definitions; without Alt
// the base's lookup in the page's own work (none here: the page holds no controller).
TEST_F(SelectionPageWeb, UnDoubleClicAvecAltChercheDansLesDefinitions) {
    FenetreEssai fenetre;
    std::unique_ptr<DefinitionsLocutionsViewController> page = DefinitionsLocutionsViewController::citationsHistoriqueViewController();
    page->setCtrlFen(&fenetre);
    QuilWebView& vue = *page->monWebView();
    vue.resize(500, 400);
    vue.show();
    // Puts the page inside the dictionaries window. The page is given no controller, so type 17
    // can only come from the Alt key.
    fenetre.fenetre = vue.window();
    {
        QSignalSpy fin(&vue, &QuilWebView::chargementTermine);
        page->afficheDocument(PageBrute("<p>Voir <b id=\"b\">le chat</b> noir</p>"));
        ASSERT_TRUE(fin.wait(20000));
    }
    Selectionne(vue, QStringLiteral("b"));
    vue.RecoisMessage(Clic(2, 7, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre.recherches.empty(); }, 20000));
    EXPECT_EQ(fenetre.recherches.front(), (std::pair<std::string, int>{"le chat", 17}));
    // The new number keeps this click from being dropped as a repeat of the first: nothing is
    // added because, without Alt, the page has no work of its own to search.
    vue.RecoisMessage(Clic(2, 8, false));
    // Leaves time for an unwanted lookup to arrive before the count is checked.
    QTest::qWait(300);
    EXPECT_EQ(fenetre.recherches.size(), 1u);
}

} // namespace essai_selection
