#pragma once

// ClientCorr: what the correction engine (CtrlCorr) calls back. The corrector's controller is one.
//
// Every call comes from one of the engine's analysis threads: an implementation touches nothing
// that its main thread uses without a lock, and never calls the engine back from there.
//
// Operations, in the order of the engine's table of the client:
//   AccepteAnalyse  asked before a sentence is analysed; false: the engine skips it for now (it is
//                   analysed again at the next load).
//   AvisMoteur      a notice of the engine (codes below); the sentence is null unless told.
//   PhraseAnalysee  the analysis of a sentence. Setting `acceptee` makes the client the owner of
//                   the analysis (it deletes it, even when it ignores it); left false, the engine
//                   deletes it. A sentence object is reported at most once in its life: when the
//                   text or the settings change, the engine hands out a new sentence object.

class AnalysePhrase;
class Phrase;

class ClientCorr {
public:
    enum eAvisMoteur : int {
        kAvisAnalyseTerminee = 1, // every current sentence has been reported
        // Spelling proposals asked in the background came (from a thread of theirs, the sentence null):
        // a reported analysis may take them now (AnalysePhrase::PrendsSuggestionsArrivees). Many
        // come in a row: the client gathers them.
        kAvisSuggestionsArrivees = 2,
    };

    virtual ~ClientCorr() = default;

    virtual bool AccepteAnalyse(Phrase* phrase) = 0;
    virtual void AvisMoteur(int avis, Phrase* phrase) = 0;
    virtual void PhraseAnalysee(Phrase* phrase, AnalysePhrase* analyse, bool& acceptee) = 0;
};
