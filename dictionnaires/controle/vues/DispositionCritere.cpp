/*
 * Computes the frames of a criterion row in one left-to-right pass, each x depending on the frame
 * before it, then derives from those frames the width the row needs.
 */
#include "dictionnaires/controle/vues/DispositionCritere.h"

#include <algorithm>
#include <cmath>

namespace disposition_critere {

namespace {

double Centre(double hauteurRangee, double hauteur) {
    // Halves round away from zero: a height of 21 in a row of 30 gives 4.5, hence 5. A control
    // taller than the row gets a negative y.
    return std::round((hauteurRangee - hauteur) / 2);
}

} // namespace

Disposition DisposeRangee(const std::vector<Element>& elements, std::optional<Taille> boutonSupprimer,
                          double largeurRangee, double hauteurRangee) {
    Disposition disposition;
    disposition.cadres.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        double x = 0;
        // Only y is rounded: a first label 20 wide gets x = (31 - 20) / 2 + 2 = 7.5.
        if (i == 0)
            x = (kXEtiquetteCritere - e.taille.largeur) / 2 + 2;
        else if (i == 1)
            x = kXEtiquetteCritere;
        else
            x = disposition.cadres.back().Droite() + (e.estStepper ? kEcartStepper : kEcart);
        disposition.cadres.push_back(Cadre{x, Centre(hauteurRangee, e.taille.hauteur), e.taille.largeur, e.taille.hauteur});
    }
    if (boutonSupprimer)
        disposition.boutonSupprimer = Cadre{largeurRangee - boutonSupprimer->largeur - kMargeSupprimer,
                                            Centre(hauteurRangee, boutonSupprimer->hauteur), boutonSupprimer->largeur,
                                            boutonSupprimer->hauteur};
    return disposition;
}

double LargeurMinimale(const Disposition& disposition) {
    double droite = 0;
    for (const Cadre& c : disposition.cadres)
        droite = std::max(droite, c.Droite());
    // The button's frame depends on the row's width, so only its own width counts here: a right
    // edge at 200.5 and a button of 20 give 236.5, hence 237.
    if (disposition.boutonSupprimer)
        droite += kEcart + disposition.boutonSupprimer->largeur + kMargeSupprimer;
    return std::ceil(droite);
}

} // namespace disposition_critere
