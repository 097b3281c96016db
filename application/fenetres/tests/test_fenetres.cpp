// The modules, about and documentation windows.

#include "application/fenetres/FenAProposDQuillane.h"
#include "application/fenetres/FenModulesQuillane.h"
#include "application/fenetres/FenNouveautes.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Lexivor.h"
#include "EtatModulesEssai.h"
#include "VersionQuillane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>

namespace {

// The directory comes from a compile-time macro and must already exist, because QPixmap::save does
// not create it and returns false, which the tests count as a failure.
QString CheminImage(const QString& nom) {
    return QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_ESSAI)).filePath(nom);
}

// Finds a widget at any depth by its objectName, so renaming one inside a window breaks the tests
// that ask for it here. A miss is recorded as a failure bearing the name looked for, and null is
// still returned: the ASSERT macros, which would stop the test, only work in functions returning
// void.
template <class T> T* Enfant(QWidget& fenetre, const QString& nom) {
    T* enfant = fenetre.findChild<T*>(nom);
    EXPECT_NE(enfant, nullptr) << nom.toStdString();
    return enfant;
}

// Judges by the text of the label's style sheet and not by the colour drawn: the word "red" in
// lower case must appear in it, so the same colour written as a hexadecimal value would not count.
bool EstRouge(const QLabel& libelle) {
    return libelle.styleSheet().contains(QStringLiteral("red"));
}

// ---- Modules window

struct CasFenetreModules {
    // Serves both as the name of the saved picture and as the trace that tells which case failed.
    const char* image;
    EtatModulesLexivor etat;
    // Expected results, in order: the version label of the first row is red, its installation
    // label is red, the installation label of the second row is shown, and an update is needed.
    // The last one also decides whether the update button is the default.
    bool versionFrancaisRouge, installeFrancaisRouge, anglaisInstalle, miseAJour;
};

TEST(FenModulesQuillane, UneImageParResultatDeChargement) {
    // The language is set before the windows are built, so that their texts do not depend on the
    // machine running the test.
    _InitLocale(kFrancais);
    using namespace lexivor;
    // In Etat the first triple is the French module's version and the second the English one's. An
    // incompatible French 8.4.0 beside an English 9.0.0 reddens only the version label and asks
    // for an update; a damaged French module reddens both labels but asks for none. A mere
    // difference of revision, 9.0.1 against 9.0.0, changes nothing.
    const CasFenetreModules cas[] = {
        {"modules_reussi.png", Etat({9, 0, 1}, {9, 0, 0}, {}), false, false, true, false},
        {"modules_incompatible.png", Etat({8, 4, 0}, {9, 0, 0}, {{kErreurModuleIncompatible, kFrancais}}),
         true, false, true, true},
        {"modules_manquant.png", Etat({9, 0, 0}, {0, 0, 0}, {{kErreurModuleManquant, kAnglais}}), false,
         false, false, false},
        {"modules_endommage.png", Etat({9, 0, 0}, {9, 0, 0}, {{kErreurModuleEndommage, kFrancais}}), true,
         true, true, false},
        {"modules_lancement.png", Etat({9, 0, 0}, {9, 0, 0}, {{kErreurLancement, kFrancais}}), false, false,
         true, false},
    };
    for (const CasFenetreModules& c : cas) {
        SCOPED_TRACE(c.image);
        FenModulesQuillane fenetre(c.etat);
        fenetre.show();
        // A failure here leaves the whole test, so the remaining cases are not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        EXPECT_EQ(EstRouge(*Enfant<QLabel>(fenetre, QStringLiteral("version0"))), c.versionFrancaisRouge);
        EXPECT_EQ(EstRouge(*Enfant<QLabel>(fenetre, QStringLiteral("installay0"))), c.installeFrancaisRouge);
        // isVisible is false for any child of a hidden window, so this check means something only
        // after show().
        EXPECT_EQ(Enfant<QLabel>(fenetre, QStringLiteral("installay1"))->isVisible(), c.anglaisInstalle);
        EXPECT_EQ(fenetre.NecessiteMiseAJour(), c.miseAJour);
        // The default button answers the Enter key, so it may be the update button only when there
        // is something to update.
        EXPECT_EQ(fenetre.DonneBoutonMiseAJour()->isDefault(), c.miseAJour);
        // A line under every row but the last.
        EXPECT_TRUE(Enfant<QFrame>(fenetre, QStringLiteral("separateur0"))->isVisible());
        EXPECT_TRUE(Enfant<QFrame>(fenetre, QStringLiteral("separateur1"))->isVisible());
        // The third line must exist although hidden: findChild returns hidden widgets too, and a
        // null here would be a failure of its own.
        EXPECT_FALSE(Enfant<QFrame>(fenetre, QStringLiteral("separateur2"))->isVisible());
        // The picture is written for people to look at. The test checks that it could be saved and
        // compares it with nothing.
        EXPECT_TRUE(fenetre.grab().save(CheminImage(QString::fromLatin1(c.image)), "PNG"));
    }
}

