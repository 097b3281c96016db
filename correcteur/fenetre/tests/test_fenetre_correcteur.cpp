// The corrector window as a whole, the program's window facade over the real controller and the
// scripted engine: its construction, the cascade of its windows, its text size, the edits typed in its
// text, its keys, the bubble on hover, the status bar, and a picture of the window written into the
// build folder.

#include "ControleurEssai.h"
#include "ReglageTemporaire.h"

#include "application/ReglagesQuillane.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/fenetre/qt/EditionTapee.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"
#include "correcteur/fenetre/qt/QuilFenCorr.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"
#include "correcteur/fenetre/qt/QuilTooltip.h"
#include "correcteur/fenetre/qt/QuilTooltipVues.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/Reglage.h"
#include "lexivor/Prisme.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/DCBoutonLangue.h"
#include "ImagesEssai.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Token 1 a spelling error with its correction, token 4 a typography error.
const char* const kScriptFenetreCorrecteur = "langue | fr\n"
                            "phrase | Le chatt dort ici : bien.\n"
                            "detection | 1 | 1 | orthographe | fr.ortho.x | chat | Mot inconnu\n"
                            "detection | 4 | 2 | typographie | fr.typo.x | \\u202F: | Espace\n";
const char16_t* const kTexteFenetreCorrecteur = u"Le chatt dort ici : bien.";
// Two agreement errors, each with its correction.
const char* const kScriptDeuxAccords = "langue | fr\n"
                                       "phrase | Le chatt dortt ici.\n"
                                       "detection | 1 | 1 | grammaire | fr.gram.x | chat | Accord\n"
                                       "detection | 2 | 1 | grammaire | fr.gram.y | dort | Accord\n";
const char16_t* const kTexteDeuxAccords = u"Le chatt dortt ici.";

class FenetreCorrecteur : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        mesServicesAvant = QuilZoomWindowController::DonneServices();
        QuilZoomWindowController::Services services = mesServicesAvant;
        services.defauts = &mesDefauts;
        QuilZoomWindowController::InstalleServices(services);
    }
    void TearDown() override {
        monControleur.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Controleur::TearDown();
        QuilZoomWindowController::InstalleServices(mesServicesAvant);
    }

    // The window over a controller showing `texte` analysed by `script`.
    CtrlCorrecteurImpl& Ouvre(const char* script = kScriptFenetreCorrecteur, const std::u16string& texte = kTexteFenetreCorrecteur) {
        Scripte(script);
        monControleur = std::make_unique<CtrlCorrecteurImpl>(kLangueIndefinie, nullptr);
        // The program's window: the controller owns the facade, which owns the window's controller.
        maFacade = new FenCorrecteurQt(monControleur.get());
        monControleur->MetsFenetre(static_cast<FenCorrecteur*>(maFacade));
        maCocoa = maFacade->DonneControleurCocoa();
        maCocoa->MetsBip([this] { ++mesBips; });
        TravailleurAfficheur::MetsAction([this] {
            if (monControleur)
                monControleur->TraitePhrasesAnalysees();
        });
        maCocoa->fenetre()->resize(900, 520);
        maCocoa->fenetre()->show();
        OuvreDocumentEssai(texte, true);
        return *monControleur;
    }
    QuilCorrTextView& Vue() { return *maCocoa->textView(); }
    QString Texte() { return Vue().toPlainText(); }
    // The text as the window shows it at first: the document's, its paragraph closed.
    static QString TexteInitial() { return QString::fromStdU16String(kTexteFenetreCorrecteur) + QLatin1Char('\n'); }
    // The sentence corrects "chatt" (its token 1) as the controller does for a chosen correction.
    void Corrige() {
        Affichage* r = monControleur->DonnePhraseIndice(0);
        ASSERT_NE(r, nullptr);
        InfoDetect* conteneur = r->DonneConteneur(1);
        ASSERT_NE(conteneur, nullptr);
        bool presents[InfoDetect::kNombreCategories] = {};
        presents[0] = true;
        IdentiteDetection identites[InfoDetect::kNombreCategories];
        conteneur->ReconstruisDetections(presents, identites);
        std::vector<std::pair<Detection*, bool>> rangees;
        for (Detection* d : conteneur->DonneDetections())
            rangees.emplace_back(d, false);
        ASSERT_FALSE(rangees.empty());
        int code = 0;
        std::vector<DAlerteInfo> alertes;
        EXPECT_TRUE(r->Corrige(1, true, false, rangees, &code, &alertes));
    }
    // The token "chatt" selected, with the correction offered.
    void SelectionneChatt() {
        ASSERT_NE(monControleur->DonnePhraseIndice(0), nullptr);
        ASSERT_TRUE(
            monControleur->SelectionneJetonDe(monControleur->DonnePhraseIndice(0), 1, false, false, false));
        monControleur->AjusteCommandes();
        ASSERT_TRUE(monControleur->DonneMasqueCommandes() & CmdCorriger);
    }
    int Ecritures() const {
        return static_cast<int>(std::count_if(monDocument->journal.begin(), monDocument->journal.end(),
                                              [](const std::string& e) { return e.rfind("ecris", 0) == 0; }));
    }
    void PlaceCurseur(int position) { Vue().setSelectedRange(position, position); }
    // The window active, the focus in its text: keys reach it as a user's would.
    void Active() {
        maCocoa->fenetre()->activateWindow();
        QApplication::setActiveWindow(maCocoa->fenetre());
        ASSERT_TRUE(QTest::qWaitForWindowActive(maCocoa->fenetre()));
        Vue().setFocus();
    }

    DefautsEnMemoire mesDefauts;
    QuilZoomWindowController::Services mesServicesAvant;
    // Owned by the controller.
    FenCorrecteurQt* maFacade = nullptr;
    FenCorrecteurCocoa* maCocoa = nullptr;
    int mesBips = 0;
};

