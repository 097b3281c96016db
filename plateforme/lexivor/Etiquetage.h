#pragma once

// Tagging: every word of a sentence gets the readings its dictionary allows (part of speech, lemma,
// gender, number, person, mood and tense), and the sentence a choice among them that the
// neighbouring words make likely. The types are the same for every language; each language fills
// the readings from its own dictionary once per word (they stay in the word cache, a few bytes
// each) and makes the choice with its own local rules, in one pass, without search.

#include "fondrel/Langue.h"
#include "lexivor/LexiqueAnglais.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivor {

struct EntreeMot;

enum class eNature : std::uint8_t {
    kAucune,
    kNom,
    kNomPropre,
    kAdjectif,
    kVerbe,
    kAdverbe,
    kDeterminant,
    kPronom,
    kPreposition,
    kConjonction,
    kInterjection,
    kNombre,
};

// Gender and number are sets: both bits for an epicene or invariable word, none when the
// dictionary does not say.
enum : std::uint8_t {
    kMasculin = 0x1,
    kFeminin = 0x2,
};
enum : std::uint8_t {
    kSingulier = 0x1,
    kPluriel = 0x2,
};
// Persons of a verb form or of a personal pronoun.
enum : std::uint8_t {
    kPremiereSingulier = 0x01,
    kDeuxiemeSingulier = 0x02,
    kTroisiemeSingulier = 0x04,
    kPremierePluriel = 0x08,
    kDeuxiemePluriel = 0x10,
    kTroisiemePluriel = 0x20,
};
// Moods and tenses of a verb form, as a set (one form may be several: "chante" is present of the
// indicative and of the subjunctive).
enum : std::uint16_t {
    kInfinitif = 0x001,
    kParticipePresent = 0x002,
    kParticipePasse = 0x004,
    kIndicatifPresent = 0x008,
    kIndicatifImparfait = 0x010,
    kPasseSimple = 0x020,
    kFutur = 0x040,
    kConditionnel = 0x080,
    kSubjonctifPresent = 0x100,
    kSubjonctifImparfait = 0x200,
    kImperatif = 0x400,
    kFormesConjuguees = 0x7F8, // forms that take a subject (or an imperative)
};
// What else a reading says: kinds of determiners and pronouns, verb traits.
enum : std::uint16_t {
    kTraitArticle = 0x0001,
    kTraitPossessif = 0x0002,
    kTraitDemonstratif = 0x0004,
    kTraitIndefini = 0x0008,
    kTraitSujet = 0x0010,  // personal pronoun, subject
    kTraitObjet = 0x0020,  // personal pronoun, object
    kTraitRelatif = 0x0040, // or interrogative
    kTraitNegation = 0x0080,
    kTraitCoordination = 0x0100,
    kTraitSubordination = 0x0200,
    kTraitAuxiliaireEtre = 0x0400, // the verb makes its compound tenses with "être"
    kTraitAuxiliaireAvoir = 0x0800,
    kTraitPronominal = 0x1000,
    kTraitTransitif = 0x2000,
    kTraitPremierGroupe = 0x4000, // verbs in -er
    kTraitComparatif = 0x8000,    // an adjective or adverb of comparison ("taller", "better")
};

// One reading of a word: 16 bytes.
struct Lecture {
    eNature nature = eNature::kAucune;
    std::uint8_t genres = 0;
    std::uint8_t nombres = 0;
    std::uint8_t personnes = 0;
    std::uint16_t tiroirs = 0; // verbs: moods and tenses
    std::uint16_t traits = 0;
    std::uint32_t lemme = 0;  // identity of the lemma (DonneIdentiteMot)
    std::uint32_t entree = 0; // the dictionary entry of its root (from 1; 0: none)

    bool EstVerbe() const { return nature == eNature::kVerbe; }
    bool EstConjugue() const { return nature == eNature::kVerbe && (tiroirs & kFormesConjuguees); }
    bool A(std::uint16_t trait) const { return (traits & trait) != 0; }
    friend bool operator==(const Lecture&, const Lecture&) = default;
};

