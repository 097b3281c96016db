// The quick settings of the prisms, changed from their panels.

#include "application/Prefs.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "fondrel/Reglage.h"
#include "lexivor/InterfaceReglage.h"
#include "lexivor/Prisme.h"

void CtrlCorrecteurImpl::AppliqueChoixReglage(InterfaceReglage* reglage, int valeur) {
    if (!reglage)
        return;
    reglage->MetsValeur(valeur);
    if (PreferencesQuillaneMultiProjets* prefs = DonneReglages())
        prefs->MetsValeur(Prisme::AdaptateurReglPrisme());
    // A linguistic setting the engine reads: the text is analysed again as after the settings window.
    const Reglage* noeud = reglage->DonneNoeud();
    const unsigned impact = noeud ? noeud->DonneImpact() : 0;
    if (impact & 0x7)
        TraiteChangementReglages(impact);
    RafraichisPrismeCourant(false);
}
