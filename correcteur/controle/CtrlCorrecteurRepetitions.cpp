// The controller's side of the repetition groups: the sentences join and leave them as they are
// shown, change their reading or go.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/AlgorithmeRepetitionIncremental.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/PlagesPhrases.h"
#include "correcteur/fenetre/IFenCorrecteur.h"

#include <vector>

void CtrlCorrecteurImpl::RetirePhraseRepetitions(Affichage* phrase, bool marque) {
    if (mesRepetitions)
        mesRepetitions->RetirePhrase(phrase, marque);
}

void CtrlCorrecteurImpl::AjoutePhraseRepetitions(Affichage* phrase, bool rafraichisPhrase) {
    if (!mesRepetitions)
        return;
    if (rafraichisPhrase) {
        mesRepetitions->AjoutePhrase(phrase);
        return;
    }
    AlgorithmeRepetitionIncremental::Phrases touchees;
    mesRepetitions->AjoutePhrase(phrase, &touchees);
    // The caller asked for this sentence not to be refreshed, so it is taken out of the touched
    // set and only the others are redrawn.
    touchees.erase(phrase);
    mesRepetitions->RafraichisPhrases(touchees);
}

void CtrlCorrecteurImpl::VideRepetitions() {
    if (mesRepetitions)
        mesRepetitions->Vide();
}

void CtrlCorrecteurImpl::ReconstruisRepetitions() {
    if (!mesRepetitions)
        return;
    std::vector<Affichage*> phrases;
    // The sentences are handed over in the order of the flow, and the groups are rebuilt from that
    // full list.
    for (int i = 0; i < monFlux->DonneNombreAffichees(); ++i)
        phrases.push_back(monFlux->DonneAffichee(i));
    mesRepetitions->Reconstruis(phrases);
}

void CtrlCorrecteurImpl::RetireSurlignesPhrase(const Affichage* phrase) {
    // A negative index means the sentence has no place among the indices kept below.
    if (!phrase || phrase->DonneIndice() < 0)
        return;
    // A closed interval with equal ends removes one index: taking 4 out of 2 to 6 leaves 2, 3, 5
    // and 6 marked.
    if (mesPlagesSurlignees)
        mesPlagesSurlignees->plages -= boost::icl::discrete_interval<int>::closed(phrase->DonneIndice(),
                                                                                   phrase->DonneIndice());
    if (maFenetre && phrase->DonneDebut() >= 0) {
        // The guard keeps the window's echo of this removal from passing for the user's doing.
        const DrapeauPendant garde(monGardeFenetre, true);
        maFenetre->RetireSurlignage(phrase->DonneDebut(), phrase->DonneDebut() + phrase->DonneLongueur(true));
    }
}
