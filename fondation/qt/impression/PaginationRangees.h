#pragma once

// Paging of printed rows, without Qt: the page and row rectangles, the rows that fit a page and the
// print widths of the columns. Any unit will do as long as all measures share it (the printing code
// uses the printer's device pixels).
//
// Pages are stacked downwards one paper height apart; page numbers start at 1. A row never
// straddles two pages. A row taller than the printable height is alone on its page and cut at the
// bottom of the printable zone. Nothing here divides by a size that may be zero: a paper or a
// printable zone of zero or negative size has no page at all.

#include <utility>
#include <vector>

struct RectImpression {
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;

    friend bool operator==(const RectImpression&, const RectImpression&) = default;
};

struct MargesImpression {
    double haut = 0;
    double bas = 0;
    double gauche = 0;
    double droite = 0;

    friend bool operator==(const MargesImpression&, const MargesImpression&) = default;
};

// The margins of a print: the unprintable edges of the paper (the imageable zone, y downwards,
// brought back to the paper when it overflows it) plus the extra top and bottom asked by the caller,
// 40 on the left and 10 on the right.
MargesImpression CalculeMargesImpression(double largeurPapier, double hauteurPapier,
                                         RectImpression zoneImageable, double margeSup, double margeInf);

// A column as shown: its width and whether the user may resize it.
struct ColonneImpression {
    double largeur = 0;
    bool fixe = false;
};

// Fixed columns keep their width; the resizable ones share what the fixed ones leave of the
// printable width, in proportion to their widths. Resizable columns of no width at all keep 0, and
// a share that would be negative gives 0.
std::vector<double> CalculeLargeursColonnes(const std::vector<ColonneImpression>& colonnes,
                                            double largeurImprimable);

class PaginationRangees {
public:
    PaginationRangees(double largeurPapier, double hauteurPapier, MargesImpression marges,
                      double hauteurRangee, long nombreDeRangees);

    double DonneLargeurPapier() const { return maLargeurPapier; }
    double DonneHauteurPapier() const { return maHauteurPapier; }
    const MargesImpression& DonneMarges() const { return mesMarges; }
    // Never negative.
    double DonneHauteurZoneImprimable() const;
    double DonneLargeurZoneImprimable() const;
    double DonneHauteurRangee() const { return maHauteurRangee; }
    long DonneNombreDeRangees() const { return monNombreDeRangees; }

    // False when the paper or its printable zone has no size: nothing prints.
    bool EstImprimable() const;
    // Rows that fit a page whole; 1 when a row is taller than the printable zone (it is cut), every
    // row when rows have no height; 0 when nothing prints.
    long DonneRangeesParPage() const { return mesRangeesParPage; }
    // A row is taller than the printable zone and is cut at its bottom.
    bool RangeesCoupees() const;
    // 0 for no rows or nothing printable.
    long DonneNombreDePages() const;

    // The page in the stacked pages; the zero rect for a page of 0 or below.
    RectImpression DonneRectPage(long page) const;
    // The row in the stacked pages, relative to the printable zone of each page (x = 0); its height
    // is cut to the printable height. The zero rect for a row that does not exist.
    RectImpression DonneRectRangee(long rangee) const;
    // The same on its own page: the paper's corner is the origin, margins included.
    RectImpression DonneRectRangeeDansSaPage(long rangee) const;
    // 1-based; 0 for a row that does not exist.
    long DonnePageDeRangee(long rangee) const;
    // The rows of a page, [first, end); empty for a page that does not exist.
    std::pair<long, long> DonneRangeesDeLaPage(long page) const;

private:
    double maLargeurPapier;
    double maHauteurPapier;
    MargesImpression mesMarges;
    double maHauteurRangee;
    long monNombreDeRangees;
    long mesRangeesParPage = 0;
};
