#pragma once

// AnalysePhrase: the engine's analysis of one sentence, handed to the client with
// ClientCorr::PhraseAnalysee. The client owns it once it accepted it (it deletes it); the
// analysis holds its sentence (Phrase::Retiens) for as long as it lives.
//
// Tokens are those of the sentence (Phrase). Each token has at least one alternative: a token
// with several alternatives has several possible readings or corrections (the proposals for a
// misspelt word), each with its own detections of kind 1 (language); typography (kind 2) and style
// (kind 4) detections are per token. A token may be analysed together with its neighbours: its
// group (DonneGroupeJeton) is then the detection's range, and its detections sit on the group's
// first token.
//
// Kinds are masks: 1 language, 2 typography, 4 style. Alternatives are counted from 0; −1 means
// the current one.
//
// Threads: built on an engine thread, then used by one thread at a time (the client's main
// thread). Reinitialise refreshes what became known since the analysis was made (spelling
// proposals found later in the background); the alternatives only change there.
//
// Names chosen for the operations the corrector names by role (in the engine's order):
//   reset of derived state Reinitialise      choose analysis n     ChoisisAnalyse
//   set current alternative MetsAlternativeCourante  dialogue query  EstDialogue
//   list of expression objects DonneExpressions  previous / next token JetonPrecedent / JetonSuivant
//   token-correction object DonneCorrectionJeton  spans of grouped tokens DonneGroupesJetons
//   language passages DonnePassagesLangue     extra detection       DonneDetectionSupplementaire
//   bubble XML DonneXMLBulle                  prism filters of a token DonneFiltresJeton
//   token text DonneTexteJeton                variant operation     AppliqueVariante
//   replacement text DonneTexteRemplacement   alternative text      DonneTexteAlternative
//   word information DonneInfoMot             word object           DonneMot
//   row value DonneValeurRangee               language              DonneLangue / DonneLangueJeton
//   rule identifiers DonneRegles              span text             DonneTexteGroupe
//   number of alternatives DonneNombreAlternatives  word-information count DonneNombreInfosMot
//   word count DonneNombreMots                initial chosen alt.   DonneAlternativeInitiale
//   current alternative DonneAlternativeCourante  summary alternative DonneAlternativeResume
//   word values DonneValeursMot               detailed-analysis lines DonneLignesAnalyseDetaillee
//   analysis XML DonneXMLAnalyse              token analysed        EstJetonAnalyse
//   token in scope EstJetonActif              token grey            EstJetonGrise
//   detections of an alternative DonneDetectionsAlternative  of a kind DonneDetectionsGenre
//   still reported EstToujoursSignale         per-alternative flag  DonneDrapeauAlternative
//   apply correction AppliqueCorrection       position mark         APositionMarquee
//   has detections of a kind ADetectionsGenre set chosen alternative MetsAlternativeChoisie
//   span active EstGroupeActif                token group           DonneGroupeJeton
//   number of analyses DonneNombreAnalyses    guide articles        DonneArticlesGuides
// then: long-sentence exemption EstExempteePhraseLongue, rows of the detailed analysis
// DonneNombreRangeesJeton, word weight DonnePoidsJeton, DonneNombreJetons, DonnePhrase.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CorrectionMoteur;
class DetectionMoteur;
class ExpressionMoteur;
class InfoMot;
class MotAnalyse;
class Phrase;
class Prisme;
class Variante;

class AnalysePhrase {
public:
    using ListeDetections = std::vector<const DetectionMoteur*>;

    virtual ~AnalysePhrase() = default;
    AnalysePhrase(const AnalysePhrase&) = delete;
    AnalysePhrase& operator=(const AnalysePhrase&) = delete;

    // ---- The operations the corrector relies on, in the engine's order.

