#pragma once

// The corrector's wrapper of one text zone of a document. The wrappers are created, owned, kept in
// order and deleted by the document over a connector agent, so they live beside it, below the modules:
// the corrector reads and writes the host's text through them. The text of one zone for the engine is
// Lexivor's TexteDeZone.
//
// Positions are UTF-16 units of the zone's text, as the connector's zone counts them; the zone hands
// its text as UTF-8 and the wrapper keeps a UTF-16 copy of it. Every correction reaches the host
// through Remplace, which also applies it to the copy, so that later positions stay valid until the
// host's text is read again. Main thread only.

#include "application/texteurs/AlignementZones.h"
#include "fondrel/ChaineTemplateAvecAttributs.h"
#include "lexivor/CtrlCorr.h"

#include <cstdint>
#include <memory>
#include <vector>

class AgentTexteur;
class DAlerteInfo;
class InterfaceZoneDeTexte;
class Phrase;
class PhraseCorrecteur;

class ZoneAgentTexteur {
public:
    // States of the range to correct.
    enum eEtat : int {
        kEtatIndefini = 0,
        kEtatTexteEntier = 1,
        kEtatSelectionVide = 2,      // from the caret's sentence to the end
        kEtatSelection = 3,          // an explicit range
        kEtatTexteEntierModifie = 4, // the whole text cut at an end
    };

    // Keeps the owner and a shared reference to the zone and copies its styled text (after the
    // owner's agent adjusted it); the range is not computed yet. The owner may be null (no agent:
    // not in request mode, no pure insertion, modifications allowed).
    ZoneAgentTexteur(AgentTexteur* proprietaire, const std::shared_ptr<InterfaceZoneDeTexte>& zone);
    ZoneAgentTexteur(const ZoneAgentTexteur&) = delete;
    ZoneAgentTexteur& operator=(const ZoneAgentTexteur&) = delete;
    ~ZoneAgentTexteur();

    // The whole text in request mode (state 1); otherwise the zone's selection clamped to the text
    // (2 for an empty selection, 3 for a non-empty one); a range that covers the whole text is state 1.
    void CalculeEtendue();
    // The zone covers its whole text (state 1).
    void PrendsTexteEntier();
    // Below the current limit, the limit becomes `position` and state 1 becomes 4, 2 becomes 3.
    void MarqueModifieeA(int position);
    // Takes over the old wrapper's range for the re-read zone by aligning the old zone's engine
    // sentences (those of the records, in text order) with the sentences of the new text.
    void Resynchronise(const ZoneAgentTexteur& ancienne, const std::vector<PhraseCorrecteur*>& phrases,
                       CtrlCorr* contexte);
    void Resynchronise(const ZoneAgentTexteur& ancienne, const std::vector<const Phrase*>& phrases,
                       CtrlCorr* contexte, const LimitesResynchro& limites = {});

    // Writes `remplacement` over [debut, fin) into the host and into the copy, after the checks:
    // a pure insertion is widened to a neighbouring character unless the host takes insertions
    // (`remplacement` then holds it too); ExceptionTraiteDetection when the range overruns the text,
    // touches a protected character, or the host says that the text there is no longer what the
    // corrector saw. `plusieurs`: part of a run of corrections. `verificationSeule`: stops after the
    // checks.
    void Remplace(int debut, int fin, UniChaine& remplacement, bool plusieurs, bool verificationSeule);
    // Selects [debut, fin) in the host.
    void Selectionne(int debut, int fin);

    // The copied text and the range to correct, for the engine.
    TexteDeZone DonneTexteDeZone() const;

    int DonneEtat() const { return monEtat; }
    int DonneDebut() const { return monDebut; }
    int DonneFin() const { return monFin; }
    const UniChaine& DonneTexte() const { return monTexte; }
    const sdd::ChaineNAvecAttributs& DonneTexteStyle() const { return monTexteStyle; }
    bool EstSujet() const { return estSujet; }

    AgentTexteur* proprietaire;
    std::shared_ptr<InterfaceZoneDeTexte> zone;

private:
    struct TrancheResynchro;
    struct EtatResynchro;

    int DonneLongueur() const { return static_cast<int>(monTexte.Longueur()); }
    bool PermetModification() const;
    // Context of a replacement of [debut, fin) that the host checks, about `largeur` characters wide.
    void CalculeContexte(int debut, int fin, int largeur, int& debutContexte, int& finContexte) const;
    bool ContexteAcceptable(int debut, int fin, int debutContexte, int finContexte) const;

    // Cuts the next window of the text into a slice: mode 0 the first window, -1 before the windows
    // cut so far, 1 after them. False when the engine gives no sentence.
    bool CoupeFenetre(CtrlCorr* moteur, EtatResynchro& etat, int mode);
    void AligneTranche(EtatResynchro& etat, TrancheResynchro& tranche, bool& debutTrouve, bool& finTrouvee);

    sdd::ChaineNAvecAttributs monTexteStyle;
    UniChaine monTexte;
    std::int32_t monEtat = kEtatIndefini;
    std::int32_t monDebut = 0;
    std::int32_t monFin = 0;
    std::int32_t monBas = 0; // the text already cut into sentences during a resynchronisation
    std::int32_t monHaut = 0;
    bool estSujet = false;
};

// Writes a correction into zone `indexZone` of a document (the corrector's entry point): false when
// there is no such zone. A refusal is reported as an alert: appended to `alertes` with its code in
// `code` when the caller collects them (both given), shown at once otherwise; another failure of the
// program's own is shown at once; anything else is silent. True when the zone took the correction.
bool EcrisDansZoneDocument(const AgentTexteur* document, int indexZone, int debut, int fin,
                           const UniChaine& remplacement, bool plusieurs, int* code = nullptr,
                           std::vector<DAlerteInfo>* alertes = nullptr);