TEST(FenModulesQuillane, TitreEnGrasEtBoutonsVersLeNavigateur) {
    std::vector<UniChaine> ouvertes;
    // The launcher belongs to the class and not to one window. This one records the addresses
    // instead of opening a browser, and returns true to report that the opening worked.
    FenModulesQuillane::MetsLanceurURL([&](const UniChaine& url) {
        ouvertes.push_back(url);
        return true;
    });
    // The English module is declared missing, and its row, number 1, is the one whose download
    // button is clicked below.
    FenModulesQuillane fenetre(Etat({9, 1, 0}, {0, 0, 0}, {{lexivor::kErreurModuleManquant, kAnglais}}));
    EXPECT_TRUE(Enfant<QLabel>(fenetre, QStringLiteral("titre"))
                    ->text()
                    .contains(QStringLiteral("font-weight:bold")));
    // The order of the three clicks is the order of the entries expected in `ouvertes`.
    Enfant<QPushButton>(fenetre, QStringLiteral("enSavoirPlus0"))->click();
    Enfant<QPushButton>(fenetre, QStringLiteral("telecharger1"))->click();
    fenetre.DonneBoutonMiseAJour()->click();
    // The launcher holds a reference to the local `ouvertes`, so it is removed before the first
    // ASSERT, which could leave the function and destroy the vector.
    FenModulesQuillane::MetsLanceurURL(nullptr);
    ASSERT_EQ(ouvertes.size(), 3u);
    EXPECT_EQ(ouvertes[0], fenetre.DonneCtrl().DonneModule(0).adresseEnSavoirPlus);
    EXPECT_EQ(ouvertes[1], fenetre.DonneCtrl().DonneModule(1).adresseTelechargement);
    EXPECT_EQ(ouvertes[2], fenetre.DonneCtrl().DonneModule(0).adresseTelechargement); // the 9.1 French module
}

// ---- About window

TEST(FenAProposDQuillane, TroisClicsRamenentLaVersionCourte) {
    FenAProposDQuillane fenetre(Etat({9, 0, 0}, {9, 0, 0}, {}),
                                UniChaine("/usr/share/doc/quillane/mentions.html"));
    // Read before any click, so the final comparison holds whatever the version number is.
    const QString courte = fenetre.DonneTexteBoutonVersion();
    for (int i = 1; i <= 3; ++i) {
        fenetre.CliqueVersion();
        // The state runs 1, 2, then 0: the third click comes back to where the window started.
        EXPECT_EQ(fenetre.DonneEtatBoutonVersion(), i % 3);
    }
    EXPECT_EQ(fenetre.DonneTexteBoutonVersion(), courte);
}

