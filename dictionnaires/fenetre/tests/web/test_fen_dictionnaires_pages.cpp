// The dictionaries window's commands over the real pages of the module, on the system's engine: the
// search command (a page's filter, or its search bar, which gives its height back when the page is
// left), the window's own keys, the random word and its menu, the print command's enabling, the
// criteria menus and the criterion added on the advanced search, and the font of the pages.

#include "ModuleDictionnairesEssai.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/CtrlMotInconnu.h"
#include "dictionnaires/controle/CtrlRecherche.h"
#include "dictionnaires/controle/EtatRecherche.h"
#include "dictionnaires/fenetre/IOuvrageView.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/FenPileOuvrages.h"
#include "fondation/qt/JeuxReglagesWeb.h"
#include "fondation/qt/QuilToolbarItem.h"
#include "dictionnaires/controle/CtrlOuvrages.h"
#include "fondrel/FileOperations.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/DescriptionCritere.h"
#include "recherche/QuilSearchField.h"
#include "vitrane/DBarreRecherche.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using essai_fenetre::Module;
using T = CtrlDictionnaires;

class CommandesPages : public Module {
protected:
    void SetUp() override {
        MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
        Module::SetUp();
    }
    void TearDown() override {
        Module::TearDown();
        MetsChargeurFabriqueVuesPages({});
    }
    // The window shown and active, as the user has it.
    void Montre() {
        Fen().fenetre()->resize(1000, 700);
        Fen().fenetre()->show();
        Fen().fenetre()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Fen().fenetre()));
    }
    // A word looked up in a work.
    void Consulte(const char* mot, int type) {
        Fen().lanceNouvelleRecherche(UniChaine::DepuisUTF8(mot), nullptr, type, Francais());
        QApplication::processEvents();
    }
    IOuvrageView* Page() { return Fen().pageAffichee(); }

    // The application's side that shows the states it is handed, as the program's does, noting the
    // number of criteria of each advanced search.
    class LiensQuiMontrent : public essai_ouvrages::LiensNotes {
    public:
        using LiensNotes::LiensNotes;
        void AfficheEtatDictionnaires(EtatAbstrait* etat, bool nePasAfficher) override {
            LiensNotes::AfficheEtatDictionnaires(etat, nePasAfficher);
            if (const auto* recherche = dynamic_cast<const EtatRecherche*>(etat)) {
                const auto* groupe = dynamic_cast<const CritereGroupeRechercheAvancee*>(recherche->DonneRequete().get());
                criteres.push_back(groupe ? groupe->DonneCriteres().size() : 0u);
            }
            if (bibliotheque)
                bibliotheque->RetablisEtat(etat);
        }
        CtrlBibliothequeImpl* bibliotheque = nullptr;
        std::vector<std::size_t> criteres;
    };
    void CreeQuiMontre() {
        auto liens = std::make_unique<LiensQuiMontrent>(mesAppels, mesPrefs.get());
        monMontreur = liens.get();
        monModule = std::make_unique<FenBibliothequeImpl>(std::move(liens), false);
        monMontreur->bibliotheque = &Ctrl();
    }
    LiensQuiMontrent* monMontreur = nullptr;
    QWidget* VuePile() { return Fen().pileOuvragesVC()->view(); }
    static QKeyEvent Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs, const QString& texte = {}) {
        return QKeyEvent(QEvent::KeyPress, touche, modificateurs, texte);
    }
    QAction* ElementFenetre(const char* nom, int tag = 0) {
        auto* element = new QAction(Fen().fenetre());
        element->setObjectName(QString::fromLatin1(nom));
        element->setData(tag);
        return element;
    }
};

// ---- Search command

