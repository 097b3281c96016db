/*
 * Drives a real outline view, data source and delegate through trees of LigneDOV rows and compares
 * what is shown with short text pictures. The fixture wires source and delegate to the view once
 * per test. Donne then hands over a tree, indexes its rows by title and reloads, so a test calls
 * it before naming a row. Actions go in as simulated clicks, keys or direct calls, and the results
 * come back through Affichage and Selection. The last tests leave the text pictures for bar
 * geometry and a grabbed image.
 */
#include "fondation/qt/DLevelIndicatorCell.h"
#include "fondation/qt/DOutlineView.h"
#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/DOutlineViewDelegate.h"

#include "fondation/StJetonCompteur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "OutilsEssaiVues.h"

#include <gtest/gtest.h>

#include <boost/property_tree/xml_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

namespace {

using Enfants = LigneDOV::Enfants;

// The first two keys fill the fixture's second and third columns; kNiveau serves the drawing test,
// where column 1 has its own delegate.
const ClefDOV kForce(u"Force");
const ClefDOV kCategorie(u"Categorie");
const ClefDOV kNiveau(u"Niveau");

// Rows are owned by unique_ptr, which an initializer list could not give up, so they come by value
// and are moved in one by one. The comma fold runs left to right, so the children keep the order
// of the arguments.
template <class... T> Enfants Liste(T... lignes) {
    Enfants enfants;
    (enfants.push_back(std::move(lignes)), ...);
    return enfants;
}

// With an empty category the key is not set at all, so the row has no value there rather than an
// empty text.
std::unique_ptr<LigneDOV> Feuille(const char* titre, std::int64_t force = 0, const char* categorie = "") {
    DictionnaireDOV dic{{kClefPremiereDOV, UniChaine(titre)}, {kForce, force}};
    if (*categorie)
        dic.Mets(kCategorie, UniChaine(categorie));
    return LigneDOV::ligneDOVAvecDic(std::move(dic));
}

// The title is the group's sole value. With tronque set, the tests see five children at first,
// followed by a row that stands for the rest.
std::unique_ptr<LigneDOV> Groupe(const char* titre, Enfants enfants, bool tronque = false) {
    return LigneDOV::ligneDOVAvecDic(DictionnaireDOV{{kClefPremiereDOV, UniChaine(titre)}},
                                     std::move(enfants), tronque);
}

// The root has no values of its own. It is shared because the fixture keeps it alongside the data
// source, and tests still reach the rows through plain pointers.
std::shared_ptr<LigneDOV> Racine(Enfants enfants) {
    return std::shared_ptr<LigneDOV>(LigneDOV::ligneDOVAvecDic(DictionnaireDOV(), std::move(enfants)));
}

// Accepts null, so that a missing selection or row reads as "(aucune)" in a failed comparison
// instead of crashing the test.
std::string Titre(const LigneDOV* ligne) {
    if (!ligne)
        return "(aucune)";
    const UniChaine* texte = DonneTexteValeurDOV(ligne->DonneValeurSansCharger(kClefPremiereDOV));
    return texte ? texte->EnUTF8() : "(sans titre)";
}

// animaux: 8 rows that truncate; plantes: 3 rows; maison: a data row with 2 children. All closed.
std::shared_ptr<LigneDOV> ArbreCommun() {
    Enfants animaux;
    // The forces run down from 9 for a1 to 2 for a8, so a descending sort on Force leaves these
    // rows in their written order.
    for (int i = 1; i <= 8; ++i)
        animaux.push_back(Feuille(("a" + std::to_string(i)).c_str(), 10 - i));
    auto maison = LigneDOV::ligneDOVAvecDic(DictionnaireDOV{{kClefPremiereDOV, UniChaine("maison")}},
                                            Liste(Feuille("toit", 3), Feuille("cave", 4)));
    // This is what sets maison apart from the two groups: a click selects it instead of opening
    // it, and the filter counts it as a match of its own.
    maison->setPermetSelMemeSiParent(true);
    auto racine =
        Racine(Liste(Groupe("animaux", std::move(animaux), true),
                     Groupe("plantes", Liste(Feuille("chêne", 5), Feuille("charme", 7), Feuille("hêtre", 6))),
                     std::move(maison)));
    // Just the top level is closed here. The unfiltered accessors reach each child, whatever
    // filter or truncation applies.
    for (long i = 0; i < racine->nbDEnfantsSansFiltre(); ++i)
        racine->enfantALIndexSansFiltre(i)->setMonEtat(LigneDOV::kFermee);
    return racine;
}

// Holds a view with its source and delegate, plus the current tree and an index of its rows by
// title. The row pointers belong to the tree, so they are good only until the next Donne.
class VueOutline : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag of a descriptor is the direction of the first sort: Premiere starts ascending,
        // Force descending. The third column has no descriptor, so a click on its header sorts
        // nothing.
        maSource.MetsColonnes(
            {{kClefPremiereDOV, QStringLiteral("Mot"), DescripteurTri(UniChaine("Premiere"), true)},
             {kForce, QStringLiteral("Force"), DescripteurTri(UniChaine("Force"), false)},
             {kCategorie, QStringLiteral("Catégorie"), std::nullopt}});
        maVue.setDataSource(&maSource);
        maVue.setDelegate(&monDelegate);
        // The height leaves empty space under the few rows of the shared tree; the context menu
        // test clicks there.
        maVue.resize(360, 600);
    }

    // Replaces the tree. The rows are indexed before the root is moved into the source, as the
    // parameter is empty afterwards, and the reload comes last so that the view reads the new
    // tree.
    void Donne(std::shared_ptr<LigneDOV> racine) {
        maRacine = racine;
        mesLignes.clear();
        Inscris(*racine);
        maSource.prendsRacine(std::move(racine));
        maVue.reloadData();
    }
    // Walks down recursively through the unfiltered children, so rows that are hidden, closed away
    // or truncated are indexed too. Titles must be unique within a tree: a second row of the same
    // title would replace the first.
    void Inscris(LigneDOV& ligne) {
        for (long i = 0; i < ligne.nbDEnfantsSansFiltre(); ++i) {
            LigneDOV* enfant = ligne.enfantALIndexSansFiltre(i);
            mesLignes[Titre(enfant)] = enfant;
            Inscris(*enfant);
        }
    }
    // An unknown title throws out of at(), which fails the test at once instead of passing a null
    // row on.
    LigneDOV* L(const std::string& titre) { return mesLignes.at(titre); }

    // The rows as shown: one per line level, "-" per level below the top.
    std::string Affichage() const {
        std::string texte;
        for (int r = 0; r < maVue.numberOfRows(); ++r) {
            if (!texte.empty())
                texte += " ";
            texte +=
                std::string(static_cast<std::size_t>(maVue.levelForRow(r)), '-') + Titre(maVue.itemAtRow(r));
        }
        return texte;
    }
    std::string Selection() const { return Titre(maVue.donneItemSelectionne()); }
    // Takes effect only for a row that is shown: with plantes closed, asking for charme leaves
    // nothing selected.
    void Selectionne(const std::string& titre) { maVue.remetsSelection(L(titre)); }
    // Clicks the middle of the row's rectangle in viewport coordinates, so the row must be laid
    // out, with its parents open. The ASSERT leaves this helper only; the calling test goes on
    // after it.
    void Clique(LigneDOV* ligne) {
        const QModelIndex index = maSource.DonneIndex(ligne);
        ASSERT_TRUE(index.isValid());
        QTest::mouseClick(maVue.viewport(), Qt::LeftButton, {}, maVue.visualRect(index).center());
    }
    void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = {}) {
        QTest::keyClick(&maVue, touche, modificateurs);
    }

    // Members are destroyed in reverse order, so the view goes before the source and the delegate
    // it was given by address.
    DOutlineViewDataSource maSource;
    DOutlineViewDelegate monDelegate;
    DOutlineView maVue;
    std::shared_ptr<LigneDOV> maRacine;
    std::map<std::string, LigneDOV*> mesLignes;
};

