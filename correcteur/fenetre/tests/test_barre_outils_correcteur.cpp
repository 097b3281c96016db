// The corrector window's toolbar, contextual menus and the menu bar's Corrector and diagnostic menus
// as the command mask drives them: masks set directly on the window, or the controller over the
// scripted engine with a selection. Pictures of the toolbar and of the text's menu go to the build
// folder.

#include "ControleurEssai.h"

#include "application/modules/CtrlGuides.h"
#include "application/qt/MenusCorrecteurApp.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/fenetre/MenusCorrecteur.h"
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "lexivor/Prisme.h"
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"
#include "fondation/qt/QuilToolbarItem.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "vitrane/DCBoutonSegmente.h"
#include "ImagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Token 1 a correctable spelling error with a guide article, token 2 a grammar error without
// correction, token 3 nothing.
const char* const kScriptBarreOutilsCorrecteur = "langue | fr\n"
                            "phrase | Le chatt dorrt ici : bien.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.x | chat | Mot inconnu\n"
                            "article | 1204\n"
                            "detection | 2 | 1 | grammaire | fr.gram.x | - | Accord\n";
const char16_t* const kTexteBarreOutilsCorrecteur = u"Le chatt dorrt ici : bien.";

// The items of a menu as "title/tag", separators as "—".
std::vector<std::string> Lis(const QMenu& menu) {
    std::vector<std::string> lignes;
    for (const QAction* element : menu.actions())
        lignes.push_back(element->isSeparator() ? std::string("—")
                                                : element->text().toStdString() + "/" +
                                                      std::to_string(FenCorrecteurCocoa::DonneTag(element)));
    return lignes;
}

QAction* Element(const QMenu& menu, const QString& titre) {
    for (QAction* element : menu.actions())
        if (element->text() == titre)
            return element;
    return nullptr;
}

// A setting of the active linguistic settings, put back as it was.
class ReglageBooleenTemporaire {
public:
    ReglageBooleenTemporaire(const char* cle, bool valeur)
        : monReglage(ReglagesLinguistiques::ReglagesActifs()->ChercheReglage(cle)) {
        if (monReglage) {
            monAvant = monReglage->DonneValeurBooleen();
            monReglage->MetsValeurBooleen(valeur);
        }
    }
    ~ReglageBooleenTemporaire() {
        if (monReglage)
            monReglage->MetsValeurBooleen(monAvant);
    }
    bool existe() const { return monReglage != nullptr; }

private:
    Reglage* monReglage;
    bool monAvant = false;
};

class BarreOutils : public Controleur {
protected:
    // The controller with the real window, the script's text shown, `jeton` of the first sentence
    // selected (-1: nothing).
    FenCorrecteurCocoa& Ouvre(const char* script, const std::u16string& texte, int jeton) {
        Scripte(script);
        monControleur = std::make_unique<CtrlCorrecteurImpl>();
        maFacade = new FenCorrecteurQt(monControleur.get());
        monControleur->MetsFenetre(static_cast<FenCorrecteur*>(maFacade));
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        OuvreDocumentEssai(texte);
        if (jeton >= 0) {
            EXPECT_TRUE(monControleur->SelectionneJetonDe(monControleur->DonneFlux().DonneAffichee(0), jeton,
                                                          false, false, false));
        }
        monControleur->AjusteCommandes();
        return *maFacade->DonneControleurCocoa();
    }
    FenCorrecteurQt* maFacade = nullptr; // owned by the controller
};

} // namespace

// ---- Toolbar