// The co-occurrences, families and lexical-field pages put the focus in their filter and never show a
// search bar; the definitions' page shows its bar with the focus in its field.
TEST_F(CommandesPages, LaRechercheVaAuFiltreOuALaBarreSelonLaPage) {
    Cree();
    Montre();
    const struct {
        int type;
        bool filtre;
    } cas[] = {{T::kTypeCombinatoire, true}, {T::kTypeFamille, true}, {T::kTypeChampLexical, true},
               {T::kTypeDefinitions, false}};
    for (const auto& c : cas) {
        Consulte("maison", c.type);
        ASSERT_EQ(Fen().typeDictionnaireCourant(), c.type);
        ASSERT_NE(Page(), nullptr) << c.type;
        QAction* element = ElementFenetre("actionPanneauRecherche:", 1);
        EXPECT_TRUE(Fen().validateMenuItem(element)) << c.type;
        Fen().actionPanneauRecherche(element);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << c.type;
        DBarreRecherche* barre = Fen().barreRecherchePourType(c.type);
        if (c.filtre) {
            EXPECT_EQ(barre, nullptr) << c.type;
            EXPECT_TRUE(qobject_cast<QLineEdit*>(focus)) << c.type;
            EXPECT_TRUE(Page()->DonneVue()->isAncestorOf(focus)) << c.type;
        } else {
            ASSERT_NE(barre, nullptr);
            EXPECT_TRUE(barre->isVisible());
            EXPECT_EQ(focus, barre->champ());
            EXPECT_EQ(barre->client(), Page()->clientRecherche());
        }
    }
}

// Open on the definitions, the bar takes its height from the page; on a page without bar the page has
// the whole height again, and coming back shows the bar as it was left.
TEST_F(CommandesPages, UneBarreQuiPartRendSaHauteur) {
    Cree();
    Montre();
    const auto hauteurPage = [&] {
        QApplication::processEvents();
        return Page()->DonneVue()->height();
    };
    Consulte("maison", T::kTypeSynonymes);
    const int pleineSynonymes = hauteurPage();
    Consulte("maison", T::kTypeDefinitions);
    const int pleine = hauteurPage();
    Fen().actionPanneauRecherche(static_cast<QObject*>(nullptr));
    DBarreRecherche* barre = Fen().barreRecherchePourType(T::kTypeDefinitions);
    ASSERT_NE(barre, nullptr);
    const int avecBarre = hauteurPage();
    EXPECT_LT(avecBarre, pleine);
    EXPECT_GE(avecBarre + barre->height(), pleine - 2);

    Consulte("maison", T::kTypeSynonymes);
    Fen().rafraichisToi();
    EXPECT_FALSE(barre->isVisible());
    EXPECT_EQ(hauteurPage(), pleineSynonymes);

    // A lookup is a new word for the window: the bar went with the old one, emptied, and its page
    // has the whole room.
    Consulte("maison", T::kTypeDefinitions);
    Fen().rafraichisToi();
    EXPECT_FALSE(barre->isVisible());
    EXPECT_TRUE(barre->requete().isEmpty());
    EXPECT_EQ(hauteurPage(), pleine);
    // Opened again, then closed, it gives the room back on its own page too.
    Fen().actionPanneauRecherche(static_cast<QObject*>(nullptr));
    EXPECT_TRUE(barre->isVisible());
    EXPECT_EQ(hauteurPage(), avecBarre);
    barre->cacheToi();
    EXPECT_EQ(hauteurPage(), pleine);
}

// ---- Keys

// Return runs the bar's next-occurrence search only while the bar is shown.
TEST_F(CommandesPages, RetourAvecUneBarreVisibleOuCachee) {
    Cree();
    Montre();
    Consulte("maison", T::kTypeDefinitions);
    const QKeyEvent retour = Touche(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(Fen().performKeyEquivalent(retour)) << "sans barre";
    Fen().actionPanneauRecherche(static_cast<QObject*>(nullptr));
    DBarreRecherche* barre = Fen().barreRecherchePourType(T::kTypeDefinitions);
    ASSERT_NE(barre, nullptr);
    // The page's answers are the web engine's, which come when they will: what the bar asks of its
    // client is noted instead.
    struct ClientNote : IClientBarreRecherche {
        void ChercheTexte(const QString& texte, const OptionsRecherche& options, std::function<void(bool)> rappel) override {
            recherches.push_back(texte + (options.enArriere ? QStringLiteral("<") : QStringLiteral(">")));
            rappel(false);
        }
        void SurligneTout(const QString&, bool, std::function<void(int)> rappel) override { rappel(0); }
        void DonneSelection(std::function<void(const QString&)> rappel) override { rappel({}); }
        QStringList recherches;
    } client;
    barre->initialisePourClient(&client, barre->conteneur());
    barre->metsRequete(QStringLiteral("zzzqqq"));
    EXPECT_TRUE(Fen().performKeyEquivalent(retour)) << "barre visible";
    EXPECT_EQ(client.recherches, QStringList{QStringLiteral("zzzqqq>")});
    barre->cacheToi();
    EXPECT_FALSE(Fen().performKeyEquivalent(retour)) << "barre cachée";
    EXPECT_EQ(client.recherches.size(), 1);
    barre->initialisePourClient(Page()->clientRecherche(), barre->conteneur());
}

// Ctrl+V in the headword field is the field's own paste; on a page it moves to the field and pastes
// there.
TEST_F(CommandesPages, CollerDansLeChampOuDepuisUnePage) {
    Cree();
    Montre();
    Consulte("maison", T::kTypeDefinitions);
    QApplication::clipboard()->setText(QStringLiteral("abricot"));
    const QKeyEvent coller = Touche(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));

    Fen().vedette()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Fen().vedette(); }));
    EXPECT_FALSE(Fen().performKeyEquivalent(coller));

    Page()->DonneVue()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != Fen().vedette(); }));
    EXPECT_TRUE(Fen().performKeyEquivalent(coller));
    EXPECT_EQ(QApplication::focusWidget(), Fen().vedette());
    EXPECT_EQ(Fen().vedette()->text(), QStringLiteral("abricot"));
}