// ---- Construction

TEST_F(FenetreCorrecteur, LaFenetreEstConstruiteDansLOrdreAvecSesLargeursEtSesControles) {
    FenCorrecteurCocoa fenetre(nullptr);
    ASSERT_NE(qobject_cast<QuilFenCorr*>(fenetre.fenetre()), nullptr);
    EXPECT_EQ(fenetre.fenetreCorrecteur()->DonneDelegue(), &fenetre);
    EXPECT_EQ(fenetre.splitPrincipal()->widget(0), fenetre.cotePrismes());
    EXPECT_EQ(fenetre.splitPrincipal()->widget(1), fenetre.coteCorrection());
    EXPECT_EQ(fenetre.splitSecondaire()->widget(0), fenetre.textView());
    EXPECT_EQ(fenetre.splitSecondaire()->widget(1), fenetre.panneauListe());
    // At least its design's width; wider when its rows' names need it.
    EXPECT_GE(fenetre.cotePrismes()->minimumWidth(), 193);
    EXPECT_EQ(fenetre.textView()->minimumWidth(), 190);
    EXPECT_EQ(fenetre.panneauListe()->minimumWidth(), 8);
    // The prism side is a column for the prism tree and its panels.
    auto* colonne = qobject_cast<QVBoxLayout*>(fenetre.cotePrismes()->layout());
    ASSERT_NE(colonne, nullptr);
    // It holds the sliding panels of the prism tree and of the details.
    EXPECT_EQ(colonne->count(), 1);
    EXPECT_EQ(fenetre.barreDuBas()->DonneStyle(), CouleurFondView::kStyleBarreDuBas);
    EXPECT_EQ(fenetre.boiteStats()->parentWidget(), fenetre.conteneurBarreEtatAutresModes());
    EXPECT_FALSE(fenetre.onVaQuitter());
    EXPECT_FALSE(fenetre.onVaQuitterRecu());
    EXPECT_EQ(fenetre.panneauxSecSizeMultiplier(), 1.0f);
    EXPECT_TRUE(fenetre.textView()->document()->isUndoRedoEnabled() == false);

    // The toolbar's controls carry their command bits (64 bits) and their menus.
    const struct {
        const std::vector<QAction*>& segments;
        std::vector<std::uint64_t> tags;
    } controles[] = {{fenetre.segmentsMultiCommande(), {CmdCorriger, CmdIgnorer, CmdDicoPerso}},
                     {fenetre.segmentsFleches(), {CmdDetectionPrecedente, CmdDetectionSuivante}}};
    for (const auto& c : controles) {
        ASSERT_EQ(c.segments.size(), c.tags.size());
        for (std::size_t i = 0; i < c.tags.size(); ++i)
            EXPECT_EQ(c.segments[i]->data().value<quint64>(), c.tags[i]);
    }
    const auto boutons = fenetre.boutonMultiCommande()->findChildren<QToolButton*>();
    ASSERT_EQ(boutons.size(), 3);
    EXPECT_EQ(boutons[0]->menu(), fenetre.menuCorriger());
    EXPECT_EQ(boutons[1]->menu(), fenetre.menuIgnorer());
    EXPECT_EQ(fenetre.segmentsMultiCommande()[2]->toolTip(),
              QString::fromUtf8("Ajoute le mot à un dictionnaire personnel"));
    ASSERT_EQ(fenetre.menuNaviguer()->actions().size(), 2);
    EXPECT_EQ(fenetre.menuNaviguer()->title(), QStringLiteral("Navigation"));
    EXPECT_EQ(fenetre.menuNaviguer()->actions()[1]->data().value<quint64>(), CmdDetectionSuivante);
    if (!fenetre.boutonReglages()->icon().isNull()) {
        EXPECT_EQ(fenetre.boutonReglages()->size(), QSize(33, 25));
    }
    EXPECT_EQ(fenetre.DonneBarreOutils()->objectName(), QStringLiteral("toolbar.correcteur9"));
    EXPECT_NE(fenetre.boutonsDicoGuid(), nullptr);
    EXPECT_TRUE(fenetre.EstModeIconesSeules());
    EXPECT_EQ(FenCorrecteurCocoa::DonneBullesDAide().size(), 9);
    EXPECT_EQ(FenCorrecteurCocoa::DonneLibelles(),
              QStringList({"Actions", "Navigation", QString::fromUtf8("Réglages"), "Analyse"}));
}
// A window shown with the focus inside, whose controller went first, still hands the focus on as
// its base widget ends: that move must not read the controller's pointer, gone with the members.
TEST_F(FenetreCorrecteur, LaFinDeLaFenetreDeplaceLeFocusSansLireSonControleur) {
    auto* fenetre = new QuilFenCorr;
    auto* champ = new QLineEdit(fenetre);
    fenetre->setCentralWidget(champ);
    auto controleur = std::make_unique<FenCorrecteurCocoa>(nullptr);
    fenetre->MetsDelegue(controleur.get());
    controleur.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fenetre->show();
    QApplication::setActiveWindow(fenetre);
    champ->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), champ);
    delete fenetre;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}


