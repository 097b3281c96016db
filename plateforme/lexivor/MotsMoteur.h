#pragma once

// What the engine knows of the words of an analysed sentence.
//
//  - InfoMot: the word information of a token (its form, lemma, class, language and a few
//    tests: quotation mark, dialogue, personal dictionary …).
//  - MotAnalyse: one word of a token's alternative, as the statistics and the repetition groups
//    see it (word class, identities, the four word flags, filters, variant sets, origins).
//  - MotPourPrismeMots: a word of the words prism (a lemma of a language and class), the key of
//    the statistics' word counts and of the dictionaries' requests; polymorphic (clone, order,
//    serialisation). sMotPourPrismeMots holds one by value, for hash tables and ordered sets.
//
// Word classes (DonneClasse): 0 not a lexical word (punctuation, number, determiner, pronoun,
// preposition, conjunction), 1 noun, 2 verb, 3 adjective, 4 adverb, 5 other lexical word (proper
// noun, interjection, a word the dictionaries do not know).
//
// Word identities: language in the high 8 bits, a hash of the lemma in the low 24 (never 0 for a
// lexical word); non-lexical words have identity 0.
//
// The four word flags, in order: 0 the word is written with a capital; 1 anchor (a lexical word
// worth a repetition check); 2 barrier (nothing is compared across it); 3 the repetition check
// stays in the paragraph. The word value is the number of occurrences a repetition needs.
//
// Serialisation of MotPourPrismeMots (what the corrector's state files keep): a format byte (1),
// the language (byte), the class (byte), the identity (4 bytes, little-endian), then the form and
// the lemma, each a VarElias length and UTF-8 bytes. Reading takes an sdd::TamponMemoire as its
// input stream and raises ErreurDeserialisation on anything malformed.

#include "fondrel/FonctionsComparaison.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class InterfaceAnalex;
class Prisme;
class Variante;

namespace sdd {
class FluxSortie;
class TamponMemoire;
} // namespace sdd

enum eClasseMot : int {
    kClasseNonLexicale = 0,
    kClasseNom = 1,
    kClasseVerbe = 2,
    kClasseAdjectif = 3,
    kClasseAdverbe = 4,
    kClasseAutre = 5,
};

class MotPourPrismeMots {
public:
    MotPourPrismeMots() = default;
    MotPourPrismeMots(eLangue langue, UniChaine forme, UniChaine lemme, int classe, std::uint32_t identite);
    virtual ~MotPourPrismeMots() = default;

    virtual std::unique_ptr<MotPourPrismeMots> Clone() const;
    // The order of words: language, lemma, class.
    virtual bool EstAvant(const MotPourPrismeMots& autre) const;
    virtual bool Egal(const MotPourPrismeMots& autre) const;
    virtual std::size_t Hache() const;
    virtual void Serialise(sdd::FluxSortie& flux, const InterfaceAnalex* analyseur = nullptr) const;
    // ErreurDeserialisation when malformed.
    static std::unique_ptr<MotPourPrismeMots> Deserialise(sdd::TamponMemoire& flux,
                                                          const InterfaceAnalex* analyseur = nullptr);

    eLangue DonneLangue() const { return maLangue; }
    const UniChaine& DonneForme() const { return maForme; }
    const UniChaine& DonneLemme() const { return monLemme; }
    int DonneClasse() const { return maClasse; }
    std::uint32_t DonneIdentite() const { return monIdentite; }
    // The word comes from a personal dictionary; the identifier string of its word there (the form
    // when the dictionary gave none: a glossary).
    bool EstDansDicoPerso() const { return monDicoPerso; }
    void MetsDansDicoPerso(bool dans, UniChaine identifiant = UniChaine()) {
        monDicoPerso = dans;
        monIdentifiantMot = std::move(identifiant);
    }
    const UniChaine& DonneIdentifiantMot() const { return monIdentifiantMot.EstVide() ? maForme : monIdentifiantMot; }

private:
    eLangue maLangue = kLangueIndefinie;
    UniChaine maForme;
    UniChaine monLemme;
    int maClasse = 0;
    std::uint32_t monIdentite = 0;
    bool monDicoPerso = false;
    UniChaine monIdentifiantMot;
};

