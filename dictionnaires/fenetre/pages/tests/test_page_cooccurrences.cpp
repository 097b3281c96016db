// The co-occurrences page over results the test writes, through its real controller: the rows of one
// and of several senses, truncation, the default sort and the sorts the user picks, the filters and
// their count text, the options bar, the revealer, states, the context menu, the double click, the
// examples panel, printing, a page whose results vanish, and a picture of the page.

#include "AnalexEssai.h"
#include "OutilsPagesOuvrages.h"
#include "RelaisPageEssai.h"

#include "application/impression/tests/ImprimantePdfEssai.h"
#include "dictionnaires/controle/CtrlCombinatoire.h"
#include "dictionnaires/controle/EtatCombinatoire.h"
#include "dictionnaires/fenetre/pages/CombiDataSource.h"
#include "dictionnaires/fenetre/pages/CooccurrencesViewController.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OutlineSensCategories.h"
#include "fondation/BullesDAide.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/impression/tests/OutilsPdf.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include <unistd.h>

namespace {

using namespace essai_pages_ouvrages;
using R = InterfaceAnalex_MotResultat;

// Shortens the comparisons and trace messages below, which all work on UTF-8 std::string rather
// than UniChaine.
std::string Texte8(const UniChaine& texte) { return texte.EnUTF8(); }

// ---- Results written by the test

struct EntreeEcrite {
    std::string texte;
    float force;
    // Degree and value are matched as masks by the filters: a degree filter of 4 keeps an entry of
    // degree 4 and drops one of degree 8. Zero matches neither kind of filter.
    unsigned degre = 0;
    unsigned valeur = 0;
    // Sub-entries nest to any depth, since EntreeDe converts them by recursion.
    std::vector<EntreeEcrite> sous = {};
};
struct CategorieEcrite {
    std::string nom;
    std::vector<EntreeEcrite> entrees;
};
struct SensEcrit {
    // An empty title is a real case: the page then shows the categories of this sense at the top
    // level, without a sense row.
    std::string titre;
    std::vector<CategorieEcrite> categories;
};

R Mot(const std::string& mot, std::int32_t entree) {
    return R(kFrancais, UniChaine::DepuisUTF8(mot), UniChaine::DepuisUTF8(mot), UniChaine(u"nom"), entree, R::kMotNom);
}

// The companion's entry number: from its text, so that a word reads the same wherever it appears.
std::int32_t NumeroMot(const std::string& mot) {
    // The page's own word must get 1, the number Affiche gives it, so that the page can recognise
    // it among the companions. Other words fall in 100 to 100099 and so cannot collide with it.
    // std::hash is only sure to be stable within one run, so no test may write such a number as a
    // literal.
    return mot == "cheval" ? 1 : 100 + static_cast<std::int32_t>(std::hash<std::string>()(mot) % 100000);
}

// Converts an entry and, by recursion, its sub-entries. Each one carries a single example sentence
// built from its text, such as "Le cheval et son galop.", which the examples panel test expects
// word for word.
EntreeCombi EntreeDe(const EntreeEcrite& e) {
    EntreeCombi entree(UniChaine::DepuisUTF8(e.texte), e.force, e.degre, e.valeur, Mot(e.texte, NumeroMot(e.texte)),
                       {"Le cheval et son " + e.texte + "."});
    for (const EntreeEcrite& sous : e.sous)
        entree.AjouteSousEntree(EntreeDe(sous));
    return entree;
}

// The analyser's co-occurrences of « cheval » are the test's (none while `sens` is empty); every
// companion resolves to its own word.
class AnalexCombisPage : public lexivor::essai::AnalexEssai {
public:
    // Ignores the word asked and rebuilds fresh results from sens at each call, so a change to
    // sens shows at the next refresh. Only resultats decides between null and an object: with
    // resultats true and sens empty, the caller gets results without groups.
    std::unique_ptr<ResultatsCombis> DonneResultatsCombis(const R&) const override {
        if (!resultats)
            return nullptr;
        std::vector<ResultatsCombis::Groupe> groupes;
        for (const SensEcrit& s : sens) {
            ResultatsCombis::Groupe groupe{UniChaine::DepuisUTF8(s.titre), {}};
            for (const CategorieEcrite& c : s.categories) {
                ResultatsCombis::SousGroupe categorie{UniChaine::DepuisUTF8(c.nom), {}};
                for (const EntreeEcrite& e : c.entrees)
                    categorie.entrees.push_back(EntreeDe(e));
                groupe.sousGroupes.push_back(std::move(categorie));
            }
            groupes.push_back(std::move(groupe));
        }
        return std::make_unique<ResultatsCombis>(kFrancais, UniChaine(u"cheval"), UniChaine(), std::move(groupes));
    }
    // Counts the entries of the categories and leaves sub-entries out, as the titles of the page
    // do: kUnSens gives 3 + 2 = 5. It must give 0 when resultats is false, to agree with the null
    // results above.
    int DonneNbCombis(const R&, int& secondaire) const override {
        secondaire = 0;
        int n = 0;
        for (const SensEcrit& s : sens)
            for (const CategorieEcrite& c : s.categories)
                n += static_cast<int>(c.entrees.size());
        return resultats ? n : 0;
    }
    // Builds the word with the same text and number as EntreeDe does, so the resolved word equals
    // the one stored in the entry. Here too "cheval" gets number 1.
    std::unique_ptr<R> ResousMotCombi(const UniChaine& mot, int, bool& phrase) const override {
        phrase = false;
        return std::make_unique<R>(Mot(Texte8(mot), NumeroMot(Texte8(mot))));
    }
    // Read at each request for results: set it before refreshing the controller.
    std::vector<SensEcrit> sens;
    // When false, the analyser answers null results and a count of 0, whatever sens holds.
    bool resultats = true;
};

// The window: lookups sent, its titles of lookups, and its menu of lists (one "Copier" item).
class FenetreCombis : public FenetreElements {
public:
    // The item carries no data, so its tag reads as 0: this is the "Copier/0" that the context
    // menu test expects.
    FenetreCombis() { monMenu.addAction(QStringLiteral("Copier"))->setObjectName(QStringLiteral("copy:")); }
    UniChaine titrePourTypeDictionnaire(int type, const UniChaine& mot) override {
        // Type 5 gives the co-occurrence title and every other type the definition title; the menu
        // test meets types 5 and 17.
        return UniChaine(type == 5 ? u"Cooccurrences de " : u"Définitions de ") + mot;
    }
    // The window keeps ownership: the pointer is to a member, so the page must not delete the menu
    // nor use it after the window.
    QMenu* menuCtxlTableView() override { return &monMenu; }
    QMenu monMenu;
};

// One sense whose entries are deliberately out of strength order, with "selle" and "galop" tied at
// 5, so a missing sort or a wrong tie-break shows. The two numbers after the strength are degree
// and value; only "selle" has both degree 4 and value 2, which the combined filter relies on.
const std::vector<SensEcrit> kUnSens = {
    {"cheval", {{"Noms", {{"selle", 5.f, 4, 2}, {"cavalier", 9.f, 8, 1}, {"galop", 5.f, 4, 0}}},
                {"Verbes", {{"monter", 7.f, 0, 2}, {"seller", 2.f, 4, 1}}}}}};

class PageCooccurrences : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UtiliseAffichageDuProgramme(); }
    void SetUp() override {
        UtiliseAffichageDuProgramme();
        auto analyseur = std::make_unique<AnalexCombisPage>();
        // The pointer is taken before the move, because the controller owns the analyser
        // afterwards. It stays usable only as long as the controller keeps this analyser.
        monAnalyseur = analyseur.get();
        monCtrl.MetsAnalyseur(std::move(analyseur));
        monCtrl.MetsLangue(kFrancais);
        // The controller was built with the address of this relay, so the relay must know the page
        // before the controller is handed over and starts refreshing.
        monRelais.page = &maPage;
        maPage.setCtrlFen(&maFenetre);
        maPage.prendsOuvrage(&monCtrl);
        // The view needs a size and must be shown: later tests use row rectangles, painting and
        // mouse events, which depend on a laid out widget.
        maPage.DonneVue()->resize(900, 600);
        maPage.DonneVue()->show();
    }
    void TearDown() override { lexivor::MetsDossiersDonnees({}); }

    // The page of « cheval » with these senses, shown as the list of works shows it.
    void Affiche(std::vector<SensEcrit> sens) {
        monAnalyseur->sens = std::move(sens);
        const R cheval = Mot("cheval", 1);
        monCtrl.MetsMotResultat(&cheval, UniChaine(u"cheval"));
        ASSERT_TRUE(monCtrl.Rafraichis());
        // Lets queued events run, so that the rows read next are those of the new results.
        QCoreApplication::processEvents();
    }
    DOutlineView& Outline() { return *maPage.maListeView(); }
    // The rows shown, two spaces a level.
    std::vector<std::string> Rangees() {
        std::vector<std::string> rangees;
        for (int i = 0; i < Outline().numberOfRows(); ++i) {
            LigneDOV* ligne = Outline().itemAtRow(i);
            std::string texte(static_cast<std::size_t>(2 * Outline().levelForRow(i)), ' ');
            if (ligne->estLigneTroncage())
                texte += "…";
            else if (const UniChaine* t = DonneTexteValeurDOV(ligne->objectForKey(kClefPremiereDOV)))
                texte += Texte8(*t);
            rangees.push_back(texte);
        }
        return rangees;
    }
    // Gives an empty string both when nothing is selected and when the selected row has no text.
    std::string Selection() {
        LigneDOV* ligne = Outline().donneItemSelectionne();
        const UniChaine* t = ligne ? DonneTexteValeurDOV(ligne->objectForKey(kClefPremiereDOV)) : nullptr;
        return t ? Texte8(*t) : std::string();
    }
    // Compares the whole text without its indentation, so a title must be given with its count, as
    // "Noms (2)". The first match wins; the result is -1 when the text is absent or sits under a
    // closed row.
    int RangeeDe(const std::string& texte) {
        const std::vector<std::string> rangees = Rangees();
        for (std::size_t i = 0; i < rangees.size(); ++i)
            if (rangees[i].find_first_not_of(' ') != std::string::npos &&
                rangees[i].substr(rangees[i].find_first_not_of(' ')) == texte)
                return static_cast<int>(i);
        return -1;
    }
    // The point is in viewport coordinates, so mouse events must be sent to the outline's
    // viewport, not to the outline itself.
    QPoint CentreRangee(int rangee) {
        const QModelIndex index = Outline().dataSource()->DonneIndex(Outline().itemAtRow(rangee));
        return Outline().visualRect(index).center();
    }

    // The order of these members matters. They are destroyed in reverse, so the page goes before
    // the controller and the window it points to, and the controller before the relay it was built
    // with.
    FenetreCombis maFenetre;
    RelaisPageEssai monRelais;
    CtrlCombinatoire monCtrl{&monRelais, nullptr, nullptr};
    AnalexCombisPage* monAnalyseur = nullptr;
    CooccurrencesViewController maPage;
};

