#pragma once

// The user defaults as the classes that keep a value of their own there see them: one value per
// top-level key. The settings object implements it over its store; tests use a map.

#include "fondrel/UniChaine.h"

namespace sdd {
class Valeur;
}

class IDefautsUtilisateur {
public:
    virtual ~IDefautsUtilisateur() = default;
    // The value under the key; null when there is none.
    virtual sdd::Valeur DonneObjet(const UniChaine& cle) const = 0;
    virtual void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) = 0;
};
