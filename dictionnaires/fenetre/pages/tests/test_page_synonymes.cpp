// The synonyms and antonyms page over its real sheet and script: the arrow walk, the links and what
// they tell the controller, the double click, the drag of the selected word, the zoom of the panel, the
// state, and a picture of the page.

#include "OutilsPagesOuvrages.h"
#include "PanneauDefinitionsNote.h"

#include "dictionnaires/controle/CtrlSynonymesAntonymes.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/fenetre/pages/ContexteSelectionPage.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/SynonymesViewController.h"
#include "fondation/EtatOuvrageHTML.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <QApplication>
#include <QSplitter>

namespace {

using namespace essai_pages_ouvrages;
using essai_ouvrages::FenetreNotee;
using essai_ouvrages::LiensNotes;
using essai_ouvrages::PanneauNote;
using essai_ouvrages::U8;
using G = XMLGenerateurSynonymes;
using R = InterfaceAnalex_MotResultat;

// A definitions panel that also notes the links it is given.
class PanneauLiens : public PanneauNote {
public:
    bool TraiteLien(const UniChaine& lien) override {
        liens.push_back(U8(lien));
        return true;
    }
    std::vector<std::string> liens;
};

// The link text of a word of the fixtures: the page's own word picks it, any other its text.
UniChaine LienMot(const std::string& mot) {
    return mot == "maison" ? G::DonneLienSimple(G::kLienVedette) : G::DonneLien(G::kLienTexte, UniChaine::DepuisUTF8(mot));
}

// A page of one sense holding these words, as synonyms or antonyms.
UniChaine PageMots(const std::vector<std::string>& mots, bool antonymes = false, int type = 2) {
    const std::string element = antonymes ? "antonymes" : "synonymes";
    const std::string mot = antonymes ? "antonyme" : "synonyme";
    std::string corps = "<" + element + " mot=\"maison\" nombre=\"" + std::to_string(mots.size()) +
                        "\" source=\"Essai\"><sens categorie=\"Nom\" lien=\"quildico:syn-groupe\">";
    for (const std::string& m : mots)
        corps += "<" + mot + " lien=\"" + Adresse(LienMot(m)) + "\">" + m + "</" + mot + ">";
    corps += "</sens></" + element + ">";
    return PageXML("Synonymes.xsl", antonymes ? 3 : type, corps);
}

QString IdMot(const std::string& mot) { return VersQString(LienMot(mot)); }

class PageSynonymesVue : public ::testing::Test {
protected:
    // Before the first web view: the internal schemes must be known to the engine then.
    static void SetUpTestSuite() { UtiliseAffichageDuProgramme(); }
    void SetUp() override {
        UtiliseAffichageDuProgramme();
        monCtrl.MetsLangue(kFrancais);
        monCtrl.MetsLiensAppli(std::make_unique<LiensNotes>(mesAppelsAppli));
        maPage.setCtrlFen(&maFenetre);
        maPage.prendsCtrlDefSecondaire(&monPanneau);
        maPage.prendsOuvrage(&monCtrl);
        maPage.monSplitView()->resize(800, 400);
        maPage.monSplitView()->show();
    }
    void TearDown() override { lexivor::MetsDossiersDonnees({}); }

    void Charge(const UniChaine& xml) {
        ASSERT_TRUE(AttendsChargement(*maPage.monWebView(), [&] { maPage.afficheDocument(xml); }));
    }
    QuilWebView& Mots() { return *maPage.monWebView(); }
    QString Selection() { return Evalue(Mots(), QStringLiteral("window.getSelection().toString()")).toString(); }
    // The page's console, kept in the page.
    void EcouteConsole() {
        Evalue(Mots(), QStringLiteral("window.__journal=[];console.log=function(m){window.__journal.push(String(m));}"));
    }
    QStringList Console() { return Evalue(Mots(), QStringLiteral("window.__journal")).toStringList(); }
    // The arrow walk from the page's native side: whether a word was selected.
    bool Fleche(bool droite) {
        std::optional<bool> reponse;
        maPage.selectionneMotDansView(&Mots(), droite, [&](bool choisi) { reponse = choisi; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return reponse.has_value(); }, 20000));
        return reponse.value_or(false);
    }

    FenetreElements maFenetre;
    FenetreNotee maFenetreOuvrages;
    PanneauLiens monPanneau;
    CtrlSynonymes monCtrl{&maFenetreOuvrages, &monPanneau};
    std::vector<std::string> mesAppelsAppli;
    SynonymesViewController maPage;
};