// ---- The model under Qt's model tester -----------------------------------------------------------

std::vector<std::string>* gEchecsTesteur = nullptr;
// The handler in place before the test; messages that are not tester failures go on to it.
QtMessageHandler gGestionnairePrecedent = nullptr;

// Qt calls this for each message while it is installed. Texts containing "FAIL" are kept for the
// test to report at its end, and the rest keep their usual route.
void RecueilleEchecs(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    if (gEchecsTesteur && message.contains(QStringLiteral("FAIL")))
        gEchecsTesteur->push_back(message.toStdString());
    else if (gGestionnairePrecedent)
        gGestionnairePrecedent(type, contexte, message);
}

// Runs filter, truncation, closing, search, sort and a change of tree under Qt's tester, which
// checks the model again as its change signals arrive. A wrong signal shows up here even when the
// final display is right.
TEST_F(VueOutline, LeModeleResteCoherentSurUnArbreFiltre) {
    std::vector<std::string> echecs;
    gEchecsTesteur = &echecs;
    gGestionnairePrecedent = qInstallMessageHandler(RecueilleEchecs);
    {
        // Warning mode logs a failure instead of aborting, which lets the handler collect it. The
        // tester is created before the tree is given, so the first load is checked too, and the
        // inner scope ends it while the handler is still installed.
        QAbstractItemModelTester testeur(&maSource, QAbstractItemModelTester::FailureReportingMode::Warning);
        Donne(ArbreCommun());
        maVue.ouvreToutesLesLignes(false);
        maSource.MetsChaineRecherche(UniChaine("a"));
        // All eight animaux match, so the filtered list is cut at five and the last row announces
        // 8 - 5 = 3 more. plantes keeps charme alone, and maison keeps cave.
        EXPECT_EQ(Affichage(), "animaux -a1 -a2 -a3 -a4 -a5 -et 3 autres… plantes -charme maison -cave");
        Clique(L("animaux")->DonneLigneTroncage()); // the whole filtered list
        EXPECT_EQ(
            Affichage(),
            "animaux -a1 -a2 -a3 -a4 -a5 -a6 -a7 -a8 -Réduire à 5 résultats plantes -charme maison -cave");
        // Closing and opening again brings the truncation back, here with a filter active.
        maVue.collapseItem(*L("animaux"));
        maVue.expandItem(*L("animaux"));
        EXPECT_EQ(Affichage(), "animaux -a1 -a2 -a3 -a4 -a5 -et 3 autres… plantes -charme maison -cave");
        maSource.MetsChaineRecherche(UniChaine("to"));
        EXPECT_EQ(Affichage(), "maison -toit");
        maSource.MetsChaineRecherche(UniChaine());
        EXPECT_TRUE(maVue.cherche(UniChaine("a7"), true, false, false, 0)); // untruncates and reloads
        maVue.collapseItem(*L("plantes"));
        maSource.MetsDegreRecherche(1);
        maSource.MetsDegreRecherche(0);
        maVue.setSortDescriptors({DescripteurTri(UniChaine("Force"), true)});
        Donne(ArbreCommun()); // a new tree replaces the shown one
        maVue.ouvreToutesLesLignes(false);
    }
    // The earlier handler returns before the pointer is cleared and before the failures are
    // reported, so nothing can be written to the local vector once it is gone.
    qInstallMessageHandler(gGestionnairePrecedent);
    gEchecsTesteur = nullptr;
    for (const std::string& echec : echecs)
        ADD_FAILURE() << echec;
}

