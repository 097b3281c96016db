// The illustrated dictionary's page inside a test window, over the shipped plates (with the few
// additions of DonneesEssaiIllustrations.h): the thumbnails and their menus, the two modes and their
// keys, the titles, the states, the screen's menu, export and printing, with the pictures a reviewer
// looks at written into the build folder.

#include "DonneesEssaiIllustrations.h"
#include "FenetreOuvragesMuette.h"

#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "fondation/qt/impression/tests/OutilsPdf.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/qt/ConversionsQt.h"
#include "illustrations-wikipedia/CtrlIllustrations.h"
#include "illustrations-wikipedia/page/IllustrationsViewController.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Lexivor.h"
#include "vitrane/VignetteVisuel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include <unistd.h>

namespace {

using R = InterfaceAnalex_MotResultat;
using namespace visuel;

// Root of everything the suite writes: the XDG folder, the per-process picture sets, the PNG
// renderings, the exports and the PDFs. The macro has to expand to a string literal, since
// QStringLiteral accepts nothing else.
const QString kEssais = QStringLiteral(ESSAIS_PAGE_ILLUSTRATIONS);


// The dictionaries window as a page sees it: the lookups' titles, its own page items, the words looked up.
class FenetreDictionnaires : public FenDictionnairesCocoa {
public:
    // Puts the type's number in front of the word so that a menu entry shows which lookup made it:
    // type 17 with "un deux" gives "17 : un deux".
    UniChaine titrePourTypeDictionnaire(int type, const UniChaine& mot) override {
        return UniChaine::DepuisUTF8(std::to_string(type) + " : ") + mot;
    }
    void ajouteItemsMenuCtxlWebView(QMenu* menu, QWidget*) override { menu->addAction(QStringLiteral("Copier")); }
    // Notes the word instead of looking it up, so a test can check what the page handed to the
    // window.
    void motCliquePourDef(const UniChaine& mot) override { definitions.push_back(VersQString(mot)); }
    QStringList definitions;
};

// Stands in for the alert box: each alert is kept as "message | explanation" and answered at once
// with the default reply, so a failing export cannot block the run. The message comes first, which
// lets a test check its start and then search the rest for a path.
class AlertesNotees : public DAlerteDeleguay {
public:
    int AfficheAlerte(const DAlerteInfo& info) override {
        alertes << VersQString(info.DonneMessage()) + QStringLiteral(" | ") + VersQString(info.DonneExplication());
        return kReponseParDefaut;
    }
    QStringList alertes;
};

// Fixture that shows one page in a real window. SetUp connects the page to the recording objects
// declared below, Montre gives it a word, and Attends lets the deferred work run. Members are
// destroyed in reverse order, so the page goes before the window that hosts its view and before
// the controller and dictionaries window it was given; keep the page declared last.
class PageIllustrations : public ::testing::Test {
protected:
    // Order matters here: the data home is redirected and the test set declared before
    // PreteInstance is first asked for the pictures. Creating the set afterwards would leave the
    // instance opened on something else.
    static void SetUpTestSuite() {
        QDir().mkpath(kEssais);
        // Never the picture set of the user who runs the tests.
        qputenv("XDG_DATA_HOME", (kEssais + QStringLiteral("/xdg")).toUtf8());
        // One picture set per test process: the tests run as processes side by side, and each one
        // writes its set afresh.
        const QString donnees = essai_illustrations::PrepareDonnees(DossierDonnees(),
                                                                    QStringLiteral(QUILLANE_DONNEES_SOURCES));
        lexivor::MetsDossiersDonnees({DepuisQStringChemin(donnees), DepuisQStringChemin(QUILLANE_DONNEES_SOURCES)});
        ASSERT_NE(DonneesVisuelFormatQuillane::PreteInstance(), nullptr) << DonneesVisuelFormatQuillane::DonneRaisonDernierEchec().EnUTF8();
    }
    // Removes only this process's picture set. The PNG and PDF files lie directly under kEssais
    // and stay there to be looked at.
    static void TearDownTestSuite() { QDir(DossierDonnees()).removeRecursively(); }
    // The process number keeps parallel runs apart: process 4321 works in "donnees-4321", and its
    // teardown cannot delete the set that another process is reading.
    static QString DossierDonnees() { return kEssais + QStringLiteral("/donnees-%1").arg(getpid()); }
    // The layout has no margins, so the page's view fills the 820 by 600 window. If the assertion
    // fails, the test body is skipped but TearDown still runs.
    void SetUp() override {
        ASSERT_NE(DonneesVisuelFormatQuillane::PreteInstance(), nullptr);
        monCtrl.MetsLangue(kFrancais);
        maPage = std::make_unique<IllustrationsViewController>();
        maPage->setCtrlFen(&maFenetreDictionnaires);
        auto* disposition = new QVBoxLayout(&maFenetre);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(maPage->vue());
        maFenetre.resize(820, 600);
        maFenetre.show();
        // The call returns the delegate that was in place, kept so that TearDown can put it back.
        monAncienDelegue = DAlerteDeleguay::MetsDAlerteDeleguay(&mesAlertes);
    }
    // Must run before the fixture's members are destroyed, otherwise the global delegate would go
    // on pointing at the dead mesAlertes.
    void TearDown() override { DAlerteDeleguay::MetsDAlerteDeleguay(monAncienDelegue); }

