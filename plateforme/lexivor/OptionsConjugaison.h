#pragma once

// The options of a conjugation page: names to unsigned values, kept by the page controller, saved
// with its navigation states, changed by the page's links (each link carries the pairs it sets) and
// read by the conjugation generator. An absent option reads as 0.

#include "fondrel/TableTriee.h"
#include "fondrel/UniChaine.h"

#include <vector>

namespace lexivor {

using OptionsConjugaison = sdd::TableTriee<UniChaine, unsigned int>;

// Phonetics shown (1) or not (0).
inline const UniChaine kOptionConjugaisonAfficherPhonetique{u"afficherPhonetique"};
// The phonetic alphabet: 0 the international one, 1 espeak-ng's ASCII notation.
inline const UniChaine kOptionConjugaisonVariantePhonetique{u"variantePhonetique"};
// 1: the pronominal form ("se lever"); a verb that is only pronominal always has it.
inline const UniChaine kOptionConjugaisonEstFormePronominale{u"estFormePronominale"};
// Not 0: a verb that takes either auxiliary shows both in its compound tenses, the current first.
inline const UniChaine kOptionConjugaisonAuxiliaireAvecFocus{u"auxiliaireAvecFocus"};
// The auxiliary chosen for this verb: 1 avoir, 2 être (0: the verb's first).
inline const UniChaine kOptionConjugaisonAuxiliaireCourant{u"auxiliaireCourant"};
// The agreement shown of the past participle, as bits: 1 feminine, 2 plural. With avoir it is the
// agreement with a direct object placed before ("je les ai aimées"); with être, the subject's
// gender (bit 1; the number follows the person).
inline const UniChaine kOptionConjugaisonMasqueOptionAccordAvecAvoir{u"masqueAccordAvecAvoir"};
inline const UniChaine kOptionConjugaisonMasqueOptionAccordAvecEtre{u"masqueAccordAvecEtre"};

// Every option above, in no particular order: what a clicked link may set.
const std::vector<UniChaine>& DonneNomsOptionsConjugaison();

// The value of an option; `defaut` when absent.
unsigned DonneOptionConjugaison(const OptionsConjugaison& options, const UniChaine& nom, unsigned defaut = 0);

// The same names with the same values.
bool OptionsSontEquivalentes(const OptionsConjugaison& a, const OptionsConjugaison& b);

} // namespace lexivor