TEST_F(FenetreCorrecteur, LaFenetreSuivanteSOuvreEnCascadeDeCelleQueLUtilisateurAPlacee) {
    ASSERT_EQ(FenCorrecteurCocoa::DonneNombreFenetresOuvertes(), 0);
    auto premiere = std::make_unique<FenCorrecteurCocoa>(nullptr);
    premiere->fenetre()->resize(400, 300);
    premiere->fenetre()->show();
    // Far enough from the screen's edges that the next one, as wide as its prism side's names need,
    // still fits one step further.
    premiere->fenetre()->move(100, 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(FenCorrecteurCocoa::DonnePointCascade(), QPoint(121, 103));

    auto seconde = std::make_unique<FenCorrecteurCocoa>(nullptr);
    EXPECT_EQ(seconde->fenetre()->pos(), QPoint(121, 103));
    EXPECT_EQ(FenCorrecteurCocoa::DonneNombreFenetresOuvertes(), 2);
    seconde->fenetre()->show();
    // Only the single open window sets where the next one opens.
    const QPoint point = FenCorrecteurCocoa::DonnePointCascade();
    seconde->fenetre()->move(500, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(FenCorrecteurCocoa::DonnePointCascade(), point);

    // Both closed: the frame is kept under both names, and the next one cascades from nothing.
    EXPECT_TRUE(seconde->fenetre()->close());
    EXPECT_TRUE(premiere->fenetre()->close());
    EXPECT_EQ(FenCorrecteurCocoa::DonneNombreFenetresOuvertes(), 0);
    EXPECT_TRUE(FenCorrecteurCocoa::DonnePointCascade().isNull());
    EXPECT_TRUE(mesDefauts.DonneObjet(MemoireCadreFenetre::DonneCle(UniChaine("Correcteur"))).EstChaine());
    const sdd::Valeur cadre = mesDefauts.DonneObjet(MemoireCadreFenetre::DonneCle(UniChaine("Correcteur9")));
    ASSERT_TRUE(cadre.EstChaine());
    const std::optional<QRect> enregistre = MemoireCadreFenetre::LisCadre(cadre.DonneChaine());
    ASSERT_TRUE(enregistre);
    premiere.reset();
    seconde.reset();
    FenCorrecteurCocoa troisieme(nullptr);
    EXPECT_EQ(troisieme.fenetre()->geometry().topLeft(), enregistre->topLeft());
    EXPECT_EQ(FenCorrecteurCocoa::DonneNombreFenetresOuvertes(), 1);
}

TEST_F(FenetreCorrecteur, LaTailleDuTexteBorneLesPanneauxEtPasLeTexte) {
    FenCorrecteurCocoa fenetre(nullptr);
    // A missing default: the factor 1.
    EXPECT_FLOAT_EQ(fenetre.textView()->textSizeMultiplier(), 1.0f);
    const struct {
        double facteur; // e^facteur is the multiplier
        float texte;
        float panneaux;
    } cas[] = {
        {std::log(2.0), 2.0f, 1.5f}, {EchelleZoom::kMinimum, std::exp(-0.4f), 0.82f}, {0.0, 1.0f, 1.0f}};
    for (const auto& c : cas) {
        fenetre.PrendsFacteurEchelle(c.facteur);
        fenetre.changerTailleTexte();
        EXPECT_NEAR(fenetre.textView()->textSizeMultiplier(), c.texte, 1e-4) << c.facteur;
        EXPECT_NEAR(fenetre.panneauxSecSizeMultiplier(), c.panneaux, 1e-4) << c.facteur;
        const sdd::Valeur garde = mesDefauts.DonneObjet(UniChaine("facteurEchelleCorrecteur"));
        ASSERT_TRUE(garde.EstReel());
        EXPECT_NEAR(garde.DonneReel(), c.facteur, 1e-6);
    }
    // A change of 0.005 does nothing.
    fenetre.PrendsFacteurEchelle(std::log(2.0));
    fenetre.changerTailleTexte();
    fenetre.PrendsFacteurEchelle(std::log(2.005));
    fenetre.changerTailleTexte();
    EXPECT_NEAR(fenetre.textView()->textSizeMultiplier(), 2.0f, 1e-4);
    EXPECT_NEAR(mesDefauts.DonneObjet(UniChaine("facteurEchelleCorrecteur")).DonneReel(), std::log(2.0),
                1e-6);
    // The next window takes the factor left.
    mesDefauts.MetsObjet(UniChaine("facteurEchelleCorrecteur"), sdd::Valeur(std::log(2.0)));
    FenCorrecteurCocoa suivante(nullptr);
    EXPECT_NEAR(suivante.textView()->textSizeMultiplier(), 2.0f, 1e-4);
}

TEST_F(FenetreCorrecteur, FermerLaFenetreFermeLeCorrecteurQuiLEmporteAvecLui) {
    Ouvre();
    QPointer<QMainWindow> fenetre = maCocoa->fenetre();
    // The corrector deletes itself, its window's facade and this window's controller from the close.
    CtrlCorrecteurImpl* controleur = monControleur.release();
    (void)controleur;
    EXPECT_EQ(FenCorrecteurCocoa::DonneNombreFenetresOuvertes(), 1);
    EXPECT_TRUE(fenetre->close());
    EXPECT_EQ(FenCorrecteurCocoa::DonneNombreFenetresOuvertes(), 0);
    EXPECT_NE(std::find(monDocument->journal.begin(), monDocument->journal.end(), "detache"),
              monDocument->journal.end());
    ASSERT_TRUE(fenetre) << "the window goes once its events are over";
    EXPECT_FALSE(fenetre->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fenetre);
}

TEST_F(FenetreCorrecteur, LaFenetrePeutPartirAuDebutDeSaFermeture) {
    auto* cocoa = new FenCorrecteurCocoa(nullptr);
    QPointer<QMainWindow> fenetre = cocoa->fenetre();
    fenetre->show();
    // Something deletes the window's controller as the close begins.
    struct Filtre : QObject {
        FenCorrecteurCocoa* cocoa;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close && cocoa)
                delete std::exchange(cocoa, nullptr);
            return false;
        }
    } filtre;
    filtre.cocoa = cocoa;
    fenetre->installEventFilter(&filtre);
    EXPECT_TRUE(fenetre->close());
    ASSERT_TRUE(fenetre);
    fenetre->removeEventFilter(&filtre);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fenetre);
}