// ---- Filter, truncation, keyboard ----------------------------------------------------------------

TEST_F(VueOutline, LeFiltreEnvoieLeNombreDeCorrespondances) {
    QSignalSpy espion(&maVue, &DOutlineView::notificationRechercheDOutlineView);
    // The same count reaches the observers of the centre, from this view.
    std::vector<std::uint64_t> recues;
    // The subscription lasts as long as this object, so it stays in scope for the whole test.
    AbonnementNotification abonnement(kNotificationRechercheDOutlineView, static_cast<DOutlineView*>(&maVue),
                                      [&](const Notification& n) {
                                          const auto* nombre = n.DonneInfo<std::uint64_t>(kCleCardinalitayDOutlineView);
                                          ASSERT_NE(nombre, nullptr);
                                          recues.push_back(*nombre);
                                      });
    Donne(ArbreCommun());
    struct Cas {
        const char* chaine;
        qulonglong cardinalitay;
    };
    // For "a" the count is 8 animaux, charme, maison and cave, so 11. The titles animaux and
    // plantes contain the letter as well, but such groups are not counted. An empty search reports
    // 0, not the number of rows.
    for (const Cas& c : {Cas{"a", 11}, Cas{"ch", 2}, Cas{"zz", 0}, Cas{"", 0}}) {
        recues.clear();
        // Goes through the Qt property by name, so the property's setter is exercised as well as
        // the filter.
        maSource.setProperty("maChaineRecherche", QString::fromUtf8(c.chaine));
        ASSERT_FALSE(espion.isEmpty());
        // Takes the latest signal, since the spy also holds the one from loading the tree.
        const QVariantMap infos = espion.takeLast().at(0).toMap();
        EXPECT_EQ(infos.value(QStringLiteral("Cardinalitay")).toULongLong(), c.cardinalitay) << c.chaine;
        ASSERT_FALSE(recues.empty()) << c.chaine;
        EXPECT_EQ(recues.back(), c.cardinalitay) << c.chaine;
    }
}

TEST_F(VueOutline, LesJetonsRegroupentLesRechargements) {
    Donne(ArbreCommun());
    // The spy starts after the tree is loaded, so that reload is not in the counts below.
    QSignalSpy espion(&maVue, &DOutlineView::notificationRechercheDOutlineView);
    {
        // While this token lives, the two changes of search cause no reload. Its destruction at
        // the end of the block triggers a single one for both.
        const auto jeton = maVue.creeJetonReloadData();
        maSource.MetsChaineRecherche(UniChaine("ch"));
        maSource.MetsValeurRecherche(0);
        EXPECT_EQ(espion.count(), 0);
    }
    EXPECT_EQ(espion.count(), 1);
    {
        auto retenue = maVue.creeJetonEmpecheReloadData();
        maSource.MetsChaineRecherche(UniChaine());
        retenue.reset(); // the last token holds: the reload is dropped
    }
    // Still 1: the filter change made under the second token brought no reload, neither at once
    // nor when the token was released.
    EXPECT_EQ(espion.count(), 1);
}

