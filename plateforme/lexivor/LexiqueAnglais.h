#pragma once

// English morphology: the part-of-speech lexicon of Debian's liblingua-en-tagger-perl (Penn tags
// counted on a corpus, word by word, with the tag-to-tag transitions) read as data, and for the
// words it lacks, the affix flags of Hunspell's en_US dictionary ("bark/CSGD": a verb, so "barks"
// is its third person). Loaded once, on first use; a few megabytes, sorted and searched in place.
// Also the forms the rules propose ("go" → "goes", "books" → "book"), each checked against the
// lexicon or the dictionary so that nothing made up is proposed.

#include "lexivor/IndexHache.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// The lexicon's tags, in its own spelling ("det" for DT, "prps" for PRP$, "pp" for a full stop …).
enum ePenn : std::uint8_t {
    kCC, kCD, kDET, kEX, kFW, kIN, kJJ, kJJR, kJJS, kLRB, kLS, kMD, kNN, kNNP, kNNPS, kNNS, kPDT, kPOS,
    kPP, kPPC, kPPD, kPPL, kPPR, kPPS, kPRP, kPRPS, kRB, kRBR, kRBS, kRP, kRRB, kSYM, kTO, kUH, kVB,
    kVBD, kVBG, kVBN, kVBP, kVBZ, kWDT, kWP, kWPS, kWRB,
    kNombrePenn
};

using MasquePenn = std::uint64_t;
constexpr MasquePenn Bit(ePenn t) { return MasquePenn{1} << t; }
inline constexpr MasquePenn kMasqueNoms = Bit(kNN) | Bit(kNNS) | Bit(kNNP) | Bit(kNNPS);
inline constexpr MasquePenn kMasqueVerbes =
    Bit(kVB) | Bit(kVBD) | Bit(kVBG) | Bit(kVBN) | Bit(kVBP) | Bit(kVBZ) | Bit(kMD);

// A word in lower case, as the lexicon spells it (UTF-8; a plain copy for ASCII words).
std::string BasAnglais(std::u16string_view mot);

class LexiqueAnglais {
public:
    struct Compte {
        ePenn etiquette;
        std::uint32_t nombre;
    };

    // The shared lexicon, loaded on the first call; null when the data files are missing.
    static const LexiqueAnglais* Commun();
    // A lexicon from these files (the dictionary may be empty: no fallback). Throws on a file
    // that cannot be read or is malformed.
    LexiqueAnglais(const std::string& mots, const std::string& transitions, const std::string& dictionnaire);

    // The tags a word may take: those of the lexicon that are not stray (2% of its count at
    // least), otherwise those the dictionary's flags give; 0 when neither knows it. The word as
    // written is looked up, then in lower case.
    MasquePenn Etiquettes(std::string_view mot) const;
    // The lexicon's counts of a word (empty when absent), exact spelling.
    std::span<const Compte> Comptes(std::string_view mot) const;
    // The tag is the word's most frequent one in the lexicon (false when the lexicon lacks it).
    bool EstDominante(std::string_view mot, ePenn etiquette) const;
    // The word is in the lexicon or the dictionary (exact spelling, then lower case).
    bool Connait(std::string_view mot) const;
    // log P(tag | previous tag), from the lexicon's transitions.
    float Transition(ePenn avant, ePenn apres) const { return mesTransitions[avant][apres]; }
    // log P(word | tag) of a word with that count of the tag.
    float Emission(ePenn etiquette, std::uint32_t nombre) const;

    // Forms for the proposals, checked against the lexicon or the dictionary; none when unsure.
    std::optional<std::string> TroisiemePersonne(std::string_view base) const; // "go" → "goes"
    std::optional<std::string> FormeDeBase(std::string_view troisieme) const;  // "barks" → "bark"
    std::optional<std::string> BaseDuPasse(std::string_view passe) const;      // "knew" → "know"
    std::optional<std::string> Pluriel(std::string_view nom) const;            // "book" → "books"
    std::optional<std::string> Singulier(std::string_view noms) const;         // "books" → "book"