// ---- Rows

struct CasRangees {
    const char* nom;
    std::vector<SensEcrit> sens;
    std::vector<std::string> rangees; // after the default selection
    bool troncage;                   // some row of the tree may truncate
};

TEST_F(PageCooccurrences, LesRangeesDesSensEtDesCategories) {
    // Strengths run from 9 for "mot1" down to 1 for "mot9", so the default sort keeps the words in
    // number order and the expected rows stay easy to read.
    std::vector<EntreeEcrite> neuf;
    for (int i = 1; i <= 9; ++i)
        neuf.push_back({"mot" + std::to_string(i), static_cast<float>(10 - i)});
    // The same nine entries are used twice. As sub-entries they stay closed under "selle" and no
    // row truncates; as entries of a category they give five rows and a "…", while the title still
    // counts all 9.
    const CasRangees cas[] = {
        {"un sens: les catégories en haut", kUnSens,
         {"Noms (3)", "  cavalier", "  galop", "  selle", "Verbes (2)", "  monter", "  seller"}, false},
        {"deux sens: une rangée par sens",
         {{"cheval (animal)", {{"Noms", {{"selle", 5.f}}}}}, {"cheval (gymnastique)", {{"Verbes", {{"sauter", 3.f}}}}}},
         {"cheval (animal) (1)", "  Noms (1)", "    selle", "cheval (gymnastique) (1)", "  Verbes (1)", "    sauter"},
         false},
        // A sense without title puts its categories at the top level, after the senses before it.
        {"un sens sans titre parmi d'autres",
         {{"cheval (animal)", {{"Noms", {{"selle", 5.f}}}}}, {"", {{"Verbes", {{"sauter", 3.f}}}}},
          {"cheval (arçons)", {{"Adjectifs", {{"fougueux", 1.f}}}}}},
         {"cheval (animal) (1)", "  Noms (1)", "    selle", "Verbes (1)", "  sauter", "cheval (arçons) (1)",
          "  Adjectifs (1)", "    fougueux"},
         false},
        {"une entrée aux nombreuses sous-entrées", {{"cheval", {{"Noms", {{"selle", 5.f, 0, 0, neuf}}}}}},
         {"Noms (1)", "  selle"}, false},
        {"une longue catégorie", {{"cheval", {{"Noms", neuf}}}},
         {"Noms (9)", "  mot1", "  mot2", "  mot3", "  mot4", "  mot5", "  …"}, true},
    };
    for (const CasRangees& c : cas) {
        SCOPED_TRACE(c.nom);
        Affiche(c.sens);
        EXPECT_EQ(Rangees(), c.rangees);
        // The list holds data rows, so the loop climbs from each one through its parents to reach
        // the categories and senses, where the truncation flag may be set.
        bool troncage = false;
        for (LigneDOV* ligne : Outline().dataSource()->donneToutesLesDonnees())
            for (LigneDOV* l = ligne; l; l = l->parent())
                troncage = troncage || l->DonneLigneTroncage();
        EXPECT_EQ(troncage, c.troncage);
    }
}

