#pragma once

// What the window tests do with the panel list of a preferences window.

#include "fondrel/Reglage.h"
#include "preferences/FenPreferences.h"
#include "preferences/ListePanneauPreferenceViewController.h"

// Shows the panel of that title in the list; false when there is none.
inline bool MontrePanneauDeTitre(FenPreferences& fenetre, const char* titre) {
    ListePanneauPreferenceViewController* liste = fenetre.listePanneauPreferenceVC();
    for (size_t s = 0; s < liste->donnees().size(); ++s)
        for (size_t p = 0; p < liste->donnees()[s].panneaux.size(); ++p)
            if (liste->donnees()[s].panneaux[p]->DonneTitre() == UniChaine(titre)) {
                liste->selectionne({static_cast<int>(s), static_cast<int>(p)});
                return fenetre.panneau() == liste->donnees()[s].panneaux[p];
            }
    return false;
}