// ---- Typed edits

TEST_F(FenetreCorrecteur, TroisFrappesRapprocheesDonnentUneValidationApresLaTroisieme) {
    Ouvre();
    PlaceCurseur(13); // after "dort"
    const int avant = Ecritures();
    for (const char* lettre : {"s", "s", "s"}) {
        QTest::keyClicks(&Vue(), lettre);
        // Each keystroke starts the wait again.
        EXPECT_TRUE(maCocoa->minuterieEdition().isActive());
        EXPECT_EQ(maCocoa->minuterieEdition().interval(), FenCorrecteurCocoa::kDelaiEditionMs);
        EXPECT_GT(maCocoa->minuterieEdition().remainingTime(), FenCorrecteurCocoa::kDelaiEditionMs - 500);
        EXPECT_EQ(Ecritures(), avant);
    }
    EXPECT_EQ(Texte(), QStringLiteral("Le chatt dortsss ici : bien.\n"));
    EXPECT_TRUE(monControleur->EstEditionEnAttente());
    EXPECT_FALSE(maCocoa->estEnAttenteEdition()) << "the view's part is handed over at once";
    // 100/60 s after the third the timer runs out: one commit.
    maCocoa->minuterieEdition().stop();
    maCocoa->editionCallbackTimer();
    EXPECT_EQ(Ecritures(), avant + 1);
    EXPECT_FALSE(monControleur->EstEditionEnAttente());
    EXPECT_EQ(mesBips, 0);
}

TEST_F(FenetreCorrecteur, UneEditionRefuseeBipeEtNeChangeRien) {
    Ouvre();
    PlaceCurseur(2);
    const QString avant = Texte();
    // A tab committed by the input method: refused by the corrector (no blank but spaces and line ends).
    QInputMethodEvent saisie;
    saisie.setCommitString(QStringLiteral("\t"));
    QCoreApplication::sendEvent(&Vue(), &saisie);
    EXPECT_EQ(mesBips, 1);
    EXPECT_EQ(Texte(), avant);
    EXPECT_FALSE(maCocoa->texteEdition());
    EXPECT_FALSE(maCocoa->minuterieEdition().isActive());
    EXPECT_EQ(maCocoa->pileUndo()->count(), 0);
    // Text being composed is no edit; its committed text is.
    QInputMethodEvent composition(QStringLiteral("e"), {});
    QCoreApplication::sendEvent(&Vue(), &composition);
    EXPECT_EQ(Texte(), avant);
    QInputMethodEvent fin;
    fin.setCommitString(QStringLiteral("é"));
    QCoreApplication::sendEvent(&Vue(), &fin);
    EXPECT_EQ(Texte(), QString::fromUtf8("Leé chatt dort ici : bien.\n"));
    EXPECT_EQ(mesBips, 1);
}

TEST_F(FenetreCorrecteur, UnRemplacementDuControleurNEstJamaisSoumis) {
    Ouvre();
    // The correction of "chatt" by the controller goes through the view without being vetted.
    SelectionneChatt();
    Corrige();
    EXPECT_TRUE(Texte().startsWith(QStringLiteral("Le chat dort")));
    EXPECT_FALSE(maCocoa->texteEdition());
    EXPECT_FALSE(maCocoa->minuterieEdition().isActive());
    EXPECT_FALSE(monControleur->EstEditionEnAttente());
    EXPECT_EQ(mesBips, 0);
    // While the flag is set, even a change the corrector would refuse passes.
    maCocoa->setRemplacementParControleur(true);
    EXPECT_TRUE(maCocoa->textViewShouldChangeTextInRange(2, 0, QStringLiteral("\t")));
    EXPECT_FALSE(maCocoa->texteEdition());
    maCocoa->textDidChange();
    EXPECT_FALSE(maCocoa->minuterieEdition().isActive());
    maCocoa->setRemplacementParControleur(false);
}

TEST_F(FenetreCorrecteur, UnCaractereALaPlaceDUneInsertionEnAttenteEstUneInsertion) {
    FenCorrecteurCocoa fenetre(nullptr);
    const struct {
        int debut;
        std::pair<int, int> attendu;
    } cas[] = {{5, {5, 0}}, {6, {6, 1}}};
    for (const auto& c : cas) {
        ASSERT_TRUE(fenetre.textViewShouldChangeTextInRange(5, 0, QStringLiteral("a")));
        ASSERT_TRUE(fenetre.textViewShouldChangeTextInRange(c.debut, 1, QStringLiteral("b")));
        EXPECT_EQ(fenetre.rangeEdition(), c.attendu) << c.debut;
        fenetre.textDidChange();
    }
    // Two characters replacing one keep their length.
    ASSERT_TRUE(fenetre.textViewShouldChangeTextInRange(5, 0, QStringLiteral("a")));
    ASSERT_TRUE(fenetre.textViewShouldChangeTextInRange(5, 1, QStringLiteral("bc")));
    EXPECT_EQ(fenetre.rangeEdition(), std::make_pair(5, 1));
}