// A sense row is 2.2 times as high as another row, at every text size.
TEST_F(PageCooccurrences, LaHauteurDesRangeesDeSens) {
    // Two senses are needed: with a single one the categories move to the top level and there is
    // no sense row to measure.
    Affiche({{"cheval (animal)", {{"Noms", {{"selle", 5.f}}}}}, {"cheval (arçons)", {{"Verbes", {{"sauter", 3.f}}}}}});
    for (const float facteur : {1.f, 1.5f}) {
        maPage.MetsFacteurTexte(facteur);
        LigneDOV* sens = Outline().itemAtRow(0);
        LigneDOV* categorie = Outline().itemAtRow(1);
        // Makes sure the first row really is a sense row; otherwise the ratio below would compare
        // two rows of the wrong kinds.
        ASSERT_NE(DonneEntierValeurDOV(sens->DonneValeurSansCharger(kClefCombiEstSensDOV)), 0);
        const double hauteurSens = *maPage.monDelegate()->outlineViewHeightOfRowByItem(Outline(), *sens);
        const double hauteur = *maPage.monDelegate()->outlineViewHeightOfRowByItem(Outline(), *categorie);
        // The tolerance of 2 leaves room for rounded heights: if the category row is 20 high, any
        // sense row from 42 to 46 passes.
        EXPECT_NEAR(hauteurSens, hauteur * 2.2, 2.0) << facteur;
    }
}

