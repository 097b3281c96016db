#pragma once

// FenDicoPersoAbs: the personal-dictionaries window (module type 5), abstract; the Qt window derives
// from it. One process-wide instance, created on first use (Global) and deleted when the application
// shuts down (DetruisGlobal), both defined by the personal-dictionaries library; the application reaches
// them through its module factory. Appli registers it without showing it.

#include "application/FenModule.h"

#include <map>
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

    // Enabled state of the window's action codes (menus, buttons, keys); a code never set is enabled.
    void MetsActionActive(int code, bool active) { mesActionsActives[code] = active; }
    bool EstActionActive(int code) const {
        const auto it = mesActionsActives.find(code);
        return it == mesActionsActives.end() || it->second;
    }

private:
    std::map<int, bool> mesActionsActives;
};
