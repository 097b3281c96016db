#include "vitrane/noyau/IndicateurMotDicoPerso.h"

namespace {

TexteAttribue CreeIndicateur() {
    AttributsTexte attributs;
    attributs.couleur = CouleurRVBA{31, 102, 177, 255};
    return TexteAttribue(UniChaine(u"\u270E\u00A0"), attributs);
}

} // namespace

const TexteAttribue kIndicateurMotDicoPerso = CreeIndicateur();

TexteAttribue AvecIndicateurMotDicoPerso(const TexteAttribue& titre) {
    TexteAttribue marque = kIndicateurMotDicoPerso;
    // The mark in the title's font, so that both sit on one baseline at one size.
    if (!titre.EstVide()) {
        if (const auto& police = titre.DonneAttributsA(0).police) {
            AttributsTexte attributs;
            attributs.police = police;
            marque.AjouteAttributs(0, marque.Longueur(), attributs);
        }
    }
    return marque + titre;
}
