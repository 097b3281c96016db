#pragma once

// The values of the linguistic settings an analysis needs, copied once per load on the main thread
// (the active ReglagesLinguistiques belong to it) so that the analysis threads read plain values.

#include "fondrel/Langue.h"

#include <cstdint>

namespace lexivor {

struct OptionsAnalyse {
    // Space expected before ':' and before ; ! ? in French: U+00A0, U+202F, or 0 (none wanted).
    char16_t espaceAvantDeuxPoints = u'\u00A0';
    char16_t espaceAvantPonctuationDouble = u'\u202F';
    bool espacesPonctuation = true; // check the spaces around signs
    // Only the space asked for above (and a no-break one inside « »); else a plain space passes too.
    bool espacesInsecablesStricts = false;
    // Quotation marks and apostrophes: 1 the typographic ones, 2 the straight ones, 3 both.
    int guillemets = 1;
    int apostrophe = 3;
    int guillemetsEN = 3;
    int apostropheEN = 3;
    bool majusculeDebutPhrase = true;
    bool majusculeDebutPhraseEN = true;
    bool espacesDoubles = true;
    bool espacesDoublesEN = true;
    bool ignorerMajuscules = false;
    bool ignorerChiffres = true;
    bool ignorerMajusculesEN = false;
    bool ignorerChiffresEN = true;
    // French usage and style: pleonasms, anglicisms, doubled link words, and the register aimed
    // at (1 familiar, 2 current, 3 formal: the words below it are reported).
    bool pleonasmes = true;
    bool anglicismes = true;
    bool repetitions = true;
    int registre = 2;
    bool traitsUnion = true; // compounds (and numbers in words) written without their hyphens
    // The English spelling expected (ReglagesLinguistiques::eVarianteAnglais: 1 American, 2 British,
    // 3 Canadian, 4 American or British) and, in British English, whether "-ize" is accepted.
    int varianteAnglais = 1;
    bool orthographeOxford = false;
    // The French spelling of reference (ReglagesLinguistiques::eRectifications: 1 before the 1990
    // rectifications, 2 rectified, 3 both).
    int rectifications = 3;
    bool majusculesAccentuees = true; // "Etat" is no French word: the capital keeps its accent
    // Agreement: in French, of the noun group, the verb and the past participles; in English, of the
    // verb with its subject.
    bool accords = true;
    bool accordsEN = true;
    bool voixPassiveEN = false; // English passive turns ("was eaten") are style remarks
    bool contractionsEN = false; // so are English contractions ("don't", "it's"), for formal texts
    std::uint32_t languesACorriger = kMasqueLangues;
    bool documentTeX = false;

    bool IgnoreMajuscules(eLangue langue) const {
        return langue == kAnglais ? ignorerMajusculesEN : ignorerMajuscules;
    }
    bool IgnoreChiffres(eLangue langue) const {
        return langue == kAnglais ? ignorerChiffresEN : ignorerChiffres;
    }
    int Apostrophe(eLangue langue) const { return langue == kAnglais ? apostropheEN : apostrophe; }
    bool MajusculeDebutPhrase(eLangue langue) const {
        return langue == kAnglais ? majusculeDebutPhraseEN : majusculeDebutPhrase;
    }
    bool EspacesDoubles(eLangue langue) const {
        return langue == kAnglais ? espacesDoublesEN : espacesDoubles;
    }
    bool Corrige(eLangue langue) const { return (languesACorriger & (1u << langue)) != 0; }

    bool operator==(const OptionsAnalyse&) const = default;

    // The active settings (ReglagesLinguistiques::ReglagesActifs); the defaults for what they lack.
    // Main thread.
    static OptionsAnalyse DepuisReglagesActifs();
};

} // namespace lexivor