TEST_F(VueOutline, LesLignesDeTroncageMontrentEtCachentLaSuite) {
    Donne(ArbreCommun());
    maVue.expandItem(*L("animaux"));
    EXPECT_EQ(Affichage(), "animaux -a1 -a2 -a3 -a4 -a5 -et 3 autres… plantes maison");
    Selectionne("a2");
    // The same truncation row works both ways: it first unfolds the list, then offers to cut it
    // back to five. a2 is within the first five, so its selection survives either state.
    Clique(L("animaux")->DonneLigneTroncage());
    EXPECT_EQ(Affichage(), "animaux -a1 -a2 -a3 -a4 -a5 -a6 -a7 -a8 -Réduire à 5 résultats plantes maison");
    EXPECT_EQ(Selection(), "a2");
    // Truncation rows are not selected by a click.
    EXPECT_EQ(maVue.selectionModel()->selectedRows().size(), 1);

    // a7 is beyond the fifth row, so cutting the list hides it. The selection is then dropped in
    // the tree as well as in the view, unlike a row hidden by a filter, which is selected again
    // later.
    Selectionne("a7");
    Clique(L("animaux")->DonneLigneTroncage());
    EXPECT_EQ(Affichage(), "animaux -a1 -a2 -a3 -a4 -a5 -et 3 autres… plantes maison");
    EXPECT_EQ(Selection(), "(aucune)");
    EXPECT_EQ(maRacine->elementSelectionnay(), nullptr);

    // Collapsed and expanded again, a long list comes back truncated.
    Clique(L("animaux")->DonneLigneTroncage());
    maVue.collapseItem(*L("animaux"));
    maVue.expandItem(*L("animaux"));
    EXPECT_EQ(Affichage(), "animaux -a1 -a2 -a3 -a4 -a5 -et 3 autres… plantes maison");
}

TEST_F(VueOutline, UnClicSurUnParentNonSelectionnableLOuvreOuLeFerme) {
    Donne(ArbreCommun());
    Clique(L("plantes"));
    EXPECT_EQ(Affichage(), "animaux plantes -chêne -charme -hêtre maison");
    // Remains true after a click on a group that cannot be selected, and turns false once a data
    // row such as maison is clicked.
    EXPECT_TRUE(maVue.DonnePremierClicSurConteneur());
    EXPECT_EQ(Selection(), "(aucune)");
    Clique(L("plantes"));
    EXPECT_EQ(Affichage(), "animaux plantes maison");
    // A data row with children is selected, not toggled.
    Clique(L("maison"));
    EXPECT_EQ(Selection(), "maison");
    EXPECT_FALSE(maVue.DonnePremierClicSurConteneur());
}

TEST_F(VueOutline, LaSelectionSurvitAuFiltre) {
    Donne(ArbreCommun());
    maVue.expandItem(*L("plantes"));
    Selectionne("charme");
    maSource.MetsChaineRecherche(UniChaine("a1"));
    EXPECT_EQ(Selection(), "(aucune)");
    // Closes the group in the tree while the filter hides it, so that bringing charme back really
    // has to open its parent.
    L("plantes")->setMonEtat(LigneDOV::kFermee);
    maSource.MetsChaineRecherche(UniChaine());
    // The marked row's ancestors are opened again on the way.
    EXPECT_EQ(Selection(), "charme");
    EXPECT_EQ(Affichage(), "animaux plantes -chêne -charme -hêtre maison");

    // … and untruncated when their truncation hides it.
    maVue.collapseItem(*L("plantes"));
    EXPECT_TRUE(maVue.cherche(UniChaine("a7"), true, false, false, 0));
    // Truncates the tree behind the view's back; the reload that follows has to notice that the
    // selected a7 is hidden and unfold the list again.
    L("animaux")->tronque();
    maVue.reloadData();
    EXPECT_EQ(Selection(), "a7");
    EXPECT_EQ(L("animaux")->monEtat(), LigneDOV::kOuverte);
}

TEST_F(VueOutline, OuvertureEtFermetureDeGroupes) {
    Donne(ArbreCommun());
    // With its default opening off, plantes stays closed when the call below is made with true,
    // while animaux and maison open.
    L("plantes")->setOuvreParDefaut(false);
    maVue.ouvreToutesLesLignes(true);
    EXPECT_EQ(Affichage(), "animaux -a1 -a2 -a3 -a4 -a5 -et 3 autres… plantes maison -toit -cave");
    // Given the root, it closes the whole top level and records the closed state in the rows, not
    // just in the view.
    maVue.fermeToutesLesLignes(maRacine.get());
    EXPECT_EQ(Affichage(), "animaux plantes maison");
    EXPECT_EQ(L("maison")->monEtat(), LigneDOV::kFermee);
    // A collapse under a closed parent leaves the row's state alone.
    L("a1")->setMonEtat(LigneDOV::kOuverte);
    // The delegate is called by hand because a1 has no row to collapse while animaux is closed.
    monDelegate.outlineViewItemWillCollapse(maVue, *L("a1"));
    EXPECT_EQ(L("a1")->monEtat(), LigneDOV::kOuverte);
    // Opens the parents of cave only; the two groups stay closed.
    maVue.ouvreToiEtTesAscendants(L("cave"));
    EXPECT_EQ(Affichage(), "animaux plantes maison -toit -cave");
}

