// The word-families page over its real controller (CtrlFamille, with an analyser that gives the
// lists): the table of lists and separators, the filter typed in its field, the sort by a header click,
// the selection kept, refused and restored, drag and copy, the contextual menu, the double click, the
// states, the find bar's search, printing and a picture of the page.

#include "EntreesFamillesEssai.h"
#include "OutilsPagesOuvrages.h"
#include "RelaisPageEssai.h"

#include "dictionnaires/controle/CtrlDefinitionsLocutions.h"
#include "dictionnaires/controle/CtrlFamille.h"
#include "dictionnaires/controle/EtatFamille.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/fenetre/pages/CelluleSeparatrice.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/FamillesViewController.h"
#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "fondrel/qt/ConversionsQt.h"
#include "recherche/TypeGlisseMot.h"
#include "vitrane/CouleurFondView.h"

#include "AnalexEssai.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>

namespace {

using namespace essai_familles;
using namespace essai_pages_ouvrages;
using essai_ouvrages::FenetreNotee;
using essai_ouvrages::U8;
using Rangs = std::vector<std::string>;
using R = InterfaceAnalex_MotResultat;

// The analyser: the families are the test's lists.
class AnalexFamilles : public lexivor::essai::AnalexEssai {
public:
    // Fills the answer from `familles`: the total number of words goes into `nombre` in each case,
    // but the word objects are built only when the caller asks for the list and gives one. The
    // language, the first word and the flags are ignored. With the three test lists the count is 3
    // + 2 + 3 = 8.
    void DonneFamilles(const R&, bool avecListe, GroupesFamilles* liste, int& nombre, std::uint8_t,
                       int& secondaire) const override {
        // Both counts are reset first, because the loop adds to `nombre` and the caller's
        // variables may hold an earlier answer.
        nombre = 0;
        secondaire = 0;
        for (const auto& famille : familles) {
            // Counted before the early `continue`, so a call that wants only the number still gets
            // the full total.
            nombre += static_cast<int>(famille.size());
            if (!avecListe || !liste)
                continue;
            // A group is added for each family, even an empty one, so the groups keep the order
            // and number of `familles`.
            liste->emplace_back();
            for (const MotEssai& m : famille) {
                auto r = std::make_unique<R>(kFrancais, UniChaine::DepuisUTF8(m.mot), UniChaine::DepuisUTF8(m.mot),
                                             UniChaine::DepuisUTF8(m.categorie), m.numero, m.drapeaux);
                // The category's sort key is set apart from its displayed text; the sort on the
                // category column relies on it.
                r->MetsCleCategorie(UniChaine::DepuisUTF8(m.cle));
                // The group takes ownership of the result, so nothing here may use `r` after the
                // move.
                liste->back().push_back(std::move(r));
            }
        }
    }
    // Replaced by the fixture's Affiche just before each refresh; the controller sees the change
    // only at its next refresh.
    std::vector<std::vector<MotEssai>> familles;
};

// The side panel: the word it is given and its refreshes.
class PanneauFamilles : public CtrlDefinitionsLocutions {
public:
    explicit PanneauFamilles(IFenOuvrages* fenetre) : CtrlDefinitionsLocutions(fenetre, 1, nullptr) {}
    // Notes each word received, in order, with "-" for a null one. Tests read `mots.back()` for
    // what the panel shows now and `mots.size()` to prove that it was told nothing more.
    void MetsMotResultat(const R* mot, const UniChaine&) override { mots.push_back(mot ? U8(mot->DonneMot()) : "-"); }
    // Only counts the call. It answers false, so this panel never claims to have something new to
    // show.
    bool Rafraichis() override {
        ++rafraichissements;
        return false;
    }
    std::vector<std::string> mots;
    int rafraichissements = 0;
};

// The window: its lookup titles, its table menu, its replacement words.
class FenetreFamilles : public FenetreElements {
public:
    // Type 17 gives the definitions title and any other type the search title. The word sits
    // between bold tags, so type 17 with « école » gives "Définitions de <b>école</b>", which the
    // menu later reads as rich text.
    UniChaine titrePourTypeDictionnaire(int type, const UniChaine& mot) override {
        return (type == 17 ? UniChaine(u"Définitions de <b>") : UniChaine(u"Chercher <b>")) + mot + UniChaine(u"</b>");
    }
    // The menu stays owned by the window; the page receives a pointer to a member and must not
    // delete it.
    QMenu* menuCtxlTableView() override { return &menuTable; }
    bool permetRemplacementDansTexteur() override { return true; }
    // One replacement word, together with the permission given above, accounts for the single
    // "Remplacer dans le texte par collège" item expected in the contextual menu.
    std::vector<UniChaine> chainesRemplacement() override { return {UniChaine(u"collège")}; }
    QWidget* DonneFenetre() override { return fenetre; }
    QMenu menuTable;
    QWidget* fenetre = nullptr;
};

// Adds a fourth list long enough to make the table scroll. Its words run from scolie100 to
// scolie179 and each carries the same number as its name, so word number 140 is "scolie140". They
// all contain "scol", which matters for the filtered count of the state test.
std::vector<std::vector<MotEssai>> AvecLongueListe() {
    std::vector<std::vector<MotEssai>> listes = TroisListes();
    std::vector<MotEssai> longue;
    for (int i = 0; i < 80; ++i)
        longue.push_back({"scolie" + std::to_string(100 + i), "nom", "nom", 100 + i});
    listes.push_back(longue);
    return listes;
}

// Wires a real controller to the page through the relay, with the noting panel and window around
// them. Each test calls Affiche to load lists, acts through mouse and keyboard, then reads the
// table back as text with Table and Selection.
class PageFamilles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UtiliseAffichageDuProgramme(); }
    void SetUp() override {
        UtiliseAffichageDuProgramme();
        auto analyseur = std::make_unique<AnalexFamilles>();
        // The plain pointer must be taken before the move on the next line, which leaves
        // `analyseur` null. The controller owns the analyser from then on, and Affiche changes its
        // lists through this pointer.
        monAnalex = analyseur.get();
        monCtrl.MetsAnalyseur(std::move(analyseur));
        monCtrl.MetsLangue(kFrancais);
        monRelais.page = &maPage;
        // Three entries, in this order: the contextual menu test finds them again after the page's
        // own items and triggers the first one.
        maFenetre.menuTable.addAction(QStringLiteral("Copier"))->setObjectName(QStringLiteral("copy:"));
        maFenetre.menuTable.addSeparator();
        maFenetre.menuTable.addAction(QStringLiteral("Imprimer"));
        maFenetre.fenetre = maPage.monSplitView();
        maPage.setCtrlFen(&maFenetre);
        maPage.prendsCtrlDefSecondaire(&monPanneau);
        // The clicks are aimed at rectangles computed from the laid-out table, so the view needs a
        // real size and must be on screen before a test starts.
        maPage.monSplitView()->resize(900, 420);
        maPage.monSplitView()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(maPage.monSplitView()));
    }
    void TearDown() override { lexivor::MetsDossiersDonnees({}); }

    // The controller looks « école » up and shows these lists, as the program does.
    void Affiche(const std::vector<std::vector<MotEssai>>& listes = TroisListes()) {
        // The lists must be in place before Rafraichis, which has the controller ask the analyser
        // for them.
        monAnalex->familles = listes;
        const R ecole(kFrancais, UniChaine(u"école"), UniChaine(u"école"), UniChaine(u"nom féminin"), 1, 0);
        monCtrl.MetsMotResultat(&ecole, UniChaine(u"école"));
        // A failed assertion here ends only this helper; the calling test goes on with whatever
        // the table holds.
        ASSERT_TRUE(monCtrl.Rafraichis());
    }
    QAbstractItemModel& Modele() { return *maPage.maListeView()->model(); }
    // The table's rows as the user reads them: each word, "—" for a separator.
    Rangs Table() {
        Rangs rangs;
        for (int r = 0; r < Modele().rowCount(); ++r)
            rangs.push_back(Modele().index(r, 0).data(CelluleSeparatrice::kRoleSeparatrice).toBool()
                                ? "—"
                                : Modele().index(r, 0).data().toString().toStdString());
        return rangs;
    }
    // Gives an empty string when no row is selected, so a test can compare it without checking the
    // index first.
    std::string Selection() {
        const int r = maPage.indexSelection();
        return r < 0 ? "" : Modele().index(r, 0).data().toString().toStdString();
    }
    // The point is in viewport coordinates, which is why the mouse events are sent to the viewport
    // and not to the table itself. A row scrolled out of sight gives a point outside the visible
    // area.
    QPoint Centre(int rangee, int colonne = 0) {
        return maPage.maListeView()->visualRect(Modele().index(rangee, colonne)).center();
    }
    void Clique(int rangee, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
        QTest::mouseClick(maPage.maListeView()->viewport(), Qt::LeftButton, modificateurs, Centre(rangee));
    }
    // The field is cleared first, so `texte` is the whole filter and not an addition to the
    // previous one. An empty text simply removes the filter.
    void Tape(const QString& texte) {
        maPage.champRecherche()->clear();
        QTest::keyClicks(maPage.champRecherche(), texte);
    }
    void CliqueEnTete(int colonne) {
        QHeaderView* enTete = maPage.maListeView()->horizontalHeader();
        // Aims at the middle of the section, away from its edges, where a press would start a
        // column resize instead of a sort.
        const int x = enTete->sectionViewportPosition(colonne) + enTete->sectionSize(colonne) / 2;
        QTest::mouseClick(enTete->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, enTete->height() / 2));
    }

    FenetreFamilles maFenetre;
    FenetreNotee maFenetrePanneau;
    RelaisPageEssai monRelais;
    PanneauFamilles monPanneau{&maFenetrePanneau};
    CtrlFamille monCtrl{&monRelais, &monPanneau};
    AnalexFamilles* monAnalex = nullptr;
    // Declared last so that it is destroyed first, while the controller, the panel and the window
    // it was given still exist.
    FamillesViewController maPage;
};