// The version button, clicked as a user clicks it, goes through the forms of this build's own version:
// the short one, the release number, the full one; never a placeholder.
TEST(FenAProposDQuillane, LeBoutonDeVersionMontreLaVersionDeLaConstruction) {
    FenAProposDQuillane fenetre(Etat({9, 0, 0}, {9, 0, 0}, {}), UniChaine());
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    auto* bouton = fenetre.findChild<QPushButton*>(QStringLiteral("version"));
    ASSERT_NE(bouton, nullptr);
    // With a minor number of 4 and a version text of "2.4.1", the button would show "v4", then
    // "#2.4.1", then "2.4.1". The "#" is joined to the macro by the compiler, so the macro has to
    // be a string literal.
    const QString attendus[] = {QStringLiteral("v") + QString::number(QUILLANE_VERSION_MINEURE),
                                QStringLiteral("#" QUILLANE_VERSION_TEXTE), QStringLiteral(QUILLANE_VERSION_TEXTE)};
    for (const QString& attendu : attendus) {
        // The text is checked before each click; the check after the loop is the one that proves
        // the return to the first form.
        EXPECT_EQ(bouton->text(), attendu);
        QTest::mouseClick(bouton, Qt::LeftButton);
    }
    EXPECT_EQ(bouton->text(), attendus[0]);
}

