// The conjugation page over its real sheet and script: the selection with its pronouns written out,
// the double click, the links of kind 101 and their notifications, the zoom (kept, re-applied, and
// given during a load), and a picture of the page.

#include "OutilsPagesOuvrages.h"

#include "dictionnaires/controle/CtrlConjugaison.h"
#include "dictionnaires/fenetre/pages/ConjugaisonViewController.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "fondation/CentreNotifications.h"
#include "lexivor/XMLGenerateurConjugaisons.h"

namespace {

using namespace essai_pages_ouvrages;
using essai_ouvrages::FenetreNotee;
using essai_ouvrages::U8;
using C = XMLGenerateurConjugaisons;

// The controller, noting the links it handles among the notifications the page posts.
class ConjugaisonNotee : public CtrlConjugaison {
public:
    ConjugaisonNotee(IFenOuvrages* fenetre, std::vector<std::string>& journal) : CtrlConjugaison(fenetre), monJournal(journal) {}
    bool TraiteLien(const UniChaine& lien) override {
        monJournal.push_back("TraiteLien:" + U8(lien));
        return CtrlConjugaison::TraiteLien(lien);
    }

private:
    std::vector<std::string>& monJournal;
};

// A present tense of aimer, in the short display ("ns", "vs").
UniChaine PageAimer(const std::string& titre = "aimer") {
    return PageXML("Conjugaisons.xsl", 13,
                   "<conjugaisons verbe=\"" + titre + "\" modele=\":aimer\" forme=\"1\" auxiliaire=\"avoir\" pronominal=\"non\""
                   " phonetique=\"non\" alphabet=\"1\"><options><lien href=\"" + Adresse(C::DonneLien(C::kLienPhonetique)) +
                   "\">Afficher la phonétique</lien></options><mode nom=\"Indicatif\"><temps nom=\"Présent\">"
                   "<forme pronom=\"j'\">aime</forme><forme pronom=\"tu\">aimes</forme><forme pronom=\"il\">aime</forme>"
                   "<forme pronom=\"ns\">aimons</forme><forme pronom=\"vs\">aimez</forme><forme pronom=\"ils\">aiment</forme>"
                   "</temps></mode></conjugaisons>");
}

class PageConjugaisonVue : public ::testing::Test {
protected:
    // Before the first web view: the internal schemes must be known to the engine then.
    static void SetUpTestSuite() { UtiliseAffichageDuProgramme(); }
    void SetUp() override {
        UtiliseAffichageDuProgramme();
        maPage.setCtrlFen(&maFenetre);
        maPage.prendsOuvrage(&monCtrl);
        maPage.webView()->resize(700, 500);
        maPage.webView()->show();
    }
    void TearDown() override {
        CentreNotifications::DonneCentreParDefaut().RetireObservateur(this);
        lexivor::MetsDossiersDonnees({});
    }
    void Charge(const UniChaine& xml) {
        ASSERT_TRUE(AttendsChargement(*maPage.webView(), [&] { OuvrageViewController::afficheXMLDansWebView(maPage.webView(), xml); }));
    }

    FenetreElements maFenetre;
    FenetreNotee maFenetreOuvrages;
    std::vector<std::string> monJournal;
    ConjugaisonNotee monCtrl{&maFenetreOuvrages, monJournal};
    ConjugaisonViewController maPage;
};

// ---- Selection

TEST_F(PageConjugaisonVue, LaSelectionEcritLesPronoms) {
    maPage.webViewAChangeSelection(QStringLiteral("ns aimons"));
    ASSERT_TRUE(maPage.selection());
    EXPECT_EQ(U8(*maPage.selection()), "nous aimons");
    EXPECT_EQ(U8(monCtrl.DonneSelection()), "nous aimons");
    // Without a letter or a digit: none, and the controller gets an empty selection.
    maPage.webViewAChangeSelection(QStringLiteral(" , "));
    EXPECT_FALSE(maPage.selection());
    EXPECT_TRUE(monCtrl.DonneSelection().EstVide());
}

// In the page: a row of the table selected reads "ns aimons", and the controller gets "nous aimons".
TEST_F(PageConjugaisonVue, UneLigneSelectionneeDansLaPage) {
    Charge(PageAimer());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Evalue(*maPage.webView(), QStringLiteral(
            "(function(){var c=document.querySelectorAll('td.forme')[3];var r=document.createRange();"
            "r.selectNodeContents(c);var s=window.getSelection();s.removeAllRanges();s.addRange(r);})()"));
        return U8(monCtrl.DonneSelection()) == "nous aimons";
    }, 20000)) << U8(monCtrl.DonneSelection());
}