    // Every form of a lemma ("pay": "pays", "paid", "paying"; "be": "is", "am", "was" …): the lemma,
    // its irregular forms (WordNet's exception lists, when installed, and the lexicon's own), and
    // the regular -s, -ed and -ing forms the lexicon or the dictionary has as such. Lower case.
    std::vector<std::string> Formes(std::string_view lemme) const;
    // The irregular forms alone (no lexicon needed).
    static std::vector<std::string> FormesIrregulieres(std::string_view lemme);

    // The principal parts of a verb, for its conjugation. Irregular past forms come from WordNet's
    // verb.exc (the forms it gives the lemma), told apart as past or past participle by GCIDE's
    // principal parts ("imp.", "p. p."); without either, a form ending in -n is the participle. The
    // rest follows the regular rules, the lexicon (may be null) choosing between a doubled and a
    // plain consonant when it knows one of them.
    struct PartiesVerbe {
        std::string base;             // "go"
        std::string troisieme;        // "goes"
        std::string participePresent; // "going"
        std::vector<std::string> passes;           // "went"
        std::vector<std::string> participesPasses; // "gone"
        bool irregulier = false;
    };
    static PartiesVerbe DonnePartiesVerbe(std::string_view lemme, const LexiqueAnglais* lexique);
    // The comparative and superlative of an adjective: the irregular ones from a short table
    // ("good": "better", "best"), the others by the -er/-est rules, kept when the lexicon (may be
    // null) or `connu` (another check, may be empty) has one of them, a doubled consonant tried
    // first where it may double ("big": "bigger"). Failing that, an adjective the lexicon knows
    // ("beautiful") and an unknown one of more than one syllable (except -y: "blorfy", "blorfier")
    // are compared with "more" and "most": both forms empty.
    struct DegresAdjectif {
        std::string comparatif; // "bigger"
        std::string superlatif; // "biggest"
    };
    static DegresAdjectif DonneDegres(std::string_view adjectif, const LexiqueAnglais* lexique,
                                      const std::function<bool(std::string_view)>& connu = {});
    // The regular -er or -est form (`fin`): silent e ("larger"), y → i ("happier"), doubled consonant.
    static std::string RegleDegre(std::string_view base, std::string_view fin, bool doubler);
    // The regular rules: -s/-es/-ies; -ed and -ing with a doubled last consonant, y → i and a silent e.
    static std::string RegleTroisiemePersonne(std::string_view base);
    static std::string RegleEnEd(std::string_view base, bool doubler);
    static std::string RegleEnIng(std::string_view base, bool doubler);
    // A word of one syllable ending in consonant–vowel–consonant ("stop"), whose last letter doubles.
    static bool DoubleSaConsonne(std::string_view base);

    static std::string_view Nom(ePenn etiquette);

private:
    struct Mot {
        std::uint32_t debut;
        std::uint16_t longueur;
        std::uint16_t nombreComptes;
        std::uint32_t premierCompte;
        MasquePenn etiquettes;
    };
    struct Racine {
        std::uint32_t debut;
        std::uint16_t longueur;
        std::uint8_t drapeaux;
    };

    // The letters of a word, of a root.
    std::string_view Lettres(const Mot& m) const { return std::string_view(mesLettres).substr(m.debut, m.longueur); }
    std::string_view Lettres(const Racine& r) const {
        return std::string_view(mesLettresRacines).substr(r.debut, r.longueur);
    }
    void LisMots(std::string_view texte);
    void LisTransitions(std::string_view texte);
    void LisDictionnaire(std::string_view texte);
    const Mot* Trouve(std::string_view mot) const;
    std::uint8_t DrapeauxRacine(std::string_view racine) const; // 0x80: present
    MasquePenn EtiquettesDictionnaire(std::string_view bas) const;
    bool A(std::string_view mot, MasquePenn etiquettes) const;

    std::string mesLettres;
    std::vector<Mot> mesMots;
    IndexHache monIndexMots;
    std::vector<Compte> mesComptes;
    std::array<std::uint64_t, kNombrePenn> mesTotaux{};
    std::array<std::array<float, kNombrePenn>, kNombrePenn> mesTransitions{};
    std::string mesLettresRacines;
    std::vector<Racine> mesRacines;
    IndexHache monIndexRacines;
};

} // namespace lexivor
