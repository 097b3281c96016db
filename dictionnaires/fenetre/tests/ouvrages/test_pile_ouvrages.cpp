// The stack of page views on the module's own factory: one page per kind made on first use (the
// synonyms' page serving both synonyms and antonyms), no page for the types without one, the pages of
// other modules only once they register, the zoom kept across selections and the focus given each time.

#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "fondation/qt/QuilWebView.h"

#include <QSplitter>

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// Notes the focus the stack gives to the page.
class FenetreFocus : public FenDictionnairesCocoa {
public:
    void metsFocusSurOuvrage() override { ++focus; }
    int focus = 0;
};

// The zoom of the page's main web view: its view, or the first web view in it (a page of several web
// views side by side or one above the other: the first pane's, the main one).
double Zoom(IOuvrageView* page) {
    QWidget* vuePage = page->DonneVue();
    if (auto* panneaux = qobject_cast<QSplitter*>(vuePage); panneaux && panneaux->count() > 0)
        vuePage = panneaux->widget(0);
    auto* vue = qobject_cast<QuilWebView*>(vuePage);
    if (!vue && vuePage)
        vue = vuePage->findChild<QuilWebView*>();
    return vue ? vue->textSizeMultiplier() : -1;
}

class PileOuvrages : public ::testing::Test {
protected:
    void SetUp() override {
        MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
    }
    void TearDown() override { MetsChargeurFabriqueVuesPages({}); }

    QWidget maFenetre;
    FenetreFocus monCtrlFen;
};

TEST_F(PileOuvrages, UnePagePourSynonymesEtAntonymesFaiteUneFoisEtRattacheeALaFenetre) {
    FenPileOuvrages pile(&monCtrlFen, &maFenetre);
    IOuvrageView* synonymes = pile.afficheurPourTypeDico(2);
    ASSERT_NE(synonymes, nullptr);
    EXPECT_EQ(pile.afficheurPourTypeDico(3), synonymes);
    EXPECT_EQ(pile.afficheurPourTypeDico(2), synonymes);
    EXPECT_EQ(pile.synonymes(), synonymes);
    EXPECT_EQ(synonymes->ctrlFen(), &monCtrlFen);
    // Quotations and history share a page; the definitions, of the same class, have their own.
    IOuvrageView* citations = pile.afficheurPourTypeDico(8);
    ASSERT_NE(citations, nullptr);
    EXPECT_EQ(pile.afficheurPourTypeDico(9), citations);
    EXPECT_NE(pile.afficheurPourTypeDico(17), citations);
    EXPECT_NE(pile.afficheurPourTypeDico(17), nullptr);
}

TEST_F(PileOuvrages, AucunePagePourLesTypesSansPage) {
    FenPileOuvrages pile(&monCtrlFen, &maFenetre);
    for (int type : {0, 1, 4, 7, 11, 18, -1})
        EXPECT_EQ(pile.afficheurPourTypeDico(type), nullptr) << "type " << type;
    for (int type : {5, 6, 13, 14})
        EXPECT_NE(pile.afficheurPourTypeDico(type), nullptr) << "type " << type;
}

TEST_F(PileOuvrages, LesPagesDesAutresModulesAttendentLeurEnregistrement) {
    FenPileOuvrages pile(&monCtrlFen, &maFenetre);
    for (int type : {10, 12})
        EXPECT_EQ(pile.afficheurPourTypeDico(type), nullptr) << "type " << type;
    // The advanced search's page is the page views' module's own: the unknown word shares it.
    IOuvrageView* recherche = pile.afficheurPourTypeDico(16);
    ASSERT_NE(recherche, nullptr);
    EXPECT_EQ(pile.afficheurPourTypeDico(15), recherche);
    FabriqueVuesPagesWeb::Instance().EnregistreClasse("WikipediaViewController", [](QWidget* parent) {
        return FabriqueVuesPagesWeb::Instance().CreeVuePage("OuvrageViewController", parent);
    });
    IOuvrageView* wikipedia = pile.afficheurPourTypeDico(10);
    ASSERT_NE(wikipedia, nullptr);
    EXPECT_EQ(pile.wikipedia(), wikipedia);
    EXPECT_EQ(pile.afficheurPourTypeDico(12), nullptr);
}

TEST_F(PileOuvrages, SansFabriqueAucunePage) {
    MetsChargeurFabriqueVuesPages({});
    FenPileOuvrages pile(&monCtrlFen, &maFenetre);
    EXPECT_EQ(pile.afficheurPourTypeDico(2), nullptr);
}

TEST_F(PileOuvrages, LeZoomSuitLaPageMontree) {
    FenPileOuvrages pile(&monCtrlFen, &maFenetre);
    EXPECT_DOUBLE_EQ(pile.textSizeMultiplier(), 1.0);
    pile.setTextSizeMultiplier(1.5);
    IOuvrageView* synonymes = pile.afficheurPourTypeDico(2);
    IOuvrageView* definitions = pile.afficheurPourTypeDico(17);
    pile.selectViewController(synonymes);
    EXPECT_DOUBLE_EQ(Zoom(synonymes), 1.5);
    // 0 or less keeps the stored zoom.
    pile.setTextSizeMultiplier(0);
    pile.setTextSizeMultiplier(-2);
    EXPECT_DOUBLE_EQ(pile.textSizeMultiplier(), 1.5);
    pile.selectViewController(definitions);
    EXPECT_DOUBLE_EQ(Zoom(definitions), 1.5);
    // A change while another page shows reaches the first one when it is selected again.
    pile.setTextSizeMultiplier(2);
    EXPECT_DOUBLE_EQ(Zoom(definitions), 2);
    pile.selectViewController(synonymes);
    EXPECT_DOUBLE_EQ(Zoom(synonymes), 2);
}

TEST_F(PileOuvrages, UneSeulePageDansLaZoneEtLeFocusAChaqueSelection) {
    FenPileOuvrages pile(&monCtrlFen, &maFenetre);
    QWidget table(&maFenetre);
    pile.prendsListeOuvrages(&table);
    IOuvrageView* synonymes = pile.afficheurPourTypeDico(2);
    IOuvrageView* conjugaisons = pile.afficheurPourTypeDico(13);
    pile.selectViewController(synonymes);
    pile.selectViewController(conjugaisons);
    EXPECT_EQ(pile.selectedViewController(), conjugaisons);
    EXPECT_EQ(conjugaisons->DonneVue()->parentWidget(), pile.view());
    EXPECT_FALSE(conjugaisons->DonneVue()->isHidden());
    EXPECT_TRUE(synonymes->DonneVue()->isHidden());
    EXPECT_EQ(monCtrlFen.focus, 2);
    // The visible page again: nothing moves, the focus still goes to it.
    pile.selectViewController(conjugaisons);
    EXPECT_EQ(pile.selectedViewController(), conjugaisons);
    EXPECT_FALSE(conjugaisons->DonneVue()->isHidden());
    EXPECT_EQ(monCtrlFen.focus, 3);
}

TEST_F(PileOuvrages, LaFenetreDetruiteAvantLaPile) {
    auto fenetre = std::make_unique<QWidget>();
    FenPileOuvrages pile(&monCtrlFen, fenetre.get());
    pile.selectViewController(pile.afficheurPourTypeDico(2));
    fenetre.reset();
    EXPECT_EQ(pile.view(), nullptr);
    pile.selectViewController(pile.afficheurPourTypeDico(13));
}

} // namespace
