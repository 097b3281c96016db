#include "dictionnaires/fenetre/PlacementPage.h"

#include <algorithm>

PlacementBarreEtPage PlaceBarreEtPage(double largeur, double hauteur, const CadrePage& barre, const CadrePage& page,
                                      bool barreAffichee) {
    PlacementBarreEtPage placement;
    placement.barre = barre;
    placement.barre.y = barreAffichee ? hauteur - barre.hauteur : hauteur;
    placement.page = page;
    placement.page.largeur = largeur;
    // A container smaller than the bar leaves the page empty rather than upside down.
    placement.page.hauteur = std::max(0.0, placement.barre.y - page.y);
    return placement;
}

PlacementPourNote PlacePagePourNote(const CadrePage& page, double hauteurNote) {
    PlacementPourNote placement;
    double n = std::max(0.0, hauteurNote);
    if (page.y > n)
        placement.aRedessiner = CadrePage{0, n, page.largeur, page.y - n};
    if (n > 0) {
        placement.separateur = CadrePage{0, n, page.largeur, 1};
        n += 1;
    }
    placement.page = CadrePage{0, n, page.largeur, std::max(0.0, page.haut() - n)};
    return placement;
}