TEST(BarreOutilsCorrecteur, ElementsDansLOrdreParDefaut) {
    FenCorrecteurCocoa fenetre(nullptr);
    QStringList identifiants;
    for (QAction* element : fenetre.DonneBarreOutils()->actions())
        identifiants << element->objectName();
    EXPECT_EQ(identifiants, FenCorrecteurCocoa::toolbarDefaultItemIdentifiers());
    EXPECT_EQ(identifiants, QStringList({"MultiCommande", "Navi", "EspaceFlexible", "Reglages", "AnaDet",
                                         "TailleTexte", "DicoGuid"}));
    for (const QString& id : FenCorrecteurCocoa::toolbarDefaultItemIdentifiers())
        EXPECT_TRUE(FenCorrecteurCocoa::toolbarAllowedItemIdentifiers().contains(id)) << id.toStdString();
    // The window's own items: their label, tooltip and control; only the navigation has a menu form
    // given once (the multi-command's is made at each validation).
    const struct {
        const char* id;
        QString libelle;
        QString bulle;
        QWidget* vue;
    } cas[] = {
        {"MultiCommande", "Actions", "", fenetre.boutonSegmenteMulti()},
        {"Navi", "Navigation", "", fenetre.boutonSegmenteFleches()},
        {"AnaDet", "Analyse", QString::fromUtf8("Affiche l’analyse détaillée d’une phrase"),
         fenetre.boutonAnaDet()},
        {"Reglages", QString::fromUtf8("Réglages"),
         QString::fromUtf8("Ouvre les réglages en vue d’adapter le comportement du correcteur"),
         fenetre.boutonReglages()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.id);
        auto* element = qobject_cast<QuilToolbarItem*>(fenetre.DonneElement(QString::fromLatin1(c.id)));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(), c.libelle);
        // Without a tooltip of its own an action answers its label.
        EXPECT_EQ(element->toolTip(), c.bulle.isEmpty() ? c.libelle : c.bulle);
        EXPECT_EQ(element->DonneVue(), c.vue);
        EXPECT_EQ(element->DonneCible(), &fenetre);
    }
    EXPECT_EQ(qobject_cast<QuilToolbarItem*>(fenetre.DonneElement("Navi"))->DonneFormeMenu(),
              fenetre.menuNaviguer()->menuAction());
}

// Three command states, masks set on the window: the segments take their command, image, tooltip,
// state and menu; the navigation item follows its two ways. A picture of each.
TEST(BarreOutilsCorrecteur, TroisEtatsDuMasque) {
    FenCorrecteurCocoa fenetre(nullptr);
    fenetre.fenetre()->resize(900, 500);
    fenetre.fenetre()->show();
    const struct {
        const char* nom;
        std::uint64_t masque;
        std::uint64_t tags[2];
        bool actifs[3];
        QString bulle0;
        bool navigation;
    } cas[] = {
        {"corriger",
         CmdCorriger | CmdIgnorer | CmdDicoPerso | CmdDetectionSuivante,
         {CmdCorriger, CmdIgnorer},
         {true, true, true},
         QString::fromUtf8("Applique la correction et passe à la suivante"),
         true},
        {"retablir",
         CmdRetablir | CmdReactiver | CmdDetectionPrecedente,
         {CmdRetablir, CmdReactiver},
         {true, true, false},
         QString::fromUtf8("Défait la correction"),
         true},
        {"vide",
         CmdDictionnaires,
         {CmdCorriger, CmdIgnorer},
         {false, false, false},
         QString::fromUtf8("Applique la correction et passe à la suivante"),
         false},
    };
    DCBoutonSegmente& multi = *fenetre.boutonSegmenteMulti();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre.setActifs(c.masque);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(multi.tag(i), c.tags[i]);
            // What a click sends follows the segment.
            EXPECT_EQ(fenetre.segmentsMultiCommande()[static_cast<std::size_t>(i)]->data().value<quint64>(),
                      c.tags[i]);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(multi.isEnabled(i), c.actifs[i]) << i;
        EXPECT_EQ(multi.toolTip(0), c.bulle0);
        // No identical cases, no "ne plus signaler": no pull-down.
        EXPECT_EQ(multi.menu(0), nullptr);
        EXPECT_EQ(multi.menu(1), nullptr);
        EXPECT_EQ(fenetre.DonneElement("Navi")->isEnabled(), c.navigation);
        EXPECT_EQ(fenetre.boutonSegmenteFleches()->isEnabled(0), (c.masque & CmdDetectionPrecedente) != 0);
        EXPECT_EQ(fenetre.boutonSegmenteFleches()->isEnabled(1), (c.masque & CmdDetectionSuivante) != 0);
        EXPECT_TRUE(fenetre.DonneElement("MultiCommande")->isEnabled());
        QCoreApplication::processEvents();
        const QString chemin =
            DossierImages() + QStringLiteral("/barre_outils_%1.png").arg(QLatin1String(c.nom));
        EXPECT_TRUE(fenetre.DonneBarreOutils()->grab().save(chemin)) << chemin.toStdString();
    }
    // "Ne plus signaler" always gives the ignore segment its menu; identical cases give the correct
    // segment its menu.
    fenetre.setActifs(CmdNePlusSignaler);
    EXPECT_EQ(multi.menu(1), fenetre.menuIgnorer());
    EXPECT_EQ(multi.menu(0), nullptr);
    fenetre.setActifs(CmdCorriger | CmdCasIdentiques);
    EXPECT_EQ(multi.menu(0), fenetre.menuCorriger());
}

