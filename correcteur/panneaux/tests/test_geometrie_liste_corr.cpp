#include "correcteur/panneaux/GeometrieListeCorr.h"

#include <gtest/gtest.h>

namespace {

// A column 200 points wide at x = 0, a row 16 high at y = 10, 16 points per level.
RangeeListe Rangee(int niveauArbre, int niveau, std::optional<bool> triangle, bool reduit = false, int colonne = 0) {
    RangeeListe r;
    r.colonne = CadreListe{0, 10, 200, 16};
    r.indiceColonne = colonne;
    r.niveauArbre = niveauArbre;
    r.niveau = niveau;
    r.dessineTriangle = triangle;
    r.reduitIndentation = reduit;
    if (colonne == 1)
        r.colonne = CadreListe{200, 10, 100, 16};
    return r;
}

TEST(GeometrieListeCorr, CadreDesCellules) {
    struct Cas {
        const char* quoi;
        RangeeListe rangee;
        CadreListe attendu;
    };
    const Cas cas[] = {
        // Reduced indentation: level 2 starts at 32 whatever the tree depth, right edge kept.
        {"réduite, niveau 2 à la profondeur 3", Rangee(3, 2, true, true), {32, 10, 168, 16}},
        {"réduite, niveau 2 sans triangle", Rangee(2, 2, false, true), {32, 10, 168, 16}},
        {"réduite, niveau 0", Rangee(1, 0, std::nullopt, true), {0, 10, 200, 16}},
        // A row that shows its triangle keeps the inherited frame.
        {"avec triangle", Rangee(1, 1, true), {32, 10, 168, 16}},
        // A row without triangle takes the triangle's room and 6 points more.
        {"sans triangle", Rangee(1, 1, false), {26, 10, 174, 16}},
        {"le délégué ne dit rien", Rangee(1, 1, std::nullopt), {26, 10, 174, 16}},
        {"premier niveau sans triangle", Rangee(0, 0, false), {10, 10, 190, 16}},
        // A language group is in the tree but is no level: its children take back its indentation.
        {"sous un groupe de langue", Rangee(2, 1, false), {26, 10, 174, 16}},
        {"sous un groupe de langue, avec triangle", Rangee(2, 1, true), {48, 10, 152, 16}},
        // Other columns are left alone.
        {"deuxième colonne", Rangee(2, 1, false, false, 1), {200, 10, 100, 16}},
    };
    for (const Cas& c : cas) {
        const CadreListe obtenu = DonneCadreCellule(c.rangee);
        EXPECT_EQ(obtenu, c.attendu) << c.quoi << " : " << obtenu.x << ", " << obtenu.y << ", " << obtenu.largeur
                                     << ", " << obtenu.hauteur;
    }
}

TEST(GeometrieListeCorr, CadreDuTriangle) {
    struct Cas {
        const char* quoi;
        RangeeListe rangee;
        CadreListe attendu;
    };
    const Cas cas[] = {
        {"dessiné, premier niveau", Rangee(0, 0, true), {-3, 11, 16, 16}},
        {"dessiné, profondeur 2", Rangee(2, 1, true), {29, 11, 16, 16}},
        {"le délégué ne dit rien", Rangee(1, 1, std::nullopt), {13, 11, 16, 16}},
        // No triangle: nothing drawn, nothing to click.
        {"refusé", Rangee(1, 1, false), {0, 0, 0, 0}},
    };
    for (const Cas& c : cas) {
        const CadreListe obtenu = DonneCadreTriangle(c.rangee);
        EXPECT_EQ(obtenu, c.attendu) << c.quoi;
    }
    EXPECT_FALSE(DonneCadreTriangle(Rangee(1, 1, false)).Contient(0, 0));
}

} // namespace
