#pragma once

// The receiver of the relaunch question asked by OK when the interface language changed. It holds the
// settings context and the OK road's completion until the user answers: "Maintenant" applies the edits
// without adjusting the open windows (they are about to go) and relaunches; "Plus tard" applies them,
// adjusts the windows and only hands the agent the new language; any other answer applies nothing and
// leaves the window open with its edits. It frees itself once the answer is handled.

#include "application/AfficheurAlertes.h"
#include "preferences/ValideEtAppliqueReglages.h"

class ContexteInterfacePreferences;

class ReceveurLangueAffichageAChangay : public ReceveurReponseAlerte {
public:
    // Asks the question over the context's window; the receiver lives until its answer.
    static void Demande(ContexteInterfacePreferences& contexte, CompletionReglages completion);

    void RecoisReponse(unsigned reponse) override;

private:
    ReceveurLangueAffichageAChangay(ContexteInterfacePreferences& contexte, CompletionReglages completion)
        : monContexte(contexte), maCompletion(std::move(completion)) {}

    ContexteInterfacePreferences& monContexte;
    CompletionReglages maCompletion;
};