    // Brings a word to the page as a lookup would: the controller receives the result, refreshes
    // itself, and only then is the page told to display it. The final Attends matters to callers,
    // which read the thumbnails straight afterwards.
    void Montre(const char16_t* vedette) {
        const R mot(kFrancais, UniChaine(vedette), UniChaine(vedette), UniChaine(u"nom"), 1, R::kMotCorrect);
        monCtrl.MetsMotResultat(&mot, UniChaine(vedette));
        monCtrl.Rafraichis();
        maPage->afficheToi(&monCtrl);
        Attends();
    }
    // Several turns rather than one, because handling an event may post another that is only
    // served on the next turn.
    static void Attends() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Gives nullptr when the item's view is of another class, and the callers use the result
    // unchecked. The index is the thumbnail's position in the word, from 0, not the illustration's
    // type.
    VignetteView* Vue(int i) const { return dynamic_cast<VignetteView*>(maPage->mesVignettes()->vueItem(i)); }
    // Same numbering as Vue. at() throws on a bad index, a negative one included since the cast
    // turns it into a huge number, so a wrong position fails the test instead of reading stray
    // memory.
    VignetteCollectionItem* Item(int i) const { return maPage->vignettes().at(static_cast<std::size_t>(i)); }
    static QString Chemin(const QString& nom) { return kEssais + QStringLiteral("/") + nom; }
    // The titles of a thumbnail's menu with their indentation and tag.
    static std::vector<std::tuple<QString, int, std::uint32_t>> Elements(QMenu* menu) {
        // Keeps the order of the menu's actions, so an index in the vector is also the position in
        // the menu; the tests on block order depend on it.
        std::vector<std::tuple<QString, int, std::uint32_t>> elements;
        for (QAction* a : menu->actions())
            elements.emplace_back(ElementMenuVignette::titre(a), ElementMenuVignette::indentation(a),
                                  ElementMenuVignette::tag(a));
        return elements;
    }

    FenetreOuvragesMuette monFenOuvrages;
    // Built with the address of monFenOuvrages, which therefore has to be declared above it.
    CtrlIllustrations monCtrl{&monFenOuvrages};
    FenetreDictionnaires maFenetreDictionnaires;
    AlertesNotees mesAlertes;
    DAlerteDeleguay* monAncienDelegue = nullptr;
    QWidget maFenetre;
    std::unique_ptr<IllustrationsViewController> maPage;
};

} // namespace

// ---- The view (thumbnails, modes, titles, states)

TEST_F(PageIllustrations, TroisVignettesUneSelectionneeAvecSonMenuPuisLEcran) {
    // The word holds illustrations 1, 2 and 4, whose screens are 1001, 1101 and 1301; position 1
    // is thus the house.
    Montre(u"trio");
    ASSERT_EQ(maPage->vignettes().size(), 3u);
    EXPECT_TRUE(maPage->estModeVignettes());
    // Paints the whole page once before the images are checked.
    maFenetre.grab();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Item(i)->image().isNull()) << i;
    EXPECT_TRUE(maFenetre.grab().save(Chemin(QStringLiteral("page-illustrations-vignettes.png"))));

    // The second thumbnail selected, its menu open: the picture drawn with the menu over it.
    QTest::mouseClick(Vue(1), Qt::LeftButton, {}, QPoint(90, 60));
    Attends();
    EXPECT_EQ(monCtrl.DonneVignetteSelectionnee(), 1);
    EXPECT_TRUE(Vue(1)->boutonAgrandissement()->isVisible());
    Vue(1)->boutonSelection()->ouvreMenu();
    Attends();
    QMenu* menu = Vue(1)->boutonSelection()->menuOuvert();
    ASSERT_NE(menu, nullptr);
    // An open menu is a window of its own and does not appear in a grab of the page, so it is
    // grabbed separately and painted over the picture at its position converted to window
    // coordinates.
    QImage image = maFenetre.grab().toImage();
    {
        // The inner block ends the painter before the image is saved.
        QPainter peintre(&image);
        peintre.drawPixmap(maFenetre.mapFromGlobal(menu->pos()), menu->grab());
    }
    EXPECT_TRUE(image.save(Chemin(QStringLiteral("page-illustrations-menu-ouvert.png"))));
    // The house's sub-image "l’étage"… chosen in the menu: the page's selection, then the screen on the
    // next turn of the loop, showing that label.
    QAction* etage = menu->actions().at(1);
    // The entry is triggered directly instead of being clicked, which spares the test any
    // dependence on the menu's geometry; the menu is closed first.
    menu->hide();
    etage->trigger();
    EXPECT_EQ(Item(1)->selectedIndex(), 1);
    EXPECT_EQ(VersQString(monCtrl.DonneSelectionOuMot()), ElementMenuVignette::titre(etage));
    EXPECT_TRUE(maPage->estModeVignettes()); // deferred
    Attends();
    EXPECT_TRUE(maPage->estModeEcran());
    EXPECT_EQ(maPage->ecranAffichay(), 1101u);
    EXPECT_EQ(monCtrl.DonneEcran(), 1101);
    // One number per thumbnail, each being the chosen position in that thumbnail's menu. The house
    // is second and its entry 1 was chosen, hence 0, 1, 0.
    EXPECT_EQ(monCtrl.DonneSousImagesSelectionnees(), (std::vector<std::uint32_t>{0, 1, 0}));
    EXPECT_TRUE(maFenetre.grab().save(Chemin(QStringLiteral("page-illustrations-ecran.png"))));
}

