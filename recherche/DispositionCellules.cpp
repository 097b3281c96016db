/*
 * Turns font measures and cell frames into the rectangles where titles, counts, icons and
 * summaries are painted, and drives the line-by-line drawing of a summary through callbacks. The
 * two-string layouts place their rectangles roughly, let AligneLignesBase settle the baselines and
 * heights, then shift the result down to centre it. Summaries take two steps: DecoupeResume cuts
 * the text into consecutive pieces, and DisposeLignesResume places those pieces with heights given
 * in the same order. No state is kept between calls.
 */
#include "recherche/DispositionCellules.h"

#include <algorithm>
#include <cmath>

namespace disposition_cellules {

double Arrondi(double x) {
    return std::round(x); // halves away from zero
}

// The outline variant subtracts the frame's x, so its right edge stays 11 before the view's width
// whatever the indentation: x 40 in a view of 300 gives a width of 249, ending at 289. The other
// variants shift with the frame.
QRectF DonneRectInset(eVarianteTitreEtResumay variante, const QRectF& cadre, double largeurVue) {
    switch (variante) {
    case kVarianteCompacte:
    case kVarianteTitre:
        return QRectF(cadre.x() + 20, cadre.y(), largeurVue - 31, cadre.height());
    case kVarianteOutline:
        return QRectF(cadre.x(), cadre.y(), largeurVue - cadre.x() - 11, cadre.height());
    case kVarianteBase:
    case kVarianteSemiCompacte:
        break;
    }
    return QRectF(cadre.x() + 16, cadre.y(), largeurVue - 28, cadre.height());
}

double AligneLignesBase(const MesuresLigne& m1, QRectF& rect1, const MesuresLigne& m2, QRectF& rect2,
                        const std::optional<QSizeF>& icone, QRectF* rectIcone) {
    // With ascents 12 and 9, the first string stays put and the second moves down 3, which puts
    // both baselines 12 below the common top.
    const double a = std::max(m1.ascendante, m2.ascendante);
    rect1.translate(0, Arrondi(a - m1.ascendante));
    rect2.translate(0, Arrondi(a - m2.ascendante));
    rect1.setHeight(m1.hauteur);
    rect2.setHeight(m2.hauteur);
    // Needs rect1 already moved, since the icon's top is set from it. An icon 16 high on a line of
    // 17 goes ceil(0.5) = 1 below the line's top.
    if (icone && rectIcone)
        rectIcone->moveTop(rect1.top() + std::ceil((m1.hauteur - icone->height()) * 0.5));
    return std::max(m1.hauteur, m2.hauteur);
}

DispositionTitreEtResumay CalculeDisposition(const QRectF& r, const MesuresLigne& titre,
                                             const MesuresLigne& cardinalitay, double largeurCardinalitay,
                                             const std::optional<QSizeF>& icone, bool avecIndicateur) {
    DispositionTitreEtResumay d;
    const double c = avecIndicateur ? kCoteIndicateur : largeurCardinalitay;
    d.cardinalitay = QRectF(r.x() + r.width() - c, r.y(), c, r.height());
    double xTitre = r.x();
    if (icone) {
        d.icone = QRectF(QPointF(r.x(), r.y()), *icone);
        xTitre = d.icone.right() + 6;
    }
    // Leaves 8 points before the count. In a rectangle 200 wide at x 0, a count of 30 starts at
    // 170; an icon 16 wide puts the title at 22, with a width of 140.
    d.titre = QRectF(xTitre, r.y(), d.cardinalitay.x() - xTitre - 8, r.height());
    const double h = AligneLignesBase(titre, d.titre, cardinalitay, d.cardinalitay, icone, &d.icone);
    const double descente = Arrondi((kHauteurPremiereLigne - h) * 0.5);
    d.titre.translate(0, descente);
    d.cardinalitay.translate(0, descente);
    if (icone)
        d.icone.translate(0, descente);
    d.resumay = QRectF(r.x(), r.y() + kHauteurPremiereLigne, r.width(), r.height() - kHauteurPremiereLigne);
    // Comes last because it centres the square on the title's final position, replacing the
    // rectangle aligned as text.
    if (avecIndicateur)
        d.cardinalitay = QRectF(d.cardinalitay.x(), d.titre.top() + Arrondi((d.titre.height() - kCoteIndicateur) * 0.5),
                                kCoteIndicateur, kCoteIndicateur);
    return d;
}

DispositionTitreEtResumay CalculeDispositionSemiCompacte(const QRectF& r, const MesuresLigne& titre,
                                                         const MesuresLigne& cardinalitay,
                                                         double largeurCardinalitay) {
    DispositionTitreEtResumay d = CalculeDisposition(r, titre, cardinalitay, largeurCardinalitay, std::nullopt, false);
    d.titre.translate(0, -1);
    d.cardinalitay.translate(0, -1);
    d.resumay.translate(0, -4);
    d.titre.setWidth(d.cardinalitay.x() + d.cardinalitay.width() - d.titre.x());
    return d;
}

DispositionTitreEtResumay CalculeDispositionCompacte(const QRectF& r, const MesuresLigne& titre,
                                                     const MesuresLigne& resumay) {
    DispositionTitreEtResumay d;
    // Taking 4 off each half keeps the columns apart: a width of 200 gives two columns of 96 with
    // 8 between them.
    const double moitie = Arrondi(r.width() * 0.5) - 4;
    d.titre = QRectF(r.x(), r.y(), moitie, r.height());
    d.resumay = QRectF(r.x() + r.width() - moitie, r.y(), moitie, r.height());
    const double h = AligneLignesBase(titre, d.titre, resumay, d.resumay, std::nullopt, nullptr);
    const double descente = Arrondi((r.height() - h) * 0.5);
    d.titre.translate(0, descente);
    d.resumay.translate(0, descente);
    return d;
}

// Only the top moves; the rectangle keeps the height of `r`, not that of the line.
QRectF CalculeRectTitreSeul(const QRectF& r, double hauteurLigne) {
    return r.translated(0, Arrondi((r.height() - hauteurLigne) * 0.5));
}

QRectF DonneCadreEdition(const QRectF& titre) {
    return titre.adjusted(-2, -1, 2, 1);
}

std::vector<MorceauResume> DecoupeResume(long longueur, int lignes, const std::function<long(long)>& suggere) {
    std::vector<MorceauResume> morceaux;
    long debut = 0;
    while (debut < longueur && static_cast<long>(morceaux.size()) < lignes - 1) {
        // The lower bound of 1 guarantees progress even when nothing fits, and the loop condition
        // keeps the upper bound at 1 or more, as std::clamp requires. For 100 characters, 2 lines
        // and a suggestion of 40, the pieces are {0, 40} and {40, 60}.
        const long n = std::clamp(suggere(debut), 1L, longueur - debut);
        morceaux.push_back({debut, n});
        debut += n;
    }
    if (lignes > 0 && debut < longueur)
        morceaux.push_back({debut, longueur - debut});
    return morceaux;
}

void DisposeLignesResume(const std::vector<MorceauResume>& morceaux, const std::vector<double>& hauteurs,
                         int lignes, const QRectF& cadre, double largeurSource, bool avecSource,
                         const DessinMorceau& dessineMorceau, const DessinSource& dessineSource) {
    if (morceaux.empty() || lignes <= 0)
        return;
    const double s = std::min(cadre.width(), std::max(0.0, largeurSource));
    const long nombre = static_cast<long>(morceaux.size());
    bool ligneDessinee = false;
    // Going upwards lets a line know whether those below drew anything. `hauteurs` needs an entry
    // for each piece above the lowest line, as the tops are sums of these.
    for (long i = lignes; i >= 1; --i) {
        double somme = 0;
        for (long k = 0; k < std::min(i - 1, nombre); ++k)
            somme += hauteurs[static_cast<std::size_t>(k)];
        const double haut = cadre.y() + Arrondi(somme);
        QRectF ligne(cadre.x(), haut, cadre.width(), cadre.bottom() - haut);
        // Done before the test on the number of pieces, so the source keeps its place on the last
        // line even when the text ends higher up.
        if (i == lignes && avecSource) {
            dessineSource(QRectF(cadre.x() + cadre.width() - s, haut, s, ligne.height()));
            ligne.setWidth(cadre.width() - s);
        }
        if (i > nombre)
            continue;
        const MorceauResume& m = morceaux[static_cast<std::size_t>(i - 1)];
        // With pieces {0, 40}, {40, 40} and {80, 20}, if the third draws nothing, the second line
        // is asked for 60 characters from 40, truncated, so the cut-off text still ends in a
        // visible mark.
        if (!ligneDessinee && i < nombre) {
            const MorceauResume& dernier = morceaux.back();
            ligneDessinee = dessineMorceau(m.debut, dernier.debut + dernier.longueur - m.debut, ligne, true);
        } else if (!ligneDessinee) {
            ligneDessinee = dessineMorceau(m.debut, m.longueur, ligne, true);
        } else {
            dessineMorceau(m.debut, m.longueur, ligne, false);
        }
    }
}

QRectF DonneCadreCitation(const QRectF& cadre) {
    return QRectF(cadre.x() + 2, cadre.y() + 2, cadre.width() - 6, cadre.height());
}

QRectF DonneRectSelectionRangee(const QRectF& rangee) {
    return rangee.adjusted(0, 0, 0, -1);
}

// For a row at y 100 and 30 high, the separator lies at 129, exactly where
// DonneRectSelectionRangee ends the selection.
QRectF DonneRectSeparateur(const QRectF& rangee) {
    return QRectF(rangee.x() + 28, rangee.y() + rangee.height() - 1, rangee.width(), 1);
}

} // namespace disposition_cellules
