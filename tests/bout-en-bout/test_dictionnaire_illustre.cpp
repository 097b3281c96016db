// The illustrated dictionary in the real program on a virtual screen: the dictionaries opened on
// « bicyclette », the illustrated dictionary chosen in the list of works and the word looked up there,
// show its thumbnail, a double click on it shows the screen, a label clicked
// opens its bubble, and its speaker button, with no sound device, prints the player's message while
// the program goes on. Pictures of each step go to the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// The plates' light background (their SVG's) and the bubble's fill (the screen's).
const QColor kFondPlanche(0xf4, 0xf8, 0xfb);
const QColor kFondBulle(253, 251, 212);

// The bounding box of the pixels of that colour (exactly, or nearly).
QRect Cadre(const QImage& image, QColor couleur, int tolerance = 2) {
    QRect cadre;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - couleur.red()) <= tolerance && std::abs(c.green() - couleur.green()) <= tolerance &&
                std::abs(c.blue() - couleur.blue()) <= tolerance)
                cadre |= QRect(x, y, 1, 1);
        }
    return cadre;
}

void Capture(const QImage& image, const char* nom) {
    EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/dictionnaire-illustre-%1.png").arg(QLatin1String(nom))));
}

class DictionnaireIllustre : public UtilisateurAEcran {};

TEST_F(DictionnaireIllustre, VignetteEcranBulleEtHautParleurSansSortieSon) {
    programme.emplace(*utilisateur,
                      QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("bicyclette")},
                      QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(QRegularExpression(QStringLiteral("^Quillane - Dictionnaires$"))))
        << programme->Journal();

    // The illustrated dictionary in the list of works: the only entry with a coloured icon at its left
    // (on a row that is not the selected one, whose whole width is coloured), once the list is scrolled
    // down to it. A loaded machine scrolls late: the entry is clicked once two looks half a second
    // apart find it at the same place, and looked for again until its row is the selected one.
    const auto entreeIllustree = [](const QImage& liste) {
        for (int y = 110; y < 590; ++y)
            for (int x = 8; x < 24; ++x) {
                const QColor c = liste.pixelColor(x, y);
                if (c.saturation() > 90 && c.value() > 60 && liste.pixelColor(150, y).saturation() < 40)
                    return y;
            }
        return -1;
    };
    bool choisie = false;
    for (int essai = 0; essai < 30 && !choisie; ++essai) {
        int entree = entreeIllustree(ecran->Capture());
        if (entree < 0) {
            ASSERT_TRUE(ecran->Defile(90, 350, 5));
            QThread::msleep(500);
            continue;
        }
        QThread::msleep(500);
        if (entreeIllustree(ecran->Capture()) != entree)
            continue;
        Capture(ecran->Capture(), "liste");
        ASSERT_TRUE(ecran->Clique(90, entree + 6));
        const QImage apres = AttendsEcran(*ecran, [entree](const QImage& image) {
            return image.pixelColor(150, entree + 6).saturation() > 90;
        }, 6);
        choisie = apres.pixelColor(150, entree + 6).saturation() > 90;
    }
    ASSERT_TRUE(choisie) << programme->Journal();
    QThread::msleep(1500);
    Capture(ecran->Capture(), "ouvrage-choisi");
    // The word typed into the headword field and looked up in that work.
    ASSERT_TRUE(ecran->Clique(220, 38));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(ecran->Tape(QStringLiteral("bicyclette")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("Return")));
    // The thumbnail: a small picture of the plate (164 × 113 points); a loaded machine lays the page
    // out late, so it is awaited for a minute.
    const QImage vignettes = AttendsEcranStable(*ecran, [](const QImage& image) {
        const QRect planche = Cadre(image, kFondPlanche);
        return planche.width() > 100 && planche.width() < 250;
    }, 120);
    Capture(vignettes, "vignettes");
    const QRect vignette = Cadre(vignettes, kFondPlanche);
    ASSERT_TRUE(vignette.width() > 100 && vignette.width() < 250) << vignette.width() << programme->Journal();
    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();

    // A double click opens the screen: the plate fills the page.
    ASSERT_TRUE(ecran->Clique(vignette.center().x(), vignette.center().y()));
    ASSERT_TRUE(ecran->Clique(vignette.center().x(), vignette.center().y()));
    const QImage vueEcran = AttendsEcranStable(*ecran, [](const QImage& image) {
        return Cadre(image, kFondPlanche).width() > 400;
    });
    Capture(vueEcran, "ecran");
    const QRect planche = Cadre(vueEcran, kFondPlanche);
    ASSERT_GT(planche.width(), 400) << programme->Journal();

    // The front wheel's label: its text's band starts right of its place, at (0.8625, 0.8) of the
    // picture, and runs below it.
    const QPoint etiquette(planche.x() + static_cast<int>(0.8625 * planche.width()) + 20,
                           planche.y() + static_cast<int>(0.8 * planche.height()) + 7);
    ASSERT_TRUE(ecran->Clique(etiquette.x(), etiquette.y()));
    const QImage avecBulle = AttendsEcranStable(*ecran, [](const QImage& image) {
        return Cadre(image, kFondBulle, 1).width() > 40;
    });
    Capture(avecBulle, "bulle");
    const QRect bulle = Cadre(avecBulle, kFondBulle, 1);
    ASSERT_GT(bulle.width(), 40) << programme->Journal();

    // The speaker button, at the bubble's top right: without a sound device the player says so.
    ASSERT_TRUE(ecran->Clique(bulle.right() - 13, bulle.top() + 13));
    EXPECT_TRUE(programme->AttendsErreur(QRegularExpression(QStringLiteral(
        "Aucune sortie n'est disponible|Impossible de lancer le système audio|"
        "Impossible de configurer les paramètres du flux de sortie audio|Fin du decodage"))))
        << programme->Journal();
    QThread::msleep(500);
    Capture(ecran->Capture(), "haut-parleur");
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
