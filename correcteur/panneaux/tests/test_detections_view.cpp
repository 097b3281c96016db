// The list of detections as a widget: its model over the controller's tree of rows, the rebuild that
// keeps the open states and the selection by row object, the sections' open state kept in the user
// defaults, the language groups that never fold, the rows whose values are not recomputed, and the
// list of a real controller.

#include "FenetreCocoaEssai.h"
#include "RangeesListeEssai.h"
#include "correcteur/controle/ListeDetectionsCorrecteur.h"
#include "correcteur/panneaux/CellulesDetections.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/ModeleDetections.h"
#include "correcteur/panneaux/ObjetDetection.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "lexivor/Prisme.h"

#include <QAbstractItemModelTester>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A detection with identical cases: a parent row of one cell whose children are the cases.
class MultipleEssai : public ElementLDDParent {
public:
    // The name is taken by value and moved in, so a literal or a temporary can be passed; the
    // position serves only as the sort order.
    MultipleEssai(std::string nom, int position) : monNom(std::move(nom)), maPosition(position) {}
    // Only form 0 has a text; every other form gives an empty string, so a caller asking for
    // another form must cope with an empty one.
    UniChaineFormatee DonneTexte(int forme) override {
        return forme == 0 ? UniChaineFormatee(UniChaine::DepuisUTF8(monNom)) : UniChaineFormatee();
    }
    // The test of the cells expects this row to show CelluleCorrection in the first column and no
    // cell in the second.
    int DonneSorteCellule() const override { return 1; }
    int DonneOrdreTri() const override { return maPosition; }
    // Counted from the children at each call, so cases added or removed after construction are
    // followed: three cases give 3.
    int DonneNombreCas() const override { return DonneNombreEnfants(); }
    std::string monNom;
    int maPosition;
};

// The tree of a short text: section 0 (spelling) with a French and an English group, section 3 with a
// multiple detection of three cases and two detections, section 6 (typography) with one detection.
struct ArbreListe {
    // Declared before `rangees`, so destroyed after it: the rows go while the sections they hang
    // from still exist. Keep this order.
    ListeDetectionsCorrecteur liste;
    Rangees rangees;
    // The raw pointers here and below are borrowed: `rangees` owns the rows, and they are valid
    // only as long as it lives.
    ElementLDDRegroupementLangue* francais = nullptr;
    MultipleEssai* multiple = nullptr;
    std::vector<DetectionEssai*> detections;

    ArbreListe() {
        // The three sections become the root's children, which is why the model counts 3 rows at
        // its top level.
        for (int code : {0, 3, 6})
            liste.DonneRacine()->AjouteEnfant(liste.DonneSection(code));
        francais = &rangees.Cree<ElementLDDRegroupementLangue>(kFrancais);
        auto& anglais = rangees.Cree<ElementLDDRegroupementLangue>(kAnglais);
        anglais.MetsRangTri(1);
        liste.DonneSection(0)->AjouteEnfant(francais);
        liste.DonneSection(0)->AjouteEnfant(&anglais);
        // Positions leave gaps so that tests can slip rows in between: 15 comes before "accords"
        // at 20, and 5 before "chienn" at 10.
        Ajoute(*francais, "chienn", 10);
        Ajoute(anglais, "teh", 11);
        multiple = &rangees.Cree<MultipleEssai>("accords", 20);
        liste.DonneSection(3)->AjouteEnfant(multiple);
        // Gives cas0, cas1 and cas2 at positions 21, 22 and 23, just after their parent at 20.
        for (int i = 0; i < 3; ++i)
            Ajoute(*multiple, "cas" + std::to_string(i), 21 + i);
        Ajoute(*liste.DonneSection(3), "dorrt", 30);
        Ajoute(*liste.DonneSection(3), "mangerent", 31);
        Ajoute(*liste.DonneSection(6), "« a »", 40);
    }
    // Creates the row, hangs it under the parent and records it for lookup by name. Taking it out
    // of its parent later does not remove it from `detections`.
    DetectionEssai& Ajoute(ElementLDDParent& parent, const std::string& nom, int position) {
        auto& d = rangees.Cree<DetectionEssai>(nom, position);
        // One made-up proposal, "dorrt!" for "dorrt", so that the row has a correction for its
        // second column.
        d.propositions = {nom + "!"};
        parent.AjouteEnfant(&d);
        detections.push_back(&d);
        return d;
    }
    // Gives the first detection of that name, so names should be unique within a test. It still
    // finds a row removed from its parent, which lets tests check that the row has left the list.
    // The groups and the multiple detection are not recorded here: use `francais` and `multiple`.
    DetectionEssai* Detection(const std::string& nom) const {
        for (DetectionEssai* d : detections)
            if (d->monNom == nom)
                return d;
        return nullptr;
    }
};

