// The guides window's commands over its real article views: the favourites button and menu (picture
// in the build folder), the recent searches, the close button in and out of full screen, the history
// menus, the key equivalents and the validation of the menu items, a swipe reaching the menu bar's
// back item, the language switch, and the selection handed to the dictionaries.

#include "FenetreGuidesEssai.h"

#include "application/qt/MenusNavigationApp.h"
#include "dictionnaires/controle/vues/FenFavorisGuides.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/qt/ElementMenuRiche.h"
#include "guides/ItemGrammaire.h"
#include "guides/RecherchesRecentes.h"
#include "guides/qt/ArticleOutlineView.h"
#include "vitrane/DBarreRecherche.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

namespace fenetre_guides_commandes {

using namespace fenetre_guides_essai;

// The titles of a menu's entries as shown (separators empty).
QStringList Textes(const QMenu* menu) {
    QStringList textes;
    for (const QAction* element : menu->actions())
        textes << element->text();
    return textes;
}

QAction* EntreeNommee(const QMenu* menu, const char* nom) {
    for (QAction* element : menu->actions())
        if (element->objectName() == QLatin1String(nom))
            return element;
    return nullptr;
}

class CommandesGuides : public FenetreGuidesEssai {
protected:
    // Opens an article and waits for it.
    void Ouvre(int langue, int numero, const char* fichier) {
        module->AfficheArticle(Id(langue, numero), UniChaine());
        ASSERT_TRUE(AttendsArticle(fichier));
    }
    // The favourites button's arrow segment: the menu, shown.
    QMenu* OuvreMenuFavoris() {
        Fenetre().boutonFavoris()->performClick(1);
        QMenu* menu = Fenetre().menuFavoris();
        return QTest::qWaitFor([&] { return menu->isVisible(); }, 5000) ? menu : nullptr;
    }
    bool SegmentFavoriCoche() { return Fenetre().boutonFavoris()->bouton(0)->isChecked(); }
    // The user chooses the article of that number in the tree of the guide shown.
    void ChoisisDansLArbre(int numero) {
        ArticleOutlineView* arbre = Fenetre().arbreArticlesView();
        for (int r = 0; r < arbre->numberOfRows(); ++r)
            if (arbre->itemAtRow(r) && arbre->itemAtRow(r)->noArticle() == numero) {
                arbre->selectRow(r);
                return;
            }
        ADD_FAILURE() << "pas de ligne pour l’article " << numero;
    }
};

// ---- Favourites

// French 1002, English 1001, French 3001 added in that order: the French menu lists the two French
// articles in that order and the line for one English favourite, blue and white while highlighted;
// Ctrl+Shift+L switches to the English list; the arrow segment reopens on the window's language.
TEST_F(CommandesGuides, LeMenuDesFavorisParLangue) {
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    for (const IdArticle article : {Id(1, 1002), Id(2, 1001), Id(1, 3001)})
        Ctrl().AjouteAuxFavoris(article);
    QMenu* menu = OuvreMenuFavoris();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Fenetre().langueMenuFavoris(), 1);
    EXPECT_EQ(Textes(menu), (QStringList{"Ajouter aux favoris", "Modifier les favoris…", "", "Articles français",
                                         "    Accord du participe", "    Pluriel des noms", "",
                                         "Aussi 1 favori anglais…"}));
    ElementMenuRiche* autre = Fenetre().menuFavorisChgmtLangue();
    ASSERT_TRUE(autre);
    EXPECT_EQ(autre->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    EXPECT_EQ(autre->DonneTitre().DonneRuns().front().attributs.couleur, kCouleurElementAutreLangue);
    menu->setActiveAction(autre);
    EXPECT_EQ(autre->DonneTitre().DonneRuns().front().attributs.couleur, CouleurRVBA::Blanc());
    menu->setActiveAction(menu->actions().front());
    EXPECT_EQ(autre->DonneTitre().DonneRuns().front().attributs.couleur, kCouleurElementAutreLangue);
    QTest::qWait(100);
    EXPECT_TRUE(menu->grab().save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/menu-favoris-guides.png")));

    // The line's key, while the menu is up.
    QTest::keyClick(menu, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Fenetre().langueMenuFavoris() == 2 && menu->isVisible(); }, 5000));
    EXPECT_EQ(Textes(menu), (QStringList{"Ajouter aux favoris", "Modifier les favoris…", "", "Articles anglais",
                                         "    Capital letters", "", "Aussi 2 favoris français…"}));
    menu->close();