// Ctrl+Shift+L: with a single language the key goes on; with both it switches the lookup's language;
// on the advanced search it reruns the search in the other language.
TEST_F(CommandesPages, CtrlMajLSelonLesLanguesEtLaPage) {
    const QKeyEvent touche = Touche(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("L"));
    {
        Cree(false);
        Montre();
        Consulte("table", T::kTypeDefinitions);
        EXPECT_FALSE(Fen().performKeyEquivalent(touche));
        EXPECT_EQ(Fen().DonneLangue(), 1);
    }
    Cree(true);
    Montre();
    Consulte("table", T::kTypeDefinitions);
    // The window switches at once; the lookup follows when the typed headword's proposal in that
    // language comes back from the library's queue.
    const auto attendsMot = [&] {
        Ctrl().DonneFileRechercheALaFrappe().AttendsFin();
        sdd::FileOperations::Principale().AttendsFin();
        return Ctrl().DonneMotResultat() ? static_cast<int>(Ctrl().DonneMotResultat()->DonneLangue()) : 0;
    };
    EXPECT_TRUE(Fen().performKeyEquivalent(touche));
    EXPECT_EQ(Fen().DonneLangue(), 2);
    EXPECT_EQ(attendsMot(), 2);
    EXPECT_TRUE(Fen().performKeyEquivalent(touche));
    EXPECT_EQ(Fen().DonneLangue(), 1);
    EXPECT_EQ(attendsMot(), 1);

    // On the advanced search the page stays and its search runs in English.
    auto* etat = new EtatRecherche();
    etat->MetsRequete(Ctrl().CreeCritereRecherche(PreteDescriptionsCritere().front()->Ident(), UniChaine("table")));
    Ctrl().RetablisEtat(etat);
    etat->Relache();
    QApplication::processEvents();
    ASSERT_EQ(Fen().typeDictionnaireCourant(), T::kTypeRecherche);
    CtrlRecherche* recherche = Ctrl().DonneCtrlRecherche();
    ASSERT_NE(recherche, nullptr);
    EXPECT_TRUE(Fen().performKeyEquivalent(touche));
    EXPECT_EQ(Fen().typeDictionnaireCourant(), T::kTypeRecherche);
    EXPECT_EQ(static_cast<int>(recherche->DonneLangue()), 2);
}

// Ctrl+Shift+arrows move among the homographs; without Shift the key is not the window's. Ctrl+.
// always lets the key go on.
TEST_F(CommandesPages, HomographesEtInterruption) {
    Cree();
    Montre();
    Consulte("est", T::kTypeDefinitions);
    int francais = 0;
    for (const CtrlBibliotheque::MotResultat* resultat : Ctrl().DonneResultats())
        if (resultat->monMotResultat && resultat->monMotResultat->DonneLangue() == kFrancais)
            ++francais;
    if (francais < 2)
        GTEST_SKIP() << "the system's dictionaries give one entry for « est »";
    const int avant = Ctrl().DonneIndexResultat();
    EXPECT_FALSE(Fen().performKeyEquivalent(Touche(Qt::Key_Right, Qt::ControlModifier)));
    EXPECT_EQ(Ctrl().DonneIndexResultat(), avant);
    EXPECT_TRUE(Fen().performKeyEquivalent(Touche(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier)));
    EXPECT_NE(Ctrl().DonneIndexResultat(), avant);
    EXPECT_TRUE(Fen().performKeyEquivalent(Touche(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier)));
    EXPECT_EQ(Ctrl().DonneIndexResultat(), avant);
    EXPECT_FALSE(Fen().performKeyEquivalent(Touche(Qt::Key_Period, Qt::ControlModifier, QStringLiteral("."))));
}

