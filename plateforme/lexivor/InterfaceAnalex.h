#pragma once

// Word analysis: what the engine knows of one word.
//
// InterfaceAnalex::Analyse gives one result per reading of the word: Nuspell says whether it is
// spelled right, the morphology index of the module gives its roots (entry number in the
// dictionary, lemma from the entry's "st:" field or else the root itself, and a French category
// text such as "nom féminin pluriel" or "verbe, indicatif présent, 3e personne du singulier").
// English dictionaries carry no morphology: their results have an empty category. A capitalised
// word unknown as written is analysed in lower case too (sentence starts), and typographic
// apostrophes count as plain ones (l’avion).
//
// A result travels as an encoded fragment (in saved states, links, pasteboards):
//   "MR1|<langue>|<drapeaux>|<numéro d'entrée>|<mot>|<lemme>|<catégorie>"
// numbers in decimal, texts with '\' before every '|' and '\' they hold, so that any text survives
// the round trip. Decoding refuses anything else with ErreurDeserialisation.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class InterfaceAnalex_MotResultat {
public:
    // Flags of a result.
    enum : std::uint32_t {
        kMotCorrect = 0x1,      // spelled right
        kMotAnalyse = 0x2,      // found in the morphology index
        kMotInconnu = 0x4,      // unknown to the dictionary: no category to show
        kMotEnMinuscules = 0x8, // analysed through its lower-case form
        kMotAvecPrefixe = 0x10, // through a prefix rule (elisions l', d', qu' …; re-, un- …)
        kMotMasculin = 0x100,
        kMotFeminin = 0x200,
        kMotEpicene = 0x400, // either gender
        kMotSingulier = 0x800,
        kMotPluriel = 0x1000,
        kMotInvariable = 0x2000,
        kMotNom = 0x10000,
        kMotAdjectif = 0x20000,
        kMotVerbe = 0x40000,
        kMotAdverbe = 0x80000,
        kMotNomPropre = 0x100000,
        kMotGrammatical = 0x200000, // determiner, pronoun, preposition, conjunction
        kMotInterjection = 0x400000,
    };

    InterfaceAnalex_MotResultat() = default;
    InterfaceAnalex_MotResultat(eLangue langue, UniChaine mot, UniChaine lemme, UniChaine categorie,
                                std::int32_t numeroEntree, std::uint32_t drapeaux);
    virtual ~InterfaceAnalex_MotResultat() = default;
    InterfaceAnalex_MotResultat(const InterfaceAnalex_MotResultat&) = default;
    InterfaceAnalex_MotResultat& operator=(const InterfaceAnalex_MotResultat&) = default;

    std::unique_ptr<InterfaceAnalex_MotResultat> Clone() const;

    eLangue DonneLangue() const { return maLangue; }
    const UniChaine& DonneMot() const { return monMot; }
    const UniChaine& DonneLemme() const { return monLemme; }
    const UniChaine& DonneTexteCategorie() const { return maCategorie; }
    // Rank of the root in the module's .dic, from 1; 0 when the word has none.
    std::int32_t DonneNumeroEntree() const { return monNumeroEntree; }
    std::uint32_t DonneDrapeaux() const { return mesDrapeaux; }
    bool PossedeDrapeaux(std::uint32_t drapeaux) const { return (mesDrapeaux & drapeaux) == drapeaux; }

    UniChaine DonneFragmentEncode() const;
    // ErreurDeserialisation when the fragment is malformed.
    static InterfaceAnalex_MotResultat DepuisFragment(const UniChaine& fragment);

    friend bool operator==(const InterfaceAnalex_MotResultat&, const InterfaceAnalex_MotResultat&) = default;

private:
    eLangue maLangue = kLangueIndefinie;
    UniChaine monMot;
    UniChaine monLemme;
    UniChaine maCategorie;
    std::int32_t monNumeroEntree = 0;
    std::uint32_t mesDrapeaux = 0;
};

class InterfaceAnalex {
public:
    static std::unique_ptr<InterfaceAnalex> CreeInstance();
    virtual ~InterfaceAnalex() = default;

    // The readings of a word in a loaded language; one result with kMotInconnu when the dictionary
    // does not know it; empty for an empty word or a language not loaded.
    std::vector<InterfaceAnalex_MotResultat> Analyse(eLangue langue, const UniChaine& mot) const;
    // ErreurDeserialisation when the fragment is malformed.
    std::unique_ptr<InterfaceAnalex_MotResultat> DecodeFragment(const UniChaine& fragment) const;

private:
    InterfaceAnalex() = default;
};

namespace lexivor {
// The French category text of morphological fields, and the matching flags added to `drapeaux`.
UniChaine DonneTexteCategorie(std::string_view morphologie, std::uint32_t& drapeaux);
// The lemma: the "st:" field when there is one, else `racine`.
std::string DonneLemme(std::string_view morphologie, std::string_view racine);
} // namespace lexivor
