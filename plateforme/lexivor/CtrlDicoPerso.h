#pragma once

// The controller of the user's personal dictionaries (one instance, CtrlDicoPerso::Global()).
// For now it only knows where they go by default:
//   $XDG_DATA_HOME/tolvane/Quillane/Dictionnaires personnels (~/.local/share/… by default).

#include "fondrel/UniChaine.h"

class CtrlDicoPerso {
public:
    static CtrlDicoPerso* Global();

    // Created when `creer` (ErreurFichier when it cannot be).
    UniChemin DonneDossierEmplacementDicoPersoDefaut(bool creer = false) const;

private:
    CtrlDicoPerso() = default;
};