// ---- Double click

TEST_F(PageConjugaisonVue, LeDoubleClic) {
    struct Cas {
        const char* nom;
        const char* vedette;
        bool alt;
        int tag;
        // The word sent: a string for a pronoun, else a context of its own.
        const char* mot;
        bool contexte;
    };
    const Cas cas[] = {
        {"ns: nous dans les définitions", "ns", false, 17, "nous", false},
        {"vs avec Alt", "vs", true, 17, "vous", false},
        {"une forme: son contexte", "aimons", false, 0, "aimons", true},
        {"une forme avec Alt", "aimons", true, 17, "aimons", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        maFenetre.elements.clear();
        const UniChaine vedette = UniChaine::DepuisUTF8(c.vedette);
        maPage.doubleCliqueAvecContexte(ContexteSelection{vedette, UniChaine(u"ns aimons"), 3, static_cast<int>(vedette.Longueur())},
                                        c.alt);
        ASSERT_EQ(maFenetre.elements.size(), 1u);
        const ElementRecherche& e = maFenetre.elements[0];
        EXPECT_EQ(e.tag, c.tag);
        if (c.contexte) {
            const auto* contexte = std::get_if<ContexteSelection>(&e.objet);
            ASSERT_TRUE(contexte);
            EXPECT_EQ(U8(contexte->vedette), c.mot);
            EXPECT_EQ(U8(contexte->phrase), c.mot);
            EXPECT_EQ(contexte->offset, 0);
            EXPECT_EQ(contexte->longueur, 6);
        } else {
            const auto* texte = std::get_if<UniChaine>(&e.objet);
            ASSERT_TRUE(texte);
            EXPECT_EQ(U8(*texte), c.mot);
        }
    }
    maFenetre.elements.clear();
    maPage.doubleCliqueAvecContexte(std::nullopt, false);
    EXPECT_TRUE(maFenetre.elements.empty());
}

// A pronoun double-clicked in the page (selected as a double click selects it).
TEST_F(PageConjugaisonVue, UnPronomDoubleCliqueDansLaPage) {
    Charge(PageAimer());
    Evalue(*maPage.webView(), QStringLiteral("window.getSelection().selectAllChildren(document.querySelectorAll('span.pronom')[3])"));
    EXPECT_EQ(maPage.webViewDoubleCliquay(maPage.webView()), std::optional<bool>(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maFenetre.elements.empty(); }, 20000));
    EXPECT_EQ(maFenetre.elements[0].tag, 17);
    const auto* texte = std::get_if<UniChaine>(&maFenetre.elements[0].objet);
    ASSERT_TRUE(texte);
    EXPECT_EQ(U8(*texte), "nous");
}

// ---- Links

TEST_F(PageConjugaisonVue, UnLienDeType101ArchiveTraiteEtRafraichit) {
    CentreNotifications& centre = CentreNotifications::DonneCentreParDefaut();
    for (const char* nom : {kQuilDicoArchiveEtatCourantNotification, kQuilDicoRafraichirFenetreNotification})
        centre.AjouteObservateur(this, nom, &maPage, [this](const Notification& n) { monJournal.push_back(n.nom); });
    const UniChaine marque = C::DonneLien(C::kLienMarque, {{UniChaine(u"masqueOptionAccordAvecAvoir"), UniChaine(u"3")}});
    ASSERT_EQ(C::DonneTypeLien(marque), C::kLienMarque);
    EXPECT_FALSE(maPage.webViewLienCliquay(maPage.webView(), marque));
    EXPECT_EQ(monJournal, (std::vector<std::string>{kQuilDicoArchiveEtatCourantNotification, "TraiteLien:" + U8(marque),
                                                    kQuilDicoRafraichirFenetreNotification}));
    // Another kind: only the controller.
    monJournal.clear();
    const UniChaine options = C::DonneLien(C::kLienOptions);
    EXPECT_FALSE(maPage.webViewLienCliquay(maPage.webView(), options));
    EXPECT_EQ(monJournal, std::vector<std::string>{"TraiteLien:" + U8(options)});
    // No link text, or no controller: nothing.
    monJournal.clear();
    EXPECT_FALSE(maPage.webViewLienCliquay(maPage.webView(), std::nullopt));
    ConjugaisonViewController seule;
    EXPECT_FALSE(seule.webViewLienCliquay(nullptr, marque));
    EXPECT_TRUE(monJournal.empty());
}