    // The arrow segment: the window's language again.
    menu = OuvreMenuFavoris();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Fenetre().langueMenuFavoris(), 1);
    EXPECT_TRUE(Textes(menu).contains(QStringLiteral("Articles français")));

    // A favourite chosen opens its article.
    EntreeNommee(menu, "consulterFavoris:")->trigger();
    menu->close();
    ASSERT_TRUE(AttendsArticle(kArticleAccord));
}

// The current article removed through the menu: segment 0 follows through the favourites' observer.
TEST_F(CommandesGuides, RetirerLArticleDuMenuDecocheLeBouton) {
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    EXPECT_FALSE(SegmentFavoriCoche());
    Fenetre().boutonFavoris()->performClick(0);
    EXPECT_TRUE(Ctrl().EstFavori(Id(1, 1001)));
    EXPECT_TRUE(SegmentFavoriCoche());

    QMenu* menu = OuvreMenuFavoris();
    ASSERT_TRUE(menu);
    QAction* retirer = EntreeNommee(menu, "retireDesFavoris:");
    ASSERT_TRUE(retirer);
    EXPECT_EQ(retirer->text(), QStringLiteral("Retirer des favoris"));
    EXPECT_FALSE(EntreeNommee(menu, "ajouteAuxFavoris:"));
    retirer->trigger();
    menu->close();
    EXPECT_FALSE(Ctrl().EstFavori(Id(1, 1001)));
    EXPECT_FALSE(SegmentFavoriCoche());
}

// The sheet of the favourites opens on the window, window-modal, and goes once closed.
TEST_F(CommandesGuides, LaFeuilleDesFavoris) {
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    Ctrl().AjouteAuxFavoris(Id(1, 1001));
    Fenetre().modifierLesFavoris();
    QWidget* feuille = Fenetre().maFenFavoris();
    ASSERT_TRUE(feuille);
    EXPECT_TRUE(feuille->isVisible());
    EXPECT_EQ(feuille->windowModality(), Qt::WindowModal);
    EXPECT_EQ(feuille->parentWidget(), Fenetre().fenetre());
    feuille->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Fenetre().maFenFavoris(); }, 5000));
    EXPECT_EQ(Ctrl().DonneLangue(), 1);
}

