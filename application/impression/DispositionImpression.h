#pragma once

// Where things go on the pages of the print views, without Qt. Measures share one unit; y grows
// downwards; pages are stacked one paper height apart and numbered from 1.

#include "fondation/qt/impression/PaginationRangees.h"

#include <cstddef>
#include <vector>

// The page frame shared by the print views: paper and margins.
struct PageImpression {
    double largeurPapier = 0;
    double hauteurPapier = 0;
    MargesImpression marges;

    // Never negative.
    double DonneHauteurZoneImprimable() const;
    double DonneLargeurZoneImprimable() const;
    bool EstImprimable() const;
    // The zero rect for a page of 0 or below.
    RectImpression DonneRectPage(long page) const;
};

// Snapshots of several views, a given number to a page (two for the application's prints), each
// under a title line when there are titles. Rects are relative to the printable zone of the
// stacked pages.
class DispositionVuesParPage {
public:
    static constexpr double kHauteurTitre = 20;

    DispositionVuesParPage(PageImpression page, std::size_t nombreDeVues, bool avecTitres,
                           long vuesParPage = 2);
    long DonneNombreDePages() const;
    // The zero rect for a view that does not exist.
    RectImpression DonneRectVue(std::size_t vue) const;
    RectImpression DonneRectTitre(std::size_t vue) const;
    // 1-based.
    long DonnePageDeVue(std::size_t vue) const;

private:
    PageImpression maPage;
    std::size_t monNombreDeVues;
    bool avecTitres;
    long mesVuesParPage;
};

// Views stacked down the pages at the printable width, each reduced so that it fits that width
// (times a reduction factor), 12 below the top of a page and 24 apart. A view that would pass the
// bottom of the printable zone starts the next page, unless it is already the first on its page; a
// view longer than what is left of its page goes on over the next pages, 12 below each top, and the
// next view follows its end.
struct TrancheVue {
    long page = 1;
    double y = 0;       // in the stacked pages, like the view's frame
    double debut = 0;   // from the top of the reduced view
    double hauteur = 0; // reduced
    friend bool operator==(const TrancheVue&, const TrancheVue&) = default;
};

struct VueEmpilee {
    RectImpression cadre; // reduced, in the stacked pages (relative to the printable zone's left)
    double facteur = 1;   // applied to the view's own size
    long page = 1;        // where it starts
    std::vector<TrancheVue> tranches; // its part on each page, in order
};

struct EmpilementVues {
    std::vector<VueEmpilee> vues;
    long pages = 0;
};

// `tailles`: width and height of each view's whole document. Widths of 0 or below are not reduced.
EmpilementVues EmpileVues(const PageImpression& page, const std::vector<std::pair<double, double>>& tailles,
                          double facteurDiminution = 1);

// The bottom of a page that never cuts a row: `rangees` are the top and height of each row in
// order. A row cut by the proposed bottom begins the next page; a bottom between rows or below the
// last stays.
double AjusteBasDePage(const std::vector<std::pair<double, double>>& rangees, double basPropose);

// The pages of a view cut by the printable height: the offsets of each page's slice in the view.
// A view of no height has one page; a page without printable height has none.
std::vector<double> DecoupeEnPages(double hauteurVue, double hauteurImprimable,
                                   const std::vector<std::pair<double, double>>& rangees = {});