// ---- The arrow walk

struct CasFleche {
    const char* nom;
    bool antonymes;
    // Run in the page before the walk.
    const char* preparation;
    // The word selected before (empty: none).
    std::string depart;
    bool droite;
    bool reponse;
    // The selection after the walk.
    std::string selection;
    bool message;
};

TEST_F(PageSynonymesVue, LaMarcheAuxFleches) {
    const CasFleche cas[] = {
        {"antonymes seuls", true, "", "", true, true, "petit", false},
        {"du dernier mot au premier visible", false, "", "foyer", true, true, "demeure", false},
        {"à gauche, du premier au dernier", false, "", "demeure", false, true, "foyer", false},
        {"un mot hors de la vue est sauté", false,
         "var e=document.getElementById('syn-texte_logis');e.style.position='relative';e.style.top='3000px';",
         "demeure", true, true, "foyer", false},
        {"aucun mot visible", false, "document.getElementById('contenu_syn').style.marginTop='5000px';", "demeure", true,
         false, "demeure", false},
        {"sans conteneur", false, "document.getElementById('contenu_syn').id='autre';", "logis", true, false, "logis", true},
    };
    for (const CasFleche& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<std::string> mots =
            c.antonymes ? std::vector<std::string>{"petit", "minuscule"} : std::vector<std::string>{"demeure", "logis", "foyer"};
        Charge(PageMots(mots, c.antonymes));
        EcouteConsole();
        Evalue(Mots(), QString::fromUtf8(c.preparation));
        if (!c.depart.empty())
            ASSERT_TRUE(Evalue(Mots(), QStringLiteral("quillaneSynonymes.reselectionne(%1)")
                                           .arg(QStringLiteral("'") + IdMot(c.depart) + QStringLiteral("'")))
                            .toBool());
        // The page reports its new selection to the controller on its own, a moment later.
        if (!c.depart.empty())
            QTest::qWaitFor([&] { return U8(monCtrl.DonneSelection()) == c.depart; }, 2000);
        const UniChaine selectionAvant = monCtrl.DonneSelection();
        EXPECT_EQ(Fleche(c.droite), c.reponse);
        EXPECT_EQ(Selection().toStdString(), c.selection);
        const QStringList console = Console();
        EXPECT_EQ(console.contains(QStringLiteral(
                      "Erreur: Il devrait toujours y avoir un noeud #contenu_syn ou #contenu_ant dans le document.")),
                  c.message)
            << console.join(QLatin1Char('|')).toStdString();
        // A word chosen is picked by the controller, as a click on it would be.
        if (c.reponse)
            EXPECT_EQ(U8(monCtrl.DonneSelection()), c.selection);
        else
            EXPECT_EQ(monCtrl.DonneSelection(), selectionAvant);
    }
}

// The arrow keys in the page walk the same way and pick the word through the page's link.
TEST_F(PageSynonymesVue, LaToucheFlecheChoisitLeMotSuivant) {
    Charge(PageMots({"demeure", "logis", "foyer"}));
    ASSERT_TRUE(Evalue(Mots(), QStringLiteral("quillaneSynonymes.reselectionne('%1')").arg(IdMot("demeure"))).toBool());
    const QVariant evite = Evalue(Mots(), QStringLiteral(
        "(function(){var e=new KeyboardEvent('keydown',{key:'ArrowRight',bubbles:true,cancelable:true});"
        "document.body.dispatchEvent(e);return e.defaultPrevented;})()"));
    // The page took the key (no scrolling), and its link reached the controller.
    EXPECT_TRUE(evite.toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return U8(monCtrl.DonneSelection()) == "logis"; }, 20000)) << U8(monCtrl.DonneSelection());
    EXPECT_EQ(Selection(), QStringLiteral("logis"));
    EXPECT_FALSE(maPage.simpleClicDejaTraite());
}

// ---- Links

