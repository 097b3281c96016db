// The lexical-field page over its real controller (a scripted analyser) and its real sheet: the
// outline's rows and their heights and truncation, its filters and count text, the revealer, the
// double click and the states; the cloud laid out without overlap, its refreshes coalesced, its
// filters, its two places with the pane rules, its links, the history buttons, printing; pictures of
// the small and the maximised cloud. And two faults: rows kept on results the controller deleted,
// and a sense without label that dropped the rows gathered before it.

#include "OutilsPagesOuvrages.h"

#include "AnalexEssai.h"
#include "dictionnaires/controle/CtrlChampLexical.h"
#include "dictionnaires/controle/EtatChampLexical.h"
#include "dictionnaires/fenetre/pages/ChLexDataSource.h"
#include "dictionnaires/fenetre/pages/ChampLexicalViewController.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "RelaisPageEssai.h"
#include "application/impression/UtilitairesImpression.h"
#include "fondation/BullesDAide.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/DOutlineView.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ResultatsChLex.h"
#include "lexivor/XMLGenerateurChampLexical.h"
#include "vitrane/DCToolbarTronqueeAvecMenu.h"
#include "vitrane/tests/EcritureImagesEssai.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include <map>

namespace essai_page_champ_lexical {

using namespace essai_pages_ouvrages;
using essai_ouvrages::U8;
using R = InterfaceAnalex_MotResultat;
using G = XMLGenerateurChampLexical;

R MotChLex(const std::string& mot, std::int32_t entree) {
    return R(kFrancais, UniChaine::DepuisUTF8(mot), UniChaine::DepuisUTF8(mot), UniChaine("nom"), entree, R::kMotNom);
}

struct MotEssai {
    std::string mot;
    float force;
    unsigned valeur = 0;
    unsigned degre = 0;
};
struct CategorieEssai {
    std::string nom;
    std::vector<MotEssai> mots;
};
struct SensEssai {
    std::string libelle;
    std::vector<CategorieEssai> categories;
};

// Entry numbers of the words, so that each word of every field resolves to the same result.
std::int32_t NumeroMot(const std::string& mot) {
    static std::map<std::string, std::int32_t> numeros;
    const auto [it, nouveau] = numeros.emplace(mot, static_cast<std::int32_t>(numeros.size() + 100));
    return it->second;
}

std::unique_ptr<ResultatsChLex> Champ(const std::string& mot, const std::vector<SensEssai>& sens) {
    std::vector<SensChLex> s;
    for (const SensEssai& se : sens) {
        std::vector<CategorieChLex> categories;
        for (const CategorieEssai& c : se.categories) {
            std::vector<EntreeChLex> entrees;
            for (const MotEssai& m : c.mots)
                entrees.emplace_back(UniChaine::DepuisUTF8(m.mot), UniChaine::DepuisUTF8(c.nom), m.force,
                                     MotChLex(m.mot, NumeroMot(m.mot)), m.degre, m.valeur);
            categories.emplace_back(UniChaine::DepuisUTF8(c.nom), std::move(entrees));
        }
        s.emplace_back(UniChaineFormatee(UniChaine::DepuisUTF8(se.libelle)), std::move(categories));
    }
    return std::make_unique<ResultatsChLex>(kFrancais, UniChaine::DepuisUTF8(mot), std::move(s));
}

// The fields of the scripted analyser, by word; a word without one has no lexical field.
const std::map<std::string, std::vector<SensEssai>>& Champs() {
    static const std::map<std::string, std::vector<SensEssai>> champs = {
        {"maison",
         {{"Nom : demeure", {{"Noms", {{"demeure", 4}, {"logis", 2, 2}}}}},
          {"Nom : famille", {{"Noms", {{"famille", 3, 1}}}, {"Adjectifs", {{"domestique", 1, 0, 8}}}}}}},
        {"logis", {{"Nom : abri", {{"Noms", {{"abri", 2}}}}}, {"Nom : habitation", {{"Noms", {{"maison", 2}, {"demeure", 1}}}}}}},
        {"refuge", {{"Nom : abri", {{"Noms", {{"abri", 2}}}}}}},
        {"grand", {{"Adj. : vaste", {{"Adjectifs", {{"vaste", 8}, {"large", 7}, {"ample", 6}, {"immense", 5}, {"étendu", 4},
                                                     {"spacieux", 3}, {"gros", 2}, {"haut", 1}}}}}}},
        {"demeure", {{"Nom : résidence", {{"Noms", {{"résidence", 2}, {"maison", 1}}}, {"Verbes", {{"habiter", 1}}}}}}},
        {"abri", {{"Nom : refuge", {{"Noms", {{"refuge", 2}, {"logis", 1}}}}}}},
        {"étiquette",
         {{"Nom : marque", {{"Noms", {{"marque", 3}}}}},
          {"", {{"Verbes", {{"étiqueter", 2}}}, {"Adjectifs", {{"étiqueté", 1}}}}},
          {"Nom : protocole", {{"Noms", {{"protocole", 2}, {"cérémonial", 1}}}}}}},
    };
    return champs;
}

class AnalexChLexPage : public lexivor::essai::AnalexEssai {
public:
    std::unique_ptr<ResultatsChLex> DonneResultatsChLex(const R& mot) const override {
        const auto it = Champs().find(U8(mot.DonneMot()));
        return it == Champs().end() ? nullptr : Champ(it->first, it->second);
    }
    int DonneNbResultatsChLex(const R& mot, int& sens) const override {
        const auto it = Champs().find(U8(mot.DonneMot()));
        sens = it == Champs().end() ? 0 : static_cast<int>(it->second.size());
        return it == Champs().end() ? 0 : 4;
    }
};

// The application: a state shown goes back to the page the way the window shows it.
class AppliChLex : public LiensAppliDictionnaires {
public:
    std::function<void(EtatAbstrait*)> montre;
    int etatsMontres = 0;
    void AfficheEtatDictionnaires(EtatAbstrait* etat, bool) override {
        ++etatsMontres;
        if (montre)
            montre(etat);
    }
    Prefs* DonnePrefs() override { return nullptr; }
};

class DefautsChLexEssai : public IDefautsUtilisateur {
public:
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        const auto it = valeurs.find(U8(cle));
        return it == valeurs.end() ? sdd::Valeur() : it->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override { valeurs[U8(cle)] = valeur; }
    std::map<std::string, sdd::Valeur> valeurs;
};

std::string TexteLigne(LigneDOV* ligne) {
    if (!ligne)
        return "(aucune)";
    if (const auto* t = std::get_if<TexteAttribue>(ligne->DonneValeurSansCharger(kClefTitreSansCardinalitayDOV)))
        return U8(t->DonneTexte());
    const UniChaine* texte = DonneTexteValeurDOV(ligne->objectForKey(kClefPremiereDOV));
    return texte ? U8(*texte) : "(sans titre)";
}

std::vector<std::string> EnfantsHautNiveau(LigneDOV* racine) {
    std::vector<std::string> textes;
    for (long i = 0; racine && i < racine->nbDEnfantsSansFiltre(); ++i)
        textes.push_back(TexteLigne(racine->enfantALIndexSansFiltre(i)));
    return textes;
}

QString Bulle(unsigned id) {
    UniChaine texte;
    DonneBulleDAide(texte, id);
    return VersQString(texte);
}

// The window: the elements looked up, and what it then shows.
class FenetreChLex : public FenetreElements {
public:
    std::function<void(const ElementRecherche&)> montre;
    void motCliquePourDef(const ElementRecherche& element) override {
        FenetreElements::motCliquePourDef(element);
        if (montre)
            montre(element);
    }
};

class PageChampLexicalVue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UtiliseAffichageDuProgramme(); }
    void SetUp() override {
        UtiliseAffichageDuProgramme();
        ChampLexicalViewController::MetsDefautsUtilisateur(&mesDefauts);
        CtrlChampLexical::EffaceHistoriquesNuage(nullptr);
        monCtrl = std::make_unique<CtrlChampLexical>(&monRelais, nullptr);
        monCtrl->MetsLangue(kFrancais);
        monCtrl->MetsAnalyseur(std::make_unique<AnalexChLexPage>());
        auto appli = std::make_unique<AppliChLex>();
        monAppli = appli.get();
        monAppli->montre = [this](EtatAbstrait* etat) { Montre(etat); };
        monCtrl->MetsLiensAppli(std::move(appli));
        maPage = std::make_unique<ChampLexicalViewController>();
        monRelais.page = maPage.get();
        maPage->setCtrlFen(&maFenetre);
        maPage->prendsOuvrage(monCtrl.get());
        maPage->vuePage()->resize(900, 600);
        maPage->vuePage()->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        monRelais.page = nullptr;
        maPage.reset();
        monCtrl.reset();
        CtrlChampLexical::EffaceHistoriquesNuage(nullptr);
        ChampLexicalViewController::MetsDefautsUtilisateur(nullptr);
        lexivor::MetsDossiersDonnees({});
    }

    // A search of the window: the word, then the refresh that shows the page.
    void Cherche(const std::string& mot) {
        const R r = MotChLex(mot, NumeroMot(mot));
        monCtrl->MetsMotResultat(&r, r.DonneMot());
        monCtrl->Rafraichis();
    }
    // The window showing a state: its word, then the state, which the page restores.
    void Montre(EtatAbstrait* etat) {
        monCtrl->MetsMotResultat(etat->DonneMotResultat(), UniChaine());
        monCtrl->RetablisEtat(etat);
    }
    // A click on a word of the cloud.
    void CliqueNuage(const std::string& mot) {
        const R r = MotChLex(mot, NumeroMot(mot));
        maPage->webViewLienCliquay(maPage->monWebView(), G::DonneLienMot(r));
    }
    // Waits for the cloud's page to be loaded and laid out.
    bool AttendsNuage() {
        return QTest::qWaitFor(
            [&] {
                return maPage->monWebView()->isVisible() &&
                       Evalue(*maPage->monWebView(), QStringLiteral("(function(){var n=document.getElementById('nuage');"
                                                                    "return !!n && n.getAttribute('data-dispose')==='oui';})()"))
                           .toBool();
            },
            30000);
    }
    // The width the cloud's page was laid out for.
    int LargeurDuNuage() {
        return Evalue(*maPage->monWebView(), QStringLiteral("document.getElementById('cadre').getAttribute('data-largeur')"))
            .toString()
            .toInt();
    }
    DOutlineView& Liste() { return *maPage->maListeView(); }
    LigneDOV* Racine() { return maPage->monDataSource()->donneRacine(); }

    RelaisPageEssai monRelais;
    FenetreChLex maFenetre;
    DefautsChLexEssai mesDefauts;
    AppliChLex* monAppli = nullptr;
    std::unique_ptr<CtrlChampLexical> monCtrl;
    std::unique_ptr<ChampLexicalViewController> maPage;
};