// A word of the sentence with its readings and the one chosen.
struct MotEtiquete {
    std::u16string bas;                 // the word in lower case, typographic apostrophes made plain
    std::span<const Lecture> lectures;  // empty: not a word, or one the dictionary does not know
    int choix = -1;                     // index in `lectures`; -1: none
    std::uint64_t etiquettes = 0;       // English: the lexicon's tags (LexiqueAnglais)
    // English: the lexicon's counts of the word in lower case, when its dictionary entry gave them
    // (`comptesLus`); otherwise the tagger looks them up.
    std::span<const LexiqueAnglais::Compte> comptes;
    // With `comptesLus`: the counts' tags among `etiquettes` and their emissions (EntreeMot::candidats).
    std::span<const std::pair<ePenn, float>> candidats;
    bool comptesLus = false;
    bool mot = false;                   // a word token
    bool majuscule = false;             // starts with a capital
    // What the readings can be, gathered once when they are set (the rules ask it of every word):
    // one bit per eNature, and the moods and tenses of the verb readings.
    std::uint16_t natures = 0;
    std::uint16_t tiroirsVerbe = 0;

    const Lecture* Choisie() const {
        return choix >= 0 ? &lectures[static_cast<std::size_t>(choix)] : nullptr;
    }
    eNature Nature() const { return choix >= 0 ? lectures[static_cast<std::size_t>(choix)].nature : eNature::kAucune; }
    // Some reading / every reading is of that nature.
    bool Peut(eNature nature) const { return (natures & Bit(nature)) != 0; }
    bool Seulement(eNature nature) const { return natures == Bit(nature); }
    // Some reading is a verb form among `tiroirs`.
    bool PeutVerbe(std::uint16_t tiroirs) const { return (tiroirsVerbe & tiroirs) != 0; }
    // Sets the readings, and what they can be.
    void MetsLectures(std::span<const Lecture> l);
    bool EstInconnu() const { return mot && lectures.empty(); }

private:
    static constexpr std::uint16_t Bit(eNature nature) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(nature));
    }
};

// The tagged sentence: one entry per token.
class Etiquetage {
public:
    // What the tagger gets of each token.
    struct Source {
        std::u16string_view texte;
        const EntreeMot* entree = nullptr; // its language's dictionary; null when none was asked
        bool mot = false;
        bool elision = false;
        eLangue langue = kLangueIndefinie;
    };

    // Readings of every token, then the choice (the rules of the tokens' language).
    static Etiquetage Etiquette(const std::vector<Source>& sources);
    // The same into `etiquetage`, whose room is reused (a thread tags one sentence after another).
    static void Etiquette(const std::vector<Source>& sources, Etiquetage& etiquetage);

    int NombreMots() const { return static_cast<int>(mesMots.size()); }
    const MotEtiquete& Mot(int i) const { return mesMots[static_cast<std::size_t>(i)]; }
    // The languages' taggers fill and choose through this one.
    MotEtiquete& Mot_(int i) { return mesMots[static_cast<std::size_t>(i)]; }
    bool EstValide(int i) const { return i >= 0 && i < NombreMots(); }

private:
    std::vector<MotEtiquete> mesMots;
};

// ---- French

// The readings of one analysis of the French dictionary ("po:v1_it____a po:ipre po:3sg", "po:nom
// is:fem is:pl" …), appended to `lectures`: one per part of speech it names.
void LisLecturesFrancais(std::string_view morphologie, std::uint32_t lemme, std::uint32_t entree,
                         std::vector<Lecture>& lectures);
// The readings of a French elided form ("l'", "qu'" …); empty for another word.
std::span<const Lecture> LecturesElisionFrancais(std::u16string_view bas);
// Chooses a reading for the French words from `debut` to `fin` (excluded).
void ChoisisLecturesFrancais(Etiquetage& etiquetage, int debut, int fin);
// The identity of a French lemma (DonneIdentiteMot), for the taggers' and rules' word lists.
std::uint32_t IdentiteLemmeFrancais(std::u16string_view lemme);

// ---- English

// The readings of an English word from the lexicon (LexiqueAnglais), appended to `lectures`: one
// per part of speech. A modal ("can", "would") is a verb of the conditional, with every person; a
// preterite, a verb of the imperfect.
// Returns the word's tags (a MasquePenn).
std::uint64_t LisLecturesAnglais(std::string_view mot, std::vector<Lecture>& lectures);
// Chooses a reading for the English words from `debut` to `fin` (excluded): the most likely
// sequence of the lexicon's tags given their transitions.
void ChoisisLecturesAnglais(Etiquetage& etiquetage, int debut, int fin);

} // namespace lexivor