TEST_F(VueOutline, FlechesDuClavier) {
    Donne(Racine(Liste(Groupe("g1", Liste(Feuille("x1"), Feuille("x2"), Feuille("x3"))),
                       Groupe("g2", Liste(Feuille("y1"), Feuille("y2"), Feuille("y3"))))));
    struct Cas {
        const char* depart; // null: nothing selected
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        bool g2Ouvert;
        const char* arrivee;
    };
    // Groups cannot hold the selection, so plain arrows move from one data row to the next, across
    // group borders. With Control the target is the first row of a group: y2 goes up to y1, its
    // own group's start, and y1 goes on to x1. In the last case y1 stays put, although y2 and y3
    // follow it.
    const Cas cas[] = {
        {nullptr, Qt::Key_Down, {}, true, "x1"},               // the first data row
        {"x1", Qt::Key_Up, {}, true, "x1"},                    // no wrap
        {"x3", Qt::Key_Down, {}, false, "y1"},                 // groups are entered even collapsed
        {"x1", Qt::Key_Down, Qt::ControlModifier, true, "y1"}, // the first row of the next group
        {"y2", Qt::Key_Up, Qt::ControlModifier, true, "y1"},
        {"y1", Qt::Key_Up, Qt::ControlModifier, true, "x1"},
        {"y1", Qt::Key_Down, Qt::ControlModifier, true, "y1"}, // no group after
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.depart ? c.depart : "rien") + " → " + c.arrivee);
        // Reopens everything for each case, so the group closed for one case does not stay closed
        // for the next.
        maVue.ouvreToutesLesLignes(false);
        if (!c.g2Ouvert)
            maVue.collapseItem(*L("g2"));
        if (c.depart)
            Selectionne(c.depart);
        else
            maVue.clearSelection();
        Touche(c.touche, c.modificateurs);
        EXPECT_EQ(Titre(maVue.itemAtRow(maVue.selectedRow())), c.arrivee);
    }
    // Other combinations are Qt's: Shift extends the selection.
    Selectionne("x2");
    // From x2 the selection grows to x2 and x3, hence two rows.
    Touche(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(maVue.selectionModel()->selectedRows().size(), 2);
}

// A collapsed data row is not entered by the arrows.
TEST_F(VueOutline, LesFlechesSautentLesLignesDeDonneesFermees) {
    Donne(ArbreCommun());
    Selectionne("charme");
    EXPECT_EQ(Selection(), "(aucune)"); // plantes is collapsed: charme has no row
    maVue.expandItem(*L("plantes"));
    Selectionne("hêtre");
    // maison follows directly below. The second press stays there, as toit and cave are inside a
    // closed data row; a closed group would have been entered.
    Touche(Qt::Key_Down);
    EXPECT_EQ(Selection(), "maison");
    Touche(Qt::Key_Down);
    EXPECT_EQ(Selection(), "maison");
}

// ---- Searches and selection ----------------------------------------------------------------------

TEST_F(VueOutline, Recherches) {
    Donne(ArbreCommun());
    // Found below the fifth row of a truncated list: the list opens whole.
    EXPECT_TRUE(maVue.cherche(UniChaine("a7"), true, false, true, 0));
    EXPECT_EQ(Selection(), "a7");
    EXPECT_EQ(L("animaux")->monEtat(), LigneDOV::kOuverte);
    EXPECT_GE(maVue.rowForItem(L("a7")), 0);
    // Only the selected row matches: the wrap-around pass stops on it.
    EXPECT_FALSE(maVue.cherche(UniChaine("a7"), true, false, true, 0));
    EXPECT_EQ(Selection(), "a7");
    // With the first flag false the search runs upwards: from the selected a7, the nearest row
    // containing "a" is a6.
    EXPECT_TRUE(maVue.cherche(UniChaine("a"), false, false, false, 0));
    EXPECT_EQ(Selection(), "a6");
    // Inside the collapsed data row too.
    EXPECT_TRUE(maVue.cherche(UniChaine("cave"), true, false, true, 0));
    EXPECT_EQ(Selection(), "cave");
    EXPECT_EQ(UniChaine(maVue.donneSelection()).EnUTF8(), "cave");

    maVue.clearSelection();
    // Passed by address as the context, since a lambda converted to a plain function pointer
    // cannot capture. charme and maison both have six letters; charme comes first in the tree and
    // is found although plantes is closed.
    long longueur = 6;
    EXPECT_TRUE(maVue.chercheParFonction(
        [](LigneDOV& ligne, void* contexte) {
            return DonneTexteValeurDOV(ligne.objectForKey(kClefPremiereDOV))->Longueur() ==
                   *static_cast<long*>(contexte);
        },
        &longueur));
    EXPECT_EQ(Selection(), "charme");

    maVue.selectionnePremiereFeuille();
    EXPECT_EQ(Selection(), "a1");
}