// ---------------------------------------------------------------------------------------------------
// The outline

TEST_F(PageChampLexicalVue, LesLignesSelonLeNombreDeSens) {
    const struct {
        const char* mot;
        std::vector<std::string> hautNiveau;
        bool lignesSens;
    } cas[] = {
        // Two senses: their rows at the top.
        {"maison", {"Nom : demeure", "Nom : famille"}, true},
        // One sense: its categories at the top.
        {"refuge", {"Noms"}, false},
        {"demeure", {"Noms", "Verbes"}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        Cherche(c.mot);
        EXPECT_EQ(EnfantsHautNiveau(Racine()), c.hautNiveau);
        LigneDOV* premiere = Racine()->enfantALIndexSansFiltre(0);
        LigneDOV* categorie = c.lignesSens ? premiere->enfantALIndexSansFiltre(0) : premiere;
        LigneDOV* mot = categorie->enfantALIndexSansFiltre(0);
        ASSERT_NE(DonneEntreeChLex(mot), nullptr);
        // Sense rows 2.2 times as high as the others.
        const std::optional<double> hauteurMot = maPage->monDelegate()->outlineViewHeightOfRowByItem(Liste(), *mot);
        const std::optional<double> hauteurHaut = maPage->monDelegate()->outlineViewHeightOfRowByItem(Liste(), *premiere);
        ASSERT_TRUE(hauteurMot && hauteurHaut);
        EXPECT_EQ(*hauteurHaut, c.lignesSens ? std::round(*hauteurMot * 2.2) : *hauteurMot);
    }
}

TEST_F(PageChampLexicalVue, UneLongueCategorieEstTronquee) {
    // Eight words: the first five and the truncation row.
    Cherche("grand");
    LigneDOV* adjectifs = Racine()->enfantALIndexSansFiltre(0);
    EXPECT_TRUE(adjectifs->estTronque());
    EXPECT_EQ(adjectifs->nbDEnfants(), LigneDOV::seuilTroncage() + 1);
    EXPECT_NE(adjectifs->DonneLigneTroncage(), nullptr);
    // One word alone in the field: nothing to cut.
    Cherche("refuge");
    EXPECT_FALSE(Racine()->enfantALIndexSansFiltre(0)->estTronque());
    EXPECT_EQ(Racine()->enfantALIndexSansFiltre(0)->nbDEnfants(), 1);
}

TEST_F(PageChampLexicalVue, LesMotsNeSontDemandesQuALeurAffichage) {
    Cherche("maison");
    // Fresh rows: no word asked of the controller yet.
    const std::shared_ptr<LigneDOV> racine = ConstruisRacineChLex(*monCtrl->DonneResultats(), *monCtrl);
    LigneDOV* domestique = racine->enfantALIndexSansFiltre(1)->enfantALIndexSansFiltre(1)->enfantALIndexSansFiltre(0);
    for (const ClefDOV& clef : {kClefPremiereDOV, kClefForceDOV, kClefCategChLex})
        EXPECT_TRUE(std::holds_alternative<ValeurNonChargee>(*domestique->DonneValeurSansCharger(clef)));
    EXPECT_EQ(std::get<std::int64_t>(*domestique->DonneValeurSansCharger(kClefDegreDOV)), 8);
    // Shown: its strength over the field's largest, its word and category stored in the row.
    const ValeurDOV force = maPage->monDataSource()->objectValueForTableColumn(&Liste(), kClefForceDOV, *domestique);
    EXPECT_DOUBLE_EQ(std::get<double>(force), 0.25);
    EXPECT_EQ(U8(std::get<UniChaine>(*domestique->DonneValeurSansCharger(kClefPremiereDOV))), "domestique");
    EXPECT_EQ(U8(std::get<UniChaine>(*domestique->DonneValeurSansCharger(kClefCategChLex))), "Adjectifs");
}

TEST_F(PageChampLexicalVue, TexteDuNombreEtBarreDOptions) {
    Cherche("maison");
    EXPECT_TRUE(maPage->monTexteNbCombis()->text().isEmpty());
    maPage->champRecherche()->setText(QStringLiteral("logi"));
    QApplication::processEvents();
    EXPECT_EQ(maPage->monTexteNbCombis()->text(), QStringLiteral("1 résultat"));
    maPage->champRecherche()->setText(QStringLiteral("e"));
    QApplication::processEvents();
    EXPECT_EQ(maPage->monTexteNbCombis()->text(), QStringLiteral("3 résultats"));
    maPage->champRecherche()->clear();
    QApplication::processEvents();
    EXPECT_TRUE(maPage->monTexteNbCombis()->text().isEmpty());

    // The options bar: its filters, their tooltips; hidden, value and degree back to 0.
    maPage->boutonOptions()->click();
    EXPECT_FALSE(maPage->monFondOptions()->isHidden());
    maPage->boutonValeur()->setCurrentIndex(maPage->boutonValeur()->findData(2));
    maPage->boutonDegre()->setCurrentIndex(maPage->boutonDegre()->findData(8));
    EXPECT_EQ(maPage->monDataSource()->valeurRecherche(), 2);
    EXPECT_EQ(maPage->monDataSource()->degreRecherche(), 8);
    EXPECT_EQ(maPage->boutonValeur()->toolTip(), Bulle(26));
    EXPECT_EQ(maPage->boutonDegre()->toolTip(), Bulle(29));
    QApplication::processEvents();
    EXPECT_EQ(maPage->monTexteNbCombis()->text(), QStringLiteral("0 résultat"));
    maPage->boutonOptions()->click();
    EXPECT_TRUE(maPage->monFondOptions()->isHidden());
    EXPECT_EQ(maPage->monDataSource()->valeurRecherche(), 0);
    EXPECT_EQ(maPage->monDataSource()->degreRecherche(), 0);
    EXPECT_EQ(maPage->boutonValeur()->toolTip(), Bulle(25));
    EXPECT_EQ(maPage->boutonDegre()->toolTip(), Bulle(28));
}

TEST_F(PageChampLexicalVue, LesEtatsRendentBarreDegreEtDevoileur) {
    Cherche("maison");
    const struct {
        const char* nom;
        std::int32_t degre;
        std::int32_t devoileur;
        bool barre;
    } cas[] = {{"degré fort, tout ouvert", 8, 1, true}, {"sans filtre, tout fermé", 0, 0, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EtatAbstrait* etat = monCtrl->CreeEtat();
        auto* champ = dynamic_cast<EtatChampLexical*>(etat);
        ASSERT_NE(champ, nullptr);
        champ->monDegreRecherche = c.degre;
        champ->monEtatDevoileur = c.devoileur;
        // The page goes elsewhere, then the state comes back.
        maPage->afficheBarreOptions(!c.barre);
        maPage->devoileur()->setChecked(!c.devoileur);
        Montre(etat);
        etat->Relache();
        EXPECT_EQ(!maPage->monFondOptions()->isHidden(), c.barre);
        EXPECT_EQ(maPage->monDataSource()->degreRecherche(), c.degre);
        EXPECT_EQ(maPage->devoileur()->isChecked(), c.devoileur != 0);
        EXPECT_EQ(maPage->devoileur()->toolTip(), Bulle(c.devoileur ? 17 : 18));
    }
}

TEST_F(PageChampLexicalVue, LeDevoileurOuvreOuFermeToutesLesLignes) {
    Cherche("maison");
    EXPECT_TRUE(maPage->devoileurOuvert());
    maPage->basculeDevoileur(nullptr);
    EXPECT_FALSE(maPage->devoileurOuvert());
    EXPECT_EQ(Liste().numberOfRows(), 2); // the two senses, closed
    EXPECT_EQ(maPage->devoileur()->toolTip(), Bulle(18));
    maPage->basculeDevoileur(nullptr);
    EXPECT_GT(Liste().numberOfRows(), 6);
    EXPECT_NE(Liste().donneItemSelectionne(), nullptr);
    EXPECT_EQ(maPage->devoileur()->toolTip(), Bulle(17));
}

TEST_F(PageChampLexicalVue, LeDoubleClicEnvoieSonTagEtChoisitLeSens) {
    const struct {
        bool alt;
        int tag;
        // The sense selected afterwards.
        int sens;
        std::string selection;
    } cas[] = {
        // The definitions open elsewhere: the page stays on "maison", whose senses do not hold it.
        {true, 17, 0, "logis"},
        // The window shows the lexical field of "logis": its sense that holds "maison" is chosen.
        {false, 0, 1, "maison"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.alt ? "avec Alt" : "sans Alt");
        Cherche("maison");
        maFenetre.elements.clear();
        maFenetre.montre = [this](const ElementRecherche& e) {
            const auto* mot = std::get_if<std::shared_ptr<const R>>(&e.objet);
            if (e.tag == 0 && mot && *mot)
                Cherche(U8((*mot)->DonneMot()));
        };
        // "logis", in the first sense: a real double click on its row.
        LigneDOV* logis = Racine()->enfantALIndexSansFiltre(0)->enfantALIndexSansFiltre(0)->enfantALIndexSansFiltre(1);
        ASSERT_EQ(TexteLigne(logis), "logis");
        const QModelIndex index = maPage->monDataSource()->DonneIndex(logis);
        ASSERT_TRUE(index.isValid());
        Liste().scrollTo(index);
        const QPoint centre = Liste().visualRect(index).center();
        // As the system sends it: a press, then the double click.
        const Qt::KeyboardModifiers touches = c.alt ? Qt::AltModifier : Qt::NoModifier;
        QTest::mousePress(Liste().viewport(), Qt::LeftButton, touches, centre);
        QTest::mouseDClick(Liste().viewport(), Qt::LeftButton, touches, centre);
        QTest::mouseRelease(Liste().viewport(), Qt::LeftButton, touches, centre);
        maFenetre.montre = nullptr;
        ASSERT_EQ(maFenetre.elements.size(), 1u);
        EXPECT_EQ(maFenetre.elements[0].tag, c.tag);
        const auto* mot = std::get_if<std::shared_ptr<const R>>(&maFenetre.elements[0].objet);
        ASSERT_TRUE(mot && *mot);
        EXPECT_EQ(U8((*mot)->DonneMot()), "logis");
        EXPECT_EQ(monCtrl->monIndexSelectionSens, c.sens);
        EXPECT_EQ(TexteLigne(Liste().donneItemSelectionne()), c.selection);
    }
}

TEST_F(PageChampLexicalVue, LeMenuDUneLigneOffreLeChampEtLesDefinitions) {
    Cherche("maison");
    LigneDOV* logis = Racine()->enfantALIndexSansFiltre(0)->enfantALIndexSansFiltre(0)->enfantALIndexSansFiltre(1);
    QMenu* menu = maPage->menuPourItem(logis);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->actions().size(), 1);
    // The window's titles are the word itself here: one item, its lexical field.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("logis"));
    menu->actions()[0]->trigger();
    ASSERT_EQ(maFenetre.elements.size(), 1u);
    EXPECT_EQ(maFenetre.elements[0].tag, 14);
    // A sense row: only the outline's own menu (none here), so no menu.
    EXPECT_EQ(maPage->menuPourItem(Racine()->enfantALIndexSansFiltre(0)), nullptr);
}

// A word with a lexical field, then one without: the rows went with the results they pointed into;
// sorting, filtering and a double click then find nothing to read.
TEST_F(PageChampLexicalVue, SansResultatsLesLignesPartentAvecEux) {
    Cherche("maison");
    ASSERT_GT(Liste().numberOfRows(), 0);
    Cherche("inconnu");
    ASSERT_EQ(monCtrl->DonneResultats(), nullptr);
    ASSERT_NE(Racine(), nullptr);
    EXPECT_EQ(Racine()->nbDEnfantsSansFiltre(), 0);
    EXPECT_EQ(Liste().numberOfRows(), 0);
    Liste().setSortDescriptors({DescripteurTri(UniChaine("Premiere"), true)});
    maPage->champRecherche()->setText(QStringLiteral("dem"));
    QApplication::processEvents();
    QTest::mousePress(Liste().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QTest::mouseDClick(Liste().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QTest::mouseRelease(Liste().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_TRUE(maFenetre.elements.empty());
    EXPECT_EQ(Liste().numberOfRows(), 0);
    EXPECT_TRUE(maPage->monDataSource()->donneToutesLesDonnees().empty());
}

// A sense without label among several: its categories join the top level after the rows gathered so
// far, instead of replacing them.
TEST_F(PageChampLexicalVue, UnSensSansLibelleAjouteSesCategoriesAuHautNiveau) {
    Cherche("étiquette");
    EXPECT_EQ(EnfantsHautNiveau(Racine()),
              (std::vector<std::string>{"Nom : marque", "Verbes", "Adjectifs", "Nom : protocole"}));
    EXPECT_EQ(maPage->monDataSource()->donneToutesLesDonnees().size(), 5u);
}

TEST_F(PageChampLexicalVue, LeTriParColonne) {
    Cherche("demeure");
    const auto mots = [&] {
        std::vector<std::string> m;
        LigneDOV* noms = Racine()->enfantALIndexSansFiltre(0);
        for (long i = 0; i < noms->nbDEnfantsSansFiltre(); ++i)
            m.push_back(TexteLigne(noms->enfantALIndexSansFiltre(i)));
        return m;
    };
    EXPECT_EQ(mots(), (std::vector<std::string>{"résidence", "maison"})); // strength, descending
    Liste().setSortDescriptors({DescripteurTri(UniChaine("Premiere"), true)});
    EXPECT_EQ(mots(), (std::vector<std::string>{"maison", "résidence"}));
    Liste().setSortDescriptors({DescripteurTri(UniChaine("Premiere"), false)});
    EXPECT_EQ(mots(), (std::vector<std::string>{"résidence", "maison"}));
}

// ---------------------------------------------------------------------------------------------------
// The cloud

TEST_F(PageChampLexicalVue, DeuxDemandesDansUnTourUnSeulChargement) {
    Cherche("maison");
    ASSERT_TRUE(AttendsNuage());
    const int avant = maPage->nombreAffichagesNuage();
    QSignalSpy chargements(maPage->monWebView(), &QuilWebView::chargementTermine);
    maPage->afficheNuage_();
    maPage->afficheNuage_();
    EXPECT_EQ(maPage->nombreAffichagesNuage(), avant);
    QApplication::processEvents();
    EXPECT_EQ(maPage->nombreAffichagesNuage(), avant + 1);
    ASSERT_TRUE(chargements.wait(30000));
    QTest::qWait(200);
    EXPECT_EQ(chargements.size(), 1);
}

TEST_F(PageChampLexicalVue, FiltresDuNuage) {
    // A single sense: the sense filter hidden, the bar with the category filter alone.
    Cherche("demeure");
    EXPECT_TRUE(maPage->filtreSens()->isHidden());
    EXPECT_EQ(maPage->barreFiltres()->boutons(), QList<QWidget*>{maPage->filtreCategorieNuage()});
    // Two senses: both; the first sense has one category (two items): the category filter disabled.
    Cherche("maison");
    EXPECT_FALSE(maPage->filtreSens()->isHidden());
    EXPECT_EQ(maPage->barreFiltres()->boutons(),
              (QList<QWidget*>{maPage->filtreSens(), maPage->filtreCategorieNuage()}));
    EXPECT_EQ(maPage->filtreCategorieNuage()->count(), 2);
    EXPECT_FALSE(maPage->filtreCategorieNuage()->isEnabled());
    // The second sense has two categories; a category chosen, then a sense: the categories start over
    // and the outline selects the sense's first word.
    maPage->selectionneSensALIndex(1, false);
    EXPECT_EQ(maPage->filtreCategorieNuage()->count(), 3);
    EXPECT_TRUE(maPage->filtreCategorieNuage()->isEnabled());
    maPage->filtreCategorieNuage()->setCurrentIndex(2);
    maPage->changerFiltreCategorie();
    EXPECT_EQ(monCtrl->monIndexFiltreCategorie, 2u);
    maPage->filtreSens()->setCurrentIndex(0);
    maPage->changerFiltreSens();
    EXPECT_EQ(monCtrl->monIndexSelectionSens, 0);
    EXPECT_EQ(monCtrl->monIndexFiltreCategorie, 0u);
    EXPECT_EQ(maPage->filtreCategorieNuage()->currentIndex(), 0);
    EXPECT_EQ(TexteLigne(Liste().donneItemSelectionne()), "demeure");
    maPage->filtreSens()->setCurrentIndex(1);
    maPage->changerFiltreSens();
    EXPECT_EQ(TexteLigne(Liste().donneItemSelectionne()), "famille");
}

TEST_F(PageChampLexicalVue, LeNuageTientDansSaBoiteSansChevauchement) {
    std::vector<MotEssai> beaucoup;
    for (int i = 0; i < 60; ++i)
        beaucoup.push_back({"mot" + std::to_string(i) + std::string(i % 7, 'x'), static_cast<float>(1 + i % 9)});
    const struct {
        const char* nom;
        std::vector<MotEssai> mots;
        QSize taille;
        bool tousPlaces;
    } cas[] = {
        {"quatre mots, petit nuage", {{"demeure", 4}, {"logis", 2}, {"famille", 3}, {"domestique", 1}}, {300, 200}, true},
        {"soixante mots, grand nuage", beaucoup, {900, 600}, true},
        // The whole cloud shrinks until every word fits.
        {"soixante mots, très petit nuage", beaucoup, {170, 110}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto resultats = Champ("essai", {{"Nom : essai", {{"Noms", c.mots}}}});
        QuilWebView vue;
        vue.resize(c.taille);
        vue.show();
        const UniChaine xml = G::DonneXML(resultats.get(), nullptr, nullptr, c.taille.width(), c.taille.height(), 1, 0,
                                          false, 0, 100);
        ASSERT_TRUE(AttendsChargement(vue, [&] { OuvrageViewController::afficheXMLDansWebView(&vue, xml); }));
        const QJsonObject r = QJsonDocument::fromJson(
                                  Evalue(vue, QStringLiteral("JSON.stringify(quillaneNuage.rectangles())")).toString().toUtf8())
                                  .object();
        const QJsonArray mots = r.value(QStringLiteral("mots")).toArray();
        ASSERT_FALSE(mots.isEmpty());
        EXPECT_EQ(r.value(QStringLiteral("caches")).toInt() == 0, c.tousPlaces);
        std::vector<QRectF> rects;
        for (const QJsonValue& m : mots) {
            const QJsonObject o = m.toObject();
            rects.emplace_back(o[QStringLiteral("x")].toDouble(), o[QStringLiteral("y")].toDouble(),
                               o[QStringLiteral("l")].toDouble(), o[QStringLiteral("h")].toDouble());
        }
        const QRectF boite(0, 0, r[QStringLiteral("largeur")].toDouble(), r[QStringLiteral("hauteur")].toDouble());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(boite.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rects[i])) << i;
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(rects[j].adjusted(0.5, 0.5, -0.5, -0.5)))
                    << i << " et " << j;
        }
    }
}

TEST_F(PageChampLexicalVue, PlacesDuNuageEtRegleDesPanneaux) {
    Cherche("maison");
    ASSERT_TRUE(AttendsNuage());
    QWidget* petite = maPage->conteneurNuageMinimisay();
    QWidget* volet = petite->parentWidget();
    const double voulue = 0.71 * volet->width() + 24;
    EXPECT_EQ(petite->height(), static_cast<int>(std::floor(std::min(voulue, volet->height() / 2.0))));
    EXPECT_EQ(maPage->splitPrincipal()->widget(0)->minimumWidth(), 275);
    EXPECT_EQ(maPage->splitPrincipal()->widget(1)->minimumWidth(), 170);
    EXPECT_EQ(LargeurDuNuage(), maPage->monWebView()->width());
    QTest::qWait(500); // the engine's frame
    EXPECT_TRUE(EcrisImageEssai(*maPage->vuePage(), QStringLiteral("champ_lexical_nuage_petit.png")));

    // The maximising link: the divider's share kept, the cloud over the page after its move.
    maPage->webViewLienCliquay(maPage->monWebView(), G::DonneLienMaximise());
    EXPECT_TRUE(monCtrl->monNuageMaximisay);
    ASSERT_NE(maPage->animationNuage(), nullptr);
    EXPECT_EQ(maPage->animationNuage()->duration(), ChampLexicalViewController::kDureeAnimationMs);
    const auto part = mesDefauts.valeurs.find("kClePositionDividerPrincipalChampLexical");
    ASSERT_NE(part, mesDefauts.valeurs.end());
    const double attendue = static_cast<double>(maPage->splitPrincipal()->sizes()[0]) / maPage->splitPrincipal()->width();
    EXPECT_NEAR(part->second.DonneReel(), attendue, 1e-6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return maPage->animationNuage() == nullptr; }, 5000));
    EXPECT_TRUE(maPage->splitPrincipal()->isHidden());
    EXPECT_EQ(maPage->conteneurNuage()->parentWidget(), maPage->conteneurNuageMaximisay());
    EXPECT_EQ(maPage->conteneurNuage()->geometry(), maPage->conteneurNuageMaximisay()->rect().adjusted(-1, -1, 1, 1));
    ASSERT_TRUE(AttendsNuage());
    EXPECT_EQ(maPage->barreFiltres()->height(), ChampLexicalViewController::kHauteurBarreFiltres);
    // Laid out again at the size of the page.
    EXPECT_EQ(LargeurDuNuage(), maPage->monWebView()->width());
    EXPECT_GT(maPage->monWebView()->width(), 800);
    QTest::qWait(500);
    EXPECT_TRUE(EcrisImageEssai(*maPage->vuePage(), QStringLiteral("champ_lexical_nuage_maximise.png")));

    // Back, Shift down: two seconds.
    QTest::keyPress(maPage->vuePage()->window()->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    maPage->webViewLienCliquay(maPage->monWebView(), G::DonneLienMaximise());
    QTest::keyRelease(maPage->vuePage()->window()->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    ASSERT_NE(maPage->animationNuage(), nullptr);
    EXPECT_EQ(maPage->animationNuage()->duration(), ChampLexicalViewController::kDureeAnimationLenteMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return maPage->animationNuage() == nullptr; }, 5000));
    EXPECT_FALSE(maPage->splitPrincipal()->isHidden());
    EXPECT_EQ(maPage->conteneurNuage()->parentWidget(), petite);
    EXPECT_EQ(maPage->barreFiltres()->height(), 0);

    // Shown maximised by the controller: at once, without animation.
    monCtrl->monNuageMaximisay = true;
    maPage->afficheToi(monCtrl.get());
    EXPECT_EQ(maPage->animationNuage(), nullptr);
    EXPECT_TRUE(maPage->splitPrincipal()->isHidden());
    EXPECT_EQ(maPage->conteneurNuage()->parentWidget(), maPage->conteneurNuageMaximisay());
}