// ---- Contextual menus with the controller

TEST_F(BarreOutils, MenuContextuelDuTexte) {
    FenCorrecteurCocoa& fenetre = Ouvre(kScriptBarreOutilsCorrecteur, kTexteBarreOutilsCorrecteur, 1);
    const std::uint64_t masque = monControleur->DonneMasqueCommandes();
    ASSERT_TRUE(masque & CmdCeCas);
    ASSERT_TRUE(masque & CmdArticlesGuides);
    QMenu* menu = fenetre.donneMenuContextuel(0);
    ASSERT_NE(menu, nullptr);
    // The one menu of the program, rebuilt at each request.
    EXPECT_EQ(fenetre.donneMenuContextuel(0), menu);
    EXPECT_EQ(menu->title(), QStringLiteral("Correcteur"));
    const std::vector<std::string> lignes = Lis(*menu);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes.front(), "Corriger ce cas/9");
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "Ignorer ce cas/65"), lignes.end());
    // Separators only between items, never two together.
    EXPECT_NE(lignes.back(), "—");
    for (std::size_t i = 1; i < lignes.size(); ++i)
        EXPECT_FALSE(lignes[i] == "—" && lignes[i - 1] == "—") << i;
    // The items send their tag from the contextual menu; the explanation has no key here.
    for (const QAction* element : menu->actions()) {
        if (element->isSeparator() || element->objectName().startsWith(QLatin1String("edit-")))
            continue;
        const QByteArray action = FenCorrecteurCocoa::DonneActionElement(element);
        EXPECT_FALSE(action.isEmpty()) << element->text().toStdString();
        EXPECT_NE(action, QByteArray(FenCorrecteurCocoa::kActionMenuBouton));
    }
    QAction* explication = Element(*menu, QStringLiteral("Explication"));
    ASSERT_NE(explication, nullptr);
    fenetre.validateMenuItem(explication);
    EXPECT_TRUE(explication->shortcut().isEmpty());
    EXPECT_TRUE(explication->isEnabled());
    // The guide article packs its language and number in its tag.
    ASSERT_EQ(monControleur->DonneArticlesDetection().size(), 1u);
    bool article = false;
    for (const QAction* element : menu->actions())
        if (FenCorrecteurCocoa::DonneActionElement(element) == FenCorrecteurCocoa::kActionGramDiag) {
            article = true;
            EXPECT_EQ(FenCorrecteurCocoa::DonneTag(element),
                      DonneTagGuide(monControleur->DonneArticlesDetection()[0]));
        }
    EXPECT_TRUE(article);
    // The text's own editing commands close the menu: copy always, cut and paste in the text.
    QStringList copies;
    for (const QAction* element : menu->actions())
        if (element->objectName().startsWith(QLatin1String("edit-"))) {
            copies << element->objectName();
            EXPECT_FALSE(element->text().contains(QLatin1Char('\t'))) << element->text().toStdString();
            EXPECT_TRUE(element->shortcut().isEmpty());
        }
    EXPECT_EQ(copies, QStringList({"edit-cut", "edit-copy", "edit-paste"}));
    menu->adjustSize();
    const QString chemin = DossierImages() + QStringLiteral("/menu_contextuel_texte.png");
    EXPECT_TRUE(menu->grab().save(chemin)) << chemin.toStdString();

    // The row menu copies only "Copier"; the margin's has the dialogue setting alone.
    QMenu rangee;
    fenetre.remplisMenuContextuel(&rangee, 1);
    QStringList copiesRangee;
    for (const QAction* element : rangee.actions())
        if (element->objectName().startsWith(QLatin1String("edit-")))
            copiesRangee << element->objectName();
    EXPECT_EQ(copiesRangee, QStringList({"edit-copy"}));
    QMenu regle;
    fenetre.remplisMenuContextuel(&regle, FenCorrecteurCocoa::kMenuRegle);
    EXPECT_EQ(Lis(regle),
              std::vector<std::string>{"Inhiber certaines détections dans les dialogues/17179869184"});
}

