/*
 * Works out on which page, and where on it, each row of a print falls, with the margins and column
 * widths around it. The constructor turns paper, margins and row height into one number, the rows
 * that a page holds; the page count, the row positions and the lookups between rows and pages
 * derive from it. A value of 0 there means that nothing prints, and the methods that divide by it
 * test for that first.
 */
#include "fondation/qt/impression/PaginationRangees.h"

#include <algorithm>
#include <cmath>

MargesImpression CalculeMargesImpression(double largeurPapier, double hauteurPapier, RectImpression zone,
                                         double margeSup, double margeInf) {
    // Each dimension is brought back on its own: a zone at x = -10 and 700 wide on a paper of 600
    // becomes 0 and 600, while its height stays.
    if (zone.largeur > largeurPapier) {
        zone.x = 0;
        zone.largeur = largeurPapier;
    }
    if (zone.hauteur > hauteurPapier) {
        zone.y = 0;
        zone.hauteur = hauteurPapier;
    }
    MargesImpression marges;
    // y runs downwards, so the bottom edge is what remains below the zone: 800 - 18 - 764 + 20 =
    // 38.
    marges.bas = hauteurPapier - zone.y - zone.hauteur + margeInf;
    marges.haut = zone.y + margeSup;
    marges.gauche = zone.x + 40;
    marges.droite = largeurPapier - zone.x - zone.largeur + 10;
    return marges;
}

std::vector<double> CalculeLargeursColonnes(const std::vector<ColonneImpression>& colonnes,
                                            double largeurImprimable) {
    double fixes = 0;
    double variables = 0;
    for (const ColonneImpression& c : colonnes)
        (c.fixe ? fixes : variables) += std::max(0.0, c.largeur);
    const double reste = std::max(0.0, largeurImprimable - fixes);
    std::vector<double> largeurs;
    largeurs.reserve(colonnes.size());
    for (const ColonneImpression& c : colonnes) {
        const double largeur = std::max(0.0, c.largeur);
        // A zero sum must not be divided by; each resizable width is then 0 already. Otherwise
        // widths of 100 and 300 sharing 200 give 50 and 150.
        if (c.fixe || variables <= 0)
            largeurs.push_back(largeur);
        else
            largeurs.push_back(largeur * reste / variables);
    }
    return largeurs;
}

PaginationRangees::PaginationRangees(double largeurPapier, double hauteurPapier, MargesImpression marges,
                                     double hauteurRangee, long nombreDeRangees)
    : maLargeurPapier(std::isfinite(largeurPapier) ? largeurPapier : 0),
      maHauteurPapier(std::isfinite(hauteurPapier) ? hauteurPapier : 0), mesMarges(marges),
      maHauteurRangee(std::isfinite(hauteurRangee) ? std::max(0.0, hauteurRangee) : 0),
      monNombreDeRangees(std::max(0L, nombreDeRangees)) {
    if (!EstImprimable())
        mesRangeesParPage = 0;
    else if (maHauteurRangee <= 0)
        mesRangeesParPage = std::max(1L, monNombreDeRangees);
    else {
        const double parPage = std::floor(DonneHauteurZoneImprimable() / maHauteurRangee);
        // The bounds come before the cast, since converting a double beyond the range of long is
        // undefined and a tiny row height can push the quotient that far.
        mesRangeesParPage = parPage < 1 ? 1 : parPage > 1e15 ? 1000000000000000L : static_cast<long>(parPage);
    }
}

double PaginationRangees::DonneHauteurZoneImprimable() const {
    const double h = maHauteurPapier - mesMarges.haut - mesMarges.bas;
    return std::isfinite(h) ? std::max(0.0, h) : 0;
}

double PaginationRangees::DonneLargeurZoneImprimable() const {
    const double l = maLargeurPapier - mesMarges.gauche - mesMarges.droite;
    return std::isfinite(l) ? std::max(0.0, l) : 0;
}

bool PaginationRangees::EstImprimable() const {
    return maLargeurPapier > 0 && maHauteurPapier > 0 && DonneHauteurZoneImprimable() > 0 &&
           DonneLargeurZoneImprimable() > 0;
}

bool PaginationRangees::RangeesCoupees() const {
    return EstImprimable() && maHauteurRangee > DonneHauteurZoneImprimable();
}

long PaginationRangees::DonneNombreDePages() const {
    if (mesRangeesParPage <= 0 || monNombreDeRangees == 0)
        return 0;
    // 25 rows at 10 a page give 2 full pages plus 1 for the remainder; 30 rows give exactly 3.
    return monNombreDeRangees / mesRangeesParPage + (monNombreDeRangees % mesRangeesParPage ? 1 : 0);
}

RectImpression PaginationRangees::DonneRectPage(long page) const {
    if (page <= 0)
        return {};
    return {0, static_cast<double>(page - 1) * maHauteurPapier, maLargeurPapier, maHauteurPapier};
}

RectImpression PaginationRangees::DonneRectRangee(long rangee) const {
    if (rangee < 0 || rangee >= monNombreDeRangees || mesRangeesParPage <= 0)
        return {};
    const double hauteur = std::min(maHauteurRangee, DonneHauteurZoneImprimable());
    // Pages advance by the whole paper height, margins included: row 13, at 10 rows of height 10 a
    // page on a paper of 160, lies at 3 × 10 + 1 × 160 = 190.
    return {0,
            static_cast<double>(rangee % mesRangeesParPage) * maHauteurRangee +
                static_cast<double>(rangee / mesRangeesParPage) * maHauteurPapier,
            DonneLargeurZoneImprimable(), hauteur};
}

RectImpression PaginationRangees::DonneRectRangeeDansSaPage(long rangee) const {
    if (rangee < 0 || rangee >= monNombreDeRangees || mesRangeesParPage <= 0)
        return {};
    RectImpression rect = DonneRectRangee(rangee);
    rect.x = mesMarges.gauche;
    rect.y = mesMarges.haut + static_cast<double>(rangee % mesRangeesParPage) * maHauteurRangee;
    return rect;
}

long PaginationRangees::DonnePageDeRangee(long rangee) const {
    if (rangee < 0 || rangee >= monNombreDeRangees || mesRangeesParPage <= 0)
        return 0;
    return rangee / mesRangeesParPage + 1;
}

std::pair<long, long> PaginationRangees::DonneRangeesDeLaPage(long page) const {
    if (page <= 0 || page > DonneNombreDePages())
        return {0, 0};
    const long premiere = (page - 1) * mesRangeesParPage;
    // The last page may be short: page 3 of 25 rows at 10 a page is [20, 25), not [20, 30).
    return {premiere, std::min(monNombreDeRangees, premiere + mesRangeesParPage)};
}
