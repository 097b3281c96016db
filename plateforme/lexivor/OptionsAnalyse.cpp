/*
 * Copies the active linguistic settings into a plain OptionsAnalyse value. The structure starts
 * with its own defaults, then each field is read through a small lambda handed to Lis, so a read
 * that fails costs that field alone and the remaining ones are still filled. The two French
 * spacing settings also pass through Espace, which turns the stored choice into the character to
 * expect. No state is kept between calls: a later change in the settings shows only in a structure
 * built afterwards.
 */
#include "lexivor/OptionsAnalyse.h"

#include "lexivor/ReglagesLinguistiques.h"

namespace lexivor {

namespace {

// 0 is a real answer (no space wanted), distinct from `defaut`, which stands in for a value that
// none of the cases names.
char16_t Espace(int valeur, char16_t defaut) {
    switch (valeur) {
    case ReglagesLinguistiques::kEspaceInsecable:
        return u'\u00A0';
    case ReglagesLinguistiques::kEspaceFineInsecable:
        return u'\u202F';
    case ReglagesLinguistiques::kEspaceAucune:
        return 0;
    default:
        return defaut;
    }
}

// A missing key leaves the default: the settings may lack a value the engine reads.
template <class T, class F> void Lis(T& valeur, F&& lecture) {
    // The read has to run inside the try: when it throws, the assignment has not begun and
    // `valeur` keeps what the caller had in it.
    try {
        valeur = lecture();
    } catch (...) {
    }
}

} // namespace

OptionsAnalyse OptionsAnalyse::DepuisReglagesActifs() {
    OptionsAnalyse o;
    const ReglagesLinguistiques* r = ReglagesLinguistiques::ReglagesActifs();
    // Without active settings the result is the structure's defaults, a usable set of options
    // rather than an error.
    if (!r)
        return o;
    const auto booleen = [r](const char* cle) { return r->DonneValeurBooleen(cle); };
    const auto entier = [r](const char* cle) { return r->DonneValeurEntier(cle); };
    // The fallback given to Espace repeats the field's initialiser, so an unknown stored value and
    // a missing key end alike: U+00A0 here, U+202F for the next field. Change both places
    // together.
    Lis(o.espaceAvantDeuxPoints, [&] { return Espace(entier(clesLing::kEspaceAvantDeuxPoints), u'\u00A0'); });
    Lis(o.espaceAvantPonctuationDouble,
        [&] { return Espace(entier(clesLing::kEspaceAvantPonctuationDouble), u'\u202F'); });
    Lis(o.espacesPonctuation, [&] { return booleen(clesLing::kEspacesPonctuation); });
    Lis(o.espacesInsecablesStricts, [&] { return booleen(clesLing::kEspacesInsecablesStricts); });
    Lis(o.guillemets, [&] { return entier(clesLing::kGuillemets); });
    Lis(o.apostrophe, [&] { return entier(clesLing::kApostrophe); });
    Lis(o.guillemetsEN, [&] { return entier(clesLing::kGuillemetsEN); });
    Lis(o.apostropheEN, [&] { return entier(clesLing::kApostropheEN); });
    Lis(o.majusculeDebutPhrase, [&] { return booleen(clesLing::kMajusculeDebutPhrase); });
    Lis(o.majusculeDebutPhraseEN, [&] { return booleen(clesLing::kMajusculeDebutPhraseEN); });
    Lis(o.espacesDoubles, [&] { return booleen(clesLing::kEspacesDoubles); });
    Lis(o.espacesDoublesEN, [&] { return booleen(clesLing::kEspacesDoublesEN); });
    Lis(o.ignorerMajuscules, [&] { return booleen(clesLing::kIgnorerMajuscules); });
    Lis(o.ignorerChiffres, [&] { return booleen(clesLing::kIgnorerChiffres); });
    Lis(o.ignorerMajusculesEN, [&] { return booleen(clesLing::kIgnorerMajusculesEN); });
    Lis(o.ignorerChiffresEN, [&] { return booleen(clesLing::kIgnorerChiffresEN); });
    Lis(o.pleonasmes, [&] { return booleen(clesLing::kPleonasmes); });
    Lis(o.anglicismes, [&] { return booleen(clesLing::kAnglicismes); });
    Lis(o.repetitions, [&] { return booleen(clesLing::kRepetitions); });
    Lis(o.registre, [&] { return entier(clesLing::kRegistre); });
    Lis(o.traitsUnion, [&] { return booleen(clesLing::kTraitsUnion); });
    Lis(o.varianteAnglais, [&] { return entier(clesLing::kVarianteAnglais); });
    Lis(o.orthographeOxford, [&] { return booleen(clesLing::kOrthographeOxford); });
    Lis(o.rectifications, [&] { return entier(clesLing::kRectifications); });
    Lis(o.majusculesAccentuees, [&] { return booleen(clesLing::kMajusculesAccentuees); });
    Lis(o.accords, [&] { return booleen(clesLing::kAccords); });
    Lis(o.accordsEN, [&] { return booleen(clesLing::kAccordsEN); });
    Lis(o.voixPassiveEN, [&] { return booleen(clesLing::kVoixPassiveEN); });
    Lis(o.contractionsEN, [&] { return booleen(clesLing::kContractions); });
    // This mask comes from its own accessor, not from a key; Corrige tests it with bit 1 <<
    // langue. documentTeX is not read from the settings and leaves here false.
    Lis(o.languesACorriger, [&] { return static_cast<std::uint32_t>(r->DonneLanguesAnalyse()); });
    return o;
}

} // namespace lexivor
