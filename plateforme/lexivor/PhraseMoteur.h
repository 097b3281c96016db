#pragma once

// Phrase: one sentence of the corrected text, as the correction engine (CtrlCorr) cuts it.
//
// Offsets are UTF-16 units in the sentence text; positions are UTF-16 units in the text of the
// document zone that holds the sentence (TexteDeZone::texte). The sentence text is the zone's text
// put in Unicode normal form C: when the zone holds decomposed characters, offsets and positions
// differ inside the sentence and DonnePositionDocument converts them. The text runs from the first
// character after the previous sentence (leading blanks of a paragraph included) to the last
// character before the line breaks that follow it (trailing blanks included); the line breaks are
// not part of any sentence: they are the paragraph ends counted after it.
//
// Tokens cover every character that is not blank: words (with their inner apostrophes and hyphens;
// French elisions "l'", "qu'" are tokens of their own), numbers, each punctuation sign ("..." is
// one token), symbols, and whole URLs, e-mail addresses and file paths (never corrected).
//
// A sentence is shared: the engine holds it while it is one of its current sentences, a client
// holds it with Retiens and lets it go with Libere (never delete). Sentences handed out by
// CtrlCorr::DecoupeZones come with one reference for the caller.
//
// Threads: the text, tokens and positions change only on the main thread (RemplaceTexte, a new
// load); reads are safe from any thread. AttacheAnalyse and the client data may be used from the
// engine's thread inside ClientCorr::PhraseAnalysee.
//
// Names chosen for the operations the corrector names by role (in the engine's order):
//   per-token values       MetsValeursJetons        replace text         RemplaceTexte
//   non-editable           ContientNonModifiable    token start          DonneDebutJeton
//   document start of tok. DonneDebutDocumentJeton  document offset      DonneDecalageDocument
//   document end of token  DonneFinDocumentJeton    text of tokens       DonneTexteJetons
//   client data (get)      DonneDonneesClient       join query           JointVoisin
//   text                   DonneTexte               document-form text   DonneTexteDocument
//   boolean A              EstSuivieDUnSaut         boolean B            EstDerniereDeZone
//   token end              DonneFinJeton            invalidate           Invalide
//   zone index             DonneIndexZone           release              Libere
//   client data (set)      MetsDonneesClient        attach analysis      AttacheAnalyse
//   paragraph ends         DonneNombreFinsParagraphe token at            DonneJetonA
//   document position      DonnePositionDocument    hold                 Retiens
// then: document range DonneDebutDocument / DonneFinDocument, ComparePhrase and ComparePhrases
// (sentence comparison), EstContinuationDe (an edited sentence continues an old one),
// ConcerneLangues, EstEditionInterdite (range test of edits), DonneJetonAPosition.

#include "fondrel/ChaineN.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

class AnalysePhrase;

class Phrase {
public:
    Phrase(const Phrase&) = delete;
    Phrase& operator=(const Phrase&) = delete;

    // ---- The operations the corrector relies on, in the engine's order.

