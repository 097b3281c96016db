#pragma once

// CtrlCorr: the correction engine of one corrected document.
//
// The client (ClientCorr) hands the engine the text of the document's zones (ChargeZones); the
// engine cuts it into sentences (Phrase), returns them in text order and analyses them on its own
// threads, reporting each analysis (AnalysePhrase) to the client with ClientCorr::PhraseAnalysee.
// A later load of the same zones keeps the sentence objects whose text did not change (their
// analyses stay valid) and makes new ones for the rest. Invalidated sentences (InvalideAnalyses,
// Phrase::Invalide) are replaced by new objects at the next load (ChargeZones or DonnePhrases),
// which are analysed and reported again.
//
// The analyses of the sentences a load returns reach the client only once the main thread is back
// with the engine (its next operation, or the next task of the main loop): the client attaches its
// records to the sentences first. The threads analyse in the meantime.
//
// Threads: the engines analyse on the process's shared analysis threads (FilsAnalyse); the destructor
// drops the engine's waiting work and waits for its own work under way, not for other engines'. Every
// operation below is for the client's main thread. After InterromptAnalyse, Vide, TronqueApres or
// the destructor return, no thread is inside ClientCorr::PhraseAnalysee and none enters it for the
// sentences concerned.
//
// Positions: UTF-16 units of the zone's text (see PhraseMoteur.h). Languages: eLangue; masks with
// bit (1 << langue).
//
// Operations, in the order of the engine's table (the names are those the corrector uses), then:
//   DecoupeZones     cuts zones into sentences without analysing them (the caller owns them);
//   DonneResultatMot the dictionary result of a word of the words prism;
//   DonneBoutsGardes what the last load kept at both ends of the list (for a client's re-read).
// Records of the interface: TexteDeZone (what the engine receives for one zone) and SigneJumele
// (a pair of quotation marks or brackets, positions in the zone).

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ClientCorr;
class InterfaceAnalex_MotResultat;
class JeuDeVariantes;
class MotPourPrismeMots;
class Phrase;

namespace sdd {
class TamponMemoire;
}

// The text of one zone of the document; the engine corrects [debut, fin) of it.
struct TexteDeZone {
    UniChaine texte;
    std::int32_t debut = 0;
    std::int32_t fin = 0;
    bool sujet = false; // a mail subject: one sentence, no capital required
    // The text lent by its holder in place of `texte`, for the one call the zone is handed to: a book's
    // text is not copied on each re-read. The holder keeps it unchanged until that call returns.
    const UniChaine* textePrete = nullptr;

    const UniChaine& DonneTexte() const { return textePrete ? *textePrete : texte; }
};

// A pair of paired signs of a zone: opening and closing positions.
struct SigneJumele {
    std::int32_t ouverture = 0;
    std::int32_t fermeture = 0;
    friend bool operator==(const SigneJumele&, const SigneJumele&) = default;
};

// What a load kept of the load before it, for a client that matches its records against the sentences
// handed out: the first `tete` sentences are the load before's first ones (same objects, text, place and
// breaks); the last `queue` ones are its last ones (same objects, text and breaks, moved with the text
// before them). The counts hold for a client whose list is the one load `precedent` handed out;
// `chargement` numbers this load. Zero counts: nothing is known, every sentence is to be matched.
struct BoutsGardes {
    std::uint64_t chargement = 0;
    std::uint64_t precedent = 0;
    int tete = 0;
    int queue = 0;
};

class CtrlCorr {
public:
    // Makes the engines of CreeInstance (tests plug in a scripted engine).
    using Fabrique = std::function<std::unique_ptr<CtrlCorr>(ClientCorr* client, eLangue langue)>;

    // The engine of a client; `langue` is the expected main language (0: found from the text).
    static std::unique_ptr<CtrlCorr> CreeInstance(ClientCorr* client, eLangue langue = kLangueIndefinie);
    // Replaces the factory (an empty one restores the real engine); returns the previous one.
    static Fabrique MetsFabrique(Fabrique fabrique);

