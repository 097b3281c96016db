#pragma once

// The library controller's settings: one value under "bibliotheque", read and written through the
// application's settings object (nothing without one).

#include "application/Prefs.h"
#include "fondrel/Adaptateur.h"
#include "fondrel/UniChaine.h"

namespace reglages_bibliotheque {

inline constexpr const char16_t* kSection = u"bibliotheque";
inline constexpr const char16_t* kCleRequeteActuelle = u"requeteActuelle";
inline constexpr const char16_t* kCleDernierEtat = u"dernierEtatDictionnaires";
inline constexpr const char16_t* kCleRequetesRecentes = u"requetesRecentes";
inline constexpr const char16_t* kCleModeRecherche = u"modeRechercheALaFrappe";
inline constexpr const char16_t* kCleLangue = u"derniereLangueAffichee";

// Leaves the field as it is when the setting is missing.
template <class T> void Lis(Prefs* prefs, const char16_t* cle, T* champ) {
    if (!prefs)
        return;
    Adaptateur1 racine{UniChaine()};
    racine.AjouteEnfant(new Adaptateur1(UniChaine(kSection)))->AjouteEnfant(new Adaptateur1(UniChaine(cle), champ));
    prefs->DonneValeur(&racine);
}

template <class T> void Ecris(Prefs* prefs, const char16_t* cle, T valeur) {
    if (!prefs)
        return;
    Adaptateur1 racine{UniChaine()};
    racine.AjouteEnfant(new Adaptateur1(UniChaine(kSection)))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &valeur));
    prefs->MetsValeur(&racine);
}

} // namespace reglages_bibliotheque