TEST(FenAProposDQuillane, LeGeneriqueRepartDuBasApresSaFin) {
    _InitLocale(kFrancais);
    FenAProposDQuillane fenetre(Etat({9, 0, 0}, {9, 0, 0}, {}), UniChaine());
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    VueGenerique& generique = *fenetre.DonneGenerique();
    ASSERT_FALSE(generique.EstVide());
    // The page is changed through the tab bar itself, which tests that its signal leads to the
    // change of view and to the start of the animation.
    fenetre.DonneGenerique()->parentWidget()->window()->findChild<QTabBar*>()->setCurrentIndex(1);
    EXPECT_EQ(fenetre.Etat(), FenAProposDQuillane::kVueGenerique);
    EXPECT_TRUE(generique.EstAnimee());
    const double h = generique.height();
    // The position is the height in the page found at the top of the pane, and a negative one
    // pushes the page down. For a pane 300 high it is 100 - 300 = -200, so the page begins 200
    // below the top.
    EXPECT_DOUBLE_EQ(generique.DonnePosition(), h / 3 - h); // the top two thirds down the pane
    EXPECT_TRUE(fenetre.grab().save(CheminImage(QStringLiteral("apropos_generique.png")), "PNG"));

    const double fin = generique.DonneHauteurPage();
    // DefileGenerique takes a distance and not a destination, hence the subtraction. Landing
    // exactly on the page's height is still allowed; only going beyond it wraps.
    generique.DefileGenerique(fin - generique.DonnePosition()); // exactly at the end: stays
    EXPECT_DOUBLE_EQ(generique.DonnePosition(), fin);
    // The excess is dropped on wrapping: one step past the end gives -h exactly, where the page
    // begins just under the pane. In the other direction, one step before -h gives the end
    // exactly.
    generique.DefileGenerique(1); // past it: from below the pane again
    EXPECT_DOUBLE_EQ(generique.DonnePosition(), -h);
    generique.DefileGenerique(-1); // before the start: to the end
    EXPECT_DOUBLE_EQ(generique.DonnePosition(), fin);

    // A horizontal wheel leaves the animation running; a vertical one stops it and scrolls back.
    const QPointF centre(generique.width() / 2.0, generique.height() / 2.0);
    // The position is the page's height at this point, so going back by that much gives 0.
    generique.DefileGenerique(-fin); // to the top
    const double avant = generique.DonnePosition();
    QWheelEvent horizontale(centre, generique.mapToGlobal(centre), QPoint(), QPoint(120, 0), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the result can be checked at once without
    // running the event loop.
    QApplication::sendEvent(&generique, &horizontale);
    EXPECT_TRUE(generique.EstAnimee());
    EXPECT_DOUBLE_EQ(generique.DonnePosition(), avant);
    QWheelEvent verticale(centre, generique.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&generique, &verticale);
    EXPECT_FALSE(generique.EstAnimee());
    // An angle of -120, one notch of an ordinary wheel, moves the position by +24: one fifth of
    // the angle, with the sign reversed.
    EXPECT_DOUBLE_EQ(generique.DonnePosition(), avant + 24);

    // A click holds the credits; the release starts them again.
    generique.AnimeGenerique();
    // The vertical wheel had stopped the animation, so it was started again just above; otherwise
    // the check after the press would pass without proving anything.
    QTest::mousePress(&generique, Qt::LeftButton);
    EXPECT_FALSE(generique.EstAnimee());
    QTest::mouseRelease(&generique, Qt::LeftButton);
    EXPECT_TRUE(generique.EstAnimee());

    // Leaving the pane stops it.
    fenetre.CliqueBouton(FenAProposDQuillane::kVueInstallations);
    EXPECT_FALSE(generique.EstAnimee());
    EXPECT_TRUE(fenetre.grab().save(CheminImage(QStringLiteral("apropos_modules.png")), "PNG"));
}

// The origin is the first point minus the second, with y kept at or above the third argument:
// (300, 200) - (50, 20) gives (250, 180). With y = 10 the result would be -10 and becomes 0; with
// y = 30 and a limit of 25, 10 becomes 25. The x coordinate is left as computed.
TEST(FenTransparente, LeHautDeLaFenetreResteSousLeHautDeLEcran) {
    EXPECT_EQ(FenTransparente::DonneOrigineDeplacee(QPoint(300, 200), QPoint(50, 20), 0), QPoint(250, 180));
    EXPECT_EQ(FenTransparente::DonneOrigineDeplacee(QPoint(300, 10), QPoint(50, 20), 0), QPoint(250, 0));
    EXPECT_EQ(FenTransparente::DonneOrigineDeplacee(QPoint(300, 30), QPoint(50, 20), 25), QPoint(250, 25));
}

// ---- Documentation window

class FenNouveautesEssai : public ::testing::Test {
protected:
    // The hooks are static and capture this fixture, so they have to be removed in TearDown. If
    // the directory could not be made, the fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(monDossier.isValid());
        FenNouveautes::MetsAfficheurAlerte(
            [this](const DAlerteInfo& alerte) { mesAlertes.push_back(alerte); });
        FenNouveautes::MetsLanceurURL([this](const UniChaine& url) {
            mesOuvertes.push_back(url);
            return true;
        });
    }
    // The class keeps its windows by path from one call to the next, so they are forgotten here
    // for the next test to start with none. That comes first, while the hooks are still in place;
    // the hooks are then cleared because the fixture they point to is about to be destroyed.
    void TearDown() override {
        FenNouveautes::OublieToutes();
        FenNouveautes::MetsAfficheurAlerte(nullptr);
        FenNouveautes::MetsLanceurURL(nullptr);
        FenNouveautes::MetsImpression(nullptr);
    }
    // The stream is a temporary, destroyed at the end of its statement, so the file is flushed and
    // closed before its path is handed out.
    UniChemin Ecris(const char* nom, const char* html) {
        const QString chemin = monDossier.filePath(QString::fromLatin1(nom));
        std::ofstream(chemin.toStdString()) << html;
        return DepuisQStringChemin(chemin);
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir monDossier;
    // Alerts in the order raised, kept here instead of being shown, so that no dialog waits for an
    // answer.
    std::vector<DAlerteInfo> mesAlertes;
    std::vector<UniChaine> mesOuvertes;
};

TEST_F(FenNouveautesEssai, UneFenetreParCheminEtSonTitre) {
    const UniChemin chemin = Ecris(
        "nouveautes.html", "<html><head><title>Nouveautés</title></head><body><p>Ancien</p></body></html>");
    FenNouveautes::MontreDocumentationAvecChemin(chemin);
    FenNouveautes* premiere = FenNouveautes::DocumentationAvecChemin(chemin);
    FenNouveautes::MontreDocumentationAvecHtml(UniChaine("<p>Nouveau</p>"), chemin);
    // The path alone identifies a window. As one is already open for this path, the same pointer
    // comes back and the HTML passed is not loaded, which is why "Ancien" is still expected below.
    EXPECT_EQ(FenNouveautes::DocumentationAvecHtml(UniChaine("<p>Nouveau</p>"), chemin), premiere);
    EXPECT_TRUE(premiere->DonneVue()->toPlainText().contains(QStringLiteral("Ancien")));
    EXPECT_EQ(premiere->windowTitle(), QStringLiteral("Nouveautés"));
    EXPECT_TRUE(FenNouveautes::DocumentationEstVisible(chemin));
    // Asking about a path that was never opened answers false and raises no alert, as the last
    // check confirms.
    EXPECT_FALSE(FenNouveautes::DocumentationEstVisible(UniChemin("/jamais/ouvert.html")));
    EXPECT_TRUE(mesAlertes.empty());
}

TEST_F(FenNouveautesEssai, HtmlDonneAvecLeFichierCommeBase) {
    const UniChemin chemin = Ecris("aide.html", "<p>Fichier</p>");
    // No window exists yet for this path, so this time the given HTML is what gets loaded: both
    // the text and the title come from it, and the file's own "Fichier" is not shown.
    FenNouveautes* fenetre = FenNouveautes::DocumentationAvecHtml(
        UniChaine("<html><head><title>Aide</title></head><body><p>Texte donné</p></body></html>"), chemin);
    EXPECT_TRUE(fenetre->DonneVue()->toPlainText().contains(QStringLiteral("Texte donné")));
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Aide"));
}

TEST_F(FenNouveautesEssai, LesLiensVersLeWebVontAuNavigateur) {
    const UniChemin chemin = Ecris("liens.html", "<p><a href=\"https://exemple.org/page?a=1\">web</a></p>");
    FenNouveautes* fenetre = FenNouveautes::DocumentationAvecChemin(chemin);
    const QUrl avant = fenetre->DonneVue()->source();
    // The signal is emitted directly, as the view does on a click, which spares finding where the
    // link is drawn. The address must reach the launcher with its query intact.
    emit fenetre->DonneVue()->anchorClicked(QUrl(QStringLiteral("https://exemple.org/page?a=1")));
    ASSERT_EQ(mesOuvertes.size(), 1u);
    EXPECT_EQ(mesOuvertes[0], UniChaine("https://exemple.org/page?a=1"));
    // The view must stay on its page: the link goes to the browser and is not followed here as
    // well.
    EXPECT_EQ(fenetre->DonneVue()->source(), avant);
}

TEST_F(FenNouveautesEssai, FichierSupprimeDonneUneAlerteEtRienNeSOuvre) {
    const UniChemin chemin = Ecris("parti.html", "<p>Bientôt parti</p>");
    FenNouveautes* fenetre = FenNouveautes::DocumentationAvecChemin(chemin);
    // The window was opened while the file existed; removing the file now makes the next request
    // fail, and that request must also hide the window already open.
    std::filesystem::remove(chemin.Natif());
    FenNouveautes::MontreDocumentationAvecChemin(chemin);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_FALSE(FenNouveautes::DocumentationEstVisible(chemin));
    ASSERT_EQ(mesAlertes.size(), 2u); // once per request
    EXPECT_EQ(mesAlertes[0].DonneMessage(), UniChaine("Le fichier est introuvable"));
}

TEST_F(FenNouveautesEssai, ImpressionParLeCrochet) {
    const UniChemin chemin =
        Ecris("imprime.html", "<html><head><title>Page</title></head><body>x</body></html>");
    QString titre;
    // Stands in for the printer. The check inside runs only if the hook is called, and the title
    // compared at the end proves that it was, since `titre` would otherwise still be empty.
    FenNouveautes::MetsImpression([&](const QTextDocument& page, const QString& t) {
        titre = t;
        EXPECT_EQ(page.toPlainText(), QStringLiteral("x"));
    });
    FenNouveautes::DocumentationAvecChemin(chemin)->PrintFenetre();
    EXPECT_EQ(titre, QStringLiteral("Page"));
}

} // namespace