TEST_F(PageIllustrations, DeuxRafraichissementsGardentLesVignettesEtLeursImages) {
    Montre(u"trio");
    maFenetre.grab();
    const std::vector<VignetteCollectionItem*> avant = maPage->vignettes();
    // An image's cache key changes when the image is replaced or altered, so finding the same key
    // later shows that the refreshes did not rebuild it. Comparing pixels would not reveal a
    // useless reload.
    const qint64 image = Item(0)->image().cacheKey();
    maPage->afficheToi(&monCtrl);
    maPage->afficheToi(&monCtrl);
    EXPECT_EQ(maPage->vignettes(), avant);
    EXPECT_EQ(Item(0)->image().cacheKey(), image);
    // Another word: new items.
    Montre(u"bicyclette");
    ASSERT_EQ(maPage->vignettes().size(), 1u);
    EXPECT_NE(maPage->vignettes()[0], avant[0]);
}

TEST_F(PageIllustrations, RetourEtEspaceBasculentLesAutresTouchesContinuent) {
    Montre(u"trio");
    // Position 2 of "trio" is illustration 4, the face, whose screen is 1301.
    maPage->mesVignettes()->setSelection(2);
    maPage->mesVignettes()->setFocus();
    QTest::keyClick(maPage->mesVignettes(), Qt::Key_Return);
    EXPECT_TRUE(maPage->estModeEcran());
    EXPECT_EQ(maPage->ecranAffichay(), 1301u);
    // The key now goes to the screen's view, since each mode has its own widget receiving keys.
    // Return and Space both open the screen, and Space also leads back.
    QTest::keyClick(maPage->monEcranVisuel(), Qt::Key_Space);
    EXPECT_TRUE(maPage->estModeVignettes());
    QTest::keyClick(maPage->mesVignettes(), Qt::Key_Space);
    EXPECT_TRUE(maPage->estModeEcran());
    // Another key goes on to the window.
    struct Filtre : QObject {
        // Counts the key when it reaches the window. It gets there only if the screen's view
        // leaves it unaccepted, because Qt then offers it to the parents in turn. Returning false
        // lets the event continue.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_A)
                ++recues;
            return false;
        }
        int recues = 0;
    } filtre;
    maFenetre.installEventFilter(&filtre);
    QTest::keyClick(maPage->monEcranVisuel(), Qt::Key_A);
    EXPECT_EQ(filtre.recues, 1);
    EXPECT_TRUE(maPage->estModeEcran());
    maFenetre.removeEventFilter(&filtre);
}

TEST_F(PageIllustrations, SansVignetteNiEcranLeTitreEstCeluiDeLEntree635) {
    // The page is displayed without Montre, so the controller has no word and there is neither
    // thumbnail nor screen to take a title from.
    maPage->afficheToi(&monCtrl);
    Attends();
    EXPECT_EQ(maPage->titreEcran().EnUTF8(), "Dictionnaire illustré");
    // With nothing shown, printing and exporting are refused while the definition lookup stays
    // available. A command the page does not know is refused, yet the toolbar's print item is
    // accepted even now.
    EXPECT_FALSE(maPage->validateMenuItem(QStringLiteral("printFenetre")));
    EXPECT_FALSE(maPage->validateMenuItem(QStringLiteral("exporter")));
    EXPECT_TRUE(maPage->validateMenuItem(QStringLiteral("motCliquePourDef")));
    EXPECT_FALSE(maPage->validateMenuItem(QStringLiteral("autreChose")));
    EXPECT_TRUE(maPage->validateToolbarItem(QStringLiteral("print")));
    Montre(u"bicyclette");
    EXPECT_TRUE(maPage->validateMenuItem(QStringLiteral("printFenetre")));
    // Thumbnails are enough for printing, but export needs a screen: it becomes available only
    // after quicklookIllustration has opened the selected one.
    EXPECT_FALSE(maPage->validateMenuItem(QStringLiteral("exporter")));
    maPage->mesVignettes()->setSelection(0);
    maPage->quicklookIllustration();
    EXPECT_TRUE(maPage->validateMenuItem(QStringLiteral("exporter")));
    EXPECT_EQ(maPage->titreEcran().EnUTF8(), "La bicyclette");
}

