/*
 * Computes the panel's rectangles from sizes alone, without touching a widget. For the alert box
 * the calls go in order: DonneLargeurMessage gives the width in which the text is measured,
 * DonneHauteurMessage limits the height found, and DisposeAlerte places everything from that
 * height.
 */
#include "dicoperso/qt/DispositionPanneauEdition.h"

#include <algorithm>

namespace disposition_panneau_edition {

namespace {

constexpr int kXSections = 20;
constexpr int kYSections = 12;
constexpr int kBasSections = 11;
constexpr int kHauteurMinSections = 20;
// The box keeps 10 above and below its tallest control.
constexpr int kMargeAlerte = 10;
constexpr int kCoteIcone = 32;

} // namespace

RangeeSections DisposeSections(const std::vector<QSize>& tailles) {
    RangeeSections r;
    int x = kXSections;
    int haut = 0;
    bool visible = false;
    for (std::size_t i = 0; i < tailles.size(); ++i) {
        // Sizes 100x40 and 60x30 give frames at x 20 and 140, and a total of 220 by 63: 200 + 20
        // wide, 40 + 12 + 11 high.
        const QSize& t = tailles[i];
        if (i > 0)
            x += kXSections;
        r.cadres.emplace_back(x, kYSections, t.width(), t.height());
        x += t.width();
        haut = std::max(haut, t.height());
        visible = visible || (t.width() > 0.1 && t.height() > 0.1);
    }
    r.taille = visible ? QSize(x + kXSections, std::max(kHauteurMinSections, haut + kYSections) + kBasSections)
                       : QSize(0, kBasSections);
    return r;
}

int DonneLargeurMessage(int largeurBoite, bool avecBouton, int largeurBouton) {
    // A box 402 wide with a button of 80 puts the button at 306 and leaves 306 - 50 - 8 = 248 for
    // the message; without the button it gets 336.
    const int xBouton = largeurBoite - largeurBouton - 16;
    return std::max(0, avecBouton ? xBouton - kXMessageAlerte - 8 : largeurBoite - kXMessageAlerte - 16);
}

int DonneHauteurMessage(bool vide, int hauteurRequise, int hauteurRacine) {
    if (vide)
        return 0;
    // A root 400 high allows at most 180; the outer maximum keeps a very small root from giving a
    // negative height.
    return std::max(0, std::min(hauteurRequise, hauteurRacine / 2 - 20));
}

DispositionAlerte DisposeAlerte(const QSize& racine, int hauteurMessage, const QSize& bouton, bool avecBouton) {
    DispositionAlerte d;
    const int hauteur = std::max(hauteurMessage, bouton.height()) + 2 * kMargeAlerte;
    d.boite = QRect(-1, -1, racine.width() + 2, hauteur);
    const int bas = hauteur - kMargeAlerte;
    // A box lower than the icon and its margins centres it.
    d.icone = QRect(kMargeAlerte, std::clamp((hauteur - kCoteIcone) / 2, 0, kMargeAlerte), kCoteIcone, kCoteIcone);
    d.message = QRect(kXMessageAlerte, bas - hauteurMessage,
                      DonneLargeurMessage(d.boite.width(), avecBouton, bouton.width()), hauteurMessage);
    const int hautBouton = hauteurMessage > bouton.height() ? d.message.top() : bas - bouton.height();
    d.bouton = QRect(d.boite.width() - bouton.width() - 16, hautBouton, bouton.width(), bouton.height());
    // QRect::bottom() is the last row inside the box: a height of 60 from y -1 ends at 58, so the
    // editing area starts at 59, and a root of 500 leaves it 441.
    d.defilement = QRect(0, d.boite.bottom() + 1, racine.width(), std::max(0, racine.height() - d.boite.bottom() - 1));
    return d;
}

} // namespace disposition_panneau_edition