// The text and strength of a row are asked only when the row is first shown: a rebuild of 300
// co-occurrences in a truncated category loads the few rows on screen.
TEST_F(PageCooccurrences, LesTextesChargesALaDemande) {
    std::vector<EntreeEcrite> entrees;
    for (int i = 0; i < 300; ++i)
        entrees.push_back({"mot" + std::to_string(i), static_cast<float>(i % 17)});
    Affiche({{"cheval", {{"Noms", entrees}}}});
    // repaint() paints at once, so the texts that the visible rows ask for are loaded before the
    // count starts.
    Outline().viewport()->repaint();
    int charges = 0;
    // Looks at the stored value without asking for it. Reading through objectForKey could load the
    // text and make the test count its own reads.
    for (LigneDOV* ligne : Outline().dataSource()->donneToutesLesDonnees())
        charges += !std::holds_alternative<ValeurNonChargee>(*ligne->DonneValeurSansCharger(kClefPremiereDOV));
    // The lower bound proves that painting did load something, without which the upper bound would
    // prove nothing. A truncated category shows five entries, so 10 leaves a margin and still
    // fails if the 300 are loaded.
    EXPECT_GT(charges, 0);
    EXPECT_LE(charges, 10);
}

// ---- Sorting

TEST_F(PageCooccurrences, LesTris) {
    // Three entries share strength 5 and are written out of text order, so the tie-break can be
    // seen: "bride", "galop", "selle".
    const std::vector<SensEcrit> sens = {
        {"cheval (animal)", {{"Noms", {{"selle", 5.f}, {"cavalier", 9.f}, {"galop", 5.f}, {"bride", 5.f}}}}},
        {"cheval (arçons)", {{"Verbes", {{"sauter", 1.f}, {"franchir", 4.f}}}}}};
    Affiche(sens);
    // By strength, descending; equal strengths in ascending text order; senses and categories stay.
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"cheval (animal) (4)", "  Noms (4)", "    cavalier", "    bride",
                                                   "    galop", "    selle", "cheval (arçons) (2)", "  Verbes (2)",
                                                   "    franchir", "    sauter"}));
    // The default selection skips the sense and category titles and takes the first entry in
    // sorted order, hence the strongest of the first category.
    EXPECT_EQ(Selection(), "cavalier");

    // The text column, from its header: entries move within their category; the selection stays.
    Outline().remetsSelection(Outline().itemAtRow(RangeeDe("galop")));
    // Emits the header's signal directly, which reaches the page without depending on column
    // positions. The first click on the text column sorts ascending, the second descending.
    Outline().header()->sectionClicked(0);
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"cheval (animal) (4)", "  Noms (4)", "    bride", "    cavalier",
                                                   "    galop", "    selle", "cheval (arçons) (2)", "  Verbes (2)",
                                                   "    franchir", "    sauter"}));
    EXPECT_EQ(Selection(), "galop");
    // Letters typed in the outline select nothing (no type-select).
    QTest::keyClick(&Outline(), Qt::Key_B);
    EXPECT_EQ(Selection(), "galop");
    Outline().header()->sectionClicked(0);
    // Rows 0 and 1 are the sense and category titles, so index 2 is the first entry: "selle" once
    // the text order is descending.
    EXPECT_EQ(Rangees()[2], "    selle");

    // A rebuild without the default selection keeps the sort chosen; a new word goes back to strength.
    maPage.prendsResultats(monCtrl.DonneResultats(), false);
    EXPECT_EQ(Outline().sortDescriptors().front().DonneClef(), UniChaine(u"Premiere"));
    Outline().ouvreToutesLesLignes(true);
    EXPECT_EQ(Rangees()[2], "    selle");
    // The same word and senses again: going through the controller is enough to bring back the
    // descending strength sort, even though nothing in the data changed.
    Affiche(sens);
    ASSERT_EQ(Outline().sortDescriptors().size(), 1u);
    EXPECT_EQ(Outline().sortDescriptors().front().DonneClef(), UniChaine(u"Force"));
    EXPECT_FALSE(Outline().sortDescriptors().front().EstAscendant());
    EXPECT_EQ(Rangees()[2], "    cavalier");
}

// ---- Filters

struct CasFiltre {
    const char* nom;
    const char* texte;
    // Zero means no filter on the degree, and likewise for the value below.
    int degre;
    int valeur;
    std::vector<std::string> donnees; // data rows shown
    // Empty when no filter is active. The noun is singular for 0 and 1, plural from 2 on.
    const char* compte;
};