TEST_F(PageSynonymesVue, UnLienTraiteEffaceLeSimpleClicUnAutreLeMet) {
    maPage.setSimpleClicDejaTraite(true);
    EXPECT_TRUE(maPage.webViewLienCliquay(maPage.monWebView(), LienMot("logis")));
    EXPECT_FALSE(maPage.simpleClicDejaTraite());
    EXPECT_EQ(U8(monCtrl.DonneSelection()), "logis");
    // A heading: the controller does not handle it.
    EXPECT_FALSE(maPage.webViewLienCliquay(maPage.monWebView(), G::DonneLienSimple(G::kLienGroupe)));
    EXPECT_TRUE(maPage.simpleClicDejaTraite());
    // A link text the controller does not know (an id the page made up): nothing, not even a lookup.
    monPanneau.liens.clear();
    EXPECT_FALSE(maPage.webViewLienCliquay(maPage.monWebView(), UniChaine(u"bidule")));
    EXPECT_EQ(U8(monCtrl.DonneSelection()), "logis");
    EXPECT_TRUE(mesAppelsAppli.empty());
    EXPECT_TRUE(monPanneau.liens.empty());
    // From the panel, or without a web view: the panel's controller.
    EXPECT_FALSE(maPage.webViewLienCliquay(maPage.monWVDef(), UniChaine(u"def-rien")));
    EXPECT_FALSE(maPage.webViewLienCliquay(nullptr, UniChaine(u"def-inerte")));
    EXPECT_EQ(monPanneau.liens, (std::vector<std::string>{"def-rien", "def-inerte"}));
    EXPECT_EQ(U8(monCtrl.DonneSelection()), "logis");
}

// After a reload the word clicked last is selected again.
TEST_F(PageSynonymesVue, LeDernierMotChoisiResteSelectionneApresUnRechargement) {
    ASSERT_TRUE(maPage.webViewLienCliquay(maPage.monWebView(), LienMot("foyer")));
    Charge(PageMots({"demeure", "logis", "foyer"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Selection() == QStringLiteral("foyer"); }, 20000)) << Selection().toStdString();
}

// ---- Double click

TEST_F(PageSynonymesVue, LeDoubleClic) {
    const R maison(kFrancais, UniChaine(u"maison"), UniChaine(u"maison"), UniChaine(u"nom"), 10, R::kMotNom);
    monCtrl.MetsMotResultat(&maison, UniChaine(u"maison"));
    // The page's own word is the selected one, with its word result.
    ASSERT_TRUE(maPage.webViewLienCliquay(maPage.monWebView(), LienMot("maison")));
    ASSERT_NE(monCtrl.DonneMotSelectionnay(), nullptr);
    const ContexteSelection surMaison{UniChaine(u"maison"), UniChaine(u"maison, logis"), 0, 6};
    const ContexteSelection surLogis{UniChaine(u"logis"), UniChaine(u"maison, logis"), 8, 5};

    struct Cas {
        const char* nom;
        ContexteSelection contexte;
        bool alt;
        int tag;
        bool motResultat;
    };
    const Cas cas[] = {
        {"le synonyme choisi porte son mot", surMaison, false, 2, true},
        {"un autre mot porte son contexte", surLogis, false, 2, false},
        {"Alt: les définitions", surLogis, true, 17, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        maFenetre.elements.clear();
        maPage.doubleCliqueAvecContexte(maPage.monWebView(), c.contexte, c.alt);
        ASSERT_EQ(maFenetre.elements.size(), 1u);
        const ElementRecherche& e = maFenetre.elements[0];
        EXPECT_EQ(e.tag, c.tag);
        if (c.motResultat) {
            const auto* mot = std::get_if<std::shared_ptr<const R>>(&e.objet);
            ASSERT_TRUE(mot && *mot);
            EXPECT_EQ(**mot, maison);
        } else {
            const auto* contexte = std::get_if<ContexteSelection>(&e.objet);
            ASSERT_TRUE(contexte);
            EXPECT_EQ(contexte->vedette, c.contexte.vedette);
            EXPECT_EQ(contexte->phrase, c.contexte.phrase);
            EXPECT_EQ(contexte->offset, c.contexte.offset);
        }
    }
    // No context: nothing.
    maFenetre.elements.clear();
    maPage.doubleCliqueAvecContexte(maPage.monWebView(), std::nullopt, false);
    EXPECT_TRUE(maFenetre.elements.empty());

    // In the definitions panel the word is looked up inside the panel, not in the window.
    monPanneau.liens.clear();
    maPage.doubleCliqueAvecContexte(maPage.monWVDef(), surLogis, false);
    EXPECT_TRUE(maFenetre.elements.empty());
    EXPECT_EQ(monPanneau.liens, std::vector<std::string>{"motcliquay_logis"});

    // The antonyms page sends the synonyms' tag too, and offers the synonyms and the definitions.
    CtrlAntonymes antonymes(&maFenetreOuvrages, &monPanneau);
    antonymes.MetsLangue(kFrancais);
    maPage.prendsOuvrage(&antonymes);
    maPage.doubleCliqueAvecContexte(maPage.monWebView(), surLogis, false);
    ASSERT_EQ(maFenetre.elements.size(), 1u);
    EXPECT_EQ(maFenetre.elements[0].tag, 2);
    EXPECT_EQ(maPage.ouvragesPourMenuContextuel(), (std::vector<int>{2, 17}));
}

// A word double-clicked in the page: the page's context reaches the window.
TEST_F(PageSynonymesVue, UnMotDoubleCliqueDansLaPageArriveALaFenetre) {
    Charge(PageMots({"demeure", "logis", "foyer"}));
    ASSERT_TRUE(Evalue(Mots(), QStringLiteral("quillaneSynonymes.reselectionne('%1')").arg(IdMot("logis"))).toBool());
    EXPECT_EQ(maPage.webViewDoubleCliquay(maPage.monWebView()), std::optional<bool>(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maFenetre.elements.empty(); }, 20000));
    const auto* contexte = std::get_if<ContexteSelection>(&maFenetre.elements[0].objet);
    ASSERT_TRUE(contexte);
    EXPECT_EQ(U8(contexte->vedette), "logis");
    EXPECT_EQ(U8(contexte->phrase), "demeure, logis, foyer");
    EXPECT_EQ(contexte->offset, 9);
    EXPECT_EQ(contexte->longueur, 5);
    EXPECT_EQ(maFenetre.elements[0].tag, 2);
}

