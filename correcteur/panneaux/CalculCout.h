#pragma once

// The cost calculator of the content statistics: a rate per unit (characters with or without spaces,
// words, sentences, paragraphs) multiplied by the text's count of that unit, shown with a currency.
// Its three values live in the user defaults and are repaired when the panel is made; the panel
// reads and writes the amounts in the interface language. Plain logic, no toolkit.

#include "fondrel/UniChaine.h"

#include <vector>

class IDefautsUtilisateur;
struct sStatsContenu;

namespace calcul_cout {

// The rate per unit, as last typed (a real number, never negative).
inline constexpr const char* kCleTaux = "calculTauxHoraire";
// The unit: 0 characters with spaces, 1 characters without spaces, 2 words, 3 sentences, 4 paragraphs.
inline constexpr const char* kCleUnite = "calculFrequenceIndex";
// The currency written with the total: one of DonneDevises().
inline constexpr const char* kCleDevise = "calculDevise";
inline constexpr int kNombreUnites = 5;
inline constexpr int kUniteParDefaut = 2;

// "$", "¥", "£", "€", "CHF", the order of the currency pop-up.
const std::vector<UniChaine>& DonneDevises();
bool EstDeviseConnue(const UniChaine& devise);

// At the panel's creation: an unknown or missing currency becomes `deviseParDefaut`; a unit missing,
// negative or not below `nombreUnites` becomes words; a negative (or unreadable) rate becomes 0.
void RepareDefauts(IDefautsUtilisateur& defauts, const UniChaine& deviseParDefaut,
                   int nombreUnites = kNombreUnites);

// The stored values (as repaired; 0, words and "€" when there is none).
double DonneTaux(const IDefautsUtilisateur& defauts);
int DonneUnite(const IDefautsUtilisateur& defauts);
UniChaine DonneDevise(const IDefautsUtilisateur& defauts);
// The rate is stored as a single-precision number; a negative or non-finite rate as 0.
void MetsTaux(IDefautsUtilisateur& defauts, double taux);
void MetsUnite(IDefautsUtilisateur& defauts, int unite);
void MetsDevise(IDefautsUtilisateur& defauts, const UniChaine& devise);

// The count of a unit in the text's content; 0 for a unit outside 0 … 4.
double DonneCompte(int unite, const sStatsContenu& contenu);
// rate × count, in double precision; 0 for a unit outside 0 … 4.
double CalculeTotal(double taux, int unite, const sStatsContenu& contenu);

} // namespace calcul_cout