TEST_F(PageCooccurrences, LesFiltresEtLeTexteDuCompte) {
    Affiche(kUnSens);
    // The filters combine with "and": degree 4 keeps galop, selle and seller, value 2 keeps selle
    // and monter, so both together leave selle alone.
    const CasFiltre cas[] = {
        {"aucun", "", 0, 0, {"cavalier", "galop", "selle", "monter", "seller"}, ""},
        {"degré 4", "", 4, 0, {"galop", "selle", "seller"}, "3 résultats"},
        {"valeur 2", "", 0, 2, {"selle", "monter"}, "2 résultats"},
        {"degré 4 et valeur 2", "", 4, 2, {"selle"}, "1 résultat"},
        {"texte", "sel", 0, 0, {"selle", "seller"}, "2 résultats"},
        {"rien", "zzz", 0, 0, {}, "0 résultat"},
    };
    for (const CasFiltre& c : cas) {
        SCOPED_TRACE(c.nom);
        // Through the controls, as the user sets them.
        maPage.afficheBarreOptions(true);
        // Each case sets all three controls, even to nothing, so no filter is left over from the
        // case before.
        maPage.champRecherche()->setText(QString::fromUtf8(c.texte));
        // Goes by the mask stored with each item, not by its position. findData gives -1 for a
        // mask the pop-up lacks, which would leave it without a current item.
        maPage.boutonDegre()->setCurrentIndex(maPage.boutonDegre()->findData(c.degre));
        maPage.boutonValeur()->setCurrentIndex(maPage.boutonValeur()->findData(c.valeur));
        // The rows shown after a filter may be closed, and Rangees sees only open ones.
        Outline().ouvreToutesLesLignes(true);
        std::vector<std::string> donnees;
        // With a single sense, titles stand at level 0 and entries at level 1, so the two leading
        // spaces tell them apart. This would not hold for a fixture with several senses.
        for (const std::string& r : Rangees())
            if (r.rfind("  ", 0) == 0)
                donnees.push_back(r.substr(2));
        EXPECT_EQ(donnees, c.donnees);
        EXPECT_EQ(maPage.monTexteNbCombis()->text().toStdString(), c.compte);
    }
}

// Each mask gives its pop-up its tooltip; the close button of the options bar lifts both masks at once,
// and the pop-ups show it.
TEST_F(PageCooccurrences, LaBarreDOptionsEtLesBulles) {
    Affiche(kUnSens);
    // Tooltip numbers expected on the two pop-ups when both masks are set to the same number.
    struct Cas {
        int masque;
        std::uint32_t bulleDegre;
        std::uint32_t bulleValeur;
    };
    // Only 4 and 8 change the degree tooltip and only 1 and 2 the value tooltip; with any other
    // mask listed here each pop-up keeps the tooltip it has for 0, which is 22 for the degree and
    // 19 for the value.
    for (const Cas& c : {Cas{0, 22, 19}, Cas{1, 22, 21}, Cas{2, 22, 20}, Cas{4, 24, 19}, Cas{8, 23, 19}}) {
        // Set on the data source and not through the pop-ups, to check that the tooltips follow
        // the masks whoever changes them.
        maPage.monDataSource()->MetsDegreRecherche(c.masque);
        maPage.monDataSource()->MetsValeurRecherche(c.masque);
        UniChaine degre, valeur;
        DonneBulleDAide(degre, c.bulleDegre);
        DonneBulleDAide(valeur, c.bulleValeur);
        EXPECT_EQ(maPage.boutonDegre()->toolTip(), VersQString(degre)) << c.masque;
        EXPECT_EQ(maPage.boutonValeur()->toolTip(), VersQString(valeur)) << c.masque;
    }
    maPage.boutonOptions()->click();
    ASSERT_TRUE(maPage.boutonOptions()->isChecked());
    // Both masks are still 8 from the last case, so each pop-up must replace its mask. Degree 4
    // with value 2 then leaves only "selle", hence the count of 1.
    maPage.boutonDegre()->setCurrentIndex(maPage.boutonDegre()->findData(4));
    maPage.boutonValeur()->setCurrentIndex(maPage.boutonValeur()->findData(2));
    EXPECT_EQ(maPage.monTexteNbCombis()->text().toStdString(), "1 résultat");
    maPage.boutonX()->click();
    EXPECT_FALSE(maPage.boutonOptions()->isChecked());
    EXPECT_TRUE(maPage.monFondOptions()->isHidden());
    EXPECT_EQ(maPage.monDataSource()->degreRecherche(), 0);
    EXPECT_EQ(maPage.monDataSource()->valeurRecherche(), 0);
    EXPECT_EQ(maPage.boutonDegre()->currentData().toInt(), 0);
    EXPECT_EQ(maPage.boutonValeur()->currentData().toInt(), 0);
    EXPECT_TRUE(maPage.monTexteNbCombis()->text().isEmpty());
    Outline().ouvreToutesLesLignes(true);
    // Two category titles and five entries: nothing is filtered out any more.
    EXPECT_EQ(Rangees().size(), 7u);
}

// ---- The revealer

TEST_F(PageCooccurrences, LeDevoileur) {
    // The title will read "Noms (2)": the two sub-entries of "selle" are not counted.
    Affiche({{"cheval", {{"Noms", {{"selle", 5.f, 0, 0, {{"selle anglaise", 2.f}, {"selle western", 1.f}}}, {"bride", 4.f}}}}}});
    // The default selection opens senses and categories, not the sub-entries.
    EXPECT_TRUE(maPage.devoileurOuvert());
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"Noms (2)", "  selle", "  bride"}));
    UniChaine masquer, afficher;
    // The tooltip names what a click would do, so 17 is expected while the rows are open and 18
    // while they are closed.
    DonneBulleDAide(masquer, 17);
    DonneBulleDAide(afficher, 18);
    EXPECT_EQ(maPage.devoileur()->toolTip(), VersQString(masquer));
    // The window's command (no sender) closes every row, then opens every row, sub-entries too.
    maPage.basculeDevoileur(nullptr);
    EXPECT_FALSE(maPage.devoileurOuvert());
    EXPECT_EQ(maPage.devoileur()->toolTip(), VersQString(afficher));
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"Noms (2)"}));
    maPage.basculeDevoileur(nullptr);
    EXPECT_TRUE(maPage.devoileurOuvert());
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"Noms (2)", "  selle", "    selle anglaise", "    selle western",
                                                   "  bride"}));
    // The button itself.
    maPage.devoileur()->click();
    EXPECT_FALSE(maPage.devoileurOuvert());
    EXPECT_EQ(Rangees().size(), 1u);
}