// A MotPourPrismeMots by value (shared, never changed).
struct sMotPourPrismeMots {
    sMotPourPrismeMots() = default;
    explicit sMotPourPrismeMots(std::shared_ptr<const MotPourPrismeMots> mot) : monMot(std::move(mot)) {}
    explicit sMotPourPrismeMots(const MotPourPrismeMots& mot) : monMot(mot.Clone()) {}

    const MotPourPrismeMots* get() const { return monMot.get(); }
    const MotPourPrismeMots* operator->() const { return monMot.get(); }
    explicit operator bool() const { return monMot != nullptr; }

    std::size_t Hache() const { return monMot ? monMot->Hache() : 0; }
    friend bool operator==(const sMotPourPrismeMots& a, const sMotPourPrismeMots& b) {
        if (!a.monMot || !b.monMot)
            return !a.monMot && !b.monMot;
        return a.monMot->Egal(*b.monMot);
    }
    friend bool operator<(const sMotPourPrismeMots& a, const sMotPourPrismeMots& b) {
        if (!a.monMot || !b.monMot)
            return !a.monMot && b.monMot;
        return a.monMot->EstAvant(*b.monMot);
    }

private:
    std::shared_ptr<const MotPourPrismeMots> monMot;
};

template <> struct std::hash<sMotPourPrismeMots> {
    std::size_t operator()(const sMotPourPrismeMots& m) const noexcept { return m.Hache(); }
};
template <> struct sdd::FonctionDeHache<sMotPourPrismeMots> {
    std::uint64_t operator()(const sMotPourPrismeMots& m) const { return m.Hache(); }
};

// The origin of a word (language of origin and group of languages), for the etymology panels.
struct EntreeEtymologie {
    std::uint16_t langueOrigine = 0;
    std::uint8_t groupe = 0;
    friend bool operator==(const EntreeEtymologie&, const EntreeEtymologie&) = default;
};

class InfoMot {
public:
    // Bits of DonneDrapeaux.
    enum : std::uint32_t {
        kConnu = 0x1,     // a dictionary of its language knows it (or it is not a word)
        kDicoPerso = 0x2, // known through a personal dictionary
        kGuillemet = 0x4, // a quotation mark
        kDialogue = 0x8,  // belongs to a dialogue line
        kNomPropre = 0x10,
        kMot = 0x20, // a word (not a sign, a number or a protected run)
        kNombre = 0x40,
        kProtege = 0x80,    // URL, e-mail address, file path: never corrected
        kMajuscule = 0x100, // written with a capital
    };

    InfoMot() = default;
    virtual ~InfoMot() = default;

    const UniChaine& DonneTexte() const { return monTexte; }
    const UniChaine& DonneLemme() const { return monLemme; }
    // The French category text ("nom féminin pluriel"); empty when unknown.
    const UniChaine& DonneTexteCategorie() const { return maCategorie; }
    eLangue DonneLangue() const { return maLangue; }
    int DonneClasse() const { return maClasse; }
    std::uint32_t DonneDrapeaux() const { return mesDrapeaux; }
    // The flags of InterfaceAnalex_MotResultat for the word (0 when it is not a word).
    std::uint32_t DonneDrapeauxAnalex() const { return mesDrapeauxAnalex; }
    std::int32_t DonneNumeroEntree() const { return monNumeroEntree; }
    std::uint32_t DonneIdentite() const { return monIdentite; }
    int DonneJetonDebut() const { return monJetonDebut; }
    int DonneJetonFin() const { return monJetonFin; } // one past the last

    bool EstConnu() const { return mesDrapeaux & kConnu; }
    bool EstGuillemet() const { return mesDrapeaux & kGuillemet; }
    bool EstDialogue() const { return mesDrapeaux & kDialogue; }
    bool VientDicoPerso() const { return mesDrapeaux & kDicoPerso; }
    // The identifier string of the personal-dictionary word it comes from (the form when none).
    const UniChaine& DonneIdentifiantMotDicoPerso() const {
        return monIdentifiantDicoPerso.EstVide() ? monTexte : monIdentifiantDicoPerso;
    }
    bool EstMot() const { return mesDrapeaux & kMot; }
    // The profile may silence this word (a word, not a sign or a protected run).
    bool PeutEtreExclu() const { return (mesDrapeaux & kMot) && !(mesDrapeaux & kProtege); }
    // The words prism keeps it: a lexical word (the choice of an alternative does not change it).
    bool EstRetenuParPrisme(bool sansChoix = true) const { return maClasse != kClasseNonLexicale; }