// ---- Lists and separators

TEST_F(PageFamilles, TroisListesDansLaTable) {
    Affiche();
    // The order ignores case and accents: « déscolarisé » comes before « École normale », and «
    // Écolâtre » before « école » since a precedes e.
    EXPECT_EQ(Table(), (Rangs{"Écolâtre", "école", "écolier", "—", "scolaire", "scolarité", "—", "déscolarisé",
                              "École normale", "scolariser"}))
        << "each list sorted by word, separators in place";
    // The third list has index 4 because separators take a place in the numbering too: lists at 0,
    // 2 and 4, separators at 1 and 3.
    for (int r = 7; r < 10; ++r)
        EXPECT_EQ(maPage.modele().LignePourIndex(r)->DonneIndexSousArray(), 4) << r;
    // Separators span both columns and cannot be chosen.
    EXPECT_EQ(maPage.maListeView()->columnSpan(3, 0), 2);
    EXPECT_EQ(maPage.maListeView()->columnSpan(4, 0), 1);
    // Without the selectable flag the view itself cannot pick a separator by mouse or keyboard.
    EXPECT_FALSE(Modele().flags(Modele().index(6, 0)) & Qt::ItemIsSelectable);
    // The font is answered row by row: the first word is bold while its neighbour in the same list
    // is not.
    EXPECT_EQ(Modele().index(0, 0).data(Qt::FontRole).value<QFont>().bold(), true);
    EXPECT_EQ(Modele().index(1, 0).data(Qt::FontRole).value<QFont>().bold(), false);
    EXPECT_EQ(Modele().index(4, 1).data().toString(), QStringLiteral("adjectif"));
    // The first word is selected and the side panel shows it; the title and the category's header.
    EXPECT_EQ(Selection(), "Écolâtre");
    EXPECT_EQ(monPanneau.mots.back(), "Écolâtre");
    // The expected title is made from the controller's own by the same HTML conversion, so the
    // test does not depend on its wording. The next line rules out the case where both would be
    // empty.
    EXPECT_EQ(maPage.titreTexte().toStdString(), U8(AttrStringPourHTMLRapide(monCtrl.DonneTitre(UniChaine(), 1), 2, 5).DonneTexte()));
    EXPECT_FALSE(maPage.titreTexte().isEmpty());
    EXPECT_EQ(Modele().headerData(1, Qt::Horizontal).toString(),
              VersQString(InterfaceAnalex::DonneChaineAbregeeCategorie(kFrancais)));
    // Fresh results start with no filter, and without a filter the count field stays blank instead
    // of showing the total.
    EXPECT_TRUE(maPage.champRecherche()->text().isEmpty());
    EXPECT_TRUE(maPage.monChampNbResultats()->text().isEmpty());
}

