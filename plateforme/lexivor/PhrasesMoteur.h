#pragma once

// PhrasesMoteur: the sentences a correction engine holds for its client and the words it counted in
// them, with the operations every engine does the same way on them: cutting the zones, keeping the
// unchanged sentences of a new load, renewing invalidated ones, dropping, counting languages. The
// real engine (MoteurCorrection) and the scripted engine of the tests share it, so that they cannot
// drift apart. Not locked: each engine calls it under its own mutex.

#include "lexivor/CtrlCorr.h"
#include "lexivor/PhraseZone.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace lexivor {

// A sentence of a zone, cut before the engine takes its lock.
struct SegmentDeZone {
    int zone = 0;
    SegmentPhrase segment;
    bool derniere = false; // the last sentence of its zone
    // Index, in the cutter's previous result, of a segment of the same text (the unchanged sentences
    // before and after an edit); -1 when not known.
    std::int32_t ancien = -1;
    // The segment `ancien` as it was, in the same zone: same place, same breaks (the sentences before an
    // edit, those after an edit that left the text's length as it was, and those of an unchanged zone);
    // the others after an edit only moved.
    bool identique = false;
};

// The paired signs (quotation marks, brackets) of a zone's text, in order of opening, kept from one
// load to the next: after an edit only the signs around the change are sought again. The scan notes
// its open signs every few hundred characters; a new scan starts from the last note before the change
// and stops as soon as, past the change, its open signs are those the old scan noted at the same
// place (shifted): what follows pairs the same way. Main thread.
class SignesJumelesZone {
public:
    // Seeks the signs of texte[debut, fin) from scratch.
    void Cherche(std::u16string_view texte, std::int32_t debut, std::int32_t fin);
    // `texte` is the text last sought whole, its range [prefixe, ancienneLongueur - suffixe) replaced by
    // [prefixe, texte.size() - suffixe); seeks from scratch when the last search was not of a whole text.
    void Recherche(std::u16string_view texte, std::int32_t prefixe, std::int32_t suffixe,
                   std::int32_t ancienneLongueur);
    const std::vector<SigneJumele>& DonnePaires() const { return mesPaires; }

private:
    struct Ouvert {
        char16_t fermant;
        std::int32_t position;
        friend bool operator==(const Ouvert&, const Ouvert&) = default;
    };
    // The open signs before `position`: mesPiles[debutPile, debutPile + taille).
    struct Repere {
        std::int32_t position;
        std::uint32_t debutPile;
        std::uint32_t taille;
    };
    static void Traite(std::u16string_view texte, std::int32_t i, std::vector<Ouvert>& pile,
                       std::vector<SigneJumele>& paires);
    void Note(std::int32_t position, const std::vector<Ouvert>& pile);

    std::vector<SigneJumele> mesPaires;
    std::vector<Repere> mesReperes; // by position
    std::vector<Ouvert> mesPiles;
    bool monEntier = false; // the last search was of a whole text
};

// The sentences of each zone's [debut, fin) clipped to its text, in text order; `signes`, when
// given, receives each zone's paired signs.
std::vector<SegmentDeZone> DecoupeEnSegments(const std::vector<TexteDeZone>& zones,
                                             std::vector<std::vector<SigneJumele>>* signes = nullptr);
