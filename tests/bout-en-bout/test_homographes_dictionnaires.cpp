// The homographs bar of the dictionaries window in the real program: `-dictionnaires est` shows, above
// the page, the light bar with the noun « est » framed; the verb « être », too long to fit beside it,
// waits in the bar's overflow menu, and choosing it there shows that entry: the noun's button is no
// longer on and the page changes (pictures before, with the menu, and after).

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QColor>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace bout_en_bout;

// The bar's background and the other language's title; the fill of the button that is on is black at
// 35/255 over the background.
const QColor kFondBarre(0xf7, 0xf7, 0xf7);
const QColor kBleuAutreLangue(31, 102, 177);

struct Barre {
    int haut = -1;
    int bas = -1;
    // The framed button's extent.
    int debutAllume = -1;
    int finAllume = -1;
    // The blue chevron at the bar's right end, which opens the buttons that do not fit.
    std::optional<QPoint> chevron;
};

bool EstFondBarre(QColor c) {
    return std::abs(c.red() - kFondBarre.red()) <= 1 && std::abs(c.green() - kFondBarre.green()) <= 1 &&
           std::abs(c.blue() - kFondBarre.blue()) <= 1;
}

bool EstFondAllume(QColor c) {
    return c.red() == c.green() && c.green() == c.blue() && c.red() >= 205 && c.red() <= 222;
}

// The bar in the top part of the window: a band of rows mostly of its background, 20 to 30 high,
// that holds blue (the chevron, or the other language's title: « est » has English entries too).
Barre TrouveBarre(const QImage& fenetre) {
    Barre barre;
    auto estFond = [&](int y) {
        int fond = 0;
        for (int x = 0; x < fenetre.width(); ++x)
            fond += EstFondBarre(fenetre.pixelColor(x, y));
        return fond > fenetre.width() / 3;
    };
    const int limite = std::min(fenetre.height(), 200);
    for (int y = 0; y < limite; ++y) {
        if (!estFond(y))
            continue;
        int fin = y;
        while (fin + 1 < limite && estFond(fin + 1))
            ++fin;
        const int hauteur = fin - y + 1;
        int bleus = 0;
        if (hauteur >= 20 && hauteur <= 30)
            bleus = CompteCouleur(fenetre.copy(0, y, fenetre.width(), hauteur), kBleuAutreLangue, 40);
        if (bleus > 20) {
            barre.haut = y;
            barre.bas = fin;
            break;
        }
        y = fin;
    }
    if (barre.haut < 0)
        return barre;
    // The framed button: a long run of its fill on a row of the bar, under or over its title (the
    // title's anti-aliasing gives short ones only). From the bar's left end: the list of works and
    // the language buttons lie further left.
    int gauche = 0;
    while (gauche < fenetre.width() && !EstFondBarre(fenetre.pixelColor(gauche, barre.haut + 1)))
        ++gauche;
    for (int y = barre.haut; y <= barre.bas; ++y) {
        int debut = -1;
        for (int x = gauche; x <= fenetre.width(); ++x) {
            const bool fond = x < fenetre.width() && EstFondAllume(fenetre.pixelColor(x, y));
            if (fond && debut < 0)
                debut = x;
            if (!fond && debut >= 0) {
                if (x - debut >= 30 && x - debut > barre.finAllume - barre.debutAllume) {
                    barre.debutAllume = debut;
                    barre.finAllume = x - 1;
                }
                debut = -1;
            }
        }
    }
    // The chevron: the blue pixels of the bar's last tenth.
    int n = 0, sx = 0, sy = 0;
    for (int y = barre.haut; y <= barre.bas; ++y)
        for (int x = fenetre.width() * 9 / 10; x < fenetre.width(); ++x) {
            const QColor c = fenetre.pixelColor(x, y);
            if (std::abs(c.red() - kBleuAutreLangue.red()) <= 40 && std::abs(c.green() - kBleuAutreLangue.green()) <= 40 &&
                std::abs(c.blue() - kBleuAutreLangue.blue()) <= 40) {
                ++n;
                sx += x;
                sy += y;
            }
        }
    if (n > 5)
        barre.chevron = QPoint(sx / n, sy / n);
    return barre;
}

class HomographesEcran : public UtilisateurAEcran {};

TEST_F(HomographesEcran, EstMontreSesHomographesEtUnClicMontreLAutre) {
    if (!std::filesystem::exists("/usr/share/stardict/dic/XMLittre.ifo"))
        GTEST_SKIP() << "stardict-xmlittre absent";
    programme.emplace(*utilisateur, QStringList{QStringLiteral("-dictionnaires"), QStringLiteral("est")},
                      QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsFenetre(kTitreDictionnaires, 2 * kDelaiMs)) << programme->Journal();
    const QRect cadre = ecran->DonneCadreFenetre(QStringLiteral("Quillane - Dictionnaires"));
    const QImage avant = AttendsEcranStable(
        *ecran,
        [&](const QImage& ecranEntier) {
            const Barre barre = TrouveBarre(ecranEntier.copy(cadre));
            return barre.haut >= 0 && barre.debutAllume >= 0 && barre.chevron.has_value();
        },
        60);
    EXPECT_TRUE(avant.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/homographes-est.png")));
    const Barre barre = TrouveBarre(avant.copy(cadre));
    ASSERT_GE(barre.haut, 0) << "the homographs bar is shown" << programme->Journal();
    ASSERT_GE(barre.debutAllume, 0) << "the entry shown is framed";
    // The verb's button, long, does not fit beside the noun's: the chevron's menu holds it, first.
    ASSERT_TRUE(barre.chevron) << "the bar's overflow";
    const QRect page(0, barre.bas + 2, cadre.width(), cadre.height() - barre.bas - 2);

    ASSERT_TRUE(ecran->Clique(cadre.x() + barre.chevron->x(), cadre.y() + barre.chevron->y()));
    const QImage menu = AttendsEcran(*ecran, [&](const QImage& image) { return PixelsDifferents(image, avant) > 2000; });
    EXPECT_TRUE(menu.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/homographes-est-menu.png")));
    ASSERT_TRUE(ecran->Touches(QStringList{QStringLiteral("Down"), QStringLiteral("Return")}));
    const QImage apres = AttendsEcranStable(
        *ecran,
        [&](const QImage& ecranEntier) {
            const QImage fenetre = ecranEntier.copy(cadre);
            return TrouveBarre(fenetre).debutAllume != barre.debutAllume &&
                   PixelsDifferents(avant.copy(cadre).copy(page), fenetre.copy(page)) > 2000;
        },
        60);
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/homographes-est-autre.png")));
    const Barre ensuite = TrouveBarre(apres.copy(cadre));
    ASSERT_GE(ensuite.haut, 0) << "the bar stays" << programme->Journal();
    EXPECT_LT(ensuite.debutAllume, 0) << "the noun's button is no longer on: the verb's, in the menu, is";
    EXPECT_GT(PixelsDifferents(avant.copy(cadre).copy(page), apres.copy(cadre).copy(page)), 2000)
        << "the page shows the other entry";
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
