#include "preferences/ContexteReglagesStyle.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/modules/CtrlCorrecteur.h"
#include "fondrel/Reglage.h"

void ContexteReglagesStyle::reglageDidChange(VuePreferenceViewController&) {
    if (!monPanneau)
        return;
    // The context edits one panel in place: the change is the panel's own.
    const unsigned masque = monPanneau->DonneImpactHierarchique();
    if (Appli* appli = Appli::DonneAppli()) {
        if (Prefs* prefs = appli->DonnePrefs()) {
            prefs->Sauvegarde(UniChaine());
            prefs->Synchronise(false);
        }
        appli->AppliqueReglagesAuxCorrecteurs(masque);
    } else if (monCtrl) {
        monCtrl->TraiteChangementReglages(masque);
    }
}
