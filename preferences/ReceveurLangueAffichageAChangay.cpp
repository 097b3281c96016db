/*
 * Carries the OK of the preferences across the relaunch question: a heap object keeps the context
 * and the completion until the answer, and the edits are applied before the application is told to
 * relaunch.
 */
#include "preferences/ReceveurLangueAffichageAChangay.h"

#include "application/Appli.h"
#include "application/FenAlerte.h"
#include "preferences/ContexteInterfacePreferences.h"

#include <memory>

void ReceveurLangueAffichageAChangay::Demande(ContexteInterfacePreferences& contexte,
                                              CompletionReglages completion) {
    Appli* appli = Appli::DonneAppli();
    if (!appli)
        return;
    auto* receveur = new ReceveurLangueAffichageAChangay(contexte, std::move(completion));
    FenAlerte parent(contexte.window());
    appli->ProposeRelancePourLangue(&parent, receveur);
}

void ReceveurLangueAffichageAChangay::RecoisReponse(unsigned reponse) {
    // Takes ownership of the object made by Demande, so it is deleted on every way out, including
    // an answer that applies nothing; it must not be used after this call.
    const std::unique_ptr<ReceveurLangueAffichageAChangay> fin(this);
    Appli* appli = Appli::DonneAppli();
    if (reponse == kBoutonTitre2) { // "Maintenant"
        AppliqueReglagesModifies(monContexte, false, false, maCompletion);
        if (appli)
            appli->Relance(true);
    } else if (reponse == kBoutonTitre1) { // "Plus tard": the agent still learns the new language
        AppliqueReglagesModifies(monContexte, false, true, maCompletion);
        if (appli)
            appli->Relance(false);
    }
}
