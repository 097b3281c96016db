/*
 * Computes a row's triangle and cell frames in two stages: the Herite functions indent by tree
 * depth, then DonneCadreTriangle and DonneCadreCellule adjust that result to the row's flags.
 */
#include "correcteur/panneaux/GeometrieListeCorr.h"

CadreListe DonneCadreTriangleHerite(const RangeeListe& r) {
    return CadreListe{r.colonne.x + r.niveauArbre * r.indentation, r.colonne.y, r.indentation, r.colonne.hauteur};
}

CadreListe DonneCadreCelluleHerite(const RangeeListe& r) {
    if (r.indiceColonne != 0 && r.indiceColonne != -1)
        return r.colonne;
    const double decalage = (r.niveauArbre + 1) * r.indentation;
    return CadreListe{r.colonne.x + decalage, r.colonne.y, r.colonne.largeur - decalage, r.colonne.hauteur};
}

CadreListe DonneCadreTriangle(const RangeeListe& r) {
    if (r.dessineTriangle && !*r.dessineTriangle)
        return CadreListe{};
    CadreListe cadre = DonneCadreTriangleHerite(r);
    cadre.x -= 3;
    cadre.y += 1;
    return cadre;
}

CadreListe DonneCadreCellule(const RangeeListe& r) {
    CadreListe cadre = DonneCadreCelluleHerite(r);
    if (r.reduitIndentation) {
        const double x = r.niveau * r.indentation;
        cadre.largeur = cadre.DonneDroite() - x;
        cadre.x = x;
        return cadre;
    }
    if (r.indiceColonne != 0 && r.indiceColonne != -1)
        return cadre;
    // An unset value counts as no triangle here, whereas DonneCadreTriangle still returns a frame
    // for it.
    if (r.dessineTriangle.value_or(false))
        return cadre;
    // Depth 2, level 1 and indentation 16 give 22: the cell moves from 48 to 26, and widening it
    // by 22 keeps its right edge.
    const double decalage = (r.niveauArbre - r.niveau) * r.indentation + 6;
    cadre.x -= decalage;
    cadre.largeur += decalage;
    return cadre;
}