    // The word of the words prism for this word (null for a non-lexical word).
    std::unique_ptr<MotPourPrismeMots> CreeMotPourPrismeMots(int option = 0) const;
    // The word the dictionaries are asked for: `texte` when given, else this word's form.
    std::unique_ptr<MotPourPrismeMots> CreeMotPourDictionnaires(const InterfaceAnalex* analyseur,
                                                                const UniChaine& texte,
                                                                bool alternativeChoisie = false) const;

    // Filled by the engine (and by test engines).
    UniChaine monTexte;
    UniChaine monLemme;
    UniChaine maCategorie;
    eLangue maLangue = kLangueIndefinie;
    int maClasse = kClasseNonLexicale;
    std::uint32_t mesDrapeaux = 0;
    std::uint32_t mesDrapeauxAnalex = 0;
    std::int32_t monNumeroEntree = 0;
    std::uint32_t monIdentite = 0;
    int monJetonDebut = 0;
    int monJetonFin = 0;
    UniChaine monIdentifiantDicoPerso;
};

class MotAnalyse {
public:
    MotAnalyse() = default;
    virtual ~MotAnalyse() = default;

    const UniChaine& DonneTexte() const { return monTexte; }
    const UniChaine& DonneLemme() const { return monLemme; }
    eLangue DonneLangue() const { return maLangue; }
    int DonneClasse() const { return maClasse; }
    int DonneJetonDebut() const { return monJetonDebut; }
    int DonneJetonFin() const { return monJetonFin; } // one past the last

    // Statistics and repetitions.
    bool EstEligibleFormeComplete() const { return monEligible; }
    bool EstEligibleFormeSimple() const { return monEligible && (monIdentite & 0xFFFFFF) != 0; }
    bool EstExclusionOptionnelle() const { return monExclusionOptionnelle; }
    bool EstMotCompte() const { return maClasse != kClasseNonLexicale; }
    std::int32_t DonneValeur() const { return maValeur; }
    const std::array<std::uint8_t, 4>& DonneDrapeaux() const { return mesDrapeaux; }
    std::uint8_t DonneDrapeau(int i) const { return mesDrapeaux[static_cast<std::size_t>(i & 3)]; }
    std::uint32_t DonneIdentite() const { return monIdentite; }
    // Identities of every reading of the word (`toutes`: also those the chosen alternative excludes).
    void DonneIdentites(bool toutes, std::vector<std::uint32_t>& identites) const;
    int DonneNombreIdentites() const { return static_cast<int>(mesIdentites.size()); }

    // Filters of the prisms that retain the word; variant sets it belongs to; its origins.
    void DonneFiltres(bool toutes, std::vector<const Prisme*>& filtres) const;
    void DonneVariantes(bool toutes, std::vector<const Variante*>& variantes) const;
    void DonneEtymologies(std::vector<EntreeEtymologie>& entrees) const;
    // The word of the words prism (null for a non-lexical word).
    std::unique_ptr<MotPourPrismeMots> CreeMotPourPrismeMots() const;

    // Filled by the engine (and by test engines).
    UniChaine monTexte;
    UniChaine monLemme;
    eLangue maLangue = kLangueIndefinie;
    int maClasse = kClasseNonLexicale;
    int monJetonDebut = 0;
    int monJetonFin = 0;
    bool monEligible = false;
    bool monExclusionOptionnelle = false;
    std::int32_t maValeur = 0;
    std::array<std::uint8_t, 4> mesDrapeaux{};
    std::uint32_t monIdentite = 0;
    std::vector<std::uint32_t> mesIdentites;
    std::vector<const Prisme*> mesFiltres;
    std::vector<const Variante*> mesVariantes;
    std::vector<EntreeEtymologie> mesEtymologies;
};

namespace lexivor {
// The identity of a lemma in a language (see above); 0 for an empty lemma.
std::uint32_t DonneIdentiteMot(eLangue langue, const UniChaine& lemme);
} // namespace lexivor
