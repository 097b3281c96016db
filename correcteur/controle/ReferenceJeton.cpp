/*
 * Steps from token to token by asking the current sentence first and moving to its neighbour when
 * it has none left. Stepping off the text leaves a null reference that remembers the side and the
 * last sentence visited, from which the opposite step comes back. The ordering puts these null
 * references around the real tokens.
 */
#include "correcteur/controle/ReferenceJeton.h"

#include "correcteur/controle/Affichage.h"

ReferenceJeton ReferenceJeton::DebutPhrase(Affichage* phrase) {
    // One before index 0, so that JetonSuivant can stop on token 0 itself; FinPhrase starts one
    // past the last index for the same reason.
    int jeton = -1;
    if (phrase)
        phrase->JetonSuivant(jeton);
    return ReferenceJeton(phrase, jeton);
}

ReferenceJeton ReferenceJeton::FinPhrase(Affichage* phrase) {
    int jeton = phrase ? phrase->DonneNombreJetons() : 0;
    if (phrase)
        phrase->JetonPrecedent(jeton);
    return ReferenceJeton(phrase, jeton);
}

UniChaine ReferenceJeton::DonneTexte() const {
    return maPhrase ? maPhrase->DonneTexteJeton(monJeton) : UniChaine();
}

ReferenceJeton& ReferenceJeton::operator++() {
    // A reference already past the end, or default-made with monBord 0, matches neither branch and
    // stays put.
    if (!maPhrase) {
        if (monBord < 0 && maBordure)
            *this = DebutPhrase(maBordure);
        else if (monBord < 0)
            monBord = 1; // no text between the two ends
        return *this;
    }
    if (maPhrase->JetonSuivant(monJeton))
        return *this;
    // A sentence that walks no token is crossed too.
    Affichage* derniere = maPhrase;
    for (maPhrase = maPhrase->DonnePhraseSuivante(); maPhrase; maPhrase = maPhrase->DonnePhraseSuivante()) {
        derniere = maPhrase;
        monJeton = -1;
        if (maPhrase->JetonSuivant(monJeton))
            return *this;
    }
    monJeton = 0;
    monBord = 1;
    maBordure = derniere;
    return *this;
}

ReferenceJeton& ReferenceJeton::operator--() {
    if (!maPhrase) {
        if (monBord > 0 && maBordure)
            *this = FinPhrase(maBordure);
        else if (monBord > 0)
            monBord = -1;
        return *this;
    }
    if (maPhrase->JetonPrecedent(monJeton))
        return *this;
    Affichage* premiere = maPhrase;
    for (maPhrase = maPhrase->DonnePhrasePrecedente(); maPhrase; maPhrase = maPhrase->DonnePhrasePrecedente()) {
        premiere = maPhrase;
        monJeton = maPhrase->DonneNombreJetons();
        if (maPhrase->JetonPrecedent(monJeton))
            return *this;
    }
    monJeton = 0;
    monBord = -1;
    maBordure = premiere;
    return *this;
}

bool operator<(const ReferenceJeton& a, const ReferenceJeton& b) {
    if (!a.maPhrase || !b.maPhrase) {
        // Off the text: before the start, or after the end.
        const int ba = a.maPhrase ? 0 : a.monBord;
        // A real token counts as 0, between -1 and 1. Two null references on the same side compare
        // equal, so neither is less.
        const int bb = b.maPhrase ? 0 : b.monBord;
        return ba < bb;
    }
    if (a.maPhrase != b.maPhrase) {
        const int da = a.maPhrase->DonneDebutAvantEdition();
        const int db = b.maPhrase->DonneDebutAvantEdition();
        if (da != db)
            return da < db;
        // Separates different sentences that start at the same place, which operator== holds to be
        // different.
        return a.maPhrase->DonneIndice() < b.maPhrase->DonneIndice();
    }
    return a.monJeton < b.monJeton;
}
