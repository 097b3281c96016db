/*
 * Turns paper sizes, margins and view heights into page counts and rectangles by arithmetic alone.
 * PageImpression gives the printable zone and the top of each page; DispositionVuesParPage shares
 * that zone out in slots, while EmpileVues walks down it and slices a view that runs past the
 * bottom. DecoupeEnPages knows nothing of paper: it cuts one view's height and asks
 * AjusteBasDePage where a page may end. No function keeps state between calls, and a page without
 * printable area yields zero pages.
 */
#include "application/impression/DispositionImpression.h"

#include <algorithm>
#include <cmath>

double PageImpression::DonneHauteurZoneImprimable() const {
    const double h = hauteurPapier - marges.haut - marges.bas;
    // Margins larger than the paper clamp to 0. The finite test is needed as well, since an
    // infinite paper height would pass through std::max unchanged.
    return std::isfinite(h) ? std::max(0.0, h) : 0;
}

double PageImpression::DonneLargeurZoneImprimable() const {
    const double l = largeurPapier - marges.gauche - marges.droite;
    return std::isfinite(l) ? std::max(0.0, l) : 0;
}

bool PageImpression::EstImprimable() const {
    return largeurPapier > 0 && hauteurPapier > 0 && DonneHauteurZoneImprimable() > 0 &&
           DonneLargeurZoneImprimable() > 0;
}

RectImpression PageImpression::DonneRectPage(long page) const {
    if (page <= 0)
        return {};
    // With a paper height of 842, page 3 starts at 2 * 842 = 1684.
    return {0, static_cast<double>(page - 1) * hauteurPapier, largeurPapier, hauteurPapier};
}

// At least one view to a page, because the other methods divide by this number.
DispositionVuesParPage::DispositionVuesParPage(PageImpression page, std::size_t nombreDeVues, bool titres,
                                               long vuesParPage)
    : maPage(page), monNombreDeVues(nombreDeVues), avecTitres(titres),
      mesVuesParPage(std::max(1L, vuesParPage)) {}

long DispositionVuesParPage::DonneNombreDePages() const {
    if (!maPage.EstImprimable())
        return 0;
    const long n = static_cast<long>(monNombreDeVues);
    // Rounds up: 5 views at 2 to a page give 2 full pages plus 1 for the remainder.
    return n / mesVuesParPage + (n % mesVuesParPage ? 1 : 0);
}

long DispositionVuesParPage::DonnePageDeVue(std::size_t vue) const {
    return vue < monNombreDeVues ? static_cast<long>(vue) / mesVuesParPage + 1 : 0;
}

RectImpression DispositionVuesParPage::DonneRectVue(std::size_t vue) const {
    if (vue >= monNombreDeVues)
        return {};
    const long i = static_cast<long>(vue);
    const long page = i / mesVuesParPage;
    const long k = i % mesVuesParPage;
    // On the last page, the views left there share it.
    const long reste = static_cast<long>(monNombreDeVues) - page * mesVuesParPage;
    const long n = std::min(mesVuesParPage, reste);
    const double h = maPage.DonneHauteurZoneImprimable();
    const double t = avecTitres ? kHauteurTitre : 0;
    // With 4 views, 2 to a page, a zone 700 high, paper 842 high and titles of 20, view 3 has page
    // 1 and k 1: y is 842 + 350 + 20 = 1212 and the height is 350 - 20 = 330.
    return {0,
            maPage.hauteurPapier * static_cast<double>(page) +
                h / static_cast<double>(n) * static_cast<double>(k) + t,
            maPage.DonneLargeurZoneImprimable(), std::max(0.0, h / static_cast<double>(n) - t)};
}

RectImpression DispositionVuesParPage::DonneRectTitre(std::size_t vue) const {
    if (vue >= monNombreDeVues)
        return {};
    const long i = static_cast<long>(vue);
    const double h = maPage.DonneHauteurZoneImprimable();
    return {0,
            maPage.hauteurPapier * static_cast<double>(i / mesVuesParPage) +
                h / static_cast<double>(mesVuesParPage) * static_cast<double>(i % mesVuesParPage),
            maPage.DonneLargeurZoneImprimable(), kHauteurTitre};
}