TEST_F(VueOutline, SelectionDePlusieursLignes) {
    Donne(ArbreCommun());
    maVue.expandItem(*L("plantes"));
    // Selected from bottom to top on purpose, so the check at the end can tell row order from
    // selection order.
    maVue.selectionModel()->select(maSource.DonneIndex(L("hêtre")),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    maVue.selectionModel()->select(maSource.DonneIndex(L("chêne")),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The text of the selection is given for a single row; with two rows it is empty.
    EXPECT_TRUE(maVue.donneSelection().EstVide());
    std::string titres;
    for (LigneDOV* ligne : maVue.donneItemsSelectionnes())
        titres += Titre(ligne) + " ";
    EXPECT_EQ(titres, "chêne hêtre "); // in row order
}

// Copied rows are joined by carriage returns and their values by tabs. The attributed text in
// Force is left out without leaving an empty column, and radis is absent because it is not
// selected. carotte is selected first yet comes last, in row order.
TEST_F(VueOutline, CopieDeTroisLignes) {
    auto ligne = [](const char* mot, const char* categorie) {
        DictionnaireDOV dic{{kClefPremiereDOV, UniChaine(mot)},
                            {kForce, TexteAttribue(UniChaine("attribué"))},
                            {kCategorie, UniChaine(categorie)}};
        return LigneDOV::ligneDOVAvecDic(std::move(dic));
    };
    Donne(Racine(Liste(ligne("pomme", "fruit"), ligne("poire", "fruit"), ligne("radis", "racine"),
                       ligne("carotte", "légume"))));
    for (const char* mot : {"carotte", "pomme", "poire"}) {
        maVue.selectionModel()->select(maSource.DonneIndex(L(mot)),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Emptied before each copy, so a text left from earlier cannot make the comparison pass.
    QGuiApplication::clipboard()->clear();
    maVue.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("pomme\tfruit\rpoire\tfruit\rcarotte\tlégume"));
    // The key does the same.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(&maVue, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("pomme\tfruit\rpoire\tfruit\rcarotte\tlégume"));
}

// Answers with its own menu and records the column and row it was asked about. The column starts
// at -2, which is neither a real column nor Qt's -1 for none.
class MenuDelegate : public DOutlineViewDelegate {
public:
    QMenu* outlineViewMenuForTableColumn(DOutlineView&, int colonne, LigneDOV* item) override {
        colonneDemandee = colonne;
        itemDemande = item;
        return &menuLigne;
    }
    QMenu menuLigne;
    int colonneDemandee = -2;
    LigneDOV* itemDemande = nullptr;
};

TEST_F(VueOutline, MenuContextuel) {
    MenuDelegate delegate;
    maVue.setDelegate(&delegate);
    QMenu menuVue;
    maVue.setMenu(&menuVue);
    Donne(ArbreCommun());
    maVue.expandItem(*L("plantes"));
    // The rectangle is in viewport coordinates, which are also those menuForEvent receives.
    const QRect rect = maVue.visualRect(maSource.DonneIndex(L("charme")));
    EXPECT_EQ(maVue.menuForEvent(rect.center()), &delegate.menuLigne);
    EXPECT_EQ(delegate.itemDemande, L("charme"));
    EXPECT_EQ(delegate.colonneDemandee, 0);
    EXPECT_EQ(Selection(), "charme"); // selected by the click
    // A parent that cannot be selected gets the menu without the selection.
    EXPECT_EQ(maVue.menuForEvent(maVue.visualRect(maSource.DonneIndex(L("plantes"))).center()),
              &delegate.menuLigne);
    EXPECT_EQ(Selection(), "charme");
    // Below the rows: nothing selected, the view's menu.
    EXPECT_EQ(maVue.menuForEvent(QPoint(10, maVue.viewport()->height() - 2)), &menuVue);
    EXPECT_EQ(Selection(), "(aucune)");
    // The view outlives the local delegate, so the fixture's one is put back before the local is
    // destroyed.
    maVue.setDelegate(&monDelegate);
}

// ---- Saved state ---------------------------------------------------------------------------------

class SourceComptantLesTris : public DOutlineViewDataSource {
public:
    // Counts the sort requests and forwards them to the base class, so the rows are really sorted.
    void outlineViewSortDescriptorsDidChange(DOutlineView& vue,
                                             const std::vector<DescripteurTri>& anciens) override {
        ++tris;
        DOutlineViewDataSource::outlineViewSortDescriptorsDidChange(vue, anciens);
    }
    int tris = 0;
};

TEST_F(VueOutline, EtatSauveEtRetabli) {
    Donne(ArbreCommun());
    maVue.expandItem(*L("animaux"));
    Clique(L("animaux")->DonneLigneTroncage());
    maVue.expandItem(*L("maison"));
    // Descending on Force puts cave (4) before toit (3), while animaux keeps its order since its
    // forces already fall.
    maVue.setSortDescriptors({DescripteurTri(UniChaine("Force"), false)});
    Selectionne("cave");
    const std::string affichage = Affichage();
    EXPECT_EQ(affichage,
              "animaux -a1 -a2 -a3 -a4 -a5 -a6 -a7 -a8 -Réduire à 5 résultats plantes maison -cave -toit");

    // Through the text form of the saved state.
    boost::property_tree::ptree arbre;
    // The state is written to XML and read back before use, so it can rely on nothing but what the
    // text carries, certainly not on row pointers of the first tree.
    maVue.donneEtat().Sauvegarde(arbre);
    std::stringstream xml;
    boost::property_tree::write_xml(xml, arbre);
    boost::property_tree::ptree relu;
    boost::property_tree::read_xml(xml, relu);
    EtatDOutlineView etat;
    etat.Charge(relu);
    // Counted over shown rows from 0: animaux, a1 to a8 up to 8, the truncation row 9, plantes 10,
    // maison 11, cave 12. The index therefore makes sense only once opening, truncation and sort
    // are restored.
    EXPECT_EQ(etat.DonneIndexSelection(), 12);

    // A fresh tree in a fresh view of the same columns.
    SourceComptantLesTris source;
    source.MetsColonnes(maSource.DonneColonnes());
    DOutlineView vue;
    vue.setDataSource(&source);
    vue.setDelegate(&monDelegate);
    vue.resize(360, 600);
    std::shared_ptr<LigneDOV> racine = ArbreCommun();
    source.prendsRacine(racine);
    vue.reloadData();
    vue.retablisEtat(etat);
    // The new descriptors lead to one sort; restoring the same state again leaves the count at 1.
    EXPECT_EQ(source.tris, 1);
    ASSERT_EQ(vue.sortDescriptors().size(), 1u);
    EXPECT_EQ(vue.sortDescriptors()[0], DescripteurTri(UniChaine("Force"), false));
    std::string restaure;
    for (int r = 0; r < vue.numberOfRows(); ++r)
        restaure += (r ? " " : "") + std::string(static_cast<std::size_t>(vue.levelForRow(r)), '-') +
                    Titre(vue.itemAtRow(r));
    EXPECT_EQ(restaure, affichage);
    EXPECT_EQ(Titre(vue.donneItemSelectionne()), "cave");

    // The same descriptors again: no second sort.
    vue.retablisEtat(etat);
    EXPECT_EQ(source.tris, 1);
    // A state of a larger tree: the selection is not set out of range.
    etat.MetsIndexSelection(500);
    vue.retablisEtat(etat);
    EXPECT_EQ(vue.donneItemSelectionne(), nullptr);
}

TEST_F(VueOutline, UnClicSurLEnTeteTrie) {
    Donne(ArbreCommun());
    maVue.expandItem(*L("plantes"));
    // Emits the header's signal directly, which stands for a click without needing the position of
    // the section. The forces are charme 7, hêtre 6 and chêne 5; a second click on the same column
    // reverses them.
    maVue.header()->sectionClicked(1); // Force, descending first
    EXPECT_EQ(Affichage(), "animaux plantes -charme -hêtre -chêne maison");
    maVue.header()->sectionClicked(1);
    EXPECT_EQ(Affichage(), "animaux plantes -chêne -hêtre -charme maison");
    maVue.header()->sectionClicked(0);
    // The new key goes to the front and the former one stays behind it, so two descriptors remain.
    ASSERT_EQ(maVue.sortDescriptors().size(), 2u);
    EXPECT_EQ(maVue.sortDescriptors()[0].DonneClef(), UniChaine("Premiere"));
    EXPECT_EQ(Affichage(), "animaux plantes -charme -chêne -hêtre maison");
    maVue.header()->sectionClicked(2); // no sort key: nothing changes
    EXPECT_EQ(maVue.sortDescriptors().size(), 2u);
}

// ---- Drawing -------------------------------------------------------------------------------------

TEST(DLevelIndicatorCell, RectanglesDesBarres) {
    struct Cas {
        double minimum, maximum, valeur;
        QRectF cadre;
        std::optional<QRectF> barre;
    };
    const double infini = std::numeric_limits<double>::infinity();
    // In a frame 110 wide a full bar measures 100, so 0.55 gives 55, and 15 between 10 and 20
    // gives 50. The height is 70 % of the frame, centred: 20 gives 14 with 3 above. A value over
    // the maximum is not clamped, so 2.0 gives 200, but infinity stops at 1e7. Zero, negative and
    // undefined ratios give no bar.
    const Cas cas[] = {
        {0, 1, 0.55, QRectF(0, 0, 110, 20), QRectF(0, 3, 55, 14)},
        {0, 1, 1.0, QRectF(0, 0, 110, 10), QRectF(0, 1.5, 100, 7)},
        {0, 1, 2.0, QRectF(5, 5, 110, 20), QRectF(5, 8, 200, 14)}, // past the edge
        {0, 1, 0, QRectF(0, 0, 110, 20), std::nullopt},
        {0, 1, -0.5, QRectF(0, 0, 110, 20), std::nullopt},
        {10, 20, 15, QRectF(0, 0, 110, 20), QRectF(0, 3, 50, 14)},
        {1, 1, 1, QRectF(0, 0, 110, 20), std::nullopt}, // 0/0
        {1, 1, 0, QRectF(0, 0, 110, 20), std::nullopt}, // −∞
        {0, 1, infini, QRectF(0, 0, 110, 20), QRectF(0, 3, 1e7, 14)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        DLevelIndicatorCell cellule;
        cellule.setMinValue(c.minimum);
        cellule.setMaxValue(c.maximum);
        const std::optional<QRectF> barre = cellule.DonneRectangleBarre(c.valeur, c.cadre);
        // Stops here if just one side has a bar, since the comparisons below dereference both.
        ASSERT_EQ(barre.has_value(), c.barre.has_value());
        if (barre) {
            EXPECT_NEAR(barre->x(), c.barre->x(), 1e-9);
            EXPECT_NEAR(barre->y(), c.barre->y(), 1e-9);
            EXPECT_NEAR(barre->width(), c.barre->width(), 1e-9);
            EXPECT_NEAR(barre->height(), c.barre->height(), 1e-9);
        }
    }
}

TEST_F(VueOutline, ImageDUneArborescence) {
    // Replaces the fixture's columns for this picture: the middle one reads kNiveau, and none has
    // a sort descriptor.
    maSource.MetsColonnes({{kClefPremiereDOV, QStringLiteral("Mot"), std::nullopt},
                           {kNiveau, QStringLiteral("Force"), std::nullopt},
                           {kCategorie, QStringLiteral("Catégorie"), std::nullopt}});
    DLevelIndicatorCell niveau;
    niveau.setMaxValue(10);
    maVue.setItemDelegateForColumn(1, &niveau);
    auto ligne = [](const char* mot, double force, const char* categorie) {
        return LigneDOV::ligneDOVAvecDic(DictionnaireDOV{
            {kClefPremiereDOV, UniChaine(mot)}, {kNiveau, force}, {kCategorie, UniChaine(categorie)}});
    };
    // The title is stored under the key without a count, as bold attributed text; the number is
    // added when the title is shown. The row gets the same bold font under its own key.
    auto groupe = [](const char* titre, Enfants enfants, bool tronque) {
        auto g = LigneDOV::ligneDOVAvecDic(
            DictionnaireDOV{
                {kClefTitreSansCardinalitayDOV,
                 TexteAttribue(UniChaine(titre),
                               [] {
                                   AttributsTexte gras;
                                   gras.police = PoliceTexte{UniChaine(), 13, PoliceTexte::kGraisseGrasse};
                                   return gras;
                               }())}},
            std::move(enfants), tronque);
        g->setObject(PoliceTexte{UniChaine(), 13, PoliceTexte::kGraisseGrasse}, kClefFonteDOV);
        return g;
    };
    Enfants noms;
    const char* mots[] = {"amour", "amitié", "âme", "ardeur", "attente", "aube", "avenir", "azur"};
    // The levels go from 9.5 down to 2.5 on a scale of 10, so the bars shorten visibly from row to
    // row.
    for (int i = 0; i < 8; ++i)
        noms.push_back(ligne(mots[i], 9.5 - i, "nom"));
    auto verbes = groupe("Verbes", Liste(ligne("aimer", 8, "verbe"), ligne("adorer", 4.5, "verbe")), false);
    auto gris = ligne("désuet", 1.5, "adjectif");
    gris->setObject(CouleurRVBA{150, 60, 40, 255}, kClefCouleurDOV);
    Donne(Racine(Liste(groupe("Noms", std::move(noms), true), std::move(verbes),
                       groupe("Adjectifs", Liste(std::move(gris)), false))));
    maVue.ouvreToutesLesLignes(false);
    maVue.header()->resizeSection(0, 150);
    maVue.header()->resizeSection(1, 100);
    Selectionne("amitié");
    maVue.resize(360, 300);
    QWidget& fenetre = maVue;
    ASSERT_TRUE(MontreEtActive(fenetre));
    const QImage image = maVue.grab().toImage();
    EXPECT_TRUE(EcrisImageEssai(image, QStringLiteral("outline_dov.png")));
    // The level bars are drawn in their blue.
    const QRect barre = maVue.visualRect(maSource.DonneIndex(L("amour")).siblingAtColumn(1));
    // Cell rectangles are relative to the viewport, while the grabbed image covers the whole view
    // with its header, so the point is converted first.
    const QPoint point = maVue.viewport()->mapTo(&maVue, barre.center());
    EXPECT_EQ(image.pixelColor(point).rgb(), DLevelIndicatorCell::DonneCouleurBarre().rgb());
    // The count takes in all eight children, although the truncated list shows five.
    EXPECT_EQ(Titre(maVue.itemAtRow(0)), "Noms (8)");
    // The view does not own the column's delegate, so it is detached before the local niveau is
    // destroyed.
    maVue.setItemDelegateForColumn(1, nullptr);
}

} // namespace
