// The corrector window and its bubble on a real screen, as a new user meets them: the window opens
// inside the screen at a size that shows it, the bubble hangs just under the underline it describes, and
// it goes with the window when the window is moved. Pictures of both are written into the build folder.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace {

using namespace bout_en_bout;

// A line of the corrector's text at its first size is under this many pixels.
constexpr int kLigne = 20;
const QString kTitreCorrecteur = QStringLiteral("Correcteur");

// The bubble's messages column is the only light yellow of the screen.
bool EstJaune(QColor c) {
    return c.red() >= 235 && c.green() >= 225 && c.blue() <= 215 && c.red() - c.blue() >= 30;
}

// The engine's underlines are drawn in this red.
bool EstRouge(QColor c) {
    return std::abs(c.red() - 0xDE) <= 40 && c.green() <= 60 && c.blue() <= 60;
}

template <typename F> QRect Englobe(const QImage& image, const QRect& zone, F garde) {
    QRect englobant;
    int n = 0;
    const QRect dedans = zone.intersected(image.rect());
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            if (garde(image.pixelColor(x, y))) {
                englobant |= QRect(x, y, 1, 1);
                ++n;
            }
    return n >= 8 ? englobant : QRect();
}

// The bubble's messages column; empty when no bubble shows.
QRect DonneBulle(const QImage& image) {
    const QRect bulle = Englobe(image, image.rect(), EstJaune);
    return bulle.width() * bulle.height() >= 400 ? bulle : QRect();
}

// The red underline in the line's height above the bubble, from the bubble's corrections column on.
QRect DonneSouligneAuDessus(const QImage& image, const QRect& bulle) {
    return Englobe(image, QRect(bulle.left() - 250, bulle.top() - kLigne, bulle.width() + 250, kLigne), EstRouge);
}

QString Decris(const QRect& r) {
    return QStringLiteral("(%1, %2, %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class BulleFenetre : public CorrecteurAEcran {};

TEST_F(BulleFenetre, LaBulleSuitSonSouligneEtLaFenetreSOuvreDansLEcran) {
    ASSERT_TRUE(ADesMarquesRouges(premiereVue)) << programme->Journal();
    const QRect ecranEntier(0, 0, 1024, 768);

    // The corrector opens inside the screen, at its top left (no window manager draws a border here), at
    // a size that shows its panels.
    const QRect cadre = ecran->DonneCadreFenetre(kTitreCorrecteur);
    ASSERT_FALSE(cadre.isEmpty()) << ecran->DonneTitresFenetres().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ecranEntier.contains(cadre)) << Decris(cadre).toStdString();
    EXPECT_EQ(cadre.topLeft(), QPoint(0, 0)) << Decris(cadre).toStdString();
    EXPECT_GE(cadre.width(), 900) << Decris(cadre).toStdString();
    EXPECT_GE(cadre.height(), 640) << Decris(cadre).toStdString();

    // The corrector shows the bubble of its first detection under it.
    const QImage vue = AttendsEcranStable(*ecran, [](const QImage& i) { return !DonneBulle(i).isEmpty(); });
    EXPECT_TRUE(vue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/correcteur.png")));
    const QRect bulle = DonneBulle(vue);
    ASSERT_FALSE(bulle.isEmpty()) << "pas de bulle à l’écran" << programme->Journal();
    const QRect souligne = DonneSouligneAuDessus(vue, bulle);
    EXPECT_FALSE(souligne.isEmpty()) << "bulle " << Decris(bulle).toStdString()
                                     << " sans souligné dans la ligne au-dessus";
    EXPECT_TRUE(vue.copy(bulle.united(souligne).adjusted(-120, -40, 40, 40))
                    .save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/bulle-sous-souligne.png")));

    // Moved by the user (a window manager moves the window as this does): the bubble comes along.
    const QPoint deplacement(40, 60);
    ASSERT_TRUE(ecran->DeplaceFenetre(kTitreCorrecteur, cadre.topLeft() + deplacement));
    const QImage apres = AttendsEcranStable(*ecran, [&](const QImage& i) {
        return ecran->DonneCadreFenetre(kTitreCorrecteur).topLeft() == cadre.topLeft() + deplacement &&
               DonneBulle(i).topLeft() == bulle.topLeft() + deplacement;
    });
    EXPECT_TRUE(apres.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/correcteur-deplace.png")));
    const QRect bulleApres = DonneBulle(apres);
    ASSERT_FALSE(bulleApres.isEmpty()) << "la bulle a disparu";
    EXPECT_EQ(bulleApres.topLeft(), bulle.topLeft() + deplacement)
        << Decris(bulle).toStdString() << " → " << Decris(bulleApres).toStdString() << "; fenêtre "
        << Decris(cadre).toStdString() << " → " << Decris(ecran->DonneCadreFenetre(kTitreCorrecteur)).toStdString();
    EXPECT_FALSE(DonneSouligneAuDessus(apres, bulleApres).isEmpty())
        << "bulle " << Decris(bulleApres).toStdString() << " loin de son souligné";
    Termine();
}

} // namespace
