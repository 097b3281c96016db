#pragma once

// The library controller's settings: one value under "bibliotheque" (or "favoris"), read and written
// through the application's settings object (nothing without one).

#include "application/Prefs.h"
#include "fondrel/Adaptateur.h"
#include "fondrel/UniChaine.h"

#include <utility>

namespace reglages_bibliotheque {

inline constexpr const char16_t* kSection = u"bibliotheque";
inline constexpr const char16_t* kCleRequeteActuelle = u"requeteActuelle";
inline constexpr const char16_t* kCleDernierEtat = u"dernierEtatDictionnaires";
inline constexpr const char16_t* kCleRequetesRecentes = u"requetesRecentes";
inline constexpr const char16_t* kCleModeRecherche = u"modeRechercheALaFrappe";
inline constexpr const char16_t* kCleLangue = u"derniereLangueAffichee";

// The favourites' own section: the list of their text forms, and the older key read when it is empty.
inline constexpr const char16_t* kSectionFavoris = u"favoris";
inline constexpr const char16_t* kCleMotsFavoris = u"motsFavoris2";
inline constexpr const char16_t* kCleMotsFavorisAnciens = u"motsFavoris";

// Leaves the field as it is when the setting is missing.
template <class T> void LisDans(Prefs* prefs, const char16_t* section, const char16_t* cle, T* champ) {
    if (!prefs)
        return;
    Adaptateur1 racine{UniChaine()};
    racine.AjouteEnfant(new Adaptateur1(UniChaine(section)))->AjouteEnfant(new Adaptateur1(UniChaine(cle), champ));
    prefs->DonneValeur(&racine);
}

template <class T> void EcrisDans(Prefs* prefs, const char16_t* section, const char16_t* cle, T valeur) {
    if (!prefs)
        return;
    Adaptateur1 racine{UniChaine()};
    racine.AjouteEnfant(new Adaptateur1(UniChaine(section)))->AjouteEnfant(new Adaptateur1(UniChaine(cle), &valeur));
    prefs->MetsValeur(&racine);
}

template <class T> void Lis(Prefs* prefs, const char16_t* cle, T* champ) {
    LisDans(prefs, kSection, cle, champ);
}

template <class T> void Ecris(Prefs* prefs, const char16_t* cle, T valeur) {
    EcrisDans(prefs, kSection, cle, std::move(valeur));
}

} // namespace reglages_bibliotheque