    virtual ~CtrlCorr() = default;
    CtrlCorr(const CtrlCorr&) = delete;
    CtrlCorr& operator=(const CtrlCorr&) = delete;

    // ---- The engine's table.

    // The display has passed that many sentences (the engine analyses what follows first).
    virtual void MetsPositionAffichage(std::int32_t nombre) = 0;
    // The display reached the end of the sentences.
    virtual void TermineAffichage(bool drapeau = false) = 0;
    // Forgets every sentence after `phrase` (all of them when null).
    virtual void TronqueApres(const Phrase* phrase) = 0;
    // Main language of the analysed text (1 French, 2 English); the expected one until then.
    virtual eLangue DonneLanguePrincipale() = 0;
    // Languages present in the analysed text (bit 1 << langue; bit 0 for another language).
    virtual std::uint32_t DonneMasqueLangues() = 0;
    // The current sentences in text order (invalidated ones replaced by fresh ones, to analyse).
    virtual void DonnePhrases(std::vector<Phrase*>& phrases) = 0;
    // Share of the words of the analysed text in each language (index eLangue, 0 other), percent.
    virtual void DonneProportionsLangues(std::vector<double>& proportions) = 0;
    // Paired signs of every zone of the last load, by zone, in order of opening.
    virtual void DonneSignesJumeles(std::vector<std::vector<SigneJumele>>& signes) = 0;
    // Stops analysing; analyses already reported stay valid, the others come after the next load.
    virtual void InterromptAnalyse() = 0;
    // One variant set written by JeuDeVariantes::Ecris; null when no longer known.
    // ErreurDeserialisation when malformed.
    virtual const JeuDeVariantes* LisJeuDeVariantes(sdd::TamponMemoire& flux) = 0;
    // The display took the analysis of a sentence (`consommee`: a new one).
    virtual void PhraseAffichee(const Phrase* phrase, bool consommee, bool rechargement, bool drapeau) = 0;
    // Languages to correct from the next analyses on (bit 1 << langue).
    virtual void MetsLanguesACorriger(std::uint32_t masque) = 0;
    // The document's options: ignore words in capitals, ignore words with digits, TeX document
    // (commands and formulas are not corrected).
    virtual void MetsOptionsDocument(bool ignoreMajuscules, bool ignoreChiffres, bool documentTeX) = 0;
    // Takes the zones' text: cuts it, keeps the unchanged sentences, starts analysing the others and
    // returns every sentence in text order.
    virtual void ChargeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) = 0;
    // This engine becomes the active one (its analyses go first).
    virtual void Active() = 0;
    // True while sentences remain to be analysed or shown: from a load that found sentences until
    // the display reached the end (TermineAffichage) with every sentence reported. False right
    // after a load means that the text held no sentence.
    virtual bool AnalyseEnCours() = 0;
    // Every analysis is to be redone (the settings or the personal dictionaries changed); the next
    // load hands out new sentence objects.
    virtual void InvalideAnalyses() = 0;
    // Forgets every sentence.
    virtual void Vide() = 0;

    // ---- Further operations.

    // What the last load (ChargeZones, DonnePhrases) kept of the one before: a book's re-read after an
    // edit need not visit the records of the unchanged sentences around it. None by default.
    virtual BoutsGardes DonneBoutsGardes() { return {}; }
    // Spelling proposals of a kept analysis's unknown words are made in the background before anyone
    // asks, and a sentence shown waits a little for them (on by default): a client that never shows
    // them turns it off before its first load, and they are then made only when a row or a bubble
    // asks for them.
    virtual void MetsSuggestionsAnticipees(bool) {}

    // Cuts zones into sentences, without analysing them; the caller owns one reference of each
    // sentence (Phrase::Libere).
    virtual void DecoupeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) = 0;
    // The dictionary result of a word of the words prism (its lemma's first reading); null when
    // the word's language is not loaded or the word is not lexical.
    virtual std::unique_ptr<InterfaceAnalex_MotResultat> DonneResultatMot(const MotPourPrismeMots& mot) = 0;

protected:
    CtrlCorr() = default;
};
