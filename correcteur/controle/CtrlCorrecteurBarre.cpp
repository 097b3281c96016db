// What the contextual bar above the corrector's text asks of the controller beyond the mode queries
// and language shares it shares with the rest of the window.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"

bool CtrlCorrecteurImpl::EstEnModeAutre() const {
    // Like the language and typography queries: a prism shown that lists something else than
    // detections (words, statistics) has no quick settings to offer.
    const Prisme* affiche = DonnePrismeAffiche();
    return DonneModeCorr() == 3 && (!affiche || affiche->RangeesSontDetections());
}

bool CtrlCorrecteurImpl::DonneReglageRapideAlertes(PreferencesQuillaneMultiProjets* reglages) {
    // The same preferences as MetsReglageRapideAlertes writes to, so that the bar reads back what it
    // stored.
    PrefsLingPub* prefsLing = nullptr;
    if (auto* prefs = dynamic_cast<Prefs*>(reglages))
        prefsLing = prefs->DonnePrefsLing();
    else if (const Appli* appli = Appli::DonneAppli(); appli && appli->DonnePrefs())
        prefsLing = appli->DonnePrefs()->DonnePrefsLing();
    if (!prefsLing)
        prefsLing = PrefsLingPub::Commun();
    return prefsLing->DonneReglageRapideAlertes();
}

bool CtrlCorrecteurImpl::DonneReglageRapideAlertes() const {
    return DonneReglageRapideAlertes(DonneReglages());
}
