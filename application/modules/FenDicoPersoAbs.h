#pragma once

// FenDicoPersoAbs: the personal-dictionaries window (module type 5), abstract; the Qt window derives
// from it. One process-wide instance, created on first use (Global) and deleted when the application
// shuts down (DetruisGlobal); the application reaches both through its module factory. Appli registers
// it without showing it.

#include "application/FenModule.h"

#include <vector>

class UniChaine;
namespace rdico {
class MotPourAjoutDuCorrecteur;
}

class FenDicoPersoAbs : public FenModule {
public:
    using FenModule::FenModule;

    static FenDicoPersoAbs* Global();
    static void DetruisGlobal();

    int DonneTypeModule() const override { return kTypeModuleDicoPerso; }

    // Selects the dictionary with that name (blanks trimmed); warns when some dictionaries could not
    // be loaded.
    virtual void AfficheDicoNomme(const UniChaine& nom) = 0;
    virtual void AfficheMotPourIdent(const UniChaine& identifiant) = 0;
    // Open the window's dialog for adding one word, or a list of words (the window keeps a copy).
    virtual void AfficheAjoutMot(const UniChaine& mot) = 0;
    virtual void AfficheAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) = 0;
};