    // Values per token of the shown alternative, handed back by the client (first..last).
    virtual void MetsValeursJetons(int premier, int dernier, const std::vector<std::int32_t>& valeurs) = 0;
    // Replaces [debut, fin) of the text (offsets) by `texte` after a correction of tokens
    // premier..dernier: the tokens before keep their place, those after move by the difference, and
    // premier..dernier share the new text. The document is expected to have received the same change.
    virtual void RemplaceTexte(int debut, int fin, const sdd::ChaineN& texte, int premierJeton,
                               int dernierJeton) = 0;
    // A correction before the sentence in its zone changed the document's length by `decalage`: the
    // sentence's text now starts (and its breaks end) that much further.
    virtual void DecaleDocument(int decalage) = 0;
    // The document holds characters that may not be changed between two positions (part of a URL,
    // an e-mail address or a file path, or a control character).
    virtual bool ContientNonModifiable(int debutDocument, int finDocument) const = 0;
    virtual int DonneDebutJeton(int jeton) const = 0;
    virtual int DonneDebutDocumentJeton(int jeton) const = 0;
    // Position of the sentence's first character.
    virtual int DonneDecalageDocument() const = 0;
    // End of a token (exclusive); inclusive: up to the next token or the end of the sentence.
    virtual int DonneFinDocumentJeton(int jeton, bool inclusif = false) const = 0;
    // Text from the start of `premier` to the end of `dernier` (UTF-8). With `avecBlancs` the blanks
    // after `dernier` come too; with `document` the text is taken as the document holds it.
    virtual sdd::ChaineN DonneTexteJetons(int premier, int dernier, int avecBlancs = 0,
                                          int document = 0) const = 0;
    virtual void* DonneDonneesClient() const = 0;
    // Non-zero when the group premier..dernier is written against its neighbour without a blank:
    // the next token when `versSuivant`, else the previous one (elisions, signs glued to a word).
    virtual int JointVoisin(int premier, int dernier, int option = 0, int versSuivant = 0) const = 0;
    // The sentence text (UTF-8); DonneUniTexte gives the same text in UTF-16.
    virtual sdd::ChaineN DonneTexte() const = 0;
    // Form 1: the text as the document holds it (not normalised), from the document offset.
    virtual sdd::ChaineN DonneTexteDocument(int forme = 1) const = 0;
    // A section break follows: a form feed, or three paragraph ends or more.
    virtual bool EstSuivieDUnSaut() const = 0;
    // The last sentence of its zone (a barrier for the passages that span sentences).
    virtual bool EstDerniereDeZone() const = 0;
    // End of a token (exclusive); inclusive: with the blanks that follow it.
    virtual int DonneFinJeton(int jeton, bool inclusif = false) const = 0;
    // The sentence must be analysed again: the next load hands out a fresh sentence in its place.
    virtual void Invalide() = 0;
    virtual int DonneIndexZone() const = 0;
    virtual void Libere() const = 0;
    virtual void MetsDonneesClient(void* donnees) = 0;
    // The client took `analyse` for this sentence (null: none); returns the number of tokens.
    virtual int AttacheAnalyse(const AnalysePhrase* analyse, bool drapeau = false) = 0;
    // Line breaks after the sentence, up to the next sentence (blank lines count).
    virtual int DonneNombreFinsParagraphe() const = 0;
    // Token holding the character at an offset; the next token for a blank, −1 past the last token.
    virtual int DonneJetonA(int decalage) const = 0;
    // Offset (0 .. length) to document position.
    virtual int DonnePositionDocument(int decalage) const = 0;
    virtual void Retiens() const = 0;

    // ---- Further operations.

    virtual const UniChaine& DonneUniTexte() const = 0;
    virtual long DonneLongueur() const = 0;
    virtual int DonneNombreJetons() const = 0;
    virtual int DonneDebutDocument() const = 0;
    // Document end of the text (exclusive); inclusive: with the paragraph ends that follow.
    virtual int DonneFinDocument(bool inclusif = false) const = 0;
    // Token holding a document position (same rule as DonneJetonA).
    virtual int DonneJetonAPosition(int positionDocument) const = 0;
    // Same sentence: the same words (blanks and the kind of apostrophes aside); `souple` also
    // accepts a sentence of which most words are the same (an edited sentence).
    virtual bool ComparePhrase(const Phrase& autre, bool souple) const = 0;
    // This sentence is an edited version of `ancienne`: same zone, and the same beginning, the
    // same end or most of the same words.
    virtual bool EstContinuationDe(const Phrase& ancienne) const = 0;
    // The analysis found words of one of the languages of the mask (bit 1 << langue).
    virtual bool ConcerneLangues(std::uint32_t masque) const = 0;
    // An edit of [debut, fin) (document positions) must not touch this sentence: it would change a
    // character that may not be changed.
    virtual bool EstEditionInterdite(int debutDocument, int finDocument) const = 0;
    // The client's per-token values (empty until given).
    virtual std::vector<std::int32_t> DonneValeursJetons() const = 0;

    // Strict comparison of two sentences, for the alignment of sentence sequences.
    static bool ComparePhrases(const Phrase* a, const Phrase* b) {
        return a && b && a->ComparePhrase(*b, false);
    }

protected:
    Phrase() = default;
    virtual ~Phrase() = default;
};
