/*
 * Computes the rectangles, baseline, drag state and fill colour of the token from its arguments
 * alone, with no stored state. The token's rectangle comes first: the arrow part, outline and text
 * rectangles are cut from it, and the baseline then places the arrow inside the text rectangle.
 */
#include "recherche/GeometrieJeton.h"

#include "recherche/DispositionCellules.h"

#include <algorithm>

namespace geometrie_jeton {

QRectF DonneRectJeton(const QRectF& zoneTexte, double largeurTexte) {
    // For an area 200 wide, a text of 60 gives min(88, 178) = 88 and a text of 300 is held to 178.
    const double largeur =
        std::min(largeurTexte + kSupplementLargeur, zoneTexte.width() - kRetraitDroite);
    // An area narrower than 22 would give a negative width, so it is clamped to an empty token.
    return QRectF(zoneTexte.x() + 1, zoneTexte.y(), std::max(0.0, largeur), zoneTexte.height());
}

QRectF DonneRectMenuJeton(const QRectF& jeton) {
    return QRectF(jeton.right() - kLargeurFleche, jeton.y(), kLargeurFleche, jeton.height());
}

QRectF DonneRectContour(const QRectF& jeton) {
    return QRectF(jeton.x(), jeton.y(), std::max(0.0, jeton.width() - 1), jeton.height());
}

QRectF DonneRectTexte(const QRectF& jeton) {
    return jeton.adjusted(kMargeTexte, 0, -kMargeTexte, 0);
}

double DonneLigneBase(const QRectF& texte, double ascendante, double descendante, double interligne) {
    const double h = texte.height();
    // With a height of 22, ascent 12, descent 3 and leading 1, the baseline lies (22 - 16) / 2 + 3
    // = 6 above the bottom.
    return texte.bottom() - disposition_cellules::Arrondi((h - (ascendante + descendante + interligne)) * 0.5 + descendante);
}

QRectF DonneRectFleche(const QRectF& texte, double ligneBase) {
    return QRectF(texte.x() + texte.width() - 2.5, ligneBase - kCoteImageFleche, kCoteImageFleche,
                  kCoteImageFleche);
}

int DonneEtatPendantGlisse(const QRectF& jeton, const QPointF& point) {
    const QRectF zone =
        jeton.adjusted(-kToleranceGlisse, -kToleranceGlisse, kToleranceGlisse, kToleranceGlisse);
    // The grown rectangle includes its edges, so exactly 15 points away still counts as pressed.
    return zone.contains(point) ? 1 : -1;
}

QColor DonneCouleurRemplissage(bool edite, bool fenetreActive, bool survol, int etat) {
    QColor c;
    if (edite)
        c = fenetreActive ? QColor(72, 115, 232) : QColor(126, 126, 126);
    else if (!fenetreActive)
        c = QColor(241, 241, 241);
    else
        c = survol ? QColor(173, 194, 238) : QColor(214, 224, 247);
    // State -1 keeps the plain fill, so dragging away looks like a release.
    if (etat == 1)
        c = QColor::fromRgbF(c.redF() * 0.8f, c.greenF() * 0.8f, c.blueF() * 0.8f);
    return c;
}

} // namespace geometrie_jeton