TEST_F(PageIllustrations, LeMotDeLEtatEstVideEnVignettesEtLeTitreEnEcran) {
    Montre(u"bicyclette");
    EtatIllustrations etat;
    // The same state object is filled twice, first from the thumbnails and then from the screen,
    // so the second call has to replace the empty word left by the first.
    maPage->remplisEtat(&etat, &monCtrl);
    EXPECT_TRUE(etat.DonneMot().EstVide());
    maPage->mesVignettes()->setSelection(0);
    maPage->quicklookIllustration();
    maPage->remplisEtat(&etat, &monCtrl);
    EXPECT_EQ(etat.DonneMot().EnUTF8(), "La bicyclette");
    // No controller given: the state is left alone.
    EtatIllustrations autre;
    maPage->remplisEtat(&autre, nullptr);
    EXPECT_TRUE(autre.DonneMot().EstVide());
    // A state restored brings its scroll value back for the next showing.
    autre.MetsDefilement(37);
    maPage->retablisEtat(&autre, &monCtrl);
    // Read straight after the restore, before any new showing, the position is still 0 although
    // the state carries 37.
    EXPECT_EQ(maPage->positionDefilement(), 0);
}

TEST_F(PageIllustrations, LesSousEntreesDUnMemeParentSuiventLOrdreDAjout) {
    QMenu menu;
    VignetteCollectionItem item(1, maPage.get());
    // The arguments are title, indentation, tag, item and menu, then optionally the tag of the
    // parent to be filed under. Without a parent the entry goes to the end.
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"écran"), 0, 10, &item, &menu);
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"P"), 1, 20, &item, &menu);
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"p1"), 2, 21, &item, &menu);
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"Q"), 1, 30, &item, &menu);
    // Parent 20 is P, which already has p1 and is followed by Q. A has to land after p1 and before
    // Q, then B after A; inserting right below the parent would reverse them. Tag 99 matches no
    // entry, so its title simply closes the menu.
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"A"), 2, 22, &item, &menu, 20);
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"B"), 2, 23, &item, &menu, 20);
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"sans parent"), 2, 24, &item, &menu, 99);
    // The excluded thematic tags are never offered.
    maPage->prendsOuvrage(&monCtrl);
    // Tried at both levels, once appended and once with a valid parent, so that neither path lets
    // an excluded tag through. The expected list below has no trace of them.
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"exclu"), 1, 3926, &item, &menu);
    maPage->ajouterMenuItemAvecTitre(UniChaine(u"exclu"), 2, 4086, &item, &menu, 20);
    QStringList titres;
    for (QAction* a : menu.actions())
        titres << ElementMenuVignette::titre(a);
    EXPECT_EQ(titres, (QStringList{"écran", "P", "p1", "A", "B", "Q", "sans parent"}));
    // Position 3 is A, inserted in the middle: an inserted entry must carry its item just like an
    // appended one.
    EXPECT_EQ(ElementMenuVignette::objet(menu.actions().at(3)), &item);
}

// Needs no page, since PlageEmphase is static and works only from the number of illustrations and
// the title's length.
TEST(EnteteIllustrations, PlageMiseEnValeurSelonLeNombre) {
    struct Cas {
        int nombre, longueur, debut, taille;
    };
    // The start depends on the count (25 for none, 16 for one, 17 for more) and the size is what
    // remains of the title, never below 0. With one illustration and 26 characters, 26 - 16 leaves
    // 10; with 3 characters the subtraction would be negative and the size is 0.
    const Cas cas[] = {
        {0, 30, 25, 5}, {0, 26, 25, 1}, {0, 25, 25, 0}, // "Aucune illustration pour …"
        {1, 26, 16, 10}, {1, 17, 16, 1}, {1, 16, 16, 0}, // "Illustration de …"
        {2, 27, 17, 10}, {2, 18, 17, 1}, {2, 17, 17, 0}, // "Illustrations de …"
        {7, 20, 17, 3},  {1, 3, 16, 0},
    };
    for (const Cas& c : cas) {
        const auto [debut, taille] = IllustrationsViewController::PlageEmphase(c.nombre, c.longueur);
        EXPECT_EQ(taille, c.taille) << c.nombre << " " << c.longueur;
        // The start is compared only for a range that is not empty, as it has no meaning
        // otherwise.
        if (c.taille > 0)
            EXPECT_EQ(debut, c.debut) << c.nombre << " " << c.longueur;
    }
}