TEST_F(PageChampLexicalVue, UnLienQuiNeSeLitPasNeChangeRien) {
    Cherche("maison");
    const std::string xmlAvant = U8(monCtrl->DonneXMLNuage(300, 200, 1));
    const std::uint32_t historique = monCtrl->monIdentificateurHistoriqueNavigationNuage;
    // A word fragment that does not decode, and a word link with two fields.
    for (const char* lien : {"chlex-mot_pas-un-fragment", "chlex-mot_a_b"}) {
        SCOPED_TRACE(lien);
        EXPECT_FALSE(maPage->webViewLienCliquay(maPage->monWebView(), UniChaine::DepuisUTF8(lien)));
    }
    EXPECT_EQ(monAppli->etatsMontres, 0);
    EXPECT_EQ(CtrlChampLexical::DonneNbEtatsHistorique(historique), 0u);
    EXPECT_EQ(U8(monCtrl->DonneMotCourant()), "maison");
    EXPECT_EQ(U8(monCtrl->DonneXMLNuage(300, 200, 1)), xmlAvant);
    EXPECT_TRUE(maPage->historiqueBoutons()->isHidden());
}

TEST_F(PageChampLexicalVue, LesBoutonsDHistorique) {
    Cherche("maison");
    DCHistoriqueBoutons* boutons = maPage->historiqueBoutons();
    EXPECT_TRUE(boutons->isHidden()); // no move yet
    CliqueNuage("demeure");
    CliqueNuage("résidence");
    EXPECT_EQ(boutons->titres(), (QStringList{"maison", "demeure", "résidence"}));
    EXPECT_EQ(boutons->indexSelectionnay(), 2);
    EXPECT_FALSE(boutons->isHidden());
    // Back to "demeure": the buttons stay, the selection moves.
    boutons->bouton(1)->click();
    EXPECT_EQ(U8(monCtrl->DonneMotCourant()), "demeure");
    EXPECT_EQ(boutons->titres(), (QStringList{"maison", "demeure", "résidence"}));
    EXPECT_EQ(boutons->indexSelectionnay(), 1);
    // From there to "maison"... its cloud offers "habiter": the later button goes, one comes.
    CliqueNuage("habiter");
    EXPECT_EQ(boutons->titres(), (QStringList{"maison", "demeure", "habiter"}));
    EXPECT_EQ(boutons->indexSelectionnay(), 2);
    // A new search: a history of its own, no button.
    Cherche("logis");
    EXPECT_TRUE(boutons->isHidden());
}