// The toolbar's pull-downs send their entries as button commands; the others as contextual ones. A
// separator comes only after items: a menu filled for the second type of the multi-command form
// starts right after the first type's entries.
TEST_F(BarreOutils, MenusDesBoutonsEtSeparateurs) {
    FenCorrecteurCocoa& fenetre = Ouvre(kScriptBarreOutilsCorrecteur, kTexteBarreOutilsCorrecteur, 1);
    menus_correcteur::Contexte contexte;
    contexte.type = menus_correcteur::kMenuBoutonIgnorer;
    contexte.montrees = CmdCeCas | CmdIgnorer | CmdNePlusSignaler;
    QMenu menu;
    fenetre.remplisMenuContextuel(&menu, contexte);
    EXPECT_EQ(Lis(menu), (std::vector<std::string>{"Ignorer ce cas/65", "Ne plus signaler/128"}));
    for (const QAction* element : menu.actions())
        EXPECT_EQ(FenCorrecteurCocoa::DonneActionElement(element),
                  QByteArray(FenCorrecteurCocoa::kActionMenuBouton));
    // Navigation first: no separator before it.
    QMenu navigation;
    contexte.type = menus_correcteur::kMenuHorsRangee;
    contexte.montrees = CmdDetectionPrecedente | CmdExplication;
    fenetre.remplisMenuContextuel(&navigation, contexte);
    EXPECT_EQ(Lis(navigation),
              (std::vector<std::string>{"Détection précédente/512", "—", "Explication/32768"}));
    EXPECT_EQ(FenCorrecteurCocoa::DonneActionElement(navigation.actions().front()),
              QByteArray(FenCorrecteurCocoa::kActionMenuContextuel));
}

// ---- The menu bar's menus

