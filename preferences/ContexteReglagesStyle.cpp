/*
 * Turns each edit of the pane into one pass of validation, saving, notification and
 * synchronisation, in that order. An edit with no panel set is dropped, and a missing application
 * or settings object shortens the pass instead of failing.
 */
#include "preferences/ContexteReglagesStyle.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/modules/CtrlCorrecteur.h"
#include "fondrel/Reglage.h"
#include "preferences/ValideEtAppliqueReglages.h"

void ContexteReglagesStyle::reglageDidChange(VuePreferenceViewController&) {
    if (!panneau())
        return;
    Appli* appli = Appli::DonneAppli();
    if (!appli) {
        // Without the application, the context's own corrector follows the panel's change.
        if (monCtrl)
            monCtrl->TraiteChangementReglages(panneau()->DonneImpactHierarchique());
        return;
    }
    ValideEtAppliqueReglages(*this, true, nullptr);
    if (Prefs* prefs = appli->DonnePrefs()) {
        prefs->Sauvegarde(UniChaine());
        prefs->PrevientChangementReglages();
        prefs->Synchronise(false);
    }
}