// ---- States

struct CasEtat {
    const char* nom;
    std::int32_t noCombi; // 0: none; -1: a number the results lack
    std::int32_t devoileur;
    std::string selection;
    bool devoileurOuvert;
};

TEST_F(PageCooccurrences, LesEtatsRetablis) {
    Affiche(kUnSens);
    // Entry numbers come from the results, so the test looks the number up by text instead of
    // writing one. The lambda gives 0 when "selle" is not found, and the assertion below stops the
    // test then, since 0 stands for no number.
    const std::int32_t numeroSelle = [&] {
        for (const auto& c : monCtrl.DonneResultats()->DonneGroupes()[0].sousGroupes)
            for (const EntreeCombi& e : c.entrees)
                if (Texte8(e.DonneTexteSimple()) == "selle")
                    return e.DonneNumero();
        return 0;
    }();
    ASSERT_NE(numeroSelle, 0);
    // The state saved on « monter », revealer off, filter « e » with the value mask 2.
    maPage.afficheBarreOptions(true);
    // Text "e" and value 2 together keep exactly "selle" and "monter", the two rows that the cases
    // below expect to find selected. A narrower filter would hide one of them.
    maPage.monDataSource()->MetsChaineRecherche(UniChaine(u"e"));
    maPage.monDataSource()->MetsValeurRecherche(2);
    Outline().remetsSelection(Outline().itemAtRow(RangeeDe("monter")));
    ASSERT_EQ(Selection(), "monter");
    maPage.metsDevoileur(false);
    EtatCombinatoire sauve;
    maPage.remplisEtat(&sauve, &monCtrl);
    EXPECT_EQ(Texte8(sauve.DonneChaineRecherche()), "e");
    EXPECT_EQ(sauve.DonneValeurRecherche(), 2);
    EXPECT_EQ(sauve.DonneEtatDevoileur(), 0);

    // A number found in the results wins over the saved selection and opens the rows, although the
    // saved revealer is off. With no number, or an unknown one, both the saved selection "monter"
    // and the closed revealer come back.
    const CasEtat cas[] = {
        {"avec un numéro", numeroSelle, 0, "selle", true},
        {"sans numéro", 0, 0, "monter", false},
        {"un numéro absent des résultats", 99999, 0, "monter", false},
    };
    for (const CasEtat& c : cas) {
        SCOPED_TRACE(c.nom);
        Affiche(kUnSens);
        // Each case works on its own copy, so the number set for one does not leak into the next.
        EtatCombinatoire etat = sauve;
        etat.MetsNoCombi(c.noCombi);
        etat.MetsEtatDevoileur(c.devoileur);
        // Opened first, so that a closed revealer after the call can only come from the restored
        // state.
        maPage.metsDevoileur(true);
        monCtrl.MarqueARafraichir();
        maPage.retablisEtat(&etat, &monCtrl);
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(maPage.devoileurOuvert(), c.devoileurOuvert);
        EXPECT_EQ(Texte8(maPage.monDataSource()->chaineRecherche()), "e");
        EXPECT_EQ(maPage.monDataSource()->valeurRecherche(), 2);
        EXPECT_TRUE(maPage.boutonOptions()->isChecked());
        EXPECT_EQ(maPage.champRecherche()->text(), QStringLiteral("e"));
    }
    // Another page's state, or no controller: nothing.
    EtatCombinatoire etat;
    maPage.retablisEtat(&etat, nullptr);
    // The 2 is left by the last case of the loop; a state applied in spite of the null controller
    // would have replaced it.
    EXPECT_EQ(maPage.monDataSource()->valeurRecherche(), 2);
}

// ---- Context menu and double click

