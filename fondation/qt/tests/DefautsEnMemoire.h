#pragma once

// User defaults kept in memory, for the tests of the windows and documents that keep values there.

#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Valeur.h"

#include <map>
#include <string>

class DefautsEnMemoire : public IDefautsUtilisateur {
public:
    std::map<std::u16string, sdd::Valeur> valeurs;

    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        const auto it = valeurs.find(cle.u16());
        return it == valeurs.end() ? sdd::Valeur() : it->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override { valeurs[cle.u16()] = valeur; }
};