// Cuts the zones again after an edit, as DecoupeEnSegments would, cutting only around the change: the
// sentences before it and after it keep their cut (those after it shifted). It keeps the last text of
// each zone; a zone whose range is not its whole text, or that it does not know, is cut whole.
// Main thread.
class DecoupeurZones {
public:
    std::vector<SegmentDeZone> Decoupe(const std::vector<TexteDeZone>& zones,
                                       std::vector<std::vector<SigneJumele>>* signes = nullptr);
    // The same into `resultat`, whose memory serves again (a book's segments are a megabyte).
    void Decoupe(const std::vector<TexteDeZone>& zones, std::vector<std::vector<SigneJumele>>* signes,
                 std::vector<SegmentDeZone>& resultat);
    // Number of cuts made (a result's `ancien` indexes refer to the result of the one before).
    std::uint64_t DonneNumero() const { return monNumero; }

private:
    struct Zone {
        std::u16string texte;
        bool entiere = false; // the range was the whole text
        std::vector<SegmentPhrase> segments;
        // The segments that may have been cut at the maximum length (their text is cut whole again).
        std::size_t longues = 0;
        SignesJumelesZone signes;
        bool signesCherches = false;
    };
    std::vector<Zone> mesZones;
    std::uint64_t monNumero = 0;
};

// DecoupeZones: new sentences for the caller (one reference each), whatever the engine holds.
void CreePhrasesDesZones(const std::vector<TexteDeZone>& zones, const OptionsJetons& options,
                         std::vector<Phrase*>& phrases);

struct PhrasesMoteur {
    std::vector<PhraseZone*> phrases;             // the current ones, one reference each
    // The sentences the last loads made (Recharge, Renouvelle), until the engine takes them; no reference.
    std::vector<PhraseZone*> faites;
    // The list before the last Recharge, for its memory only.
    std::vector<PhraseZone*> listeLibre;
    std::vector<std::vector<SigneJumele>> signes; // by zone, from the last load
    double mots[3] = {0, 0, 0};                   // words of the reported sentences, by language
    std::uint64_t generationChargee = 0;          // of the last load that made new sentences
    // Changes of the list (loads, truncations), and what the last load kept of the list before it.
    std::uint64_t chargements = 0;
    BoutsGardes bouts;
    // At the end of the last Recharge: the sentences' changes outside loads, and the zones' subject flags.
    std::uint64_t retouchesChargees = ~std::uint64_t{0};
    std::vector<bool> sujetsCharges;
    bool chargementActif = false;
    bool affichageTermine = false;
    // Current sentences reported: "still analysing" is asked on every idle turn of the main thread
    // and must not walk a book's sentences under the engine's lock.
    std::size_t nombreLivrees = 0;

    // A current sentence was reported to the client.
    void MarqueLivree(PhraseZone* p);

    // Drops a sentence: no longer current, its words no longer counted, the reference given back.
    void Retire(PhraseZone* p);
    // ChargeZones: the sentences of `segments`. A sentence whose text is unchanged (and that was not
    // invalidated) is kept with its analysis, matched in order; the others are new, all of one new
    // generation. Each sentence takes its zone's subject flag. Dropped sentences go through
    // `avantRetrait` (when given), then Retire. `suite`: the current sentences are those of the cut
    // before `segments`' one, in its order, so that a segment's `ancien` names a sentence of the same
    // text unless that sentence's text was edited since (its texts need no comparing).
    void Recharge(const std::vector<TexteDeZone>& zones, const std::vector<SegmentDeZone>& segments,
                  const OptionsJetons& options, const std::function<void(PhraseZone*)>& avantRetrait = {},
                  bool suite = false);
    // DonnePhrases: each invalidated sentence gives way to a fresh copy, of one new generation.
    void Renouvelle();
    // TronqueApres: drops the sentences after `phrase`, or all of them when it is null.
    void RetireApres(const Phrase* phrase);
    // Vide: drops every sentence and the paired signs.
    void RetireToutes();
    // Their analyses no longer hold (the next DonnePhrases renews them).
    void InvalideToutes();

    // Every current sentence was reported.
    bool ToutesLivrees() const { return nombreLivrees == phrases.size(); }
    // The language with the most words, `sansMots` before any.
    eLangue DonneLanguePrincipale(eLangue sansMots) const;
    // Bit i: the reported sentences hold words of language i.
    std::uint32_t DonneMasqueLangues() const;
    // Percentage of the words in each language.
    void DonneProportionsLangues(std::vector<double>& proportions) const;
};

} // namespace lexivor