// The separator row: a one-point light grey line across the columns, in the middle of the row.
TEST_F(PageFamilles, LaLigneSeparatrice) {
    Affiche();
    // Row 3 is the first separator, between « écolier » and « scolaire ».
    const QRect cadre = maPage.maListeView()->visualRect(Modele().index(3, 0));
    const QRectF trait = CelluleSeparatrice::RectangleTraitDansVue(QRectF(cadre), maPage.maListeView(), 3);
    EXPECT_EQ(trait.height(), 1);
    // The line is one point high, so (height - 1) / 2 centres it, and rounding keeps it on a whole
    // point instead of blurring over two.
    EXPECT_EQ(trait.y(), std::round(cadre.y() + (cadre.height() - 1) / 2.0));
    const int largeur = maPage.maListeView()->columnWidth(0) + maPage.maListeView()->columnWidth(1);
    EXPECT_EQ(trait.width(), largeur);
    const QImage image = maPage.maListeView()->viewport()->grab().toImage();
    // The grabbed image is in device pixels while the geometry is in points, so coordinates are
    // multiplied by this ratio. At a ratio of 2, the point x = 30 is read at pixel 60.
    const double echelle = image.devicePixelRatio();
    const auto pixel = [&](int x, double y) { return image.pixelColor(static_cast<int>(x * echelle), static_cast<int>(y * echelle)); };
    // One sample in the first column and one close to the right end of the second show that the
    // line crosses both. The sample three points higher shows that the row is not simply filled
    // with that colour.
    EXPECT_EQ(pixel(30, trait.y()), CelluleSeparatrice::DonneCouleur());
    EXPECT_EQ(pixel(largeur - 5, trait.y()), CelluleSeparatrice::DonneCouleur());
    EXPECT_NE(pixel(30, trait.y() - 3), CelluleSeparatrice::DonneCouleur());
    // Its geometry: in from the columns' edges, in the middle of the frame, rounded.
    struct {
        QRectF cadre;
        double gauche, droite;
        QRectF attendu;
    } cas[] = {
        {{0, 20, 300, 17}, 0, 300, {0, 28, 300, 1}},
        {{0, 20, 300, 18}, 0, 300, {0, 29, 300, 1}},
        {{5, 0, 300, 20}, 10, 285, {15, 10, 270, 1}},
    };
    // For the heights, 20 + (17 - 1) / 2 = 28, while a height of 18 gives 28.5, rounded up to 29.
    // In the third case the line starts at 5 + 10 = 15 and ends at 285, hence a width of 270, and
    // 9.5 rounds to 10.
    for (const auto& c : cas)
        EXPECT_EQ(CelluleSeparatrice::RectangleTrait(c.cadre, c.gauche, c.droite), c.attendu);
}

