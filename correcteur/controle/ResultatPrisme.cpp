/*
 * Cuts a match and its surroundings out of the window's text, each piece trimmed at a line break
 * so that a result row stays on one line.
 */
#include "correcteur/controle/ResultatPrisme.h"

#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondrel/InfoUniCaractere.h"

#include <algorithm>

UniChaine CoupeAuPremierSautDeLigne(const UniChaine& texte) {
    for (long i = 0; i < texte.Longueur(); ++i)
        if (EstSautDeLigne(texte[i]))
            return texte.SousChaine(0, i);
    return texte;
}

UniChaine GardeApresDernierSautDeLigne(const UniChaine& texte) {
    for (long i = texte.Longueur() - 1; i >= 0; --i)
        if (EstSautDeLigne(texte[i]))
            return texte.SousChaine(i + 1);
    return texte;
}

ExtraitsMots DonneExtraitsMots(const IFenCorrecteur& fenetre, int debut, int fin) {
    const int longueur = static_cast<int>(fenetre.DonneLongueur());
    ExtraitsMots extraits;
    extraits.occurrence = CoupeAuPremierSautDeLigne(fenetre.DonneSousChaine(debut, fin));
    // The bounds are clamped to the text: a match at 30 takes its left context from 0, not from
    // -70, and the right context stops at the text's length.
    extraits.avant = GardeApresDernierSautDeLigne(
        fenetre.DonneSousChaine(std::max(debut - ExtraitsMots::kLongueurContexte, 0), debut));
    extraits.apres = CoupeAuPremierSautDeLigne(
        fenetre.DonneSousChaine(fin, std::min(fin + ExtraitsMots::kLongueurContexte, longueur)));
    return extraits;
}
