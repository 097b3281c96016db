#pragma once

// What the engine reports on a sentence: detections, their corrections, expressions over spans of
// tokens and the extracts that show those spans. The objects belong to the analysis that made
// them (AnalysePhrase) and live as long as it does; clients keep plain pointers.
//
// A detection has a kind (1 language, 2 typography, 4 style) and one of the engine's categories;
// the corrector derives its own section codes from the queries below (out of dictionary, error,
// spacing, conventions, vocabulary). Each detection names the rule that made it (stable
// identifiers such as "fr.typo.espace-avant-deux-points", used for "do not report again").
//
// Names chosen for the queries named by role:
//   vocabulary EstVocabulaire, spacing EstEspacement, conventions EstConvention,
//   out of dictionary EstHorsDictionnaire, error EstErreur, variant EstVariante,
//   can be no longer reported PeutNePlusSignaler, is no longer reported NeSignalePlus,
//   filters of a style detection DonneFiltres, row id DonneIdRangee, wanted identity bits
//   DonneBitsIdentite, identity fill RemplisIdentite, common text ATexteCommun / DonneTexteCommun /
//   DonneNumeroCommun, correction object DonneCorrection, partial analysis EstAnalysePartielle,
//   prism filters DonneFiltre / DonneFiltreSecondaire, description DonneDescription, flag query
//   DonneDrapeaux, equality EstEgale, personal-dictionary queries ProposeDicoPerso /
//   ProposeDicoPersoBis, settings node DonneCleReglage, guide article DonneArticleGuide, first and
//   second extension queries EtendADroite / EtendAGauche; of a correction: restore EstRestauration,
//   joining EstJointure; of an expression: its filter, start and end tokens, and the extract source
//   (trailing-ellipsis answer, extracts).

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Prisme;

// The engine's categories of detections.
enum eCategorieDetection : int {
    kCategorieOrthographe = 1, // a word unknown to the dictionaries
    kCategorieGrammaire = 2,   // repeated words, a/an …
    kCategorieTypographie = 3, // spaces, apostrophes, quotation marks, capitals
    kCategoriePonctuation = 4,
    kCategorieStyle = 5,  // adverbs, vague words, negative turns …
    kCategorieLangue = 6, // a word of another language
};

// A proposed change of the text.
class CorrectionMoteur {
public:
    virtual ~CorrectionMoteur() = default;
    // The change puts back what the user had written (the detection was corrected before).
    virtual bool EstRestauration() const = 0;
    // The change joins the token to its neighbour (a blank removed or replaced).
    virtual bool EstJointure() const = 0;
    // The new text of the detection's range.
    virtual const UniChaine& DonneTexte() const = 0;
};

class DetectionMoteur {
public:
    // Flag bits (DonneDrapeaux).
    enum : std::uint32_t {
        kDrapeauSignale = 0x1,   // counts as a case (an error or an alert to look at)
        kDrapeauIncertain = 0x2, // the engine is not sure of it
    };
    // Identity bits (DonneBitsIdentite): what makes two cases the same.
    enum : std::uint32_t {
        kIdentiteRegle = 0x01,
        kIdentiteMot = 0x02,
        kIdentiteTexteJeton = 0x04,
        kIdentiteRemplacement = 0x08,
        kIdentiteSigne = 0x10,
    };

    virtual ~DetectionMoteur() = default;