TEST_F(FenetreCorrecteur, LesEditionsTapeesSontSurLaPileDeLaFenetreEtSAnnulentLa) {
    Ouvre();
    PlaceCurseur(static_cast<int>(Vue().longueur()) - 1);
    QTest::keyClicks(&Vue(), " Oui non");
    EXPECT_TRUE(Texte().endsWith(QStringLiteral("bien. Oui non\n")));
    QUndoStack* pile = maCocoa->pileUndo();
    ASSERT_EQ(pile->count(), 2) << "one step a word, with the blanks before it";
    pile->undo();
    EXPECT_TRUE(Texte().endsWith(QStringLiteral("bien. Oui \n"))) << Texte().toStdString();
    pile->undo();
    EXPECT_EQ(Texte(), TexteInitial());
    pile->redo();
    EXPECT_TRUE(Texte().endsWith(QStringLiteral("bien. Oui \n")));
    // Backspace and paste are edits of the stack as well.
    QTest::keyClick(&Vue(), Qt::Key_Backspace);
    EXPECT_TRUE(Texte().endsWith(QStringLiteral("bien. Oui\n")));
    QApplication::clipboard()->setText(QStringLiteral("!"));
    Vue().paste();
    EXPECT_TRUE(Texte().endsWith(QStringLiteral("bien. Oui!\n")));
    pile->undo();
    pile->undo();
    EXPECT_TRUE(Texte().endsWith(QStringLiteral("bien. Oui \n")));
    EXPECT_EQ(mesBips, 0);
}

// The undo key of the text, with the focus in it as a user has it, undoes on the window's stack.
TEST_F(FenetreCorrecteur, LaToucheAnnulerDuTexteAnnuleSurLaPileDeLaFenetre) {
    Ouvre();
    Active();
    PlaceCurseur(static_cast<int>(Vue().longueur()) - 1);
    QTest::keyClicks(&Vue(), " Oui");
    ASSERT_TRUE(Texte().endsWith(QStringLiteral("bien. Oui\n")));
    QTest::keyClick(&Vue(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Texte(), TexteInitial());
    EXPECT_TRUE(maCocoa->pileUndo()->canRedo());
    EXPECT_EQ(mesBips, 0);
}

// ---- Keys

// Escape and Ctrl+period stop what runs; with the list's search bar open, they close it.
TEST_F(FenetreCorrecteur, EchapEtCtrlPointArriventAAnnulerDepuisLeTexteEtLesPrismes) {
    Ouvre();
    auto* arbre = new QTreeView(maCocoa->cotePrismes());
    maCocoa->cotePrismes()->layout()->addWidget(arbre);
    QCoreApplication::processEvents();
    Active();
    DetectionsView* liste = maCocoa->detectionsView();
    ASSERT_NE(liste, nullptr);
    const auto ouvreBarre = [&] {
        liste->afficheBarreRecherche();
        liste->termineAnimationsRecherche();
        ASSERT_TRUE(liste->barreRechercheEstAffichee());
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> touches[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                                 {Qt::Key_Period, Qt::ControlModifier}};
    for (QWidget* cible : {static_cast<QWidget*>(&Vue()), static_cast<QWidget*>(arbre)})
        for (const auto& [touche, modificateurs] : touches) {
            // The bar takes the focus at the end of its slide: the key is typed where the test puts it.
            ouvreBarre();
            cible->setFocus();
            QTest::keyClick(cible, touche, modificateurs);
            liste->termineAnimationsRecherche();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !liste->barreRechercheEstAffichee(); }, 2000))
                << cible->metaObject()->className() << " " << touche;
        }
    EXPECT_EQ(Texte(), TexteInitial()) << "no period typed";
}

TEST_F(FenetreCorrecteur, UneFlecheDeclineeDeplaceLeCurseurPuisSignaleLaSelection) {
    Ouvre();
    Active();
    PlaceCurseur(5);
    QTest::keyClick(&Vue(), Qt::Key_Right);
    EXPECT_EQ(Vue().textCursor().position(), 6);
    // The controller follows the caret.
    int debut = -1, fin = -1;
    monControleur->DonneSelection(debut, fin);
    EXPECT_EQ(std::make_pair(debut, fin), std::make_pair(6, 6));
    // Enter in a blank text does nothing when the controller declines it (a range of text without
    // detection is selected).
    monControleur->SelectionneTexte(14, 17, false, false, true, true, false, nullptr);
    monControleur->AjusteCommandes();
    FenCorrecteurCocoa vide(monControleur.get());
    vide.textView()->setPlainText(QStringLiteral("  \n "));
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(vide.handleKeyPress(entree));
    vide.prendsControleur(nullptr);
}