TEST_F(PageIllustrations, MenuDeLEcranConsultationsPuisLesElementsDeLaFenetre) {
    Montre(u"bicyclette");
    // Seven words on purpose: the menu titles and the word passed to the lookup keep only the
    // first five.
    monCtrl.MetsSelection(nullptr, UniChaine(u"un deux trois quatre cinq six sept"));
    QMenu menu;
    maPage->menuNeedsUpdate(&menu);
    const QList<QAction*> actions = menu.actions();
    // Two lookups, a separator, and the single item added by FenetreDictionnaires.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("17 : un deux trois quatre cinq"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("12 : un deux trois quatre cinq"));
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Copier"));
    // Without the library controller, the definitions' lookup goes to the window.
    actions[0]->trigger();
    EXPECT_EQ(maFenetreDictionnaires.definitions, QStringList{QStringLiteral("un deux trois quatre cinq")});
    maPage->menuNeedsUpdate(&menu);
    EXPECT_EQ(menu.actions().size(), 4); // filled again, not added to
}

// ---- Thumbnails

TEST_F(PageIllustrations, SousImageUniquePortantLEtiquetteDeLEcran) {
    // Thumbnail 9 opens screen 5010, whose only sub-image has label 5010 and lists 5010 again.
    // Neither repetition adds an entry, so the menu keeps just the screen at indentation 0.
    VignetteCollectionItem seul(9, maPage.get());
    ASSERT_NE(seul.menu(), nullptr);
    ASSERT_EQ(seul.menu()->actions().size(), 1);
    EXPECT_EQ(ElementMenuVignette::tag(seul.menu()->actions()[0]), 5010u);
    EXPECT_EQ(ElementMenuVignette::indentation(seul.menu()->actions()[0]), 0);
    EXPECT_FALSE(seul.permetLaSelection());
    EXPECT_TRUE(seul.rectanglesPermettantLaSelection().isEmpty());
    // 0 means that no sub-image lies at that point. Coordinates are fractions of the picture, so
    // this is its centre.
    EXPECT_EQ(seul.sousImageAuxCoordonnees(QPointF(0.5, 0.5)), 0u);
    EXPECT_EQ(seul.etiquette(), 5010u);
    // The tree's plate: the same single sub-image of the screen's label, whose labels follow it.
    VignetteCollectionItem arbre(3, maPage.get());
    ASSERT_NE(arbre.menu(), nullptr);
    for (const auto& [titre, niveau, tag] : Elements(arbre.menu()))
        EXPECT_NE(niveau, 1) << titre.toStdString();
    EXPECT_TRUE(arbre.rectanglesPermettantLaSelection().isEmpty());
    // A click on its picture chooses nothing.
    Montre(u"arbre");
    maPage->mesVignettes()->setSelection(0);
    QTest::mouseClick(Vue(0), Qt::LeftButton, {}, VignetteView::rectImage().center());
    EXPECT_EQ(Item(0)->selectedIndex(), 0);
}

TEST_F(PageIllustrations, UneEtiquetteRepeteeNAjouteRienEtSesEtiquettesVontSousLaPremiere) {
    VignetteCollectionItem maison(2, maPage.get());
    ASSERT_NE(maison.menu(), nullptr);
    const auto elements = Elements(maison.menu());
    // Counts the first-level entries for 1120 instead of stopping at the first, since a second one
    // is exactly what must not appear.
    int niveau1Pour1120 = 0;
    std::size_t position1120 = 0, position1121 = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (std::get<1>(elements[i]) == 1 && std::get<2>(elements[i]) == 1120) {
            ++niveau1Pour1120;
            position1120 = i;
        }
        if (std::get<1>(elements[i]) == 1 && std::get<2>(elements[i]) == 1121)
            position1121 = i;
    }
    EXPECT_EQ(niveau1Pour1120, 1);
    // 1104 of the repeated sub-image closes 1120's block, before the next sub-image.
    ASSERT_GT(position1121, position1120);
    // The assertion above guarantees that position1121 is at least 1; without it the unsigned
    // subtraction could wrap round and index far outside the vector.
    EXPECT_EQ(std::get<2>(elements[position1121 - 1]), 1104u);
    EXPECT_EQ(std::get<1>(elements[position1121 - 1]), 2);
    // Fifteen entries in all. The repeated sub-image contributes only its label 1104; a second
    // heading for 1120 would make sixteen.
    EXPECT_EQ(elements.size(), 1u + 1 + 7 + 1 + 1 + 4);
}