// Each test gets a new fixture, hence empty defaults, while two lists created in the same test
// share them. Declare the tree before the list in a test, so that the list is destroyed first.
class ListeDetections : public ::testing::Test {
protected:
    // A list over the tree, with the window double and the defaults in memory.
    std::unique_ptr<DetectionsView> CreeListe(ElementLDD* racine) {
        auto liste = std::make_unique<DetectionsView>();
        // The defaults are put in the window before the list receives it, so that they are there
        // whenever the list asks for them.
        fenetre.mesDefauts = &defauts;
        liste->setFenCorrecteur(&fenetre);
        liste->MetsRacineSansControleur(racine);
        liste->resize(360, 400);
        // Built here so that tests can look at rows at once. Later changes to the tree need
        // another explicit call.
        liste->rafraichisListeDetections();
        return liste;
    }
    // An element without a row gives an invalid index; several tests rely on it to show that a row
    // is gone.
    static QModelIndex Index(DetectionsView& liste, const ElementLDD* element) {
        return liste.IndexDe(element);
    }
    static std::vector<ElementLDD*> Selection(DetectionsView& liste) {
        std::vector<ElementLDD*> elements;
        liste.donneDetectionsSelectionnees(elements);
        return elements;
    }
    // Replaces the whole selection and extends it to both columns. It goes through the selection
    // model, not through a click, and the row must be in the list.
    static void Selectionne(DetectionsView& liste, const ElementLDD* element) {
        liste.outline()->selectionModel()->select(Index(liste, element), QItemSelectionModel::ClearAndSelect |
                                                                             QItemSelectionModel::Rows);
    }

    FenetreCocoaEssai fenetre;
    DefautsEnMemoire defauts;
};