// The keys over a detection press the toolbar's buttons for the controller: Return corrects, Alt+Return
// restores, Tab ignores, Alt+Tab and Ctrl+Alt+0 reactivate. Each key is pressed with "chatt" selected;
// the document follows.
TEST_F(FenetreCorrecteur, LesTouchesSurUneDetectionAppuientSurLesBoutons) {
    using Touche = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    const Touche retour{Qt::Key_Return, Qt::NoModifier};
    const Touche tab{Qt::Key_Tab, Qt::NoModifier};
    const struct {
        const char* nom;
        std::vector<Touche> touches;
        const char* debut;
        bool ignoree;
    } cas[] = {
        {"Retour", {retour}, "Le chat dortt", false},
        {"Retour puis Alt+Retour", {retour, {Qt::Key_Return, Qt::AltModifier}}, "Le chatt dortt", false},
        {"Tab", {tab}, "Le chatt dortt", true},
        {"Tab puis Alt+Tab", {tab, {Qt::Key_Tab, Qt::AltModifier}}, "Le chatt dortt", false},
        {"Tab puis Ctrl+Alt+0", {tab, {Qt::Key_0, Qt::ControlModifier | Qt::AltModifier}}, "Le chatt dortt",
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre(kScriptDeuxAccords, kTexteDeuxAccords);
        Active();
        // The sentence's record of the moment: a correction analyses the sentence again.
        const auto selectionne = [&] {
            EXPECT_TRUE(Attends([&] { return Termine(); }));
            Affichage* phrase = monControleur->DonnePhraseIndice(0);
            EXPECT_NE(phrase, nullptr);
            EXPECT_TRUE(monControleur->SelectionneJetonDe(phrase, 1, false, false, false));
            monControleur->AjusteCommandes();
            return monControleur->DonneMasqueCommandes();
        };
        for (const auto& [touche, modificateurs] : c.touches) {
            selectionne();
            QTest::keyClick(&Vue(), touche, modificateurs);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return Texte().startsWith(QString::fromUtf8(c.debut)); }, 5000))
            << Texte().toStdString();
        EXPECT_EQ(QString::fromStdU16String(monDocument->monTexte).startsWith(QString::fromUtf8(c.debut)), true)
            << "le document suit";
        const std::uint64_t masque = selectionne();
        EXPECT_EQ((masque & CmdReactiver) != 0, c.ignoree) << std::hex << masque;
    }
}

// A treatment of several detections yields to the event loop between its slices; the window that goes
// meanwhile ends it, so that the corrector that stays is not left in the middle of a treatment.
TEST_F(FenetreCorrecteur, UneFenetreQuiPartPendantUnTraitementLeTermine) {
    // Each look at the clock is 100 ticks later: every slice does one group.
    std::uint32_t temps = 0;
    CorrDetectionsMultiples::MetsHorloge([&temps] { return temps += 100; });
    struct HorlogeRetablie {
        ~HorlogeRetablie() { CorrDetectionsMultiples::MetsHorloge({}); }
    } retablie;
    // Both agreements corrected as one treatment: the first slice corrects one, the window holds the rest.
    const auto commence = [&] {
        Ouvre(kScriptDeuxAccords, kTexteDeuxAccords);
        Affichage* phrase = monControleur->DonnePhraseIndice(0);
        ASSERT_NE(phrase, nullptr);
        std::vector<CorrectionLDD> cas;
        for (const int jeton : {1, 2})
            if (ElementLDD* rangee = Rangee(phrase, jeton))
                cas.push_back({rangee, 0});
        ASSERT_EQ(cas.size(), 2u);
        monControleur->TraiteDetections(cas, false, CmdCorriger, CorrDetectionsMultiples::kPlusieursCas);
        ASSERT_TRUE(monControleur->EstTraitementEnCours());
        ASSERT_TRUE(maCocoa->ProgressionAffichee());
    };

    // The application lets go of a window it could not keep: the corrector stays.
    commence();
    monControleur->MetsFenetre(nullptr);
    delete maFacade;
    EXPECT_FALSE(monControleur->EstTraitementEnCours());
    // What the first slice did stays done.
    EXPECT_EQ(monDocument->monTexte, u"Le chat dortt ici.");

    // The whole corrector closed in the middle of a treatment: the window goes with it, and its
    // treatment with the window (nothing left behind, nothing touched once freed: checked under
    // AddressSanitizer with the asan preset).
    commence();
    monControleur.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST_F(FenetreCorrecteur, UnClicSimuleAppuieSurLeSegmentDeSaCommande) {
    FenCorrecteurCocoa fenetre(nullptr);
    const struct {
        std::uint64_t commande;
        int segment;
    } cas[] = {{CmdCorriger, 0},  {CmdRetablir, 0},  {CmdIgnorer, 1},           {CmdNePlusSignaler, 1},
               {CmdReactiver, 1}, {CmdDicoPerso, 2}, {CmdDetectionSuivante, -1}};
    for (const auto& c : cas) {
        std::vector<std::unique_ptr<QSignalSpy>> espions;
        for (QAction* segment : fenetre.segmentsMultiCommande())
            espions.push_back(std::make_unique<QSignalSpy>(segment, &QAction::triggered));
        fenetre.simuleClicSurBouton(c.commande);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(espions[static_cast<std::size_t>(i)]->count(), i == c.segment ? 1 : 0) << c.commande;
    }
}

TEST_F(FenetreCorrecteur, UneToucheQueNulNePrendVaAuChampDeRechercheLibre) {
    FenCorrecteurCocoa fenetre(nullptr);
    auto* champ = new QLineEdit(fenetre.cotePrismes());
    fenetre.cotePrismes()->layout()->addWidget(champ);
    fenetre.setChampRech(champ);
    fenetre.fenetre()->show();
    fenetre.boutonReglages()->setFocus();
    QTest::keyClick(fenetre.boutonReglages(), Qt::Key_M);
    QTest::keyClick(fenetre.boutonReglages(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(champ->text(), QStringLiteral("m"));
}

// ---- Mouse and status bar

TEST_F(FenetreCorrecteur, LaBulleSurvoleeSuitLeReglageDeDelai) {
    ReglageTemporaire delai(
        ReglagesQuillane::DonneReglagesQuillane()->ChercheReglage(ReglagesQuillane::kCleDelaiTooltip), 4);
    ASSERT_TRUE(delai.Existe());
    Ouvre();
    // Hovering opens bubbles in the active window only.
    Active();
    Vue().updateTrackingAreas();
    const ZoneSouris* zone = nullptr;
    for (const ZoneSouris& z : Vue().DonneZones())
        if (z.objetSouligne && z.objetSouligne->Donne())
            zone = &z;
    ASSERT_NE(zone, nullptr);
    const ZoneSouris survolee = *zone;
    ASSERT_NE(monControleur->DonneBulle(), nullptr);
    const Souligne* avant = monControleur->DonneBulle()->DonneSouligne();
    ASSERT_NE(avant, survolee.objetSouligne->Donne());
    const QPointF centre = survolee.rectangle.center();

    // "sur sélection": no bubble on hover.
    maCocoa->mouseEntered(survolee, centre);
    EXPECT_FALSE(maCocoa->minuterieSurvol().isActive());
    maCocoa->mouseExited(survolee);

    // "avec délai long": 0.5 s after entering, only if the pointer is still there.
    delai.Mets(3);
    maCocoa->mouseEntered(survolee, centre);
    ASSERT_TRUE(maCocoa->minuterieSurvol().isActive());
    EXPECT_EQ(maCocoa->minuterieSurvol().interval(), 500);
    QCursor::setPos(Vue().viewport()->mapToGlobal(QPoint(0, 0)) - QPoint(50, 50));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !maCocoa->minuterieSurvol().isActive(); }, 2000));
    EXPECT_EQ(monControleur->DonneBulle()->DonneSouligne(), avant);

    maCocoa->mouseExited(survolee);
    maCocoa->mouseEntered(survolee, centre);
    const QPointF dansVue = centre - Vue().visibleRect().topLeft();
    QCursor::setPos(Vue().viewport()->mapToGlobal(dansVue.toPoint()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !maCocoa->minuterieSurvol().isActive(); }, 2000));
    EXPECT_EQ(monControleur->DonneBulle()->DonneSouligne(), survolee.objetSouligne->Donne());

    // Underlines about to be rebuilt (the controller tells the window): a pending hover goes.
    maCocoa->mouseExited(survolee);
    maCocoa->mouseEntered(survolee, centre);
    ASSERT_TRUE(maCocoa->minuterieSurvol().isActive());
    maFacade->InvalideVieuxSoulignes();
    EXPECT_FALSE(maCocoa->minuterieSurvol().isActive());
    EXPECT_FALSE(maCocoa->zoneSurvolee());
}