// ---- Zoom

TEST_F(PageConjugaisonVue, LeZoomZeroReappliqueLeDernier) {
    Charge(PageAimer());
    const QString zoom = QStringLiteral("quillaneConjugaison.zoom()");
    // 0 before any value: nothing.
    maPage.setTextSizeMultiplier(0);
    EXPECT_EQ(maPage.multiplicateurGarde(), 0);
    EXPECT_DOUBLE_EQ(maPage.webView()->textSizeMultiplier(), 1.0);
    EXPECT_DOUBLE_EQ(Evalue(*maPage.webView(), zoom).toDouble(), 1.0);
    maPage.setTextSizeMultiplier(1.3);
    EXPECT_DOUBLE_EQ(Evalue(*maPage.webView(), zoom).toDouble(), 1.3);
    // The page shows another zoom; 0 puts 1.3 back.
    Evalue(*maPage.webView(), QStringLiteral("dispatch_zoom(2)"));
    maPage.webView()->setTextSizeMultiplier(1.0);
    maPage.setTextSizeMultiplier(0);
    EXPECT_DOUBLE_EQ(maPage.webView()->textSizeMultiplier(), 1.3);
    EXPECT_DOUBLE_EQ(Evalue(*maPage.webView(), zoom).toDouble(), 1.3);
}

// A zoom given while a page loads changes the view at once and reaches the page once it is there (it
// used to run in the page that was going away, and was lost).
TEST_F(PageConjugaisonVue, UnZoomPendantUnChargementArriveALaPage) {
    Charge(PageAimer());
    QSignalSpy fin(maPage.webView(), &QuilWebView::chargementTermine);
    OuvrageViewController::afficheXMLDansWebView(maPage.webView(), PageAimer("chanter"));
    maPage.setTextSizeMultiplier(1.4);
    EXPECT_DOUBLE_EQ(maPage.webView()->textSizeMultiplier(), 1.4);
    ASSERT_TRUE(fin.wait(30000));
    EXPECT_DOUBLE_EQ(Evalue(*maPage.webView(), QStringLiteral("quillaneConjugaison.zoom()")).toDouble(), 1.4);
    EXPECT_TRUE(Evalue(*maPage.webView(), QStringLiteral("document.body.innerText.indexOf('chanter') >= 0")).toBool());
}

// ---- The page made by the factory, and its picture

TEST_F(PageConjugaisonVue, LaFabriqueDonneLaPageEtSonImage) {
    std::unique_ptr<IVuePage> vue = FabriqueVuesPagesWeb::Instance().CreeVuePage("ConjugaisonViewController", nullptr);
    ASSERT_TRUE(dynamic_cast<ConjugaisonViewController*>(vue.get()));
    Charge(PageAimer());
    EXPECT_EQ(maPage.clientRecherche(), maPage.webView());
    EXPECT_TRUE(Evalue(*maPage.webView(), QStringLiteral("document.body.innerText.indexOf('ns aimons') >= 0")).toBool());
    EXPECT_TRUE(Evalue(*maPage.webView(), QStringLiteral("document.body.innerText.indexOf(\"j'aime\") >= 0")).toBool());
    QTest::qWait(300);
    const QImage image = maPage.webView()->grab().toImage();
    EXPECT_FALSE(image.isNull());
    QDir().mkpath(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES));
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/page-conjugaison.png")));
}

} // namespace