TEST_F(PageIllustrations, UnRectangleNePermetPasLaSelectionDeuxOui) {
    VignetteCollectionItem essai(7, maPage.get());
    ASSERT_NE(essai.menu(), nullptr);
    // A single rectangle is known to the item but offers nothing to choose between, so selection
    // is refused; the face, with two, allows it.
    EXPECT_EQ(essai.rectanglesPermettantLaSelection().size(), 1);
    EXPECT_FALSE(essai.permetLaSelection());
    VignetteCollectionItem visage(4, maPage.get());
    ASSERT_NE(visage.menu(), nullptr);
    EXPECT_EQ(visage.rectanglesPermettantLaSelection().size(), 2);
    EXPECT_TRUE(visage.permetLaSelection());
    // The cursor rectangles of a selected thumbnail: the enlargement button, plus the rectangles only
    // when they allow a choice.
    Montre(u"trio");
    maPage->mesVignettes()->setSelection(2);
    // The face's two rectangles plus the enlargement button.
    EXPECT_EQ(Vue(2)->rectanglesCurseur().size(), 3);
    Montre(u"essai");
    maPage->mesVignettes()->setSelection(0);
    // The lone rectangle of this thumbnail is left out, so only the button remains. The neighbour,
    // not selected, offers its whole picture as one cursor area.
    EXPECT_EQ(Vue(0)->rectanglesCurseur().size(), 1);
    EXPECT_EQ(Vue(1)->rectanglesCurseur(), QList<QRectF>{QRectF(VignetteView::rectImage())});
}

TEST_F(PageIllustrations, UnClicEnHautAGaucheDeLImageDonneZeroZero) {
    Montre(u"essai");
    maPage->mesVignettes()->setSelection(0);
    Attends();
    ASSERT_EQ(Item(0)->selectedIndex(), 0);
    const QRect image = VignetteView::rectImage();
    // The bottom left corner is outside the top left quarter: nothing chosen.
    QTest::mouseClick(Vue(0), Qt::LeftButton, {}, image.bottomLeft() - QPoint(0, 1));
    EXPECT_EQ(Item(0)->selectedIndex(), 0);
    // The exact corner maps to (0, 0), which has to count as inside a rectangle starting at 0, 0.
    QTest::mouseClick(Vue(0), Qt::LeftButton, {}, image.topLeft());
    EXPECT_EQ(Item(0)->selectedIndex(), 1);
    EXPECT_EQ(Item(0)->sousImageAuxCoordonnees(QPointF(0, 0)), 5002u);
    EXPECT_EQ(Vue(0)->boutonSelection()->indexOfSelectedItem(), 1);
    // The word "essai" has two thumbnails: the first has entry 1 chosen, the second keeps 0.
    EXPECT_EQ(monCtrl.DonneSousImagesSelectionnees(), (std::vector<std::uint32_t>{1, 0}));
    // The sub-image is highlighted: the picture is no longer the plain one.
    EXPECT_NE(Item(0)->image(), VignetteVisuel::donneImageAvecDonnees(Item(0)->donneesImage()));
}

TEST_F(PageIllustrations, OctetsIllisiblesImageVideEtVignetteQuiMarche) {
    Montre(u"essai");
    maFenetre.grab();
    VignetteCollectionItem* casse = Item(1);
    // The image is null but the raw bytes are kept, which separates a file that was read and not
    // decoded from one that was not found.
    EXPECT_TRUE(casse->image().isNull());
    EXPECT_FALSE(casse->donneesImage().isEmpty());
    ASSERT_NE(casse->menu(), nullptr);
    // The screen 5001, its sub-image 5002 and the label 5003: the menu comes from the index and
    // does not depend on the picture.
    EXPECT_EQ(casse->menu()->actions().size(), 3);
    // Choosing a sub-image normally highlights it in the picture; with no picture to draw on, the
    // image has to stay null.
    casse->setSelectedIndex(1);
    EXPECT_TRUE(casse->image().isNull());
    // It opens its screen like any other.
    maPage->mesVignettes()->setSelection(1);
    maPage->quicklookIllustration();
    EXPECT_TRUE(maPage->estModeEcran());
    EXPECT_EQ(maPage->ecranAffichay(), 5001u);
}

