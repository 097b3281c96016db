#include "fondrel/ChaineN.h"

#include <climits>

namespace sdd {

constinit const ChaineN kChaineNNulle; // usable from any static initialiser

ChaineN ChaineN::DepuisUniChaine(const UniChaine& s, int encodage) {
    return ChaineN(s.EnEncodage(encodage), encodage);
}

long ChaineN::DonneEntier() const {
    std::size_t i = 0;
    const std::size_t n = mesOctets.size();
    while (i < n && (mesOctets[i] == ' ' || (mesOctets[i] >= '\t' && mesOctets[i] <= '\r')))
        ++i;
    bool negatif = false;
    if (i < n && (mesOctets[i] == '-' || mesOctets[i] == '+'))
        negatif = mesOctets[i++] == '-';
    // Accumulated as a negative number so that LONG_MIN fits; saturates instead of overflowing.
    long valeur = 0;
    for (; i < n && mesOctets[i] >= '0' && mesOctets[i] <= '9'; ++i) {
        const int chiffre = mesOctets[i] - '0';
        if (valeur < (LONG_MIN + chiffre) / 10) {
            valeur = LONG_MIN;
            break;
        }
        valeur = valeur * 10 - chiffre;
    }
    if (negatif)
        return valeur;
    return valeur == LONG_MIN ? LONG_MAX : -valeur;
}

} // namespace sdd
