#pragma once

// The placing rules of the word-editing panel, apart from any widget: the row of attribute sections
// and the alert box over the editing area, as rectangles from sizes, so that tables of cases can test
// them. Rectangles are in the coordinates of their container, y growing downwards.

#include <QRect>
#include <QSize>

#include <vector>

namespace disposition_panneau_edition {

// The attribute area: its visible views (the main column, then the open sub-sections) left to right
// from x 20 at y 12, 20 apart; as high as the tallest plus 12 (at least 20), plus 11; as wide as they
// reach plus 20, or 0 wide and 11 high when none shows anything.
struct RangeeSections {
    std::vector<QRect> cadres; // one per size given, in order
    QSize taille;
};
RangeeSections DisposeSections(const std::vector<QSize>& tailles);

// The alert box at the top of the root view, over the editing area.
struct DispositionAlerte {
    QRect boite;      // in the root view; one point beyond its top, left and right edges
    QRect icone;      // in the box
    QRect message;    // in the box
    QRect bouton;     // in the box
    QRect defilement; // the editing area, in the root view
};
// The message's x in the box.
inline constexpr int kXMessageAlerte = 50;
// The message's width: up to 8 before the button when it shows, else up to 16 before the box's edge.
int DonneLargeurMessage(int largeurBoite, bool avecBouton, int largeurBouton);
// The height the message takes: 0 when empty, else what it needs, at most half the root's height
// minus 20.
int DonneHauteurMessage(bool vide, int hauteurRequise, int hauteurRacine);
// With the box shown: as high as the taller of the message and the button (whose height counts even
// hidden) plus 20; the button's top with the message's top when the message is taller, else their
// bottoms together; the editing area under the box. `hauteurMessage` from DonneHauteurMessage.
DispositionAlerte DisposeAlerte(const QSize& racine, int hauteurMessage, const QSize& bouton, bool avecBouton);

} // namespace disposition_panneau_edition