// The bubble hangs just under its underline on the screen, and goes with the window when the window
// moves or is maximised (it stayed where it was, or went the other way).
TEST_F(FenetreCorrecteur, LaBulleSuitSonSouligneQuandLaFenetreBougeOuSAgrandit) {
    ReglageTemporaire delai(
        ReglagesQuillane::DonneReglagesQuillane()->ChercheReglage(ReglagesQuillane::kCleDelaiTooltip), 4);
    Ouvre();
    Active();
    QuilTooltip& bulle = *maCocoa->quilTooltip();
    // A click on the misspelt word, as a user's: its bubble opens under it.
    const std::vector<QRectF> mot = maCocoa->rectArrayForCharacterRange(3, 8);
    ASSERT_FALSE(mot.empty());
    QTest::mouseClick(Vue().viewport(), Qt::LeftButton, Qt::NoModifier,
                      (mot.front().center() - Vue().visibleRect().topLeft()).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bulle.isVisible(); }, 3000));
    ASSERT_NE(monControleur->DonneBulle(), nullptr);

    // The underline's rectangle on the screen, and how far the bubble is from it.
    const auto verifie = [&](const char* quand) {
        SCOPED_TRACE(quand);
        const Tooltip& cible = *monControleur->DonneBulle();
        const std::vector<QRectF> rectangles = maCocoa->rectArrayForCharacterRange(cible.DonneDebut(), cible.DonneFin());
        ASSERT_FALSE(rectangles.empty());
        const QRectF dansVue = rectangles.front().translated(-Vue().visibleRect().topLeft());
        const QRect souligne(Vue().viewport()->mapToGlobal(dansVue.topLeft().toPoint()), dansVue.size().toSize());
        const int ligne = souligne.height();
        ASSERT_GT(ligne, 0);
        const QRect cadre = bulle.panneau()->frameGeometry();
        EXPECT_TRUE(bulle.isVisible());
        EXPECT_LE(std::abs(cadre.top() - (souligne.bottom() + 1)), ligne)
            << "bulle " << cadre.top() << ", souligné " << souligne.top() << "–" << souligne.bottom();
        EXPECT_LE(std::abs(cadre.left() - souligne.left()), ligne)
            << "bulle " << cadre.left() << ", souligné " << souligne.left();
    };
    verifie("à l’ouverture");

    QMainWindow& fenetre = *maCocoa->fenetre();
    const QPoint avant = fenetre.geometry().topLeft();
    fenetre.move(fenetre.pos() + QPoint(70, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre.geometry().topLeft() == avant + QPoint(70, 40); }, 2000));
    QCoreApplication::processEvents();
    verifie("après un déplacement");

    fenetre.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenetre.isMaximized() && fenetre.geometry().topLeft() != avant + QPoint(70, 40); }, 2000));
    QCoreApplication::processEvents();
    verifie("fenêtre agrandie");
}