// ---- Random word

// The kind chosen is remembered and checked in the menu; kind 7 shows the history page, another kind
// the definitions; the button's main part draws the kind remembered.
TEST_F(CommandesPages, LeMotAuHasardEtSonMenu) {
    Cree();
    Montre();
    QMenu* menu = Fen().menuHasard();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 8);
    const auto coches = [&] {
        std::vector<int> tags;
        for (QAction* element : menu->actions()) {
            EXPECT_TRUE(Fen().validateMenuItem(element));
            if (element->isChecked())
                tags.push_back(element->data().toInt());
        }
        return tags;
    };
    EXPECT_EQ(coches(), std::vector<int>{0});
    const struct {
        int genre;
        int type;
    } cas[] = {{7, T::kTypeHistorique}, {1, T::kTypeDefinitions}, {7, T::kTypeHistorique}};
    for (const auto& c : cas) {
        menu->actions()[c.genre]->trigger();
        QApplication::processEvents();
        EXPECT_EQ(Fen().typeMotHasard(), c.genre);
        EXPECT_EQ(Fen().typeDictionnaireCourant(), c.type) << c.genre;
        EXPECT_FALSE(Ctrl().DonneVedetteSaisie().EstVide());
        EXPECT_EQ(coches(), std::vector<int>{c.genre});
    }
    Consulte("maison", T::kTypeDefinitions);
    Fen().choisirMotHasard(static_cast<QObject*>(nullptr));
    QApplication::processEvents();
    EXPECT_EQ(Fen().typeDictionnaireCourant(), T::kTypeHistorique);
}

// ---- Printing

// A page with results prints; the print command follows it (and the File menu's command of the
// window, which asks the same).
TEST_F(CommandesPages, LImpressionSuitLesResultatsDeLaPage) {
    Cree();
    Montre();
    Consulte("maison", T::kTypeDefinitions);
    QAction* imprimer = ElementFenetre("printFenetre:");
    QAction* miseEnPage = ElementFenetre("runPageLayout:");
    ASSERT_GT(Ctrl().DonneNbResultats(), 0);
    EXPECT_TRUE(Fen().validateMenuItem(imprimer));
    EXPECT_TRUE(Fen().validateMenuItem(miseEnPage));
    EXPECT_TRUE(Fen().validateMenuItem(Fen().DonneCommande(QuilZoomWindowController::Commande::Imprimer)));
    EXPECT_EQ(Fen().impressionEstActive(), true);
}

// An unknown word's page has nothing printable (its controller flags no search of several words): the
// print command is off there, though the page counts its suggestions.
TEST_F(CommandesPages, LaPageDUnMotInconnuNeSImprimePas) {
    Cree();
    Montre();
    Consulte("zxqwvkj", 0);
    ASSERT_EQ(Fen().typeDictionnaireCourant(), T::kTypeMotInconnu);
    const auto* page = dynamic_cast<const CtrlMotInconnu*>(Ctrl().DonneOuvrages().DonneCtrlCourant());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->EstPlusieursMots());
    EXPECT_FALSE(Fen().impressionEstActive());
    EXPECT_FALSE(Fen().validateMenuItem(ElementFenetre("printFenetre:")));
    EXPECT_FALSE(Fen().validateMenuItem(Fen().DonneCommande(QuilZoomWindowController::Commande::Imprimer)));
}

// ---- Zoom