    virtual void Reinitialise() = 0;
    // Takes, without waiting, the spelling proposals found in the background since the last take (the
    // alternatives of their tokens change); true when some came.
    virtual bool PrendsSuggestionsArrivees() = 0;
    // Proposals are still awaited for a misspelt word of the sentence.
    virtual bool AttendSuggestions() const = 0;
    // The token's misspelt word is shown to the user (a row, a bubble): its proposals, when still
    // awaited, are asked for before the others.
    virtual void DemandeSuggestionsUrgentes(int jeton) = 0;
    // Makes analysis `numero` of the token its current reading (the detailed analysis).
    virtual void ChoisisAnalyse(int jeton, int numero) = 0;
    virtual void MetsAlternativeCourante(int jeton, int alternative) = 0;
    // The sentence is a dialogue line (it opens with a dialogue dash).
    virtual bool EstDialogue() const = 0;
    virtual void DonneExpressions(std::vector<const ExpressionMoteur*>& expressions) const = 0;
    // Steps to the previous / next token that has something to show (every token with `forcer`);
    // false past the ends (the index then stays).
    virtual bool JetonPrecedent(int& jeton, bool forcer = false) const = 0;
    virtual bool JetonSuivant(int& jeton, bool forcer = false) const = 0;
    // The correction the engine made itself on the token (none: null).
    virtual const CorrectionMoteur* DonneCorrectionJeton(int jeton) const = 0;
    // Spans of tokens analysed together and shown as one (first, end exclusive).
    virtual void DonneGroupesJetons(std::vector<std::pair<int, int>>& groupes) const = 0;
    // Runs of tokens of one language (first, end exclusive), in order; they cover the sentence.
    virtual void DonnePassagesLangue(std::vector<std::pair<int, int>>& passages, int options = 0) const = 0;
    virtual const DetectionMoteur* DonneDetectionSupplementaire(int jeton) const = 0;
    // The explanation of detections, as the bubble shows it (XML below).
    virtual UniChaine DonneXMLBulle(int jeton, const ListeDetections& detections, bool groupe,
                                    bool aucunChoix, bool choixCourant, int option = 0) const = 0;
    // Prisms (inspection and statistics filters) that retain the token.
    virtual void DonneFiltresJeton(int jeton, int alternative, bool drapeau,
                                   std::vector<const Prisme*>& filtres) const = 0;
    // The token's text; with `groupe` the text of its group; with `document` as the document has it.
    virtual UniChaine DonneTexteJeton(int jeton, int groupe = 0, int document = 0) const = 0;
    // Puts variant `cible` of the set of `entree` in place of word `mot` of the alternative, in
    // `texte` (the text of the word's tokens); false when nothing changes.
    virtual bool AppliqueVariante(int jeton, int alternative, int mot, const Variante* entree,
                                  const Variante* cible, const UniChaine& texte, UniChaine& sortie,
                                  bool drapeau) const = 0;
    // The new text of the token's group for the detections given (of the kinds of the mask); with
    // `restaurer` the text that undoes their correction. The out flags tell that the range starts
    // at the end of the previous token (the blanks before come in) / ends with the blanks after.
    virtual UniChaine DonneTexteRemplacement(int jeton, int genres, const ListeDetections& detections,
                                             bool restaurer, int option1, int option2, int option3,
                                             bool& etendGauche, bool& etendDroite) const = 0;
    // The form an alternative gives the token's group (its correction applied).
    virtual UniChaine DonneTexteAlternative(int jeton, int genres, int alternative,
                                            const ListeDetections& detections, bool choisie,
                                            bool option1 = false, bool option2 = false) const = 0;
    // The token's word information for an alternative (−1 current); `jetonFin` receives the end
    // (exclusive) of the tokens it covers. Null for a token without word.
    virtual const InfoMot* DonneInfoMot(int jeton, int alternative = -1, int option = 0,
                                        int* jetonFin = nullptr) const = 0;
    // The flags of that word information (InfoMot::k…) without making it, for the checks run on every
    // shown sentence; empty for a token without word.
    virtual std::optional<std::uint32_t> DonneDrapeauxInfoMot(int jeton) const = 0;
    // Word i of an alternative with its tokens (end exclusive).
    virtual const MotAnalyse* DonneMot(int jeton, int alternative, int i, int& debut, int& fin) const = 0;
    // The same word made into `mot` for a passing use (a count over a whole document): an engine
    // that makes its word objects on demand need not keep one for every word of a book. False when
    // there is no such word.
    virtual bool DonneMotPassager(int jeton, int alternative, int i, int& debut, int& fin, MotAnalyse& mot) const;
    // Whether a word of the token's reading may belong to a set of variants: false spares asking for
    // its word objects. An engine that cannot tell cheaply answers true.
    virtual bool PeutAvoirVariantes(int /*jeton*/, int /*alternative*/) const { return true; }
    // A value shown beside a prism row (0 when none).
    virtual std::int32_t DonneValeurRangee(int jeton, int position, int option, const InfoMot* info,
                                           const std::vector<const Prisme*>* filtres) const = 0;
    virtual eLangue DonneLangue() const = 0;
    virtual eLangue DonneLangueJeton(int jeton) const = 0;
    // Rules of the token's detections (option 1: those of every alternative).
    virtual void DonneRegles(int jeton, std::set<std::string>& regles, int option = 0) const = 0;
    // Text of the span the token belongs to (DonneGroupesJetons); `partielle`: not analysed whole.
    virtual UniChaine DonneTexteGroupe(int jeton, bool& partielle) const = 0;
    virtual int DonneNombreAlternatives(int jeton) const = 0;
    virtual int DonneNombreInfosMot(int jeton) const = 0;
    virtual int DonneNombreMots(int jeton, int alternative) const = 0;
    // The alternative chosen from the start (−1 none).
    virtual int DonneAlternativeInitiale(int jeton) const = 0;
    virtual int DonneAlternativeCourante(int jeton) const = 0;
    // The alternative that sums up the token's language detections.
    virtual int DonneAlternativeResume(int jeton) const = 0;
    // For word i of an alternative: its token and two values handed back to the sentence
    // (MetsValeursJetons): x without a chosen alternative, y with one.
    virtual void DonneValeursMot(int jeton, int alternative, int i, int& jetonMot, std::int32_t& x,
                                 std::int32_t& y) const = 0;
    // One line per row of the detailed analysis; returns the number of lines.
    virtual int DonneLignesAnalyseDetaillee(std::vector<UniChaine>& lignes, int option = 0) const = 0;
    // The analysis of the token for its current alternative (XML below).
    virtual UniChaine DonneXMLAnalyse(int jeton) const = 0;
    virtual bool EstJetonAnalyse(int jeton, bool drapeau = false) const = 0;
    // The token is subject to correction (its language is corrected, it is not protected).
    virtual bool EstJetonActif(int jeton) const = 0;
    virtual bool EstJetonGrise(int jeton) const = 0;
    // Kind-1 detections of an alternative: the primary ones, then the secondary ones.
    virtual void DonneDetectionsAlternative(int jeton, int alternative, ListeDetections& primaires,
                                            ListeDetections& secondaires) const = 0;
    // Detections of a kind (2 or 4, or 1 for the alternative's) of the token.
    virtual void DonneDetectionsGenre(int jeton, int alternative, int genre, bool choisie,
                                      ListeDetections& detections) const = 0;
    // The span starting at the token is still reported for that filter (null: any).
    virtual bool EstToujoursSignale(int jeton, const Prisme* filtre) const = 0;
    // The detailed lines of the alternative say more than its bubble (it has several words).
    virtual bool DonneDrapeauAlternative(int jeton, int alternative, int genres) const = 0;
    // The client applied (or, with `restaurer`, undid) the correction of these detections.
    virtual void AppliqueCorrection(int jeton, int genres, const ListeDetections& detections,
                                    bool restaurer) = 0;
    // The token carries a position mark (a missing sign: the mark goes on the blank before it).
    virtual bool APositionMarquee(int jeton) const = 0;
    // Detections of a kind on the token; `nombreAlternatives` receives the token's alternatives.
    virtual bool ADetectionsGenre(int jeton, int& nombreAlternatives, int genre) const = 0;
    virtual void MetsAlternativeChoisie(int jeton, int alternative) = 0;
    virtual bool EstGroupeActif(int jeton) const = 0;
    virtual void DonneGroupeJeton(int jeton, int& premier, int& dernier) const = 0;
    virtual void DonneNombreAnalyses(int jeton, int& nombre, int& courante) const = 0;
    virtual void DonneArticlesGuides(int jeton, const ListeDetections& detections, bool drapeau,
                                     std::vector<std::uint64_t>& articles) const = 0;

    // ---- Further operations.

    // The sentence is exempt from the long-sentence check (a list, a title).
    virtual bool EstExempteePhraseLongue() const = 0;
    virtual int DonneNombreRangeesJeton(int jeton) const = 0;
    // Weight of the token in the distance between repeated words (1 a word, 0 otherwise).
    virtual int DonnePoidsJeton(int jeton) const = 0;
    virtual int DonneNombreJetons() const = 0;
    virtual const Phrase* DonnePhrase() const = 0;

protected:
    AnalysePhrase() = default;
};

// XML of the bubble (DonneXMLBulle):
//   <bulle jeton="3" langue="fr">
//     <detection regle="fr.ortho.mot-inconnu" genre="1" categorie="orthographe">
//       <titre>Mot inconnu</titre><description>…</description>
//       <correction>…</correction>            (one per proposal, when there are some)
//     </detection> …
//   </bulle>
// XML of the analysis (DonneXMLAnalyse):
//   <analyse jeton="3" langue="fr" alternative="0">
//     <mot forme="maisons" lemme="maison" categorie="nom féminin pluriel" classe="1"/> …
//   </analyse>
