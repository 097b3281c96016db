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
#include <vector>

namespace lexivor {

// A sentence of a zone, cut before the engine takes its lock.
struct SegmentDeZone {
    int zone = 0;
    SegmentPhrase segment;
    bool derniere = false; // the last sentence of its zone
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

private:
    struct Zone {
        std::u16string texte;
        bool entiere = false; // the range was the whole text
        std::vector<SegmentPhrase> segments;
    };
    std::vector<Zone> mesZones;
};

// DecoupeZones: new sentences for the caller (one reference each), whatever the engine holds.
void CreePhrasesDesZones(const std::vector<TexteDeZone>& zones, const OptionsJetons& options,
                         std::vector<Phrase*>& phrases);

struct PhrasesMoteur {
    std::vector<PhraseZone*> phrases;             // the current ones, one reference each
    std::vector<std::vector<SigneJumele>> signes; // by zone, from the last load
    double mots[3] = {0, 0, 0};                   // words of the reported sentences, by language
    std::uint64_t generationChargee = 0;          // of the last load that made new sentences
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
    // `avantRetrait` (when given), then Retire.
    void Recharge(const std::vector<TexteDeZone>& zones, const std::vector<SegmentDeZone>& segments,
                  const OptionsJetons& options, const std::function<void(PhraseZone*)>& avantRetrait = {});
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