// The tree's contextual menu over a row: the row's article added, then removed, as a favourite; the
// flag the tree draws its clicked row by lasts while the menu is up.
TEST_F(CommandesGuides, LeMenuContextuelDeLArbreBasculeLeFavoriDeLaLigne) {
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    ArticleOutlineView* arbre = Fenetre().arbreArticlesView();
    int rangee = -1;
    for (int r = 0; r < arbre->numberOfRows(); ++r)
        if (arbre->itemAtRow(r) && arbre->itemAtRow(r)->noArticle() == 1002)
            rangee = r;
    ASSERT_GE(rangee, 0);
    // The row's rectangle: the row selected a moment, then its first article chosen again.
    arbre->selectRow(rangee);
    const QRect rect = arbre->visualRect(arbre->selectionModel()->selectedIndexes().front());
    QMenu* menu = Fenetre().menuCtxlArborescence();
    for (const char* attendu : {"Ajouter aux favoris", "Retirer des favoris"}) {
        QContextMenuEvent clic(QContextMenuEvent::Mouse, rect.center(), arbre->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(arbre->viewport(), &clic);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
        EXPECT_TRUE(Fenetre().menuCtxlArboEstOuvert());
        QAction* bascule = EntreeNommee(menu, "toggleClickedElementFavori:");
        ASSERT_TRUE(bascule);
        EXPECT_EQ(bascule->text(), QString::fromUtf8(attendu));
        EXPECT_TRUE(bascule->isEnabled());
        menu->close();
        EXPECT_FALSE(Fenetre().menuCtxlArboEstOuvert());
        bascule->trigger();
    }
    // Added, then removed: the article shown was never concerned.
    EXPECT_TRUE(Ctrl().DonneFavoris().empty());
    EXPECT_FALSE(Ctrl().EstFavori(Id(1, 1001)));
}

// ---- Recent searches

// Ten searches and one more drop the oldest; a search made again moves to the end; all is kept in
// the user defaults and listed by the field's magnifier; clearing the navigation data empties them.
TEST_F(CommandesGuides, LesRecherchesRecentes) {
    OuvreModule();
    auto cherche = [&](const QString& texte) {
        Fenetre().vedette()->setStringValue(texte);
        Fenetre().sauvegarderRechercheRecente();
    };
    for (int i = 1; i <= 11; ++i)
        cherche(QStringLiteral("r%1").arg(i));
    cherche(QStringLiteral("r4"));
    std::vector<UniChaine> attendu;
    for (const char* t : {"r2", "r3", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r4"})
        attendu.push_back(UniChaine(t));
    EXPECT_EQ(Fenetre().recherchesRecentes(), attendu);
    EXPECT_EQ(recherches_recentes::Lis(&defauts), attendu);

    // An empty field records nothing.
    cherche(QString());
    EXPECT_EQ(Fenetre().recherchesRecentes().size(), 10u);

    // The magnifier's menu: the latest first; one chosen is searched again.
    Fenetre().vedette()->actionRecherche()->trigger();
    QMenu* menu = Fenetre().menuRecherchesRecentes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    const QStringList titres = Textes(menu);
    ASSERT_EQ(titres.size(), 13) << titres.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(titres.mid(0, 3), (QStringList{"Recherches récentes", "r4", "r11"}));
    EXPECT_EQ(titres.back(), QStringLiteral("Effacer les recherches récentes"));
    menu->close();
    menu->actions()[1]->trigger();
    EXPECT_EQ(Fenetre().vedette()->text(), QStringLiteral("r4"));

    Ctrl().SupprimeDonneesNavigation();
    EXPECT_TRUE(Fenetre().recherchesRecentes().empty());
    EXPECT_TRUE(recherches_recentes::Lis(&defauts).empty());
    EXPECT_EQ(Textes(Fenetre().menuRecherchesRecentes()), QStringList{"Aucune recherche récente"});
}

// ---- Close button

// Counts the document let go.
class ModuleObserve : public FenGuidesImpl {
public:
    using FenGuidesImpl::FenGuidesImpl;
    void LibereAgentTexteur() override {
        ++liberations;
        FenGuidesImpl::LibereAgentTexteur();
    }
    int liberations = 0;
};

// In full screen the window leaves full screen and then disappears, the document kept; outside it
// the window is hidden and the document let go; the next request shows it on the same article.
TEST_F(CommandesGuides, LeBoutonDeFermetureMasqueLaFenetre) {
    ModuleObserve& observe = OuvreModule<ModuleObserve>();
    Ouvre(1, 3001, "pluriel.html");
    QWidget* fenetre = Fenetre().fenetre();
    fenetre->showFullScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre->isFullScreen(); }, 5000));
    fenetre->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fenetre->isVisible(); }, 5000));
    EXPECT_FALSE(fenetre->isFullScreen());
    EXPECT_EQ(observe.liberations, 0);

    module->Affiche();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre->isVisible(); }, 5000));
    EXPECT_TRUE(Fenetre().terminaisonDesactivee());
    fenetre->close();
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(observe.liberations, 1);
    EXPECT_FALSE(Fenetre().terminaisonDesactivee());

    module->Affiche();
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(Fenetre().contentView()->DonneFichierAffiche(), QStringLiteral("pluriel.html"));
}

// ---- History

// Three earlier pages: the back menu lists them, the most recent first; its third entry goes back
// three pages, after which the forward menu lists three.
TEST_F(CommandesGuides, LeMenuArriereListeLesPagesPrecedentes) {
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    Ouvre(1, 1002, kArticleAccord);
    Ouvre(1, 3001, "pluriel.html");
    Ouvre(1, 3002, "zebu.html");
    QMenu* arriere = Fenetre().menuHistorique(0);
    ASSERT_TRUE(arriere);
    EXPECT_EQ(Fenetre().boutonsNavigation()->bouton(0)->menu(), arriere);
    arriere->popup(Fenetre().fenetre()->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arriere->isVisible(); }, 5000));
    const QStringList titres = Textes(arriere);
    ASSERT_EQ(titres.size(), 3) << titres.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(titres[0].startsWith(QStringLiteral("Pluriel des noms"))) << titres[0].toStdString();
    EXPECT_TRUE(titres[1].startsWith(QStringLiteral("Accord du participe"))) << titres[1].toStdString();
    EXPECT_TRUE(titres[2].startsWith(QStringLiteral("Les majuscules"))) << titres[2].toStdString();
    arriere->actions()[2]->trigger();
    arriere->close();
    ASSERT_TRUE(AttendsArticle("majuscules.html"));
    EXPECT_FALSE(Fenetre().boutonsNavigation()->isEnabled(0));
    EXPECT_TRUE(Fenetre().boutonsNavigation()->isEnabled(1));

    QMenu* avant = Fenetre().menuHistorique(1);
    avant->popup(Fenetre().fenetre()->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return avant->isVisible(); }, 5000));
    EXPECT_EQ(Textes(avant).size(), 3);
    EXPECT_TRUE(Textes(avant).front().startsWith(QStringLiteral("Accord du participe")));
    avant->close();
}

