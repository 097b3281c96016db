#pragma once

// The conjugation tables of a verb, as the conjugation page shows them: moods, tenses, one line a
// person (pronoun and form). French: the simple tenses from verbiste (Verbiste.h), the compound ones
// with the auxiliary, the auxiliary and the pronominal form from the verb code of hunspell-fr's
// entry ("po:v1_i__e_e_": être; "…p…": only pronominal), the agreement from the page's options.
// English: the principal parts of LexiqueAnglais, the compound tenses with their auxiliaries and
// modals.

#include "fondrel/UniChaine.h"
#include "lexivor/OptionsConjugaison.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

class DonneesVerbiste;
class IndexMorphologique;

struct LigneConjugaison {
    UniChaine pronom; // "j'", "que nous", "" (imperative, infinitive)
    UniChaine forme;  // "aime", "ai aimé", "aime-toi"; variants joined by " / "
    UniChaine phonetique;
    // The text a reader says: the pronoun and the form.
    UniChaine DonneTexte() const;
};

struct TempsConjugaison {
    UniChaine nom; // "Présent"
    std::vector<LigneConjugaison> lignes;
};

struct ModeConjugaison {
    UniChaine nom; // "Indicatif"
    std::vector<TempsConjugaison> temps;
};

struct Conjugaison {
    UniChaine infinitif;  // as shown: "aimer", "se lever", "s'en aller", "to go"
    UniChaine modele;     // verbiste's template, "aim:er"; "irregular" / "regular" in English
    bool avoir = false;   // the auxiliaries the verb takes (French)
    bool etre = false;
    int auxiliaire = 0;   // the one of the compound tenses: 1 avoir, 2 être
    bool deuxAuxiliaires = false; // both shown (kOptionConjugaisonAuxiliaireAvecFocus)
    bool pronominalPossible = false;
    bool pronominal = false;
    bool pronominalSeul = false; // "se souvenir": no other form
    bool irregulier = false;
    std::vector<ModeConjugaison> modes;

    // Every line, mood by mood, tense by tense.
    std::vector<LigneConjugaison*> DonneLignes();
};

// What hunspell-fr's code of a verb says (the 10 letters after "po:").
struct ProprietesVerbeFrancais {
    bool avoir = true;
    bool etre = false;
    bool pronominalPossible = false;
    bool pronominalSeul = false;
    bool avecEn = false; // "s'en aller"
};
ProprietesVerbeFrancais LisCodeVerbeFrancais(std::string_view code);
// The code of the verb entry whose root is `infinitif`; empty when the index has none. `numero`
// (may be null) receives its entry number.
std::string DonneCodeVerbeFrancais(const IndexMorphologique& index, std::string_view infinitif,
                                   std::uint32_t* numero = nullptr);

// The French tables of an infinitive; empty when verbiste lacks it. With `index`, the verb's code
// gives its auxiliaries and pronominal form, and a variant of a simple form that the dictionary
// does not accept for that verb is left out (the corrector would call it unknown). `abrege`: the
// short display ("ns", "vs").
std::optional<Conjugaison> ConjugueFrancais(const DonneesVerbiste& verbiste, const IndexMorphologique* index,
                                            std::string_view infinitif, const OptionsConjugaison& options,
                                            bool abrege);

// The English tables of a lemma (lower case ASCII letters, "-" or "'"); empty for a modal or a word
// that cannot be a verb's base.
std::optional<Conjugaison> ConjugueAnglais(std::string_view lemme, bool abrege);
// Whether ConjugueAnglais gives tables for the lemma, without building them.
bool EstConjugableAnglais(std::string_view lemme);

} // namespace lexivor