TEST_F(BarreOutils, MenusDeLaBarreSuiventLaFenetrePrincipale) {
    FenCorrecteurCocoa& fenetre = Ouvre(kScriptBarreOutilsCorrecteur, kTexteBarreOutilsCorrecteur, 1);
    QMainWindow* principale = fenetre.fenetre();
    const MenusCorrecteurApp menus = AjouteMenusCorrecteur(principale->menuBar());
    ASSERT_NE(menus.correcteur, nullptr);
    ASSERT_NE(menus.diagnostic, nullptr);
    principale->show();
    principale->activateWindow();
    QApplication::setActiveWindow(principale);
    ASSERT_EQ(DonneCorrecteurPrincipalPourMenus(), &fenetre);
    MetsAJourMenusCorrecteur(menus);
    EXPECT_TRUE(menus.correcteur->menuAction()->isEnabled());

    // The verbs for the single selected case: this case, correctable; the identical cases' entry
    // keeps its qualifier and is disabled.
    fenetre.menuCorrecteurVaSAfficher(menus.correcteur);
    QAction* corriger = menus.correcteur->actions().value(0);
    QAction* identiques = menus.correcteur->actions().value(1);
    EXPECT_EQ(corriger->text(), QStringLiteral("Corriger ce cas"));
    EXPECT_EQ(FenCorrecteurCocoa::DonneTag(corriger), CmdCorriger);
    EXPECT_TRUE(corriger->isEnabled());
    EXPECT_EQ(FenCorrecteurCocoa::DonneTag(identiques), CmdCorriger | CmdCasIdentiques);
    EXPECT_FALSE(identiques->isEnabled());

    // The diagnostic menu: the explanation with its key, the guide article after it.
    fenetre.menuDiagnosticVaSAfficher(menus.diagnostic);
    QAction* explication = menus.diagnostic->actions().value(0);
    EXPECT_EQ(explication->text(), QStringLiteral("Explication"));
    EXPECT_EQ(explication->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    EXPECT_TRUE(explication->isEnabled());
    QAction* article = menus.diagnostic->actions().value(1);
    EXPECT_EQ(FenCorrecteurCocoa::DonneActionElement(article),
              QByteArray(FenCorrecteurCocoa::kActionGramDiag));
    ASSERT_EQ(monControleur->DonneArticlesDetection().size(), 1u);
    EXPECT_EQ(FenCorrecteurCocoa::DonneTag(article),
              DonneTagGuide(monControleur->DonneArticlesDetection()[0]));
    EXPECT_TRUE(article->isEnabled());

    // No guide article for a token without detection: one disabled "Article de guide".
    ASSERT_TRUE(monControleur->SelectionneJetonDe(monControleur->DonneFlux().DonneAffichee(0), 3, false,
                                                  false, false));
    monControleur->AjusteCommandes();
    fenetre.menuDiagnosticVaSAfficher(menus.diagnostic);
    int articles = 0;
    for (QAction* element : menus.diagnostic->actions())
        if (FenCorrecteurCocoa::DonneActionElement(element) == FenCorrecteurCocoa::kActionGramDiag) {
            ++articles;
            EXPECT_EQ(element->text(), QStringLiteral("Article de guide"));
            EXPECT_FALSE(element->isEnabled());
            EXPECT_TRUE(element->shortcut().isEmpty());
        }
    EXPECT_EQ(articles, 1);
    EXPECT_EQ(FenCorrecteurCocoa::DonneActionElement(menus.diagnostic->actions().value(1)),
              QByteArray(FenCorrecteurCocoa::kActionGramDiag));

    // Another window in front: both menus disabled.
    QMainWindow autre;
    autre.show();
    autre.activateWindow();
    QApplication::setActiveWindow(&autre);
    EXPECT_EQ(DonneCorrecteurPrincipalPourMenus(), nullptr);
    MetsAJourMenusCorrecteur(menus);
    EXPECT_FALSE(menus.correcteur->menuAction()->isEnabled());
    EXPECT_FALSE(menus.diagnostic->menuAction()->isEnabled());
    EXPECT_FALSE(explication->isEnabled());
}

// An item of the Corrector menu chosen runs its command in the main window, moving on as the menu
// bar's entries do: ignoring this case selects the next detection.
TEST_F(BarreOutils, UneEntreeDuMenuCorrecteurAgit) {
    FenCorrecteurCocoa& fenetre = Ouvre(kScriptBarreOutilsCorrecteur, kTexteBarreOutilsCorrecteur, 1);
    QMainWindow* principale = fenetre.fenetre();
    const MenusCorrecteurApp menus = AjouteMenusCorrecteur(principale->menuBar());
    principale->show();
    principale->activateWindow();
    QApplication::setActiveWindow(principale);
    ASSERT_EQ(DonneCorrecteurPrincipalPourMenus(), &fenetre);
    fenetre.menuCorrecteurVaSAfficher(menus.correcteur);
    QAction* ignorer = menus.correcteur->actions().value(2);
    EXPECT_EQ(ignorer->text(), QStringLiteral("Ignorer ce cas"));
    EXPECT_EQ(FenCorrecteurCocoa::DonneTag(ignorer), CmdIgnorer);
    ASSERT_TRUE(ignorer->isEnabled());
    ignorer->trigger();
    QCoreApplication::processEvents();
    int debut = 0, fin = 0;
    maFacade->DonneSelection(debut, fin);
    EXPECT_EQ(maFacade->DonneSousChaine(debut, fin), UniChaine("dorrt"));
}

// The details panel's menu: four items made once; a contextual click is taken only over the shown
// panel, so with the panel hidden the window handles it as usual.
TEST(BarreOutilsCorrecteur, MenuDuPanneauDeDetails) {
    QMenu* menu = FenCorrecteurCocoa::menuPanneauDetails();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(FenCorrecteurCocoa::menuPanneauDetails(), menu);
    std::vector<QByteArray> actions;
    for (const QAction* element : menu->actions())
        actions.push_back(FenCorrecteurCocoa::DonneActionElement(element));
    EXPECT_EQ(actions, (std::vector<QByteArray>{FenCorrecteurCocoa::kActionCacherPanneau,
                                                FenCorrecteurCocoa::kActionPanneauPrecedent,
                                                FenCorrecteurCocoa::kActionPanneauSuivant,
                                                FenCorrecteurCocoa::kActionToggleFavori}));
    EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("Retour"));
    EXPECT_TRUE(menu->actions().value(3)->text().isEmpty());

    FenCorrecteurCocoa fenetre(nullptr);
    fenetre.fenetre()->resize(600, 400);
    fenetre.fenetre()->show();
    ASSERT_FALSE(fenetre.panneauDetailsAffiche());
    const QPoint centre = fenetre.fenetre()->mapToGlobal(fenetre.fenetre()->rect().center());
    EXPECT_FALSE(fenetre.intercepteMenuContextuel(centre));
    EXPECT_FALSE(menu->isVisible());
    // The favourite entry is titled by its validation; without a prism row it cannot be used.
    fenetre.validateMenuItem(menu->actions().value(3));
    EXPECT_EQ(menu->actions().value(3)->text(), QStringLiteral("Ajouter aux favoris"));
    EXPECT_FALSE(menu->actions().value(3)->isEnabled());
}

