// The favourites sheets: the words sheet over the real library controller (columns, one language,
// the language bar, deleting the selected favourites themselves, the controller's order after a
// change, the work's current name, the locale sort, Escape) and the guides sheet over a guides
// controller double (rows, guide names, the sheet's language for deletions and switches). Each test
// of a look writes its picture into the build folder.

#include "BibliothequeSysteme.h"

#include "application/modules/CtrlGuides.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/EnregistrementEtats.h"
#include "dictionnaires/controle/MotFavori.h"
#include "dictionnaires/controle/vues/FenFavoris.h"
#include "dictionnaires/controle/vues/FenFavorisGuides.h"
#include "dictionnaires/controle/vues/ModeleFavoris.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ArborescenceGuide.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace essai_fen_favoris {

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper alone: the
// calling test is marked failed but carries on. A name used twice overwrites the earlier picture.
void EcrisImage(QWidget& fenetre, const char* nom) {
    fenetre.resize(520, 320);
    const QString chemin = QString(QUILLANE_DOSSIER_IMAGES_TESTS) + "/" + nom + ".png";
    ASSERT_TRUE(fenetre.grab().save(chemin)) << chemin.toStdString();
}

// The column's texts, as the table shows them from top to bottom.
std::vector<std::string> Colonne(const QTableView& table, int colonne = 0) {
    // Rows are read in the model's own order, so a sort shows up here if the model itself is
    // reordered. An invalid cell reads as an empty string.
    std::vector<std::string> textes;
    for (int rangee = 0; rangee < table.model()->rowCount(); ++rangee)
        textes.push_back(table.model()->index(rangee, colonne).data().toString().toStdString());
    return textes;
}