TEST_F(PageCooccurrences, LeMenuContextuel) {
    // The second entry is the page's own word: NumeroMot gives it number 1, the same as the word
    // looked up.
    Affiche({{"cheval", {{"Noms", {{"selle", 5.f}, {"cheval", 3.f}}}}}});
    struct Cas {
        const char* rangee;
        // Each article is written as its text, a slash and its tag; a separator is an empty
        // string.
        std::vector<std::string> articles;
    };
    for (const Cas& c : {Cas{"selle", {"Cooccurrences de selle/5", "Définitions de selle/17", "", "Copier/0"}},
                         Cas{"Noms (2)", {"Copier/0"}},
                         // The page's own word: nothing to look up.
                         Cas{"cheval", {"Copier/0"}}}) {
        SCOPED_TRACE(c.rangee);
        QMenu* menu = maPage.menuPourItem(Outline().itemAtRow(RangeeDe(c.rangee)));
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> articles;
        for (QAction* action : menu->actions())
            articles.push_back(action->isSeparator() ? std::string()
                                                     : action->text().toStdString() + "/" +
                                                           std::to_string(action->data().toInt()));
        EXPECT_EQ(articles, c.articles);
    }
    // The copy of the window's "Copier" copies the selected row's text.
    Outline().remetsSelection(Outline().itemAtRow(RangeeDe("selle")));
    QMenu* menu = maPage.menuPourItem(Outline().itemAtRow(RangeeDe("selle")));
    // Emptied so that text from an earlier copy cannot make the check pass.
    QApplication::clipboard()->clear();
    menu->actions().back()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("selle"));
    // An item looks its word up in its work.
    menu->actions().at(1)->trigger();
    ASSERT_EQ(maFenetre.elements.size(), 1u);
    EXPECT_EQ(maFenetre.elements[0].tag, 17);
    // get_if is null when the variant holds another type, so the assertion checks both that a word
    // was sent and that its pointer is set.
    const auto* mot = std::get_if<std::shared_ptr<const R>>(&maFenetre.elements[0].objet);
    ASSERT_TRUE(mot && *mot);
    EXPECT_EQ(Texte8((*mot)->DonneMot()), "selle");
}

TEST_F(PageCooccurrences, LeDoubleClic) {
    Affiche({{"cheval", {{"Noms", {{"selle", 5.f}, {"cheval", 3.f}}}}}});
    struct Cas {
        const char* rangee;
        Qt::KeyboardModifiers touches;
        std::optional<int> tag; // none: nothing sent
    };
    // The modifier chooses the lookup: Alt sends tag 17, a plain double click tag 0. The page's
    // own word and a title row send nothing.
    for (const Cas& c : {Cas{"selle", Qt::AltModifier, 17}, Cas{"selle", Qt::NoModifier, 0},
                         Cas{"cheval", Qt::NoModifier, std::nullopt}, Cas{"Noms (2)", Qt::NoModifier, std::nullopt}}) {
        SCOPED_TRACE(c.rangee);
        // Without this, the lookups of the previous case would add to the size checked below.
        maFenetre.elements.clear();
        // As the system sends it: a press, then the double click.
        const QPoint point = CentreRangee(RangeeDe(c.rangee));
        QTest::mousePress(Outline().viewport(), Qt::LeftButton, c.touches, point);
        QTest::mouseDClick(Outline().viewport(), Qt::LeftButton, c.touches, point);
        QTest::mouseRelease(Outline().viewport(), Qt::LeftButton, c.touches, point);
        // Exactly one element: the press and release around the double click must not send a
        // second lookup.
        ASSERT_EQ(maFenetre.elements.size(), c.tag ? 1u : 0u);
        if (c.tag) {
            EXPECT_EQ(maFenetre.elements[0].tag, *c.tag);
            const auto* mot = std::get_if<std::shared_ptr<const R>>(&maFenetre.elements[0].objet);
            ASSERT_TRUE(mot && *mot);
            EXPECT_EQ(Texte8((*mot)->DonneMot()), c.rangee);
        }
    }
}

// ---- The examples panel

TEST_F(PageCooccurrences, LesExemplesDeLaCooccurrenceChoisie) {
    Affiche(kUnSens);
    QuilWebView& panneau = *maPage.monWV();
    // Reads the first example paragraph through a script. It gives an empty string when there is
    // none, so an empty panel and a page not yet loaded look the same.
    const auto premierExemple = [&] {
        return Evalue(panneau, QStringLiteral("(function(){var p=document.querySelector('p.exemple');"
                                              "return p ? p.textContent : '';})()"))
            .toString();
    };
    // The default selection shows the examples of the strongest co-occurrence.
    EXPECT_TRUE(QTest::qWaitFor([&] { return premierExemple() == QStringLiteral("Le cheval et son cavalier."); }, 30000));
    Outline().remetsSelection(Outline().itemAtRow(RangeeDe("galop")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return premierExemple() == QStringLiteral("Le cheval et son galop."); }, 30000));
    EXPECT_EQ(maPage.monBoutonSegmente()->selectedSegment(), CooccurrencesViewController::kSegmentExemples);
    // A title row: an empty panel.
    Outline().remetsSelection(Outline().itemAtRow(RangeeDe("Verbes (2)")));
    EXPECT_EQ(Selection(), "Verbes (2)");
    // The panel still showed "galop" before the title row was chosen, so an empty answer means
    // that the old examples are gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return premierExemple().isEmpty(); }, 30000));
}

// ---- Results that vanish