// The window makes no menu bar of its own: the application gives it its menus, and their keys, as it
// shows.
TEST_F(CommandesGuides, LaFenetreLaisseSaBarreDeMenusALApplication) {
    OuvreModule();
    EXPECT_EQ(Fenetre().fenetre()->menuWidget(), nullptr);
}

// A horizontal trackpad scroll over the window reaches the menu bar's back item, which goes back; a
// mainly vertical one does nothing.
TEST_F(CommandesGuides, UnBalayageAtteintLElementRetourDeLaBarreDeMenus) {
    OuvreModule();
    auto* barre = new QMenuBar;
    Fenetre().fenetre()->setMenuBar(barre);
    AjouteMenuNavigation(barre);
    Fenetre().fenetre()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Fenetre().fenetre()));
    Ouvre(1, 1001, "majuscules.html");
    Ouvre(1, 3001, "pluriel.html");

    auto balaie = [&](QPoint delta) {
        QWidget* cible = Fenetre().vedette();
        QWheelEvent debut(QPointF(5, 5), cible->mapToGlobal(QPointF(5, 5)), delta, delta, Qt::NoButton, Qt::NoModifier,
                          Qt::ScrollBegin, false);
        QApplication::sendEvent(cible, &debut);
    };
    balaie(QPoint(3, 40));
    QTest::qWait(300);
    EXPECT_EQ(Ctrl().DonneNoArticleCourant(), 3001);
    balaie(QPoint(40, 3));
    ASSERT_TRUE(AttendsArticle("majuscules.html"));
    EXPECT_EQ(Ctrl().DonneNoArticleCourant(), 1001);
}

// ---- Keys and validation

struct CasTouche {
    const char* nom;
    Qt::Key touche;
    Qt::KeyboardModifiers modificateurs;
    bool barreRechercheVisible;
    bool traitee;
    int langueApres;  // the window's language afterwards
    int articleApres; // the current article afterwards (0: not looked at)
};

class TouchesGuides : public CommandesGuides, public ::testing::WithParamInterface<CasTouche> {};