TEST_F(PageChampLexicalVue, ImprimerAvecLePanneauReplie) {
    Cherche("maison");
    maPage->splitPrincipal()->setSizes({0, maPage->splitPrincipal()->width()});
    ASSERT_EQ(maPage->splitPrincipal()->sizes()[0], 0);
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    const QString chemin = CheminImageEssai(QStringLiteral("champ_lexical.pdf"));
    imprimante->setOutputFileName(chemin);
    std::optional<bool> fin;
    maPage->Imprime(imprimante, QStringLiteral("maison"), [&](bool succes) { fin = succes; });
    EXPECT_FALSE(fin.has_value()); // never before the call returns
    ASSERT_TRUE(QTest::qWaitFor([&] { return fin.has_value(); }, 10000));
    EXPECT_TRUE(*fin);
    // Opened for the print: the divider at 250, the pane at its least width.
    EXPECT_EQ(maPage->largeurPanneauImprime(), ChampLexicalViewController::kLargeurMinPremierPanneau);
    EXPECT_EQ(maPage->splitPrincipal()->sizes()[0], 0);
    EXPECT_TRUE(maPage->vuePage()->updatesEnabled());
    EXPECT_GT(QFileInfo(chemin).size(), 0);
}

// The page the program's factory makes for the lexical field is this one.
TEST(FabriquePageChampLexical, LaFabriqueFaitLaPage) {
    QWidget parent;
    std::unique_ptr<IVuePage> page = FabriqueVuesPagesWeb::Instance().CreeVuePage("ChampLexicalViewController", &parent);
    EXPECT_NE(dynamic_cast<ChampLexicalViewController*>(page.get()), nullptr);
}

} // namespace essai_page_champ_lexical