TEST_F(PageIllustrations, VignetteImprimeeSansFondGrisNiBoutonTitreNoir) {
    Montre(u"trio");
    maPage->mesVignettes()->setSelection(0);
    Attends();
    VignetteView* vue = Vue(0);
    // Samples a point near the left edge. The coordinates are those of the doubled image, so (3,
    // 140) is (1.5, 70) in the view.
    const auto grisDuFond = [](const QImage& image) { return image.pixelColor(3, 140); };
    // Twice the view's size with a pixel ratio of 2, so drawing keeps logical coordinates. It
    // starts transparent, which makes an alpha of 0 mean that nothing was painted there.
    QImage ecran(vue->size() * 2, QImage::Format_ARGB32_Premultiplied);
    ecran.setDevicePixelRatio(2);
    ecran.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the sampled
    // point in both renderings.
    vue->render(&ecran, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(grisDuFond(ecran).alpha(), 0);
    maPage->mesVignettes()->setEnImpression(true);
    EXPECT_TRUE(vue->boutonAgrandissement()->isHidden());
    EXPECT_TRUE(vue->boutonSelection()->pourImpression());
    QImage imprime(vue->size() * 2, QImage::Format_ARGB32_Premultiplied);
    imprime.setDevicePixelRatio(2);
    imprime.fill(Qt::transparent);
    vue->render(&imprime, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(grisDuFond(imprime).alpha(), 0);
    // The title's ink is black: dark pixels, no light one.
    int sombres = 0, clairs = 0;
    // Logical coordinates, hence the factor 2 in the loops over the image's pixels.
    const QRect titre = vue->boutonSelection()->geometry();
    for (int y = titre.top() * 2; y < titre.bottom() * 2; ++y)
        for (int x = titre.left() * 2; x < titre.right() * 2; ++x) {
            const QColor c = imprime.pixelColor(x, y);
            // Mostly transparent pixels are the softened edges of the letters and are skipped; the
            // others count as dark below a lightness of 100.
            if (c.alpha() > 128)
                (c.lightness() < 100 ? sombres : clairs) += 1;
        }
    // Requires some ink, since a title that was not drawn at all would also have no light pixel.
    EXPECT_GT(sombres, 20);
    EXPECT_EQ(clairs, 0);
    maPage->mesVignettes()->setEnImpression(false);
    EXPECT_TRUE(vue->boutonAgrandissement()->isVisible());
}

// ---- Export and printing

TEST_F(PageIllustrations, ExportJPEG800Sur550) {
    Montre(u"bicyclette");
    maPage->mesVignettes()->setSelection(0);
    maPage->quicklookIllustration();
    QString proposition;
    // Replaces the file dialog: it notes the proposed name and answers with a fixed path.
    IllustrationsViewController::MetsChoixFichierExport([&](QWidget*, const QString& p) {
        proposition = p;
        return Chemin(QStringLiteral("export-ecran.jpg"));
    });
    // Without this, a file left by an earlier run could be read back and hide an export that wrote
    // nothing.
    QFile::remove(Chemin(QStringLiteral("export-ecran.jpg")));
    maPage->exporter();
    // The choice is static and outlives the test, while the lambda refers to a local variable and
    // to the fixture, so it has to be removed here.
    IllustrationsViewController::MetsChoixFichierExport({});
    EXPECT_EQ(proposition, QStringLiteral("La bicyclette.jpg"));
    QImageReader lecteur(Chemin(QStringLiteral("export-ecran.jpg")));
    EXPECT_EQ(lecteur.format(), QByteArray("jpeg"));
    const QImage relue = lecteur.read();
    EXPECT_EQ(relue.size(), QSize(800, 550));
    EXPECT_TRUE(mesAlertes.alertes.isEmpty()) << mesAlertes.alertes.join('\n').toStdString();
    // The 800 by 550 of the export must not be left on the view shown in the window.
    EXPECT_EQ(maPage->monEcranVisuel()->size() == QSize(800, 550), false);
}

// A write that fails says so and leaves nothing behind: the target is a folder, or lies under a file.
TEST_F(PageIllustrations, UnExportRateEstSignaleEtNeLaisseRien) {
    Montre(u"bicyclette");
    maPage->mesVignettes()->setSelection(0);
    maPage->quicklookIllustration();
    const QString dossier = Chemin(QStringLiteral("export-rate"));
    QDir(dossier).removeRecursively();
    QDir().mkpath(dossier + QStringLiteral("/deja-un-dossier.jpg"));
    QFile fichier(dossier + QStringLiteral("/fichier"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    // Hidden files are listed too, so that a temporary file left by a failed write would show up
    // in the comparison.
    const QStringList avant = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& cible : {dossier + QStringLiteral("/deja-un-dossier.jpg"), dossier + QStringLiteral("/fichier/sous.jpg")}) {
        // Emptied for each target, so the count of one below concerns that target only.
        mesAlertes.alertes.clear();
        EXPECT_FALSE(maPage->exporteVers(cible)) << cible.toStdString();
        ASSERT_EQ(mesAlertes.alertes.size(), 1) << cible.toStdString();
        EXPECT_TRUE(mesAlertes.alertes[0].startsWith(QStringLiteral("L’illustration n’a pas pu être exportée.")));
        EXPECT_TRUE(mesAlertes.alertes[0].contains(cible));
    }
    EXPECT_EQ(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), avant);
    EXPECT_TRUE(QFileInfo(dossier + QStringLiteral("/deja-un-dossier.jpg")).isDir());
    EXPECT_EQ(QFileInfo(dossier + QStringLiteral("/fichier")).size(), 0);
}

TEST_F(PageIllustrations, ImpressionDesVignettesEtDeLEcranEnPDF) {
    if (!OutilsPdfPresents())
        GTEST_SKIP() << "outils de poppler absents";
    Montre(u"trio");
    maPage->mesVignettes()->setSelection(1);
    Attends();
    const QString pdf = Chemin(QStringLiteral("impression-vignettes.pdf"));
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(pdf);
    // Two flags, because the callback being called and the printing having succeeded are separate
    // facts.
    bool fini = false, reussi = false;
    maPage->Imprime(imprimante, QString(), [&](bool succes) {
        fini = true;
        reussi = succes;
    });
    EXPECT_FALSE(fini); // never before the call returns
    Attends();
    EXPECT_TRUE(fini);
    EXPECT_TRUE(reussi);
    // Gives up the test's share of the printer before the PDF is read, so that the printer can be
    // destroyed and the file closed.
    imprimante.reset();
    EXPECT_GE(DonneNombrePagesPdf(pdf), 1);
    EXPECT_TRUE(DonneTextePdf(pdf).contains(QStringLiteral("Illustrations de trio")));
    EXPECT_TRUE(EcrisPngPremierePage(pdf, Chemin(QStringLiteral("impression-vignettes"))));
    // Back on screen, the selected thumbnail has its button again.
    EXPECT_TRUE(Vue(1)->boutonAgrandissement()->isVisible());

    maPage->quicklookIllustration();
    ASSERT_TRUE(maPage->estModeEcran());
    const QString pdfEcran = Chemin(QStringLiteral("impression-ecran.pdf"));
    imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(pdfEcran);
    // No callback this time and no turn of the loop before reading: the single page has to be in
    // the file once the call has returned and the printer is released.
    maPage->Imprime(imprimante, QString(), {});
    imprimante.reset();
    EXPECT_EQ(DonneNombrePagesPdf(pdfEcran), 1);
    EXPECT_TRUE(DonneTextePdf(pdfEcran).contains(QStringLiteral("La maison")));
}

TEST_F(PageIllustrations, UneEtiquetteCliqueeOuvreSaBulle) {
    Montre(u"bicyclette");
    maPage->mesVignettes()->setSelection(0);
    maPage->quicklookIllustration();
    EcranVisuel* ecran = maPage->monEcranVisuel();
    // The screen is painted before its sensitive zones are read, and painted again after the click
    // before the bubble is measured.
    ecran->grab();
    ASSERT_FALSE(ecran->DonneZonesSensibles().empty());
    // A copy, so that it stays usable for the comparisons whatever the later painting does to the
    // list.
    const EcranVisuel::ZoneSensible zone = ecran->DonneZonesSensibles().front();
    const QPoint centre(static_cast<int>(zone.rect.x + zone.rect.largeur / 2), static_cast<int>(zone.rect.y + zone.rect.hauteur / 2));
    QTest::mouseClick(ecran, Qt::LeftButton, {}, centre);
    ecran->grab();
    EXPECT_EQ(ecran->etiquetteSelectionnee(), zone.idEtiquette);
    EXPECT_EQ(monCtrl.DonneEtiquette(), zone.idEtiquette);
    EXPECT_GT(ecran->DonneBulleSelection().largeur, 0);
    EXPECT_TRUE(maFenetre.grab().save(Chemin(QStringLiteral("page-illustrations-bulle.png"))));
}

TEST_F(PageIllustrations, PrecedentSuivantEtTabulation) {
    Montre(u"trio");
    maPage->mesVignettes()->setSelection(0);
    maPage->quicklookIllustration();
    EXPECT_EQ(maPage->ecranAffichay(), 1001u);
    EXPECT_FALSE(maPage->boutonPrecedent()->isEnabled());
    EXPECT_TRUE(maPage->boutonSuivant()->isEnabled());
    // 1 goes to the next screen and 0 to the previous one. The order is that of the word's
    // thumbnails (1001, 1101, 1301) without wrapping round: the matching button is disabled at
    // each end.
    maPage->navigationEcrans(1);
    EXPECT_EQ(maPage->ecranAffichay(), 1101u);
    EXPECT_EQ(maPage->titreEcran().EnUTF8(), "La maison");
    EXPECT_TRUE(maPage->boutonPrecedent()->isEnabled());
    maPage->navigationEcrans(1);
    EXPECT_EQ(maPage->ecranAffichay(), 1301u);
    EXPECT_FALSE(maPage->boutonSuivant()->isEnabled());
    maPage->navigationEcrans(0);
    EXPECT_EQ(maPage->ecranAffichay(), 1101u);
    // Moving between screens also moves the thumbnail selection, here back to the house at
    // position 1.
    EXPECT_EQ(monCtrl.DonneVignetteSelectionnee(), 1);
    // The display mode pop-up follows the screen's mode.
    maPage->monBoutonModeAffichage()->setCurrentIndex(1);
    EXPECT_EQ(maPage->monEcranVisuel()->modeAffichage(), 1);
    // Tab and Shift+Tab on the page's own view move the focus among its controls.
    maFenetre.activateWindow();
    maPage->vue()->setFocus();
    QTest::keyClick(maPage->vue(), Qt::Key_Tab);
    QWidget* suivant = QApplication::focusWidget();
    EXPECT_NE(suivant, maPage->vue());
    // focusWidget() returns nullptr when no widget of the application has the focus, in which case
    // the key is sent to the page's view.
    QTest::keyClick(suivant ? suivant : maPage->vue(), Qt::Key_Backtab);
    EXPECT_NE(QApplication::focusWidget(), suivant);
}