// No list: an empty table, the controller told that nothing is selected.
TEST_F(PageFamilles, SansListeRienNEstChoisi) {
    Affiche();
    // The three lists are shown first so that there is a selected word to clear when the empty
    // answer arrives.
    Affiche({});
    EXPECT_EQ(Modele().rowCount(), 0);
    // The controller's own selection must be dropped as well, or it would keep a word that is no
    // longer in the table.
    EXPECT_EQ(monCtrl.DonneMotSelectionnay(), nullptr);
    EXPECT_EQ(monPanneau.mots.back(), "école") << "the page's own word";
}

// ---- Filter

struct CasFiltreTape {
    const char* texte;
    Rangs rangees;
    const char* compte;
};

// The cases run in order on the same page, so each one also checks the passage from the previous
// filter. The last one removes the filter and must bring all ten rows back.
TEST_F(PageFamilles, LeFiltreTapeResserreLesListes) {
    Affiche();
    // The match ignores case and accents and may fall inside a word, as "lier" in « écolier ». A
    // list with no match disappears with its separator: "scolar" empties the first list, so the
    // table starts directly with « scolarité ».
    const CasFiltreTape cas[] = {
        {"ecol", {"Écolâtre", "école", "écolier", "—", "École normale"}, "4 résultats"},
        {"ECOLA", {"Écolâtre"}, "1 résultat"},
        {"scolar", {"scolarité", "—", "déscolarisé", "scolariser"}, "3 résultats"},
        {"lier", {"écolier"}, "1 résultat"},
        {"zzz", {}, "0 résultat"},
        {"", {"Écolâtre", "école", "écolier", "—", "scolaire", "scolarité", "—", "déscolarisé", "École normale", "scolariser"}, ""},
    };
    for (const CasFiltreTape& c : cas) {
        SCOPED_TRACE(c.texte);
        Tape(QString::fromUtf8(c.texte));
        EXPECT_EQ(Table(), c.rangees);
        EXPECT_EQ(maPage.monChampNbResultats()->text().toStdString(), c.compte);
        // Separators move as lists shrink, so the spans have to be set again after each filter.
        // With "scolar" the separator is at row 1, and row 3, which spanned both columns before,
        // holds a word.
        for (int r = 0; r < Modele().rowCount(); ++r)
            EXPECT_EQ(maPage.maListeView()->columnSpan(r, 0), c.rangees[static_cast<std::size_t>(r)] == "—" ? 2 : 1);
    }
}

// A word filtered out leaves the table without selection; shown again, it is selected again.
TEST_F(PageFamilles, UnMotFiltrePuisRevenuEstReselectionne) {
    Affiche();
    Clique(7);
    ASSERT_EQ(Selection(), "déscolarisé");
    EXPECT_EQ(monPanneau.mots.back(), "déscolarisé");
    Tape(QStringLiteral("ecol"));
    EXPECT_EQ(maPage.indexSelection(), -1);
    // The page remembers the word by its number, not by its row, since the row is gone while the
    // filter hides it. That number is what lets the selection come back when the filter is
    // removed.
    EXPECT_EQ(maPage.selectionCourante().noMot, 7);
    Tape(QString());
    EXPECT_EQ(Selection(), "déscolarisé");
    EXPECT_EQ(maPage.indexSelection(), 7);
}

// ---- Sort