// The controller's change of prism moves the box, through the window's facade.
TEST_F(FenetreCorrecteur, LaBoiteDeStatistiquesChangeDeConteneurAvecLeModeStyle) {
    CtrlCorrecteurImpl& controleur = Ouvre();
    QWidget* boite = maCocoa->boiteStats();
    EXPECT_EQ(boite->parentWidget(), maCocoa->conteneurBarreEtatAutresModes());
    controleur.ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, true);
    ASSERT_TRUE(controleur.EstEnModeStyle());
    EXPECT_EQ(boite->parentWidget(), maCocoa->conteneurBarreEtatModeStyle());
    EXPECT_EQ(maCocoa->conteneurBarreEtatModeStyle()->layout()->indexOf(boite), 0);
    controleur.ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, true);
    EXPECT_EQ(maCocoa->conteneurBarreEtatModeStyle()->layout()->count(), 1) << "moved once";
    controleur.ChangePrismeCourant(Prisme::FiltreCorrLing(), false, true);
    EXPECT_EQ(boite->parentWidget(), maCocoa->conteneurBarreEtatAutresModes());
    EXPECT_EQ(maCocoa->conteneurBarreEtatModeStyle()->layout()->count(), 0);
}

// The window's own list shows the style bar in the style mode, and puts it away after.
TEST_F(FenetreCorrecteur, LaListeDeLaFenetreMontreLaBarreDeStyleEnModeStyle) {
    CtrlCorrecteurImpl& controleur = Ouvre();
    DetectionsView* liste = maCocoa->detectionsView();
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(liste->placeBarreStyle()->isVisible());
    controleur.ChangePrismeCourant(Prisme::FiltreCorrStyle(), false, true);
    ASSERT_TRUE(controleur.EstEnModeStyle());
    maCocoa->changeDeModeDetections(0);
    QApplication::processEvents();
    EXPECT_TRUE(liste->isVisible());
    EXPECT_TRUE(liste->placeBarreStyle()->isVisible());
    EXPECT_TRUE(liste->boutonRepetitions()->isVisible());
    EXPECT_TRUE(liste->boutonRepetitions()->isChecked());
    EXPECT_GT(liste->boutonVocabulaire()->width(), 0);
    const QImage image = maCocoa->fenetre()->grab().toImage();
    EXPECT_TRUE(
        image.save(QDir(DossierImages()).filePath(QStringLiteral("fenetre_correcteur_mode_style.png"))));

    controleur.ChangePrismeCourant(Prisme::FiltreCorrLing(), false, true);
    maCocoa->changeDeModeDetections(0);
    EXPECT_FALSE(liste->placeBarreStyle()->isVisible());
}

TEST_F(FenetreCorrecteur, LeSurlignageSousLaSelectionEstPlusFonce) {
    FenCorrecteurCocoa fenetre(nullptr);
    fenetre.textView()->setPlainText(QStringLiteral("un deux trois"));
    fenetre.textView()->setSelectedRange(3, 7);
    AttributsTemporaires a;
    a.presents = AttributsTemporaires::kFond | AttributsTemporaires::kCouleurSurligneSpecifiee |
                 AttributsTemporaires::kObjetPos;
    a.fond = QColor(253, 221, 167);
    a.couleurSurligneSpecifiee = true;
    a.pos = {3, 7};
    const AttributsTemporaires fonce = fenetre.layoutManagerShouldUseTemporaryAttributes(nullptr, a, 3);
    EXPECT_LT(fonce.fond.valueF(), a.fond.valueF() + 1e-6);
    EXPECT_GT(fonce.fond.hsvSaturationF(), a.fond.hsvSaturationF());
    AttributsTemporaires gris = a;
    gris.fond = QColor(200, 200, 200);
    const QColor grisFonce = fenetre.layoutManagerShouldUseTemporaryAttributes(nullptr, gris, 3).fond;
    EXPECT_LT(grisFonce.valueF(), gris.fond.valueF());
    EXPECT_EQ(grisFonce.red(), grisFonce.blue()) << "a grey stays grey";
    // Left as they are: another range, or a colour not asked for.
    AttributsTemporaires ailleurs = a;
    ailleurs.pos = {3, 8};
    AttributsTemporaires nonSpecifie = a;
    nonSpecifie.couleurSurligneSpecifiee = false;
    for (const AttributsTemporaires& b : {ailleurs, nonSpecifie})
        EXPECT_EQ(fenetre.layoutManagerShouldUseTemporaryAttributes(nullptr, b, 3).fond, a.fond);
}

TEST_F(FenetreCorrecteur, LaSeparationPrincipaleGardeLeCoteDroitOuLeReplie) {
    const struct {
        int propose;
        int attendu;
    } cas[] = {{930, 992}, {900, 850}, {800, 800}, {924, 850}, {926, 992}};
    for (const auto& c : cas)
        EXPECT_EQ(FenCorrecteurCocoa::contraintPositionSplit(c.propose, 1000), c.attendu) << c.propose;
}

// ---- A picture of the window with a corrected paragraph

TEST_F(FenetreCorrecteur, ImageDeLaFenetreAvecUnParagrapheCorrige) {
    Ouvre();
    SelectionneChatt();
    Corrige();
    ASSERT_TRUE(Texte().startsWith(QStringLiteral("Le chat dort")))
        << Texte().toStdString() << " / " << ::testing::PrintToString(monDocument->journal);
    QCoreApplication::processEvents();
    const QImage image = maCocoa->fenetre()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 800);
    const QString chemin = DossierImages() + QStringLiteral("/fenetre_correcteur_corrige.png");
    EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();
}

} // namespace
