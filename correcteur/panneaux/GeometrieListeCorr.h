#pragma once

// Where the corrector's outline puts the disclosure triangle and the cells of a row. The tree view
// underneath indents every level alike; the outline gives it no indentation and places both itself
// from these rules, so that rows that show no triangle, and groups that are no level of their own,
// take back the room they do not use. Plain geometry, in points, in the view's coordinates.

#include <optional>

struct CadreListe {
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;

    double DonneDroite() const { return x + largeur; }
    bool EstVide() const { return largeur <= 0 || hauteur <= 0; }
    bool Contient(double px, double py) const {
        return !EstVide() && px >= x && px < x + largeur && py >= y && py < y + hauteur;
    }
    friend bool operator==(const CadreListe&, const CadreListe&) = default;
};

// What a row is, for its geometry.
struct RangeeListe {
    CadreListe colonne;      // the column's rectangle on this row
    int indiceColonne = 0;   // −1: the row as a whole
    int niveauArbre = 0;     // depth in the tree (0 at the top level)
    int niveau = 0;          // the level the delegate gives (groups that are no level not counted)
    double indentation = 16; // per level
    bool reduitIndentation = false;
    // Whether the delegate draws the triangle of the row; nothing when it does not say.
    std::optional<bool> dessineTriangle;
};

// The frames an outline that indents every tree level would give: the triangle in the indentation
// of the row's depth, one indentation wide; the cell of column 0 after it.
CadreListe DonneCadreTriangleHerite(const RangeeListe& rangee);
CadreListe DonneCadreCelluleHerite(const RangeeListe& rangee);

// The triangle: none (the zero frame, nothing to click) when the delegate says the row shows none;
// otherwise the inherited frame moved 3 points left and 1 down.
CadreListe DonneCadreTriangle(const RangeeListe& rangee);

// A cell of the row. With reduced indentation the cell starts at level × indentation and keeps its
// right edge. Column 0 (or the whole row) of a row without triangle takes the room of the levels
// it does not count and of the triangle.
CadreListe DonneCadreCellule(const RangeeListe& rangee);
