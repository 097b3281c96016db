// The controller's side of the results of the prism shown: each sentence finds its own, the
// controller asks for them sentence by sentence.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "lexivor/Prisme.h"

void CtrlCorrecteurImpl::ApplisPrisme(Affichage* phrase) {
    if (!phrase)
        return;
    // A sentence read again since the search was made has its occurrences to find.
    if (DonnePrismeAffiche() == Prisme::FiltreRechercheLibre())
        phrase->CalculeOccurrences();
    phrase->ApplisPrisme(2, nullptr, false, false);
}

bool CtrlCorrecteurImpl::ResultatContenant(const Affichage* phrase, int debut, int fin, int& d, int& f) {
    return phrase && phrase->ResultatContenant(debut, fin, d, f);
}

void CtrlCorrecteurImpl::ChercheOccurrences(Affichage* phrase) {
    if (phrase)
        phrase->CalculeOccurrences();
}
