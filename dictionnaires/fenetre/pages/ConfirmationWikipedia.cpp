/*
 * Keeps one yes-or-no answer inside a dictionary of the user defaults that other alerts share.
 * Both writers fetch the whole dictionary, change a single key and store the whole back, so the
 * neighbouring answers survive. MigreAncienReglage has to run before OuvreSansDemander, which
 * looks only in the dictionary and would miss an answer still at the top level.
 */
#include "dictionnaires/fenetre/pages/ConfirmationWikipedia.h"

#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Valeur.h"

namespace ConfirmationWikipedia {

namespace {

// The alerts' dictionary as stored, or a new one when there is none (or something else is stored).
sdd::Valeur PrefsAlertes(const IDefautsUtilisateur& defauts) {
    sdd::Valeur alertes = defauts.DonneObjet(UniChaine(kClePrefsAlertes));
    return alertes.EstDictionnaire() ? alertes : sdd::Valeur::NouveauDictionnaire();
}

} // namespace

void MigreAncienReglage(IDefautsUtilisateur& defauts) {
    const UniChaine ancienne(kCleAncienne);
    const sdd::Valeur valeur = defauts.DonneObjet(ancienne);
    if (valeur.EstNul())
        return;
    sdd::Valeur alertes = PrefsAlertes(defauts);
    // The old value replaces one already present under the new key.
    alertes[UniChaine(kCleAccesWikipedia)] = valeur;
    defauts.MetsObjet(UniChaine(kClePrefsAlertes), alertes);
    // A null value removes the key.
    defauts.MetsObjet(ancienne, sdd::Valeur());
}

bool OuvreSansDemander(IDefautsUtilisateur& defauts) {
    const sdd::Valeur alertes = defauts.DonneObjet(UniChaine(kClePrefsAlertes));
    if (!alertes.EstDictionnaire())
        return false;
    const sdd::Valeur* acces = alertes.Cherche(UniChaine(kCleAccesWikipedia));
    if (!acces)
        return false;
    return acces->EstBooleen() && acces->DonneBooleen();
}

bool PrendsReponse(IDefautsUtilisateur* defauts, const ReponseQuestionWikipedia& reponse) {
    // A refusal is not remembered, even with the box ticked: the question comes back next time.
    if (!reponse.continuer)
        return false;
    if (reponse.nePlusDemander && defauts) {
        sdd::Valeur alertes = PrefsAlertes(*defauts);
        alertes[UniChaine(kCleAccesWikipedia)] = sdd::Valeur(true);
        defauts->MetsObjet(UniChaine(kClePrefsAlertes), alertes);
    }
    return true;
}

} // namespace ConfirmationWikipedia