TEST_F(ListeDetections, LeModeleResisteAuTesteurDeModelesAvantEtApresUneReconstruction) {
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    // It stays attached until the end of the test, so it also checks the signals of the rebuild
    // below; in Fatal mode a broken rule aborts the program instead of failing one expectation.
    QAbstractItemModelTester testeur(liste->modele(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The sections, the groups and the cases as rows.
    ModeleDetections& modele = *liste->modele();
    ASSERT_EQ(modele.rowCount(), 3);
    EXPECT_EQ(modele.rowCount(Index(*liste, arbre.liste.DonneSection(0))), 2);
    EXPECT_EQ(modele.rowCount(Index(*liste, arbre.multiple)), 3);
    EXPECT_EQ(Index(*liste, arbre.Detection("cas1")).parent(), Index(*liste, arbre.multiple));
    // A detection added, one removed, the list rebuilt: still a sound model.
    arbre.Ajoute(*arbre.liste.DonneSection(6), "« b »", 41);
    // The row is only detached, not destroyed: `rangees` still owns it, so its address can still
    // be looked up below.
    arbre.liste.DonneSection(3)->RetireEnfant(arbre.Detection("mangerent"));
    liste->rafraichisListeDetections();
    EXPECT_EQ(modele.rowCount(Index(*liste, arbre.liste.DonneSection(6))), 2);
    EXPECT_FALSE(Index(*liste, arbre.Detection("mangerent")).isValid());
}

TEST_F(ListeDetections, LesRangeesMontrentLeursCellulesEtLeursHauteurs) {
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    struct Cas {
        const ElementLDD* element;
        const char* col1;
        const char* col2;
        double hauteur;
    };
    // One line for each kind of row; an empty second name means that the column has no cell.
    const Cas cas[] = {
        {arbre.liste.DonneSection(3), "CelluleTitre", "", 18},
        {arbre.francais, "CelluleLangue", "", 16},
        {arbre.multiple, "CelluleCorrection", "", 16},
        {arbre.Detection("dorrt"), "CelluleTexte", "CelluleCorrection", 16},
    };
    for (const Cas& c : cas) {
        const QModelIndex index = Index(*liste, c.element);
        ASSERT_TRUE(index.isValid()) << c.col1;
        EXPECT_EQ(index.data(kRoleIdentifiantCellule).toString().toStdString(), c.col1);
        EXPECT_EQ(index.siblingAtColumn(1).data(kRoleIdentifiantCellule).toString().toStdString(), c.col2);
        EXPECT_EQ(liste->outlineViewHeightOfRowByItem(*liste->outline(), index), c.hauteur);
    }
    // Only titles show a triangle; the language group is no indentation level.
    EXPECT_EQ(liste->outlineViewDessineTriangle(*liste->outline(), Index(*liste, arbre.multiple)), false);
    EXPECT_EQ(
        liste->outlineViewDessineTriangle(*liste->outline(), Index(*liste, arbre.liste.DonneSection(0))),
        true);
    // "chienn" is under a section and a language group, a depth of 2 counted from 0; the group
    // does not count, which leaves 1. "cas0" is as deep, but its multiple detection does count, so
    // it stays at 2.
    EXPECT_EQ(liste->outlineViewLevelForItem(*liste->outline(), Index(*liste, arbre.Detection("chienn"))), 1);
    EXPECT_EQ(liste->outlineViewLevelForItem(*liste->outline(), Index(*liste, arbre.Detection("cas0"))), 2);
    // Scaled by the text size.
    liste->setTextSizeMultiplier(1.5);
    // The title's 18 times 1.5.
    EXPECT_EQ(
        liste->outlineViewHeightOfRowByItem(*liste->outline(), Index(*liste, arbre.liste.DonneSection(3))),
        27);
}

TEST_F(ListeDetections, UneReconstructionGardeLaSelectionEtLesOuverturesParObjetDeRangee) {
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    OutlineViewCorr& outline = *liste->outline();
    // A multiple detection starts closed, so finding it open after the rebuild can only come from
    // the expansion below.
    ASSERT_FALSE(outline.isExpanded(Index(*liste, arbre.multiple)));
    outline.expand(Index(*liste, arbre.multiple));
    Selectionne(*liste, arbre.Detection("mangerent"));
    ASSERT_EQ(Selection(*liste), std::vector<ElementLDD*>{arbre.Detection("mangerent")});
    // Kept to compare addresses after the rebuild: the row object must be the same one, not an
    // equal copy.
    const ObjetDetection* objet = DetectionsView::ObjetDe(arbre.Detection("mangerent"));

    // New rows before them move every row.
    arbre.Ajoute(*arbre.liste.DonneSection(3), "avais", 15);
    arbre.Ajoute(*arbre.liste.DonneSection(0), "ortograf", 5);
    liste->rafraichisListeDetections();
    EXPECT_EQ(Selection(*liste), std::vector<ElementLDD*>{arbre.Detection("mangerent")});
    EXPECT_EQ(DetectionsView::ObjetDe(arbre.Detection("mangerent")), objet);
    EXPECT_TRUE(outline.isExpanded(Index(*liste, arbre.multiple)));

    // The selected row gone: nothing selected after the rebuild.
    arbre.liste.DonneSection(3)->RetireEnfant(arbre.Detection("mangerent"));
    liste->rafraichisListeDetections();
    EXPECT_TRUE(Selection(*liste).empty());
}

TEST_F(ListeDetections, UneSelectionRepliéeAvecSonParentNEstPlusSelectionnee) {
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    liste->outline()->expand(Index(*liste, arbre.multiple));
    Selectionne(*liste, arbre.Detection("cas1"));
    // Folding hides the selected case; the rebuild that follows must not bring its selection back.
    liste->outline()->collapse(Index(*liste, arbre.multiple));
    liste->rafraichisListeDetections();
    EXPECT_TRUE(Selection(*liste).empty());
}

TEST_F(ListeDetections, LaSectionTroisFermeeParLUtilisateurLeResteApresRelectureDesDefauts) {
    {
        // This scope destroys the list, the rows and their row objects. Only the fixture's
        // defaults outlive it, so they alone can carry the closed state to the second list.
        ArbreListe arbre;
        auto liste = CreeListe(arbre.liste.DonneRacine());
        EXPECT_TRUE(liste->outline()->isExpanded(Index(*liste, arbre.liste.DonneSection(3))));
        liste->outline()->collapse(Index(*liste, arbre.liste.DonneSection(3)));
        // The rebuild comes before the check so that it would show a rebuild reopening the
        // section.
        liste->rafraichisListeDetections();
        EXPECT_FALSE(liste->outline()->isExpanded(Index(*liste, arbre.liste.DonneSection(3))));
    }
    // Another session: new rows, new row objects, the same defaults.
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    EXPECT_FALSE(liste->outline()->isExpanded(Index(*liste, arbre.liste.DonneSection(3))));
    // Closing section 3 must leave the state of the other sections alone.
    EXPECT_TRUE(liste->outline()->isExpanded(Index(*liste, arbre.liste.DonneSection(0))));
    EXPECT_TRUE(liste->outline()->isExpanded(Index(*liste, arbre.liste.DonneSection(6))));
    // Opened again by the user, it is kept open.
    liste->outline()->expand(Index(*liste, arbre.liste.DonneSection(3)));
    // Read through a new object over the same defaults, which shows that the state was written
    // there and not just held by the list.
    EXPECT_TRUE(DefautsListeDetections(&defauts).EstSectionOuverte(3));
}

TEST_F(ListeDetections, UnGroupeDeLangueResteToujoursOuvert) {
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    OutlineViewCorr& outline = *liste->outline();
    EXPECT_TRUE(outline.isExpanded(Index(*liste, arbre.francais)));
    // The outline is asked to fold the group, and the group must still be open right after,
    // without a rebuild.
    outline.collapse(Index(*liste, arbre.francais));
    EXPECT_TRUE(outline.isExpanded(Index(*liste, arbre.francais)));
    // Even a row object marked closed is expanded again by a rebuild.
    DetectionsView::ObjetDe(arbre.francais)->setEstOuvert(false);
    liste->rafraichisListeDetections();
    EXPECT_TRUE(outline.isExpanded(Index(*liste, arbre.francais)));
}

TEST_F(ListeDetections, UnRepliSousUnParentFermeGardeLEtatDeLaRangee) {
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    OutlineViewCorr& outline = *liste->outline();
    outline.expand(Index(*liste, arbre.multiple));
    ASSERT_TRUE(DetectionsView::ObjetDe(arbre.multiple)->estOuvert());
    // The section closed by the user, then its row folded with it: the row stays open in the user's
    // mind and opens again with its section.
    outline.collapse(Index(*liste, arbre.liste.DonneSection(3)));
    // The row is folded while its section is already closed. This must not be taken for the user's
    // choice, or the row would come back closed when the section opens.
    outline.collapse(Index(*liste, arbre.multiple));
    EXPECT_TRUE(DetectionsView::ObjetDe(arbre.multiple)->estOuvert());
    outline.expand(Index(*liste, arbre.liste.DonneSection(3)));
    EXPECT_TRUE(outline.isExpanded(Index(*liste, arbre.multiple)));
}

TEST_F(ListeDetections, LesRangeesInchangeesNeSontPasRecalculees) {
    ListeDetectionsCorrecteur source;
    Rangees rangees;
    source.DonneRacine()->AjouteEnfant(source.DonneSection(3));
    std::vector<DetectionEssai*> lignes;
    for (int i = 0; i < 100; ++i) {
        lignes.push_back(&rangees.Cree<DetectionEssai>("d" + std::to_string(i), i));
        // With a proposal, the second column has a value to compute too.
        lignes.back()->propositions = {"p"};
        source.DonneSection(3)->AjouteEnfant(lignes.back());
    }
    auto liste = CreeListe(source.DonneRacine());
    ModeleDetections& modele = *liste->modele();
    // Reads both columns of every row, 200 values for 100 rows. The section's index is fetched
    // anew at each call because a rebuild may invalidate an older one.
    const auto litTout = [&] {
        const QModelIndex section = modele.index(0, 0);
        for (int i = 0; i < modele.rowCount(section); ++i)
            for (int colonne = 0; colonne < 2; ++colonne)
                (void)modele.index(i, colonne, section).data(DelegueCellulesVues::kRoleValeurObjet);
    };
    litTout();
    // Taken after a first full reading, so the count already includes the initial computation of
    // each row.
    const std::uint64_t avant = modele.valeurs().DonneNombreCalculs();
    liste->rafraichisListeDetections();
    litTout();
    EXPECT_EQ(modele.valeurs().DonneNombreCalculs(), avant);
    for (int i : {4, 50, 99})
        lignes[static_cast<std::size_t>(i)]->MarqueChange();
    liste->rafraichisListeDetections();
    // Read twice on purpose: the second pass must find the values kept by the first.
    litTout();
    litTout();
    // Three marked rows, two columns and two passes make 12 readings but only 3 computations: one
    // for each changed row, not for each cell.
    EXPECT_EQ(modele.valeurs().DonneNombreCalculs(), avant + 3);
}

TEST_F(ListeDetections, UnElementQuiPartAvantLaReconstructionNEstPlusLu) {
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    const QModelIndex index = Index(*liste, arbre.Detection("dorrt"));
    ASSERT_TRUE(index.isValid());
    {
        // The element and its row object go; the list is not rebuilt yet.
        Rangees partantes;
        auto& d = partantes.Cree<DetectionEssai>("partante", 35);
        arbre.liste.DonneSection(3)->AjouteEnfant(&d);
        liste->rafraichisListeDetections();
        ASSERT_TRUE(Index(*liste, &d).isValid());
    }
    // The destruction alone must mark the model as out of date, since nothing has called the list
    // in between.
    EXPECT_TRUE(liste->modele()->EstPerime());
    // Until the rebuild, the model gives no index even for rows that still exist, so no one can
    // reach the destroyed element through it.
    EXPECT_FALSE(liste->modele()->index(0, 0).isValid());
    liste->rafraichisListeDetections();
    EXPECT_FALSE(liste->modele()->EstPerime());
    EXPECT_TRUE(Index(*liste, arbre.Detection("dorrt")).isValid());
}

TEST_F(ListeDetections, LeFiltreDeLaListeVaAuControleurEtLeDemantelementLaisseLaListeVide) {
    ArbreListe arbre;
    auto liste = CreeListe(arbre.liste.DonneRacine());
    liste->bindings().setChaineFiltreListe(UniChaine::DepuisUTF8("acc")); // no controller: kept only
    EXPECT_EQ(liste->bindings().chaineFiltreListe().EnUTF8(), "acc");
    liste->preparationEnCasDeDestructionMalpropre();
    EXPECT_EQ(liste->modele()->rowCount(), 0);
    // The tree is still alive and full here, so an empty list shows that a rebuild after the
    // teardown does not fill it again.
    liste->rafraichisListeDetections();
    EXPECT_EQ(liste->modele()->rowCount(), 0);
}

} // namespace