TEST_P(TouchesGuides, UnEquivalentClavier) {
    const CasTouche& cas = GetParam();
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    if (cas.barreRechercheVisible) {
        Fenetre().actionPanneauRecherche(static_cast<QObject*>(nullptr));
        ASSERT_TRUE(Fenetre().barreRechercheContenu());
        Fenetre().barreRechercheContenu()->show();
    }
    const QKeyEvent evenement(QEvent::KeyPress, cas.touche, cas.modificateurs);
    EXPECT_EQ(Fenetre().performKeyEquivalent(evenement), cas.traitee);
    EXPECT_EQ(Fenetre().DonneLangue(), cas.langueApres);
    if (cas.articleApres != 0) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Ctrl().DonneNoArticleCourant() == cas.articleApres; }, 5000))
            << Ctrl().DonneNoArticleCourant();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TouchesGuides,
    ::testing::Values(CasTouche{"ctrlMajLChangeDeLangue", Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, false, true, 2, 0},
                      CasTouche{"ctrlLSeulRien", Qt::Key_L, Qt::ControlModifier, false, false, 1, 1001},
                      // The tree's next article; the previous one of the first goes back to the guide
                      // before, none before the first: the article stays.
                      CasTouche{"ctrlMajBasArticleSuivant", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, false, true, 1, 1002},
                      CasTouche{"ctrlMajHautAuPremierReste", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, false, true, 1, 1001},
                      CasTouche{"basSeulRien", Qt::Key_Down, Qt::NoModifier, false, false, 1, 1001},
                      CasTouche{"entreeSansBarreLaisseeALArticle", Qt::Key_Return, Qt::NoModifier, false, false, 1, 1001},
                      CasTouche{"entreeAvecBarreSuivant", Qt::Key_Return, Qt::NoModifier, true, true, 1, 1001},
                      CasTouche{"ctrlEntreeAvecBarreRien", Qt::Key_Return, Qt::ControlModifier, true, false, 1, 1001}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasValidation {
    const char* nom;
    const char* action; // the item's object name
    int tag;
    // What the window shows before the item is validated.
    std::function<void(FenGuidesImpl&, CtrlGuidesImpl&)> prepare;
    bool permis;
    const char* titre; // the title set, or null
};

class ValidationGuides : public CommandesGuides, public ::testing::WithParamInterface<CasValidation> {};

TEST_P(ValidationGuides, UnElementDeMenu) {
    const CasValidation& cas = GetParam();
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    QApplication::clipboard()->clear();
    if (cas.prepare)
        cas.prepare(*module, Ctrl());
    QAction element(QStringLiteral("?"));
    element.setObjectName(QLatin1String(cas.action));
    element.setData(cas.tag);
    EXPECT_EQ(Fenetre().validateMenuItem(&element), cas.permis);
    if (cas.titre) {
        EXPECT_EQ(element.text(), QString::fromUtf8(cas.titre));
    }
}

void DeuxArticles(FenGuidesImpl& m, CtrlGuidesImpl&) {
    m.AfficheArticle(Id(1, 3001), UniChaine());
}
void Favori(FenGuidesImpl&, CtrlGuidesImpl& c) {
    c.AjouteAuxFavoris(Id(1, 1001));
}
void FavoriAnglais(FenGuidesImpl&, CtrlGuidesImpl& c) {
    c.AjouteAuxFavoris(Id(2, 1001));
}
void TexteCopie(FenGuidesImpl&, CtrlGuidesImpl&) {
    QApplication::clipboard()->setText(QStringLiteral("accord"));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ValidationGuides,
    ::testing::Values(
        CasValidation{"retourSansPagePrecedente", "cmdFlecheGauche:", 101, {}, false, nullptr},
        CasValidation{"retourApresDeuxArticles", "cmdFlecheGauche:", 101, DeuxArticles, true, nullptr},
        CasValidation{"retourMauvaisTag", "cmdFlecheGauche:", 102, DeuxArticles, false, nullptr},
        CasValidation{"avanceEnFinDeListe", "cmdFlecheDroite:", 102, DeuxArticles, false, nullptr},
        CasValidation{"collerSansTexte", "collerDansVedette:", 103, {}, false, nullptr},
        CasValidation{"collerAvecTexte", "collerDansVedette:", 103, TexteCopie, true, nullptr},
        CasValidation{"modifierSansFavori", "modifierLesFavoris:", 0, {}, false, nullptr},
        // Both languages are shown: any favourite counts.
        CasValidation{"modifierAvecFavoriAnglais", "modifierLesFavoris:", 0, FavoriAnglais, true, nullptr},
        CasValidation{"basculeNonFavori", "toggleElementActuelFavori:", 0, {}, true, "Ajouter aux favoris"},
        CasValidation{"basculeFavori", "toggleElementActuelFavori:", 0, Favori, true, "Retirer des favoris"},
        CasValidation{"ajouterNonFavori", "ajouteAuxFavoris:", 0, {}, true, nullptr},
        CasValidation{"ajouterFavori", "ajouteAuxFavoris:", 0, Favori, false, nullptr},
        CasValidation{"retirerNonFavori", "retireDesFavoris:", 0, {}, false, nullptr},
        CasValidation{"retirerFavori", "retireDesFavoris:", 0, Favori, true, nullptr},
        CasValidation{"imprimer", "printFenetre:", 0, {}, true, nullptr},
        CasValidation{"rechercherDansLArticle", "actionPanneauRecherche:", 0, {}, true, nullptr}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Language

// Switching to English with the language button: the first time, the first guide of the list opens;
// afterwards, the English article last chosen in this window's tree.
TEST_F(CommandesGuides, LaBasculeDeLangueRouvreLeDernierArticle) {
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    ChoisisDansLArbre(1002);
    ASSERT_TRUE(AttendsArticle(kArticleAccord));
    DCBasculeLangue* bascule = Fenetre().basculeLangue();
    ASSERT_TRUE(bascule);
    Fenetre().toggleLangue(bascule->bouton(2));
    ASSERT_TRUE(AttendsArticle("capitals.html"));
    EXPECT_EQ(Fenetre().DonneLangue(), 2);
    EXPECT_EQ(Fenetre().langueMenuFavoris(), 2);
    ChoisisDansLArbre(1002);
    ASSERT_TRUE(AttendsArticle("nouns.html"));

    Fenetre().toggleLangue(bascule->bouton(1));
    ASSERT_TRUE(AttendsArticle(kArticleAccord));
    Fenetre().toggleLangue(bascule->bouton(2));
    ASSERT_TRUE(AttendsArticle("nouns.html"));
    // The language shown already: nothing happens.
    Fenetre().toggleLangue(bascule->bouton(2));
    QTest::qWait(200);
    EXPECT_EQ(Ctrl().DonneIdArticleCourant(), Id(2, 1002));
}

// ---- Handing the selection on

class SelectionGuides : public CommandesGuides, public FixtureAppli {};

// A selection over two lines reaches the dictionaries with a space for the line break (a menu item
// naming the definitions); with no text the toolbar's dictionaries button brings them back on their
// last state, in the guides' language.
TEST_F(SelectionGuides, LaSelectionVaAuxDictionnaires) {
    CreeAppliDemarree();
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    Evalue(QStringLiteral("(function(){var e=document.getElementById('mot');e.innerHTML='capitale<br>initiale';"
                          "var r=document.createRange();r.selectNodeContents(e);var s=window.getSelection();"
                          "s.removeAllRanges();s.addRange(r);return s.toString();})()"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Vue()->property("selectedText").toString().isEmpty(); }, 10000));
    QAction definitions;
    definitions.setData(317);
    Fenetre().doCmdDictionnaire(&definitions);
    ASSERT_TRUE(fabrique.dictionnaires);
    ASSERT_EQ(fabrique.dictionnaires->recherches.size(), 1u);
    EXPECT_EQ(fabrique.dictionnaires->recherches.front().mot, "capitale initiale");
    EXPECT_EQ(fabrique.dictionnaires->recherches.front().ouvrage, 17);
    EXPECT_EQ(fabrique.dictionnaires->recherches.front().options.langue, static_cast<eLangue>(1));

    // No selection and an empty field.
    Evalue(QStringLiteral("window.getSelection().removeAllRanges(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vue()->property("selectedText").toString().isEmpty(); }, 10000));
    Fenetre().vedette()->clear();
    EtatAbstrait dernier;
    dernier.MetsChaineCourante(UniChaine("maison"));
    fabrique.dictionnaires->controleur.historique = &dernier;
    // The toolbar's dictionaries button.
    auto* dico = dynamic_cast<QuilToolbarItem*>(Fenetre().DonneElement(QuilZoomWindowController::kIdDictionnaires));
    ASSERT_TRUE(dico);
    auto* bouton = dico->DonneVue()->findChild<QToolButton*>();
    ASSERT_TRUE(bouton);
    bouton->click();
    fabrique.dictionnaires->controleur.historique = nullptr;
    EXPECT_EQ(fabrique.dictionnaires->recherches.size(), 1u);
    ASSERT_EQ(fabrique.dictionnaires->etatsRetablis.size(), 1u);
    EXPECT_EQ(fabrique.dictionnaires->etatsRetablis.front().chaine, "maison");
    EXPECT_EQ(fabrique.dictionnaires->etatsRetablis.front().langue, static_cast<eLangue>(1));
}

// The personal dictionaries get the headword field's text when nothing is selected, its line breaks
// made spaces; the settings command opens the interface settings.
TEST_F(SelectionGuides, LeDicoPersonnelEtLesReglages) {
    CreeAppliDemarree();
    OuvreModule();
    Ouvre(1, 1001, "majuscules.html");
    Fenetre().vedette()->setText(QStringLiteral("participe"));
    Fenetre().doCmdDicoPersonnel(static_cast<QObject*>(nullptr));
    EXPECT_TRUE(Contient("dicoperso:dico participe")) << ::testing::PrintToString(journal);

    Fenetre().cmdReglages();
    ASSERT_EQ(hote.noeudsReglages.size(), 1u);
    EXPECT_EQ(hote.noeudsReglages.front(), appli->DonnePrefs()->DonneReglages()->DonneReglage(0, 1));
}

} // namespace fenetre_guides_commandes
