#pragma once

// sdd::ChaineN: a narrow (8-bit) string with the encoding of its bytes.

#include "fondrel/UniChaine.h"

#include <string>

namespace sdd {

class ChaineN {
public:
    ChaineN() = default;
    ChaineN(const char* octets, int encodage = UniChaine::kSysteme) : mesOctets(octets ? octets : ""), monEncodage(encodage) {}
    ChaineN(std::string octets, int encodage = UniChaine::kSysteme) : mesOctets(std::move(octets)), monEncodage(encodage) {}
    // The text of `s` in `encodage`.
    static ChaineN DepuisUniChaine(const UniChaine& s, int encodage = UniChaine::kUTF8);

    const std::string& Octets() const { return mesOctets; }
    const char* c_str() const { return mesOctets.c_str(); }
    int DonneEncodage() const { return monEncodage; }
    long Longueur() const { return static_cast<long>(mesOctets.size()); }
    bool EstVide() const { return mesOctets.empty(); }
    UniChaine EnUniChaine() const { return UniChaine(mesOctets.data(), monEncodage, Longueur()); }
    // The leading decimal integer (as atoi: 0 when there is none).
    long DonneEntier() const;

    friend bool operator==(const ChaineN& a, const ChaineN& b) { return a.mesOctets == b.mesOctets; }
    friend auto operator<=>(const ChaineN& a, const ChaineN& b) { return a.mesOctets <=> b.mesOctets; }

private:
    std::string mesOctets;
    int monEncodage = UniChaine::kSysteme;
};

extern const ChaineN kChaineNNulle;

} // namespace sdd
