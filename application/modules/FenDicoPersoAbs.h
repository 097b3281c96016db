#pragma once

// FenDicoPersoAbs: the personal-dictionaries window (module type 5), abstract; the Qt window derives
// from it. One process-wide instance, created on first use (Global) and deleted when the application
// shuts down (DetruisGlobal), both defined by the personal-dictionaries library; the application reaches
// them through its module factory. Appli registers it without showing it.

#include "application/FenModule.h"

#include <vector>

class UniChaine;
namespace rdico {
class MotPourAjoutDuCorrecteur;
}

class FenDicoPersoAbs : public FenModule {
public:
    using FenModule::FenModule;

    // The process-wide window, made on the first call by the creation function registered (throws
    // ModuleAbsent when none is); deleted by DetruisGlobal, which does nothing when there is none.
    static FenDicoPersoAbs* Global();
    static void DetruisGlobal();
    // How the window is made: the window library registers it, tests register their own.
    using FonctionCreation = FenDicoPersoAbs* (*)();
    static void MetsFonctionCreation(FonctionCreation creation);

    int DonneTypeModule() const override { return kTypeModuleDicoPerso; }

    // Selects the first word of the list whose form is that text (the word at the cursor elsewhere).
    virtual void AfficheDicoNomme(const UniChaine& texte) = 0;
    virtual void AfficheMotPourIdent(const UniChaine& identifiant) = 0;
    // Open the window's dialog for adding one word, or a list of words (the window keeps a copy).
    virtual void AfficheDialogueAjoutMot(const UniChaine& mot) = 0;
    virtual void AfficheDialogueAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>& mots) = 0;
};