// The text-size commands, in the menus and in the toolbar, are never usable on the illustrations'
// page, and are again on another page.
TEST_F(CommandesPages, PasDeZoomSurLesIllustrations) {
    essai_ouvrages::DescriptionPage illustrations;
    illustrations.type = T::kTypeIllustrations;
    illustrations.ouvrage = 11;
    CtrlOuvrages::EnregistreCreateurPage(T::kTypeIllustrations, [illustrations](CtrlOuvrages& o) {
        return new essai_ouvrages::PageEssai(&o, illustrations);
    });
    Cree();
    CtrlOuvrages::EnregistreCreateurPage(T::kTypeIllustrations, nullptr);
    Montre();
    using C = QuilZoomWindowController::Commande;
    auto* taille = qobject_cast<QuilToolbarItem*>(Fen().DonneElement(QStringLiteral("TailleTexte")));
    ASSERT_NE(taille, nullptr);
    const struct {
        int type;
        bool zoom;
    } cas[] = {{T::kTypeDefinitions, true}, {T::kTypeIllustrations, false}, {T::kTypeSynonymes, true}};
    for (const auto& c : cas) {
        Ctrl().ChoisisOuvrage(c.type);
        QApplication::processEvents();
        ASSERT_EQ(Fen().typeDictionnaireCourant(), c.type);
        // Larger is usable at the normal size on every other page.
        EXPECT_EQ(Fen().validateMenuItem(Fen().DonneCommande(C::ZoomPlus)), c.zoom) << c.type;
        EXPECT_EQ(Fen().validateMenuItem(ElementFenetre("cmdZoom:")), c.zoom) << c.type;
        EXPECT_EQ(Fen().validateToolbarItem(*taille), c.zoom) << c.type;
    }
}

// ---- Criteria

// The criteria's button and the application's menu list the catalogue; a criterion chosen elsewhere
// starts a search with it alone, chosen on the advanced search it joins the criteria shown.
TEST_F(CommandesPages, UnCritereSAjouteAuxCriteresAffiches) {
    CreeQuiMontre();
    Montre();
    QMenu* base = Fen().menuCriteresBase();
    QMenu* appli = Fen().menuCriteresAppli();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(appli, nullptr);
    const std::size_t nombre = PreteDescriptionsCritere().size();
    EXPECT_EQ(static_cast<std::size_t>(base->actions().size()), nombre + 2);
    EXPECT_EQ(static_cast<std::size_t>(appli->actions().size()), nombre + 1);
    auto* bouton = Fen().fenetre()->findChild<QPushButton*>(QStringLiteral("boutonCriteres"));
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->text(), base->actions().front()->text());
    ASSERT_NE(bouton->menu(), nullptr);
    EXPECT_EQ(static_cast<std::size_t>(bouton->menu()->actions().size()), nombre + 1);

    // The application shows the state a search makes; the criteria it holds are noted.
    Consulte("maison", T::kTypeDefinitions);
    const UniChaine ident = PreteDescriptionsCritere().front()->Ident();
    Fen().rechercheAvecCritere(ident);
    ASSERT_EQ(monMontreur->criteres.size(), 1u);
    EXPECT_EQ(monMontreur->criteres.back(), 1u) << "seul, hors de la recherche avancée";
    ASSERT_EQ(Fen().typeDictionnaireCourant(), T::kTypeRecherche);
    Fen().rechercheAvecCritere(ident);
    ASSERT_EQ(monMontreur->criteres.size(), 2u);
    EXPECT_EQ(monMontreur->criteres.back(), 2u) << "ajouté aux critères affichés";
    Fen().rechercheAvecCritere(ident);
    EXPECT_EQ(monMontreur->criteres.back(), 3u);
}

// ---- Fonts

// The pages' set takes the dictionaries' font of the settings, in pixels, and both sets the same
// sans-serif family.
TEST_F(CommandesPages, LaPoliceDesDictionnairesEnPixels) {
    Cree();
    Fen().ajustePoliceCaracteresDictionnaires();
    const JeuReglagesWeb& pages = DonneJeuReglagesWeb(QStringLiteral("Quillane.definitions"));
    const int points = mesPrefs->DonneTaillePolice(0);
    ASSERT_GT(points, 0);
    EXPECT_EQ(pages.taillePolice, points * 4 / 3);
    EXPECT_EQ(pages.policeStandard, VersQString(mesPrefs->DonneNomPolice(0)));
    EXPECT_EQ(pages.policeSansSerif, QStringLiteral("Helvetica Neue"));
    EXPECT_EQ(DonneJeuReglagesWeb(QStringLiteral("Quillane.note")).policeSansSerif, QStringLiteral("Helvetica Neue"));
}

} // namespace