EmpilementVues EmpileVues(const PageImpression& page, const std::vector<std::pair<double, double>>& tailles,
                          double facteurDiminution) {
    EmpilementVues empilement;
    if (!page.EstImprimable())
        return empilement;
    const double l = page.DonneLargeurZoneImprimable();
    const double h = page.DonneHauteurZoneImprimable();
    const double diminution =
        facteurDiminution > 0 && std::isfinite(facteurDiminution) ? facteurDiminution : 1;
    empilement.pages = 1;
    RectImpression pageCourante = page.DonneRectPage(1);
    double y = pageCourante.y + 12;
    // Where a view goes on at the top of the next page (12 below it, when the zone allows).
    const double retrait = std::min(12.0, h / 2);
    for (const auto& [largeur, hauteur] : tailles) {
        VueEmpilee vue;
        const double hauteurDocument = std::isfinite(hauteur) ? std::max(0.0, hauteur) : 0;
        RectImpression f{0, y, l, hauteurDocument};
        if (f.y > pageCourante.y + 12 && f.y + f.hauteur > pageCourante.y + h) {
            ++empilement.pages;
            pageCourante = page.DonneRectPage(empilement.pages);
            f.y = pageCourante.y + 12;
        }
        vue.facteur = diminution;
        if (largeur > 0 && std::isfinite(largeur) && l / largeur < 1)
            vue.facteur *= l / largeur;
        f.largeur = (largeur > 0 && std::isfinite(largeur) ? largeur : l) * vue.facteur;
        f.hauteur = hauteurDocument * vue.facteur;
        vue.cadre = f;
        vue.page = empilement.pages;
        // Its part on each page, down to its end.
        TrancheVue tranche{empilement.pages, f.y, 0, 0};
        // With paper 842 high and a zone of 700, a view 1000 high at y 12 fills 688, then goes on
        // at 854 with debut 688 for the last 312; the next view starts at 854 + 312 + 24 = 1190.
        // The loop ends because `retrait` leaves at least half the zone free on each new page.
        for (;;) {
            const double reste = f.hauteur - tranche.debut;
            const double place = std::max(0.0, pageCourante.y + h - tranche.y);
            tranche.hauteur = std::min(reste, place);
            vue.tranches.push_back(tranche);
            if (reste <= place)
                break;
            tranche.debut += tranche.hauteur;
            pageCourante = page.DonneRectPage(++empilement.pages);
            tranche = {empilement.pages, pageCourante.y + retrait, tranche.debut, 0};
        }
        empilement.vues.push_back(vue);
        y = tranche.y + tranche.hauteur + 24;
    }
    return empilement;
}

double AjusteBasDePage(const std::vector<std::pair<double, double>>& rangees, double basPropose) {
    for (const auto& [haut, hauteur] : rangees) {
        // The top is included and the bottom is not, so a cut falling exactly between two rows
        // belongs to the lower one and stays put.
        if (basPropose >= haut && basPropose < haut + hauteur)
            // The row starts the page when it is cut; a row at the very top stays, cut.
            return haut + hauteur > basPropose && haut < basPropose ? haut : basPropose;
    }
    return basPropose;
}

std::vector<double> DecoupeEnPages(double hauteurVue, double hauteurImprimable,
                                   const std::vector<std::pair<double, double>>& rangees) {
    std::vector<double> debuts;
    // Written as a negation so that NaN is refused too.
    if (!(hauteurImprimable > 0) || !std::isfinite(hauteurImprimable))
        return debuts;
    const double total = std::isfinite(hauteurVue) ? std::max(0.0, hauteurVue) : 0;
    double debut = 0;
    // For a view of 150 with rows of 30 and pages of 70, the proposed bottom 70 moves up to 60,
    // then 130 up to 120, and 190 ends the loop: the offsets are 0, 60 and 120. Testing at the end
    // is what gives a view of no height its one page.
    do {
        debuts.push_back(debut);
        double bas = debut + hauteurImprimable;
        const double ajuste = AjusteBasDePage(rangees, bas);
        // A row taller than the page would never move on: it is cut instead.
        if (ajuste > debut)
            bas = ajuste;
        debut = bas;
    } while (debut < total);
    return debuts;
}