TEST_F(PageFamilles, LeTriParCategorieGardeLaSelectionSansRafraichirLePanneau) {
    Affiche();
    Clique(5);
    ASSERT_EQ(Selection(), "scolarité");
    // Both counters are noted before the sort: the same word stays selected, so the panel must be
    // neither refreshed nor given a word again.
    const int rafraichissements = monPanneau.rafraichissements;
    const std::size_t mots = monPanneau.mots.size();
    CliqueEnTete(1);
    // The category's sort key, descending first; no row leaves its list.
    EXPECT_EQ(Table(), (Rangs{"Écolâtre", "école", "écolier", "—", "scolarité", "scolaire", "—", "scolariser",
                              "École normale", "déscolarisé"}));
    EXPECT_EQ(maPage.maListeView()->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(maPage.maListeView()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Selection(), "scolarité");
    // The word moved from row 5 to row 4, so the selection was found again by word and not kept at
    // its old row.
    EXPECT_EQ(maPage.indexSelection(), 4);
    EXPECT_EQ(monPanneau.rafraichissements, rafraichissements);
    EXPECT_EQ(monPanneau.mots.size(), mots);
    // Again: ascending.
    CliqueEnTete(1);
    EXPECT_EQ(Table()[4], "scolaire");
    EXPECT_EQ(maPage.maListeView()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // Started at -1, a value neither output can hold after the call, so an output left unwritten
    // would fail the checks. Order 1 stands for ascending here; the state test below expects 2 for
    // descending.
    int colonne = -1, ordre = -1;
    maPage.colonneDeTri(colonne, ordre);
    EXPECT_EQ(colonne, 1);
    EXPECT_EQ(ordre, 1);
    // Filtered, the sort holds too.
    Tape(QStringLiteral("scol"));
    // A click on the other column starts a sort by word on the filtered rows. It comes back
    // ascending, unlike the first click on the category, and hidden words stay hidden.
    CliqueEnTete(0);
    EXPECT_EQ(Table(), (Rangs{"scolaire", "scolarité", "—", "déscolarisé", "scolariser"}));
}

// ---- Selection refused

TEST_F(PageFamilles, SeparateursEtSelectionsMultiplesRefuses) {
    Affiche();
    Clique(1);
    ASSERT_EQ(Selection(), "école");
    // Noted after the accepted click, so that a call made to the panel by one of the refused
    // clicks would show up in the size.
    const std::size_t mots = monPanneau.mots.size();
    // Each click must leave row 1 selected. A plain click hits a separator, a control click would
    // add a second row, and a shift click would select a range from row 1 to row 8 with separators
    // inside.
    const struct {
        const char* nom;
        int rangee;
        Qt::KeyboardModifiers modificateurs;
    } cas[] = {
        {"separateur", 3, Qt::NoModifier},
        {"second separateur", 6, Qt::NoModifier},
        {"ajout", 4, Qt::ControlModifier},
        {"plage", 8, Qt::ShiftModifier},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Clique(c.rangee, c.modificateurs);
        EXPECT_EQ(maPage.maListeView()->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(Selection(), "école");
    }
    EXPECT_EQ(monPanneau.mots.size(), mots) << "the side panel was not told anything";
    // A proposal of one word is accepted as it is; two rows or none give back the current row.
    // That second answer is why a refused click, or an attempt to empty the selection, leaves «
    // école » selected.
    EXPECT_EQ(maPage.selectionIndexesForProposedSelection({4}), std::vector<int>{4});
    EXPECT_EQ(maPage.selectionIndexesForProposedSelection({4, 5}), std::vector<int>{1});
    EXPECT_EQ(maPage.selectionIndexesForProposedSelection({}), std::vector<int>{1});
    // A word row is taken.
    Clique(8);
    EXPECT_EQ(Selection(), "École normale");
    EXPECT_EQ(monPanneau.mots.back(), "École normale");
}

// ---- Drag and copy

struct CasGlisse {
    const char* nom;
    std::vector<int> rangees;
    const char* texte;
    bool requete;
    bool reponse;
};

TEST_F(PageFamilles, GlisserEtCopierLesMots) {
    Affiche();
    // The texts come out in table order and are joined by a carriage return: rows {4, 1} give «
    // école » then « scolaire ». The request is added only when a single word row is dragged,
    // because it describes one word.
    const CasGlisse cas[] = {
        {"deux mots", {4, 1}, "école\rscolaire", false, true},
        {"un mot", {8}, "École normale", true, true},
        // The first row given is a separator: the word's text only.
        {"un separateur et un mot", {3, 8}, "École normale", false, true},
        {"separateurs seuls", {3, 6}, "", false, false},
    };
    for (const CasGlisse& c : cas) {
        SCOPED_TRACE(c.nom);
        // New data for each case, so no text or request can remain from the case before.
        QMimeData donnees;
        EXPECT_EQ(maPage.tableViewWriteRowsToPasteboard(*maPage.maListeView(), c.rangees, donnees), c.reponse);
        EXPECT_EQ(donnees.text().toStdString(), c.texte);
        EXPECT_EQ(type_glisse_mot::PorteMotGlisse(donnees), c.requete);
    }
    // One word: its request, as the list of works reads it.
    QMimeData un;
    maPage.tableViewWriteRowsToPasteboard(*maPage.maListeView(), {8}, un);
    const R* normale = maPage.modele().LignePourIndex(8)->DonneObjetMot();
    // The dragged form must equal the serialised request built from the very word of that row,
    // which ties the writer to what a reader will parse.
    EXPECT_EQ(type_glisse_mot::LisMotGlisse(un), VersQString(RequeteDictionnaireImpl(*normale).Serialise()));
    // The drag image shows the words only.
    EXPECT_EQ(maPage.maListeView()->DonneColonnesDrag({0, 1}), std::vector<int>{0});
    // Copy: the selected word and its request on the clipboard.
    Clique(5);
    // The copy shortcut reaches the table only if it has the keyboard focus.
    maPage.maListeView()->setFocus();
    QTest::keySequence(maPage.maListeView(), QKeySequence::Copy);
    const QMimeData* copie = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->text(), QStringLiteral("scolarité"));
    EXPECT_TRUE(type_glisse_mot::PorteMotGlisse(*copie));
}

// ---- Contextual menu and double click

TEST_F(PageFamilles, LeMenuContextuel) {
    Affiche();
    EXPECT_EQ(maPage.tableViewMenuForTableColumnRow(*maPage.maListeView(), 0, 3), nullptr) << "a separator: no menu";
    // The click falls in the category column of a row that is not selected, so the menu must act
    // on the whole clicked row and not on the earlier selection.
    QMenu* menu = maPage.maListeView()->menuForEvent(Centre(8, 1));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Selection(), "École normale") << "the clicked row is selected first";
    QStringList titres;
    for (QAction* action : menu->actions())
        titres << (action->isSeparator() ? QStringLiteral("—") : action->text());
    // The page's items come first: two lookups and one item for each replacement word. After a
    // separator come the entries of the window's table menu, its own separator included.
    EXPECT_EQ(titres, (QStringList{QStringLiteral("Définitions de École normale"), QStringLiteral("Chercher École normale"),
                                   QStringLiteral("Remplacer dans le texte par collège"), QStringLiteral("—"),
                                   QStringLiteral("Copier"), QStringLiteral("—"), QStringLiteral("Imprimer")}));
    // The lookups show the word in bold.
    const auto* riche = dynamic_cast<const ElementMenuRiche*>(menu->actions()[0]);
    ASSERT_NE(riche, nullptr);
    EXPECT_EQ(U8(riche->DonneTitre().DonneTexte()), "Définitions de École normale");
    // Each lookup item carries its type as data, 17 for the definitions and 0 for the search, and
    // the window receives that value as the tag.
    EXPECT_EQ(menu->actions()[0]->data().toInt(), 17);
    EXPECT_EQ(menu->actions()[1]->data().toInt(), 0);
    menu->actions()[1]->trigger();
    ASSERT_EQ(maFenetre.elements.size(), 1u);
    EXPECT_EQ(maFenetre.elements[0].tag, 0);
    // The object travels as a variant; the item must give a shared word result, so the word
    // outlives the menu.
    const auto* objet = std::get_if<std::shared_ptr<const R>>(&maFenetre.elements[0].objet);
    ASSERT_TRUE(objet && *objet);
    EXPECT_EQ(U8((*objet)->DonneMot()), "École normale");
    // The copy of the table's item runs the table's own.
    QSignalSpy copie(maFenetre.menuTable.actions()[0], &QAction::triggered);
    // Index 4 is the copy entry: two lookups, one replacement and one separator come before it.
    menu->actions()[4]->trigger();
    EXPECT_EQ(copie.size(), 1);
}

TEST_F(PageFamilles, LeDoubleClicOuvreLeMot) {
    Affiche();
    // Sends a plain click before the double click, as a real mouse does, so the row is already
    // selected when it opens.
    const auto doubleClic = [&](int rangee) {
        QTest::mouseClick(maPage.maListeView()->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(rangee));
        QTest::mouseDClick(maPage.maListeView()->viewport(), Qt::LeftButton, Qt::NoModifier, Centre(rangee));
    };
    doubleClic(1);
    // On a separator: nothing.
    doubleClic(3);
    // Called directly so that the Alt key can be given: with it the word is sent to the search,
    // tag 0, instead of the definitions, tag 17.
    maPage.doubleCliqueLigne(4, Qt::AltModifier);
    maPage.doubleCliqueLigne(6, Qt::AltModifier);
    // Four attempts but only two lookups, since both separators are ignored.
    ASSERT_EQ(maFenetre.elements.size(), 2u);
    const std::pair<int, std::string> attendus[] = {{17, "école"}, {0, "scolaire"}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(maFenetre.elements[i].tag, attendus[i].first);
        const auto* objet = std::get_if<std::shared_ptr<const R>>(&maFenetre.elements[i].objet);
        ASSERT_TRUE(objet && *objet);
        EXPECT_EQ(U8((*objet)->DonneMot()), attendus[i].second);
    }
}

// ---- States

TEST_F(PageFamilles, UnEtatRetablitFiltreTriSelectionEtDefilement) {
    Affiche(AvecLongueListe());
    Tape(QStringLiteral("scol"));
    CliqueEnTete(1);
    // The row is asked for by word number and list index, because filter and sort have moved it.
    // Index 6 is the fourth list, following 0, 2 and 4.
    const int rangee = maPage.modele().IndexPourNoMot(140, 6);
    ASSERT_GE(rangee, 0);
    maPage.selectionneIndex(rangee);
    // Scrolled after selecting, because selecting may itself move the table. The check that
    // follows matters, as a scroll bar cuts a value down to its maximum and a table that is too
    // short would stop before 300.
    maPage.maListeView()->verticalScrollBar()->setValue(300);
    ASSERT_EQ(maPage.maListeView()->verticalScrollBar()->value(), 300);
    // The state is reference counted: it starts with the test's reference, given back by Relache
    // at the end, and must not be deleted directly.
    EtatFamille* etat = new EtatFamille();
    maPage.remplisEtat(etat, nullptr);
    EXPECT_EQ(U8(etat->DonneChaineRecherche()), "scol");
    EXPECT_EQ(etat->DonneNoMotSelection(), 140);
    EXPECT_EQ(etat->DonneIndexSousArraySelection(), 6);
    EXPECT_EQ(etat->DonneTriColonne(), 1);
    EXPECT_EQ(etat->DonneTriOrdre(), 2);
    EXPECT_EQ(etat->DonneDefilement(), 300);
    // New results clear everything; the state brings it back.
    Affiche(AvecLongueListe());
    // Sorting by word makes sure the state really has a different sort to bring back.
    CliqueEnTete(0);
    EXPECT_TRUE(maPage.champRecherche()->text().isEmpty());
    maPage.retablisEtat(etat, nullptr);
    EXPECT_EQ(maPage.champRecherche()->text(), QStringLiteral("scol"));
    // The filter "scol" keeps 4 words of the first three lists and the 80 of the long one, 84 in
    // all.
    EXPECT_EQ(maPage.monChampNbResultats()->text(), QStringLiteral("84 résultats"));
    EXPECT_EQ(maPage.maListeView()->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(maPage.maListeView()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Selection(), "scolie140");
    // The scroll position must win over any move made while the selection is restored.
    EXPECT_EQ(maPage.maListeView()->verticalScrollBar()->value(), 300);
    etat->Relache();
}

// A state that no longer applies restores what it can and selects nothing else.
TEST_F(PageFamilles, UnEtatQuiNeSAppliquePlus) {
    Affiche();
    EtatFamille* etat = new EtatFamille();
    etat->MetsChaineRecherche(UniChaine(u"ecol"));
    etat->MetsNoMotSelection(7); // « déscolarisé », which the filter hides
    etat->MetsIndexSousArraySelection(4);
    // The table has columns 0 and 1 only, so this sort must be ignored.
    etat->MetsTriColonne(5);
    etat->MetsTriOrdre(2);
    maPage.retablisEtat(etat, nullptr);
    EXPECT_EQ(Table(), (Rangs{"Écolâtre", "école", "écolier", "—", "École normale"}));
    EXPECT_EQ(maPage.indexSelection(), -1);
    int colonne = -1, ordre = -1;
    maPage.colonneDeTri(colonne, ordre);
    EXPECT_EQ(colonne, 0) << "an unknown sort column leaves the sort as it was";
    // A word of no list.
    etat->MetsChaineRecherche(UniChaine());
    etat->MetsNoMotSelection(99);
    maPage.retablisEtat(etat, nullptr);
    EXPECT_EQ(maPage.indexSelection(), -1);
    // Even with an unknown word the rest of the state applies: the empty filter brings back the
    // eight words and two separators.
    EXPECT_EQ(Modele().rowCount(), 10);
    etat->Relache();
}

// ---- The find bar

TEST_F(PageFamilles, LaBarreDeRechercheChercheDansLesLignes) {
    Affiche();
    IClientBarreRecherche* client = maPage.clientRecherche();
    ASSERT_NE(client, nullptr);
    // Runs one search and returns its answer. The callback must have been called before
    // ChercheTexte returns, since nothing waits for it; a missing answer fails the test and counts
    // as not found.
    const auto cherche = [&](const char* texte, bool enArriere, bool boucle) {
        std::optional<bool> trouve;
        IClientBarreRecherche::OptionsRecherche options;
        options.enArriere = enArriere;
        options.boucle = boucle;
        client->ChercheTexte(QString::fromUtf8(texte), options, [&](bool t) { trouve = t; });
        EXPECT_TRUE(trouve.has_value());
        return trouve.value_or(false);
    };
    // Starting on the last row leaves nothing below to find, so a match can only come from
    // wrapping round.
    maPage.selectionneIndex(9);
    EXPECT_TRUE(cherche("écol", false, true));
    EXPECT_EQ(maPage.indexSelection(), 0) << "wrapped to the first row";
    EXPECT_TRUE(cherche("scolaire", false, false));
    EXPECT_EQ(maPage.indexSelection(), 4) << "over the separator";
    EXPECT_FALSE(cherche("xyz", false, true));
    // A failed search must leave the selection where the last match put it.
    EXPECT_EQ(maPage.indexSelection(), 4);
    // Searching backwards from row 4 finds nothing above, so it wraps to the end and comes up to
    // row 8.
    EXPECT_TRUE(cherche("normale", true, true));
    EXPECT_EQ(Selection(), "École normale");
    std::optional<QString> selection;
    client->DonneSelection([&](const QString& s) { selection = s; });
    EXPECT_EQ(selection, QStringLiteral("École normale"));
    std::optional<int> nombre;
    client->SurligneTout(QStringLiteral("scol"), false, [&](int n) { nombre = n; });
    // The four matches are « scolaire », « scolarité », « déscolarisé » and « scolariser »; «
    // école » and its relatives do not contain "scol".
    EXPECT_EQ(nombre, 4);
    EXPECT_FALSE(maPage.contientSeulement());
}

// ---- Zoom, links, printing, picture

TEST_F(PageFamilles, LeZoomDesRangeesEtDuPanneau) {
    Affiche();
    // Height and font size are read at the normal zoom, so the test does not depend on the
    // system's font.
    const int hauteur = maPage.maListeView()->rowHeight(0);
    const double taille = Modele().index(0, 0).data(Qt::FontRole).value<QFont>().pointSizeF();
    maPage.MetsFacteurTexte(1.5);
    EXPECT_EQ(maPage.maListeView()->rowHeight(0), static_cast<int>(std::lround(hauteur * 1.5)));
    EXPECT_DOUBLE_EQ(Modele().index(0, 0).data(Qt::FontRole).value<QFont>().pointSizeF(), taille * 1.5);
    // The panel's text is slightly smaller than the page's: at a zoom of 1.5 its multiplier is
    // about 1.375.
    EXPECT_NEAR(maPage.monWVDef()->textSizeMultiplier(), 1.5 * 0.9166667, 1e-6);
}

TEST_F(PageFamilles, SeulsLesLiensDuPanneauComptent) {
    QuilWebView autre;
    // A link from a view that is not the page's own panel is left unhandled.
    EXPECT_FALSE(maPage.webViewLienCliquay(&autre, UniChaine(u"quildico:x")));
    maPage.prendsCtrlDefSecondaire(nullptr);
    // Without a side controller there is nobody to follow the link, so even the page's own view
    // gets false.
    EXPECT_FALSE(maPage.webViewLienCliquay(maPage.monWVDef(), UniChaine(u"quildico:x")));
}

TEST_F(PageFamilles, ImpressionEtImage) {
    Affiche();
    Clique(5);
    const QString pdf = QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/page-familles.pdf");
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES)));
    // Removes the file of an earlier run, so the size check below can only pass on what this run
    // printed.
    QFile::remove(pdf);
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(pdf);
    std::optional<bool> succes;
    maPage.Imprime(imprimante, QString(), [&](bool s) { succes = s; });
    // The answer may come after Imprime has returned, so the events have to run until the callback
    // is called.
    ASSERT_TRUE(QTest::qWaitFor([&] { return succes.has_value(); }));
    EXPECT_TRUE(*succes);
    // Gives up the test's hold on the printer before the file is measured, since a PDF is complete
    // only once its printer has finished with it.
    imprimante.reset();
    EXPECT_GT(QFile(pdf).size(), 1000);
    Tape(QStringLiteral("ecol"));
    // The count's label is laid out again once the events are handled.
    QTest::qWait(50);
    EXPECT_EQ(maPage.monChampNbResultats()->width() >= maPage.monChampNbResultats()->sizeHint().width(), true);
    const QImage image = maPage.monSplitView()->grab().toImage();
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_ESSAIS_PAGES "/page-familles.png")));
    // Without results nothing is printed.
    Affiche({});
    // Emptied so that the wait below cannot be satisfied by the first printing's answer.
    succes.reset();
    maPage.Imprime(std::make_shared<QPrinter>(), QString(), [&](bool s) { succes = s; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return succes.has_value(); }));
    EXPECT_FALSE(*succes);
}

// The page factory makes the families page.
TEST(FabriqueFamilles, LaFabriqueFaitLaPageDesFamilles) {
    // The factory finds the class by its name as text, so renaming the class without its
    // registration would break this and not the build.
    std::unique_ptr<IVuePage> page = FabriqueVuesPagesWeb::Instance().CreeVuePage("FamillesViewController", nullptr);
    ASSERT_NE(dynamic_cast<FamillesViewController*>(page.get()), nullptr);
    EXPECT_NE(page->DonneClientRecherche(), nullptr);
}

} // namespace