// The prism tree's menu, rebuilt as it opens for the row pressed: the favourite entry (retitled by
// its validation once the prism is a favourite) and, for the typography prism, its treatment.
TEST_F(BarreOutils, MenuDeLArborescenceDesPrismes) {
    // Typography apart from the language, so that its prism has a row.
    ReglageBooleenTemporaire separes(clesLing::kLangueEtTypographieEnsemble, false);
    ASSERT_TRUE(separes.existe());
    FenCorrecteurCocoa& fenetre = Ouvre(kScriptBarreOutilsCorrecteur, kTexteBarreOutilsCorrecteur, 1);
    fenetre.fenetre()->resize(900, 640);
    fenetre.fenetre()->show();
    // The tree made again now that the controller holds the text's prisms.
    fenetre.initialiseCotePrismes();
    ArborescenceDesPrismes* arbre = fenetre.arbrePrisme();
    ASSERT_NE(arbre, nullptr);
    arbre->expandAll();
    ItemPrisme* typo =
        ItemPrisme::rootItemForObject(arbre, monControleur.get())->trouveFiltre(Prisme::FiltreCorrTypo());
    ASSERT_NE(typo, nullptr);
    ASSERT_TRUE(typo->peutEtreFavori());
    const QRect rangee = arbre->visualRect(arbre->indexForItem(typo));
    ASSERT_TRUE(rangee.isValid());
    QTest::mousePress(arbre->viewport(), Qt::RightButton, {}, rangee.center());
    ASSERT_EQ(arbre->itemClique(), typo);
    QMenu* menu = fenetre.menuArborescence();
    ASSERT_NE(menu, nullptr);
    const auto ouvre = [&] {
        fenetre.menuNeedsUpdate(menu);
        fenetre.valideMenu(menu);
        std::vector<std::string> titres;
        for (const QAction* element : menu->actions())
            titres.push_back(element->text().toStdString() + (element->isEnabled() ? "" : " (inactif)"));
        return titres;
    };
    const std::uint64_t masque = monControleur->DonneMasqueCommandes();
    const std::string traitement =
        (masque & CmdToutRetablirTypo) && !(masque & CmdToutCorrigerTypo) ? "Tout rétablir" : "Tout corriger";
    const std::string inactif = (masque & (CmdToutCorrigerTypo | CmdToutRetablirTypo)) ? "" : " (inactif)";
    EXPECT_EQ(ouvre(), (std::vector<std::string>{"Ajouter aux favoris", traitement + inactif}));
    ASSERT_TRUE(fenetre.ajouterFavori(Prisme::FiltreCorrTypo(), -1));
    EXPECT_EQ(ouvre(), (std::vector<std::string>{"Retirer des favoris", traitement + inactif}));
}