// The controller's results, then none: the rows that pointed into the first results go with them, and
// sorting, filtering and clicking the outline touch nothing freed.
TEST_F(PageCooccurrences, DesResultatsQuiDisparaissent) {
    Affiche(kUnSens);
    ASSERT_GT(Outline().numberOfRows(), 0);
    monAnalyseur->resultats = false;
    // The word itself does not change, so the controller has to be told that its results are out
    // of date before the refresh.
    monCtrl.MarqueARafraichir();
    ASSERT_TRUE(monCtrl.Rafraichis());
    ASSERT_EQ(monCtrl.DonneResultats(), nullptr);
    // The root row remains, but without children. They are counted without the filter, so rows
    // merely hidden would still fail the test.
    ASSERT_NE(Outline().dataSource()->donneRacine(), nullptr);
    EXPECT_EQ(Outline().dataSource()->donneRacine()->nbDEnfantsSansFiltre(), 0);
    EXPECT_EQ(Outline().numberOfRows(), 0);
    // From here on each gesture would follow pointers into the old results if a row had survived;
    // the checks after them only confirm that nothing came back.
    Outline().header()->sectionClicked(0);
    maPage.champRecherche()->setText(QStringLiteral("sel"));
    QTest::mouseClick(Outline().viewport(), Qt::LeftButton, {}, QPoint(40, 10));
    maPage.basculeDevoileur(nullptr);
    EXPECT_EQ(Outline().numberOfRows(), 0);
    // The text "sel" typed above is an active filter, so the count is shown even with no rows;
    // without a filter it would be empty.
    EXPECT_EQ(maPage.monTexteNbCombis()->text().toStdString(), "0 résultat");
}

// ---- Printing

class ImprimantePdf {
public:
    explicit ImprimantePdf(const QString& chemin) : monChemin(chemin) { DirigeImpressionsVersPdf(chemin); }
    ~ImprimantePdf() { UtilitairesImpression::MetsFabriqueImprimante({}); }
    // Accepts the dialog the page opened; the PDF's text.
    QString Accepte(QWidget* fenetre) {
        QPrintDialog* dialogue = nullptr;
        // The dialog may be a child of the window or a window of its own, so both are searched,
        // for up to 5 seconds. EXPECT is used because a fatal assertion cannot stand in a function
        // that returns a value; the null test below handles the failure and returns an empty text.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            dialogue = fenetre->findChild<QPrintDialog*>();
            if (!dialogue)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if ((dialogue = qobject_cast<QPrintDialog*>(w)))
                        break;
            return dialogue != nullptr;
        }, 5000));
        if (!dialogue)
            return QString();
        dialogue->accept();
        return DonneTextePdf(monChemin);
    }

private:
    QString monChemin;
};

TEST_F(PageCooccurrences, Impression) {
    // The text of the PDF is read with external tools; where they are not installed the test is
    // skipped instead of failing.
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "poppler-utils manquants";
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES)));
    // The process number keeps test programs running at the same time from writing to the same
    // file.
    const QString chemin = QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/cooccurrences-%1.pdf").arg(getpid());
    Affiche(kUnSens);
    {
        // The block ends this printer's life, and so clears the factory, before the second one is
        // set up.
        ImprimantePdf imprimante(chemin);
        maPage.print();
        const QString texte = imprimante.Accepte(maPage.DonneVue()->window());
        EXPECT_TRUE(texte.contains(QStringLiteral("cavalier"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("Verbes"))) << texte.toStdString();
    }
    monAnalyseur->sens.clear();
    // This flag makes the results null; clearing the senses alone would give results without
    // groups.
    monAnalyseur->resultats = false;
    Affiche({});
    {
        ImprimantePdf imprimante(chemin);
        maPage.print();
        const QString texte = imprimante.Accepte(maPage.DonneVue()->window());
        // Both prints use the same path, so finding no "cavalier" also shows that the first PDF
        // was replaced. The title is checked next, so an empty document would not pass.
        EXPECT_FALSE(texte.contains(QStringLiteral("cavalier")));
        EXPECT_TRUE(texte.contains(VersQString(maPage.titreAffiche().DonneTexte()).trimmed())) << texte.toStdString();
    }
}

// ---- A picture of the page, and its factory

TEST_F(PageCooccurrences, ImageDeLaPage) {
    // Checks that the factory knows the class name and builds the right type. This page is
    // separate from the fixture's, which is the one pictured below.
    std::unique_ptr<IVuePage> page = FabriqueVuesPagesWeb::Instance().CreeVuePage(CooccurrencesViewController::kClasse, nullptr);
    ASSERT_NE(dynamic_cast<CooccurrencesViewController*>(page.get()), nullptr);

    Affiche({{"cheval (animal)", {{"Noms", {{"selle", 5.f, 4, 2}, {"cavalier", 9.f, 8, 1}, {"galop", 5.f, 4}}},
                                  {"Verbes", {{"monter", 7.f, 0, 2}}}}},
             {"cheval (arçons)", {{"Noms", {{"pommeau", 3.f}, {"poignée", 2.f}}}}}});
    maPage.afficheBarreOptions(true);
    // Of the entries above only "galop" lacks an "e", so the picture shows a filter at work and
    // "selle" remains there to be selected.
    maPage.champRecherche()->setText(QStringLiteral("e"));
    Outline().remetsSelection(Outline().itemAtRow(RangeeDe("selle")));
    // The result is not checked: after 30 seconds the picture is taken even if the panel is still
    // loading.
    QTest::qWaitFor([&] { return !maPage.EstEnTrainDeCharger(); }, 30000);
    // The end of loading does not mean the web view has painted, hence the extra half second
    // before the grab.
    QTest::qWait(500);
    const QImage image = maPage.DonneVue()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES)));
    // The name is fixed, unlike that of the PDF, so each run replaces the previous picture.
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/page-cooccurrences-cheval.png")));
}

} // namespace
