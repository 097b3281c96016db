#pragma once

// Formatted texts of the rows of the list of detections. A correction row shows the uncorrected
// words with what the current proposal removes (colour 3), and each proposal with what it inserts
// (colour 4, or 5 when the underlines of corrected errors are blue). A span row shows the extracts
// of its sentence, joined by ellipses.
//
// Main thread only.

#include "fondrel/UniChaine.h"
#include "fondrel/UniChaineFormatee.h"

#include <vector>

class Affichage;
class Detection;
class ExtraitPhrase;

// One correction that the engine proposes for a token.
struct PropositionCorrection {
    UniChaine remplacement; // the corrected text of the token
    UniChaine libelle;      // shown instead when the replacement is empty
    bool courante = false;  // the proposal the row selects
    bool parMots = false;   // compared word by word rather than character by character
};

class TextesRangees {
public:
    TextesRangees() = delete;

    // Colour of inserted text: 5 when the corrected-error underlines are set to blue, else 4.
    static int DonneCouleurInseree();

    // The correction text of `remplacement` against `original`: the unchanged parts in colour 0, the
    // inserted runs in `couleurInseree`. When `texte` is given (the current proposal), the uncorrected
    // text goes there with what the proposal removes in colour 3.
    static UniChaineFormatee DonneDifference(const UniChaine& original, const UniChaine& remplacement,
                                             bool parMots, int couleurInseree, UniChaineFormatee* texte);

    // The texts of a token's proposals: the uncorrected text with what the current one removes, one
    // correction text per proposal, and the index of the current one. A first proposal without
    // replacement shows its label in bold.
    static void AjouteTextesPropositions(const UniChaine& original,
                                         const std::vector<PropositionCorrection>& propositions,
                                         int couleurInseree, UniChaineFormatee& texte,
                                         std::vector<UniChaineFormatee>& corrections, int& choix);

    // The proposals of a row's token, as its reading gives them, with the uncorrected text they replace.
    // Nothing while the sentence cannot be shown.
    static std::vector<PropositionCorrection> DonnePropositions(Detection& rangee, UniChaine& original);

    // The extracts of a span of tokens `premier` to `dernier` of a sentence, in order, separated by
    // ellipses; with `points`, an ellipsis ends a span that stops before the sentence's last token.
    static UniChaineFormatee DonneTexteExtraits(const Affichage& phrase, int premier, int dernier,
                                                std::vector<ExtraitPhrase> extraits, bool points);
};