// The page's double clicks: one event reported twice is looked up once; a double click whose first
// click was a link that was not handled is no lookup.
TEST_F(PageSynonymesVue, UnDoubleClicSignaleDeuxFoisNeCompteQuUneFois) {
    Charge(PageMots({"demeure", "logis", "foyer"}));
    ASSERT_TRUE(Evalue(Mots(), QStringLiteral("quillaneSynonymes.reselectionne('%1')").arg(IdMot("logis"))).toBool());
    const MessagePageWeb doubleClic{MessagePageWeb::kClic, {}, 10, 10, 2, false, 0, 5, {}};
    maPage.MessagePage(Mots(), doubleClic);
    maPage.MessagePage(Mots(), doubleClic);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !maFenetre.elements.empty(); }, 20000));
    QTest::qWait(200);
    EXPECT_EQ(maFenetre.elements.size(), 1u);
    maFenetre.elements.clear();
    maPage.setSimpleClicDejaTraite(true);
    maPage.MessagePage(Mots(), MessagePageWeb{MessagePageWeb::kClic, {}, 10, 10, 2, false, 0, 9, {}});
    EXPECT_FALSE(maPage.simpleClicDejaTraite());
    QTest::qWait(300);
    EXPECT_TRUE(maFenetre.elements.empty());
}

// What the page answers for a context is checked before use.
TEST(ContexteSelectionPage, UneReponseMalFormeeNeDonneRien) {
    const QVariantMap bon{{"vedette", "logis"}, {"phrase", "maison, logis"}, {"offset", 8.0}, {"longueur", 5.0}};
    ASSERT_TRUE(LisContexteSelection(bon));
    auto avec = [&](const char* cle, const QVariant& valeur) {
        QVariantMap m = bon;
        m.insert(QString::fromLatin1(cle), valeur);
        return QVariant(m);
    };
    const QVariant mauvais[] = {
        QVariant(),
        QVariant(QStringLiteral("logis")),
        avec("offset", -1.0),
        avec("offset", 2.5),
        avec("offset", 9.0), // past the phrase's end
        avec("offset", QStringLiteral("8")),
        avec("longueur", 4.0),
        avec("longueur", 1e12),
        avec("vedette", QString()),
        avec("vedette", 3.0),
        avec("inconnu", 1.0),
    };
    for (const QVariant& m : mauvais)
        EXPECT_FALSE(LisContexteSelection(m)) << QVariant(m).toString().toStdString();
}

// ---- Drag

