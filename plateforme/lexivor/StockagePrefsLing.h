#pragma once

// Where the shared linguistic preferences and the user profile keep their persistent values.
// Until the application plugs a store in (PrefsLingPub::MetsStockage, Profil::MetsStockage), they
// live in memory only. A store is called with its owner's lock held: it must not call back into
// its owner.

#include "fondrel/UniChaine.h"

namespace sdd {
class Valeur;
}

class IStockagePrefsLing {
public:
    virtual ~IStockagePrefsLing() = default;
    // The stored value of the key; false when there is none.
    virtual bool Lis(const UniChaine& clef, sdd::Valeur& valeur) = 0;
    virtual void Ecris(const UniChaine& clef, const sdd::Valeur& valeur) = 0;
};