// Rows count from the top of the table as currently filtered and sorted, not from the controller's
// list. The old selection is cleared first because the Select flag adds to what is already
// selected, which is also how several rows pile up here.
void Selectionne(QTableView& table, std::initializer_list<int> rangees) {
    table.clearSelection();
    for (int rangee : rangees)
        table.selectionModel()->select(table.model()->index(rangee, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// ---- The words sheet

class FeuilleFavoris : public essai_vues::BibliothequeSysteme {
protected:

    // The order of the calls gives the favourites their positions in the controller's list, across
    // all languages. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    std::shared_ptr<IFavori> Ajoute(const char* mot, int langue = kFrancais, int type = CtrlDictionnaires::kTypeDefinitions,
                                    const char* ouvrage = "") {
        RequeteDictionnaireImpl requete(UniChaine::DepuisUTF8(mot), RequeteDictionnaireImpl::kTypeRecherche);
        requete.MetsTypeDictionnaire(type);
        auto favori = std::make_shared<MotFavori>(requete, UniChaine::DepuisUTF8(ouvrage), langue);
        EXPECT_TRUE(maBibliotheque->AjouteFavori(favori));
        return favori;
    }
    // The controller's whole list in its own order, as "text/language", for example "chat/1" for a
    // French favourite. The language number tells apart the same word saved in two languages. The
    // cast to a reference throws if a favourite is not a MotFavori.
    std::vector<std::string> Restants() {
        std::vector<std::string> mots;
        for (const auto& favori : maBibliotheque->DonneFavoris())
            mots.push_back(favori->DonneTexteColonne(0).EnUTF8() + "/" +
                           std::to_string(dynamic_cast<const MotFavori&>(*favori).DonneLangue()));
        return mots;
    }
    // The expected name is asked of the library at run time, so the tests hold whatever the
    // interface language makes of it.
    UniChaine NomOuvrage(int type) {
        return maBibliotheque->DonneOuvrages().DonneCtrlDictionnaires(type)->DonneNomOuvrage(-1);
    }

};

TEST_F(FeuilleFavoris, ColonnesDuControleurEtFavorisDeSaLangue) {
    Ajoute("maison", kFrancais, CtrlDictionnaires::kTypeSynonymes);
    Ajoute("house", kAnglais);
    Ajoute("jardin", kFrancais);
    FenFavoris feuille(maBibliotheque.get(), kFrancais, nullptr, false);
    QTableView& table = *feuille.tableView();

    // ASSERT rather than EXPECT, since the checks that follow read columns 0 to 2.
    ASSERT_EQ(table.model()->columnCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.model()->headerData(i, Qt::Horizontal).toString(), VersQString(maBibliotheque->DonneTitreColonne(i)));
    EXPECT_EQ(feuille.modele()->DonneIdentifiants(), (QStringList{"0", "1", "2"}));
    EXPECT_TRUE(dynamic_cast<DelegueMargesFavoris*>(table.itemDelegate()));
    EXPECT_EQ(Colonne(table), (std::vector<std::string>{"maison", "jardin"}));
    // Each row keeps its favourite's position in the whole list (all languages).
    ASSERT_EQ(feuille.cacheTableau().size(), 2u);
    // The English favourite at position 1 is filtered out but still counts: maison keeps key 0 and
    // jardin keeps key 2, although they stand in rows 0 and 1.
    EXPECT_EQ(feuille.cacheTableau()[0].cle, 0u);
    EXPECT_EQ(feuille.cacheTableau()[1].cle, 2u);
    // The favourite was saved with an empty work name, so the text shown has to come from its
    // dictionary type.
    EXPECT_EQ(Colonne(table, 2)[0], NomOuvrage(CtrlDictionnaires::kTypeSynonymes).EnUTF8());
    // Beyond the cache: nothing.
    EXPECT_FALSE(feuille.modele()->data(feuille.modele()->index(5, 0)).isValid());
    // Without multilingual display: no language bar.
    EXPECT_EQ(feuille.barreSelectionLangue(), nullptr);
    EXPECT_EQ(feuille.boutonsLangue(), nullptr);
    // Nothing is selected in a new sheet, so there is nothing to delete; the selection below is
    // what enables the button.
    EXPECT_FALSE(feuille.boutonSupprimer()->isEnabled());
    Selectionne(table, {1});
    EXPECT_TRUE(feuille.boutonSupprimer()->isEnabled());
    EcrisImage(feuille, "feuille-favoris");
}

// A favourite whose type has no page shows the definitions' name, not the name it was saved with.
TEST_F(FeuilleFavoris, LOuvrageDUnTypeInconnuPrendLeNomDesDefinitions) {
    // Both wrong sources are ruled out at once: 99 leads to no page of its own, and the saved name
    // differs from the one expected.
    Ajoute("chat", kFrancais, 99, "Ancien ouvrage");
    FenFavoris feuille(maBibliotheque.get(), kFrancais, nullptr, false);
    EXPECT_EQ(Colonne(*feuille.tableView(), 2),
              (std::vector<std::string>{NomOuvrage(CtrlDictionnaires::kTypeDefinitions).EnUTF8()}));
}

TEST_F(FeuilleFavoris, BarreDesLanguesSelonLInterface) {
    Ajoute("maison", kFrancais);
    Ajoute("house", kAnglais);
    // One interface language, with the id and title of the button expected to come first in the
    // bar. The button titles stay in their own language whatever the interface.
    struct Cas {
        eLangue interface;
        int premier;
        const char* titrePremier;
    };
    for (const Cas& c : {Cas{kFrancais, kFrancais, "Français"}, Cas{kAnglais, kAnglais, "English"}}) {
        SCOPED_TRACE(c.titrePremier);
        // The locale is set before the sheet is built, and a new sheet is built on each turn, so
        // the bar is laid out under the language being tested.
        _InitLocale(c.interface);
        FenFavoris feuille(maBibliotheque.get(), kFrancais, nullptr, true);
        ASSERT_NE(feuille.boutonsLangue(), nullptr);
        const QList<QAbstractButton*> boutons = feuille.boutonsLangue()->buttons();
        // Stops the test before buttons 0 and 1 are read from a shorter list.
        ASSERT_EQ(boutons.size(), 2);
        EXPECT_EQ(feuille.boutonsLangue()->id(boutons[0]), c.premier);
        EXPECT_EQ(boutons[0]->text().toStdString(), c.titrePremier);
        // Language 1: the French button is the checked one, wherever it stands.
        EXPECT_EQ(feuille.boutonsLangue()->checkedId(), kFrancais);
        // With a French interface the second button is English and unchecked; with an English one
        // the second is French and checked.
        EXPECT_EQ(boutons[1]->isChecked(), c.interface == kAnglais);

        // A real click, so the path from the button through the sheet's language to the refiltered
        // rows is covered, not just the final setter.
        feuille.boutonsLangue()->button(kAnglais)->click();
        EXPECT_EQ(feuille.langue(), kAnglais);
        EXPECT_EQ(Colonne(*feuille.tableView()), (std::vector<std::string>{"house"}));
        if (c.interface == kAnglais)
            EcrisImage(feuille, "feuille-favoris-anglais");
    }
}

// The list shrinks after the first removal: positions were collected first.
TEST_F(FeuilleFavoris, SupprimerLesRangees0Et2RetireExactementCesDeux) {
    for (const char* mot : {"un", "deux", "trois", "quatre"})
        Ajoute(mot);
    FenFavoris feuille(maBibliotheque.get(), kFrancais, nullptr, false);
    // Rows 0 and 2 are un and trois. If position 2 were looked up after un had gone, it would be
    // quatre, and deux and trois would remain instead.
    Selectionne(*feuille.tableView(), {0, 2});
    feuille.boutonSupprimer()->click();
    EXPECT_EQ(Restants(), (std::vector<std::string>{"deux/1", "quatre/1"}));
    EXPECT_EQ(Colonne(*feuille.tableView()), (std::vector<std::string>{"deux", "quatre"}));
    // Row numbers mean other favourites once the list is reloaded, so a selection that survived
    // could delete the wrong ones on a second click.
    EXPECT_FALSE(feuille.tableView()->selectionModel()->hasSelection());
    EXPECT_FALSE(feuille.boutonSupprimer()->isEnabled());
}

// The row shown is the English favourite: the French one, equal and listed first, stays.
TEST_F(FeuilleFavoris, SupprimerRetireLeFavoriDeLaRangeeEtNonUnEgalDeLAutreLangue) {
    Ajoute("chat", kFrancais);
    Ajoute("chat", kAnglais);
    FenFavoris feuille(maBibliotheque.get(), kAnglais, nullptr, false);
    ASSERT_EQ(Colonne(*feuille.tableView()), (std::vector<std::string>{"chat"}));
    // Row 0 of this sheet is position 1 in the controller's list. A search by equality would stop
    // at position 0, the French favourite.
    Selectionne(*feuille.tableView(), {0});
    feuille.supprimer();
    EXPECT_EQ(Restants(), (std::vector<std::string>{"chat/1"}));
}

TEST_F(FeuilleFavoris, LeTriSuitLEnTeteEtUnChangementRendLOrdreDuControleur) {
    for (const char* mot : {"Zèbre", "éclair", "abricot", "banane"})
        Ajoute(mot);
    // An English favourite gives the language switch below something to show; it must not appear
    // in any French list.
    Ajoute("zut", kAnglais);
    FenFavoris feuille(maBibliotheque.get(), kFrancais, nullptr, true);
    QTableView& table = *feuille.tableView();
    table.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    // Comparing by character code would put Zèbre first, as capitals precede small letters, and
    // éclair last, as é comes after z. The locale's order ignores both effects.
    EXPECT_EQ(Colonne(table), (std::vector<std::string>{"abricot", "banane", "éclair", "Zèbre"}));
    table.horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_EQ(Colonne(table), (std::vector<std::string>{"Zèbre", "éclair", "banane", "abricot"}));

    // After a deletion: the controller's order.
    Selectionne(table, {1});
    // Row 1 of the descending list is éclair. The order expected next differs from the descending
    // one, which would be Zèbre, banane, abricot, so a sort left in force would be caught.
    feuille.supprimer();
    EXPECT_EQ(Colonne(table), (std::vector<std::string>{"Zèbre", "abricot", "banane"}));
    // Section -1 means no sort arrow: the header must not announce an order that the rows no
    // longer follow.
    EXPECT_EQ(table.horizontalHeader()->sortIndicatorSection(), -1);

    // After a language switch too.
    table.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    // Going to English and back reloads the French rows. Had the ascending sort survived, abricot
    // would come first.
    feuille.toggleLangue(kAnglais);
    feuille.toggleLangue(kFrancais);
    EXPECT_EQ(Colonne(table), (std::vector<std::string>{"Zèbre", "abricot", "banane"}));
}

TEST_F(FeuilleFavoris, EchapFermeLaFeuilleParLeBoutonTerminer) {
    Ajoute("chat");
    QWidget fenetre;
    fenetre.resize(600, 400);
    fenetre.show();
    auto* feuille = FenFavoris::Ouvre(&fenetre, maBibliotheque.get(), kFrancais);
    // The guarded pointer turns null if the sheet is destroyed, so it can still be tested after
    // closing, when the raw pointer might dangle.
    QPointer<FenFavoris> suivie(feuille);
    ASSERT_TRUE(feuille->isVisible());
    EXPECT_EQ(feuille->windowModality(), Qt::WindowModal);
    int clics = 0;
    QObject::connect(feuille->boutonTerminer(), &QPushButton::clicked, [&clics] { ++clics; });
    QTest::keyClick(feuille, Qt::Key_Escape);
    // The click comes on the next turn of the event loop.
    EXPECT_EQ(clics, 0);
    EXPECT_TRUE(feuille->isVisible());
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_EQ(clics, 1);
    // Deferred deletions are not necessarily carried out by processEvents, so they are sent
    // explicitly before looking at the sheet.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both endings are accepted, destroyed or merely hidden; the null test comes first and
    // protects the call after it.
    EXPECT_TRUE(!suivie || !suivie->isVisible());
}

// Left 16 for the first column, right 16 for the last, 8 on every inner side.
TEST(DelegueMargesFavoris, MargesDesCellules) {
    // A single row with the same text in its three cells, so that differences in width between
    // columns can come from the margins alone.
    ModeleFavoris modele({"0", "1", "2"}, {"a", "b", "c"}, [] {
        return std::vector<LigneFavori>{{0, {"mot", "mot", "mot"}}};
    });
    QTableView table;
    table.setModel(&modele);
    DelegueMargesFavoris delegue;
    // The plain delegate measures the same cell with the same option. Subtracting its width
    // removes the text and the style's own padding, leaving just the added margins: 24, 16 and 24.
    QStyledItemDelegate simple;
    QStyleOptionViewItem option;
    option.initFrom(&table);
    const int marges[3] = {16 + 8, 8 + 8, 8 + 16};
    for (int colonne = 0; colonne < 3; ++colonne) {
        const QModelIndex index = modele.index(0, colonne);
        EXPECT_EQ(delegue.sizeHint(option, index).width() - simple.sizeHint(option, index).width(), marges[colonne])
            << colonne;
    }
}

// ---- The guides sheet

// The guides controller as the sheet uses it: favourites, language, titles and trees; records what
// the sheet asks.
class CtrlGuidesFavoris : public CtrlGuides {
public:
    void SupprimeDonneesNavigation() override {}
    EtatAbstrait* DonneEtatCourant() override { return nullptr; }
    void EtatVisiteRetire(EtatAbstrait*) override {}
    const std::vector<IdArticle>& DonneFavoris() const override { return favoris; }
    // The request is recorded before the search, so it is kept even when the article is not in the
    // list. The function returns right after the erase, which invalidates the iterator, and so
    // removes at most one entry.
    void RetireDesFavoris(IdArticle article) override {
        retraits.push_back(article);
        for (auto i = favoris.begin(); i != favoris.end(); ++i) {
            if (*i == article) {
                favoris.erase(i);
                return;
            }
        }
    }
    // Keeps every call in order as well as the latest language, so a test can tell one switch from
    // several.
    void MetsLangue(int l) override {
        langues.push_back(l);
        langue = l;
    }
    int DonneLangue() const override { return langue; }
    // The title carries the number without the language: article 2 in French and article 2 in
    // English are both "Article 2". Tests that must tell them apart compare the identifiers.
    UniChaine DonneTitreArticle(IdArticle article) const override {
        return UniChaine::Format(UniChaine(u"Article %d"), static_cast<int>(article.DonneNumero()));
    }
    // Lends the tree for English and returns null for any other language, which is how the sheet
    // meets a language without guide names. The double keeps ownership.
    const ArborescenceGuide* DonneArborescence(int l) const override { return l == kAnglais ? arbre.get() : nullptr; }

    // DonneFavoris hands out this very vector by reference, so a removal is visible to its holder
    // at once and invalidates iterators from the erased place onwards.
    std::vector<IdArticle> favoris;
    std::vector<IdArticle> retraits;
    std::vector<int> langues;
    int langue = kFrancais;
    std::unique_ptr<ArborescenceGuide> arbre;
};

class FeuilleFavorisGuides : public ::testing::Test {
protected:
    void SetUp() override {
        std::string erreur;
        maCtrl.arbre = ArborescenceGuide::Lis(
            "<guides langue=\"en\"><guide no=\"1\" code=\"1\" titre=\"Spelling\">"
            "<article no=\"2\" fichier=\"a.html\" titre=\"A\"/><article no=\"3\" fichier=\"b.html\" titre=\"B\"/>"
            "</guide><guide no=\"4\" code=\"3\" titre=\"Grammar\"><article no=\"5\" fichier=\"c.html\" titre=\"C\"/>"
            "</guide></guides>",
            kAnglais, [](const std::string&) { return true; }, erreur);
        // A failed ASSERT in SetUp keeps the test body from running, so no test starts without its
        // tree.
        ASSERT_TRUE(maCtrl.arbre) << erreur;
        // The French article sits between the two English ones and shares its number with the
        // last. English rows 0 and 1 are therefore positions 0 and 2 of this list.
        maCtrl.favoris = {IdArticle(kAnglais, 5), IdArticle(kFrancais, 2), IdArticle(kAnglais, 2)};
    }
    CtrlGuidesFavoris maCtrl;
};

TEST_F(FeuilleFavorisGuides, ArticlesEtGuidesDeLaLangueDeLaFeuille) {
    FenFavorisGuides feuille(&maCtrl, kAnglais, nullptr, true);
    QTableView& table = *feuille.tableView();
    EXPECT_EQ(feuille.modele()->DonneIdentifiants(), (QStringList{"nomArticle", "nomGuide"}));
    EXPECT_EQ(Colonne(table, 0), (std::vector<std::string>{"Article 5", "Article 2"}));
    // The guide is found through the tree: article 5 lies under Grammar and article 2 under
    // Spelling.
    EXPECT_EQ(Colonne(table, 1), (std::vector<std::string>{"Grammar", "Spelling"}));
    EcrisImage(feuille, "feuille-favoris-guides");
    // A language without tree: no guide names.
    feuille.boutonsLangue()->button(kFrancais)->click();
    // One entry, the click's: building the sheet in English must not have changed the controller's
    // language.
    EXPECT_EQ(maCtrl.langues, (std::vector<int>{kFrancais}));
    EXPECT_EQ(Colonne(table, 0), (std::vector<std::string>{"Article 2"}));
    EXPECT_EQ(Colonne(table, 1), (std::vector<std::string>{""}));
}

// The guides are in French while the sheet shows the English favourites: the deleted article is the
// English one.
TEST_F(FeuilleFavorisGuides, SupprimerNommeLArticleDansLaLangueDeLaFeuille) {
    maCtrl.langue = kFrancais;
    FenFavorisGuides feuille(&maCtrl, kAnglais, nullptr, false);
    // Row 1 is the English article 2. Taking the controller's current language with that number
    // would name the French article instead.
    Selectionne(*feuille.tableView(), {1});
    feuille.boutonSupprimer()->click();
    EXPECT_EQ(maCtrl.retraits, (std::vector<IdArticle>{IdArticle(kAnglais, 2)}));
    // The title shown could not reveal a mix-up, as both articles read "Article 2"; the remaining
    // identifiers do.
    EXPECT_EQ(maCtrl.favoris, (std::vector<IdArticle>{IdArticle(kAnglais, 5), IdArticle(kFrancais, 2)}));
    EXPECT_EQ(Colonne(*feuille.tableView()), (std::vector<std::string>{"Article 5"}));
}

} // namespace essai_fen_favoris