// Only the selected word carries its request, beside its text; any other dragged text is only text.
TEST_F(PageSynonymesVue, SeulLeMotChoisiGlisseAvecSaRequete) {
    const R maison(kFrancais, UniChaine(u"maison"), UniChaine(u"maison"), UniChaine(u"nom"), 10, R::kMotNom);
    monCtrl.MetsMotResultat(&maison, UniChaine(u"maison"));
    Charge(PageMots({"demeure", "maison", "foyer"}));
    ASSERT_TRUE(maPage.webViewLienCliquay(maPage.monWebView(), LienMot("maison")));
    const QString requete = VersQString(RequeteDictionnaireImpl(maison).Serialise());
    EXPECT_EQ(maPage.requeteGlisse().requete, requete);
    const QString glisse = QStringLiteral(
        "(function(){var dt=new DataTransfer();"
        "document.getElementById('%1').dispatchEvent(new DragEvent('dragstart',{bubbles:true,dataTransfer:dt}));"
        "return [dt.getData('application/x-quil_dictionnaires_mot'), dt.getData('text/plain')];})()");
    for (const auto& [mot, porte] : {std::pair{std::string("maison"), true}, std::pair{std::string("demeure"), false}}) {
        SCOPED_TRACE(mot);
        Evalue(Mots(), QStringLiteral("window.getSelection().selectAllChildren(document.getElementById('%1'))").arg(IdMot(mot)));
        QVariantList donnees;
        // The request reaches the page once the view has pushed it.
        QTest::qWaitFor([&] {
            donnees = Evalue(Mots(), glisse.arg(IdMot(mot))).toList();
            return donnees.size() == 2 && !donnees[0].toString().isEmpty() == porte;
        }, 10000);
        ASSERT_EQ(donnees.size(), 2);
        EXPECT_EQ(donnees[0].toString(), porte ? requete : QString());
        EXPECT_EQ(donnees[1].toString(), porte ? QStringLiteral("maison") : QString());
    }
}

// ---- Zoom, state, print

TEST_F(PageSynonymesVue, LePanneauAOnzeDouziemesDuZoom) {
    maPage.MetsFacteurTexte(1.2);
    EXPECT_DOUBLE_EQ(maPage.monWebView()->textSizeMultiplier(), 1.2);
    EXPECT_NEAR(maPage.monWVDef()->textSizeMultiplier(), 1.1, 1e-6);
}

TEST_F(PageSynonymesVue, LEtatGardeLeDefilementEtLesFleches) {
    Charge(PageMots({"demeure", "logis", "foyer"}));
    // A sense's arrow clicked: its words are closed, and the state says so.
    Evalue(Mots(), QStringLiteral("document.querySelector('.fleche').click()"));
    QSignalSpy lues(&maPage, &SynonymesViewController::positionsFlechesLues);
    maPage.MessagePage(Mots(), MessagePageWeb{MessagePageWeb::kClic, {}, 1, 1, 1, false, 0, 1, {}});
    ASSERT_TRUE(lues.wait(10000));
    EXPECT_EQ(maPage.positionsFleches(), QStringLiteral("0"));
    EtatOuvrageHTML etat;
    maPage.remplisEtat(&etat, nullptr);
    EXPECT_EQ(U8(etat.DonnePositionsFleches()), "0");
    // Restored: applied at the end of the next load.
    etat.MetsPositionsFleches(UniChaine(u"1"));
    etat.MetsDefilement(40);
    maPage.retablisEtat(&etat, nullptr);
    EXPECT_EQ(maPage.maPosAvantRafraichissement(), QPointF(0, 40));
    Charge(PageMots({"demeure", "logis", "foyer"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Evalue(Mots(), "donne_positions_fleches()").toString() == "1"; }, 10000));
    EXPECT_TRUE(maPage.maPosAvantRafraichissement().isNull());
}

// ---- The page made by the factory, and its picture

TEST_F(PageSynonymesVue, LaFabriqueDonneLaPageEtSonImage) {
    std::unique_ptr<IVuePage> vue = FabriqueVuesPagesWeb::Instance().CreeVuePage("SynonymesViewController", nullptr);
    ASSERT_TRUE(dynamic_cast<SynonymesViewController*>(vue.get()));
    Charge(PageMots({"demeure", "logis", "foyer", "habitation", "domicile", "maison"}));
    monPanneau.xml = PageXML("Generique.xsl", 17, "<definition>Édifice servant d'habitation.</definition>");
    ASSERT_TRUE(AttendsChargement(*maPage.monWVDef(), [&] { maPage.afficheToi(&monPanneau); }));
    ASSERT_TRUE(Evalue(Mots(), QStringLiteral("quillaneSynonymes.reselectionne('%1')").arg(IdMot("logis"))).toBool());
    QTest::qWait(300);
    const QImage image = maPage.monSplitView()->grab().toImage();
    EXPECT_FALSE(image.isNull());
    QDir().mkpath(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES));
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/page-synonymes.png")));
}

} // namespace
