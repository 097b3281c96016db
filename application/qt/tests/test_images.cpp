// Pictures of the main menu and of the splash, written as PNG for a person to look at (not compared).
// Folder: $QUILLANE_IMAGES_TESTS, else the test program's build folder.

#include "FixtureCtrlApp.h"

#include "application/qt/CApp.h"
#include "application/qt/Splash.h"
#include "lexivor/Lexivor.h"
#include "ImagesEssai.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <cstdlib>

namespace {

using essai::FixtureCtrlApp;

// A picture of three frames side by side, each with its own colour and number.
QString EcrisImageSplash(const std::filesystem::path& dossier) {
    // Three frames of 240 by 160 make an image 720 wide; the test that loads it expects a window
    // of one frame, 240 by 160.
    QImage image(3 * 240, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    const QColor couleurs[] = {QColor(40, 90, 160), QColor(200, 160, 40), QColor(60, 150, 90)};
    for (int i = 0; i < 3; ++i) {
        peintre.setBrush(couleurs[i]);
        peintre.setPen(Qt::NoPen);
        // Each disc is shifted inside its own frame as well as from frame to frame, so the three
        // stay distinguishable once superposed. Within their frames they start at (20, 20), (70,
        // 50) and (120, 80). The third would end at y = 170 and is cut at the bottom edge, 160.
        peintre.drawEllipse(QRect(i * 240 + 20 + i * 50, 20 + i * 30, 90, 90));
    }
    peintre.end();
    const QString chemin = QString::fromStdString((dossier / "EcranChoc.png").string());
    image.save(chemin);
    return chemin;
}

TEST_F(FixtureCtrlApp, ImageDuMenuPrincipal) {
    MetsLangues(3);
    CtrlApp& ctrl = Demarre();
    QMenuBar* barre = ctrl.DonneBarreMenus();
    // grab() renders a widget at its current size, so the bar first takes the size its entries ask
    // for.
    barre->adjustSize();
    const QImage imageBarre = barre->grab().toImage();
    ASSERT_FALSE(imageBarre.isNull());

    QMenu* ouvrages = barre->findChild<QMenu*>(QStringLiteral("menuOuvrages"));
    ASSERT_NE(ouvrages, nullptr);
    QMenu* dictionnaires = ctrl.DonneMenuDictionnaires();
    ouvrages->adjustSize();
    dictionnaires->adjustSize();
    const QImage imageOuvrages = ouvrages->grab().toImage();
    const QImage imageDictionnaires = dictionnaires->grab().toImage();
    QMenu* revision = barre->findChild<QMenu*>(QString::fromLatin1(CtrlApp::kMenusPrismes[1]));
    ASSERT_NE(revision, nullptr);
    // The test grabs this menu without opening it, so it asks for the update itself. That has to
    // come before adjustSize, which measures the entries present at that moment.
    ctrl.MetsAJourMenuPrisme(revision);
    revision->adjustSize();
    const QImage imageRevision = revision->grab().toImage();

    // The bar above; below, side by side, the works menu, its Dictionaries submenu and the revision
    // prism menu.
    const int largeur = std::max(imageBarre.width(),
                                 imageOuvrages.width() + imageDictionnaires.width() + imageRevision.width());
    // The bar sits on top and the menus share one row, so only the tallest menu counts: a bar of
    // 25 over menus of 200, 120 and 160 gives 225.
    const int hauteur = imageBarre.height() + std::max({imageOuvrages.height(), imageDictionnaires.height(),
                                                        imageRevision.height()});
    QImage planche(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill, the areas beside the bar and under the
    // shorter menus would hold garbage.
    planche.fill(Qt::white);
    QPainter peintre(&planche);
    peintre.drawImage(0, 0, imageBarre);
    peintre.drawImage(0, imageBarre.height(), imageOuvrages);
    peintre.drawImage(imageOuvrages.width(), imageBarre.height(), imageDictionnaires);
    peintre.drawImage(imageOuvrages.width() + imageDictionnaires.width(), imageBarre.height(), imageRevision);
    peintre.end();
    EXPECT_TRUE(planche.save(DossierImages() + QStringLiteral("/menu-principal.png")));
}

TEST_F(FixtureCtrlApp, ImageDuSplash) {
    // The program's own picture, found among the engine's data folders as the program finds it.
    const QString image = Splash::TrouveImage(lexivor::DonneDossiersDonneesParDefaut());
    ASSERT_FALSE(image.isEmpty());
    const QSize taille = QImage(image).size();
    // The window is expected to be a third of the picture's width. A width that is not a multiple
    // of 3 would lose pixels in the integer division below.
    ASSERT_EQ(taille.width() % 3, 0);
    Splash splash(image);
    ASSERT_TRUE(splash.Affiche());
    ASSERT_NE(splash.DonneFenetre(), nullptr);
    EXPECT_EQ(splash.DonneFenetre()->size(), QSize(taille.width() / 3, taille.height()));
    EXPECT_TRUE(splash.DonneRendu().save(DossierImages() + QStringLiteral("/splash.png")));
    splash.Ferme(true);
    EXPECT_EQ(splash.DonneFenetre(), nullptr);
}

TEST_F(FixtureCtrlApp, LesTroisImagesDuSplashSeSuperposent) {
    Splash splash(EcrisImageSplash(Dossier()));
    ASSERT_TRUE(splash.Affiche());
    EXPECT_EQ(splash.DonneFenetre()->size(), QSize(240, 160));
    // The pixel tested is the centre of the third disc, (165, 125) in frame coordinates. It lies
    // outside the other two discs, whose centres are (65, 65) and (115, 95) with a radius of 45,
    // so only the third frame can give it that green.
    const QImage rendu = splash.DonneRendu();
    // The last frame is drawn over the first: the third disc is there.
    EXPECT_EQ(rendu.pixelColor(20 + 100 + 45, 20 + 60 + 45).rgb(), QColor(60, 150, 90).rgb());
    splash.Ferme(false);
    EXPECT_EQ(splash.DonneFenetre(), nullptr);
}

TEST(Splash, ImageChercheeDansLesDossiersDeDonneesDansLOrdre) {
    EXPECT_TRUE(Splash::TrouveImage({}).isEmpty());
    // A folder that does not exist and an empty path both count as holding no picture, and the
    // search ends with an empty string, not an error.
    EXPECT_TRUE(Splash::TrouveImage({UniChemin("/dossier/absent"), UniChemin()}).isEmpty());
    const std::vector<UniChemin> dossiers = lexivor::DonneDossiersDonneesParDefaut();
    std::vector<UniChemin> avecAbsent = {UniChemin("/dossier/absent")};
    // The absent folder goes in front, so the equality below holds only if the search passes over
    // it and goes on to the next ones.
    avecAbsent.insert(avecAbsent.end(), dossiers.begin(), dossiers.end());
    EXPECT_EQ(Splash::TrouveImage(avecAbsent), Splash::TrouveImage(dossiers));
}

TEST_F(FixtureCtrlApp, SplashSansImageNeMontreRien) {
    Splash splash(QString::fromStdString((Dossier() / "absente.png").string()));
    EXPECT_FALSE(splash.Affiche());
    EXPECT_EQ(splash.DonneFenetre(), nullptr);
    splash.Ferme(true); // nothing to close
}

TEST_F(FixtureCtrlApp, SplashCentreDansLaZoneVisible) {
    // Halves go to the even neighbour. Here x is 0 + (1000 - 241) / 2 = 379.5, giving 380, and y
    // is 25 + 300 = 325. The next line gives 60 + 25.5 = 85.5, so 86, but 0.5 becomes 0, which
    // tells this rule from plain rounding up.
    EXPECT_EQ(Splash::DonnePositionCentree(QRect(0, 25, 1000, 700), QSize(241, 100)), QPoint(380, 325));
    EXPECT_EQ(Splash::DonnePositionCentree(QRect(60, 0, 101, 51), QSize(50, 50)), QPoint(86, 0));
}

TEST_F(FixtureCtrlApp, LeDemarrageMontrePuisFermeLeSplash) {
    MetsLangues(3);
    // The picture is set on the shared CApp instance, so it must be there before Demarre and is
    // cleared afterwards, or later starts in the same process would use it too.
    CApp::DonneInstance()->MetsImageSplash(EcrisImageSplash(Dossier()));
    Demarre();
    CApp::DonneInstance()->MetsImageSplash(QString());
    EXPECT_EQ(CApp::DonneInstance()->DonneSplash(), nullptr);
    EXPECT_EQ(moteur.appelsInitLib, 1);
}

} // namespace