    virtual bool EstVocabulaire() const = 0;
    virtual bool EstEspacement() const = 0;
    virtual bool EstConvention() const = 0;
    virtual bool EstHorsDictionnaire() const = 0;
    virtual bool EstErreur() const = 0;
    virtual bool EstVariante() const = 0;
    virtual bool PeutNePlusSignaler() const = 0;
    // Read live: the rule was silenced since the analysis.
    virtual bool NeSignalePlus() const = 0;
    virtual void DonneFiltres(std::vector<const Prisme*>& filtres) const = 0;
    virtual std::int32_t DonneIdRangee() const = 0;
    virtual std::uint32_t DonneBitsIdentite() const = 0;
    // Adds what this detection brings to an identity's row ids for the wanted bits; true when its
    // own row id belongs there.
    virtual bool RemplisIdentite(std::set<std::int32_t>& idsRangees, std::uint32_t bits) const = 0;
    virtual bool ATexteCommun() const = 0;
    virtual UniChaine DonneTexteCommun() const = 0;
    virtual std::int32_t DonneNumeroCommun() const = 0;
    // Null when the detection proposes nothing.
    virtual const CorrectionMoteur* DonneCorrection() const = 0;
    virtual bool EstAnalysePartielle() const = 0;
    // The prism filter of the detection for a kind (null for another kind), and the filter of its
    // class when it is an error.
    virtual const Prisme* DonneFiltre(int genre = 0) const = 0;
    virtual const Prisme* DonneFiltreSecondaire() const = 0;
    // The text of the bubble, for a prism (null: the correction prism), an alternative and a
    // position in the list (`premiere`: the first description of the line).
    virtual UniChaine DonneDescription(const Prisme* prisme = nullptr, int alternative = 0, int position = 0,
                                       bool premiere = true) const = 0;
    virtual std::uint32_t DonneDrapeaux() const = 0;
    // Same rule on the same text (for `filtre`, when given: same filter too).
    virtual bool EstEgale(const DetectionMoteur& autre, const Prisme* filtre = nullptr) const = 0;
    // The word may be added to a personal dictionary (an unknown word) / it may be and is written
    // with a capital (a proper noun).
    virtual bool ProposeDicoPerso() const = 0;
    virtual bool ProposeDicoPersoBis() const = 0;
    // Key of the linguistic setting that governs the rule; empty for none.
    virtual std::string DonneCleReglage() const = 0;
    // Article of the language guides (language in the low 32 bits, article in the high ones); 0.
    virtual std::uint64_t DonneArticleGuide() const = 0;
    // The detection's range reaches the next token / comes from the blanks before its token.
    virtual bool EtendADroite() const = 0;
    virtual bool EtendAGauche() const = 0;
    // One past the last token of the range: a turn of several words ("monter en haut") is one
    // detection on its first token.
    virtual int DonneJetonFin() const { return DonneJeton() + 1; }

    // ---- What the engine adds.
    virtual int DonneGenre() const = 0; // 1, 2 or 4
    virtual eCategorieDetection DonneCategorieMoteur() const = 0;
    virtual const std::string& DonneRegle() const = 0; // rule identifier
    virtual int DonneJeton() const = 0;                // token the detection is on
    virtual eLangue DonneLangue() const = 0;
    // Short title of the rule ("Mot inconnu", "Espace avant le deux-points").
    virtual UniChaine DonneTitre() const = 0;
};

// A sentence extract: a run of tokens shown when a span is listed ("ne … pas").
class ExtraitPhrase {
public:
    enum : std::uint32_t { kProprieteSurligner = 0x10 };

    ExtraitPhrase() = default;
    ExtraitPhrase(int premier, int fin, std::uint32_t style, bool joint, std::uint32_t proprietes)
        : monPremier(premier), maFin(fin), monStyle(style), monJoint(joint), mesProprietes(proprietes) {}

    // Bit 0: the extract is the heart of the span (bold); bit 1: context (grey).
    std::uint32_t DonneStyle() const { return monStyle; }
    int DonnePremierJeton() const { return monPremier; }
    int DonneFinJeton() const { return maFin; } // one past the last
    // Joined to the previous extract ("…" without blanks around it).
    bool EstJoint() const { return monJoint; }
    // Bit 0x10: highlighted in the text.
    std::uint32_t DonneProprietes() const { return mesProprietes; }

    friend bool operator<(const ExtraitPhrase& a, const ExtraitPhrase& b) {
        return a.monPremier != b.monPremier ? a.monPremier < b.monPremier : a.maFin < b.maFin;
    }
    friend bool operator==(const ExtraitPhrase&, const ExtraitPhrase&) = default;

private:
    int monPremier = 0;
    int maFin = 0;
    std::uint32_t monStyle = 0;
    bool monJoint = false;
    std::uint32_t mesProprietes = 0;
};

// An expression over a span of tokens (a turn of phrase, a negation), reported with its filter.
class ExpressionMoteur {
public:
    virtual ~ExpressionMoteur() = default;
    virtual const Prisme* DonneFiltre() const = 0;
    virtual int DonneJetonDebut() const = 0;
    virtual int DonneJetonFin() const = 0; // one past the last
    // The extract source: whether the shown text ends with "…", and the extracts.
    virtual bool DonneAvecPointsSuspension() const = 0;
    virtual std::optional<std::vector<ExtraitPhrase>> DonneExtraits() const = 0;
    virtual UniChaine DonneDescription() const = 0;
};
