#pragma once

// The corrector's wrapper of one text zone of a document, and the zones handed to the engine. The
// wrappers are created, owned, kept in order and deleted by the document over a connector agent; the
// corrector's subsystem implements them. The text of one zone for the engine is Lexivor's TexteDeZone.

#include "lexivor/CtrlCorr.h"

#include <memory>
#include <vector>

class AgentTexteur;
class InterfaceZoneDeTexte;
class PhraseCorrecteur;

class ZoneAgentTexteur {
public:
    // States of the range to correct.
    enum eEtat : int {
        kEtatIndefini = 0,
        kEtatTexteEntier = 1,
        kEtatSelectionVide = 2,
        kEtatSelection = 3,
        kEtatTexteEntierModifie = 4,
    };

    // Keeps the owner and a shared reference to the zone and copies its styled text; the range is not
    // computed yet.
    ZoneAgentTexteur(AgentTexteur* proprietaire, const std::shared_ptr<InterfaceZoneDeTexte>& zone);
    ZoneAgentTexteur(const ZoneAgentTexteur&) = delete;
    ZoneAgentTexteur& operator=(const ZoneAgentTexteur&) = delete;
    ~ZoneAgentTexteur();

    // The whole text in request mode (state 1); otherwise the zone's selection clamped to the text
    // (2 for an empty selection, 3 for a non-empty one).
    void CalculeEtendue();
    // The zone covers its whole text (state 1).
    void PrendsTexteEntier();
    // Below the current limit, the limit becomes `position` and state 1 becomes 4, 2 becomes 3.
    void MarqueModifieeA(int position);
    // Takes over the old wrapper's range and sentence positions for the re-read zone by aligning the
    // old text with the new one (time-limited).
    void Resynchronise(const ZoneAgentTexteur& ancienne, const std::vector<PhraseCorrecteur*>& phrases,
                       CtrlCorr* contexte);

    // The copied text and the range to correct, for the engine.
    TexteDeZone DonneTexteDeZone() const;

    AgentTexteur* proprietaire;
    std::shared_ptr<InterfaceZoneDeTexte> zone;
};

// The zones of a document for the engine, in order, and whether the text comes from a request or a
// mail.
struct ZonesPourMoteur {
    std::vector<TexteDeZone> zones;
    bool modeRequeteOuCourriel = false;
};
