#pragma once

// QuilProtoTexteur: what a text host inside the program itself (one of its own documents) answers to
// the connector agent that serves it, and the registry through which such hosts are found.
//
// A local host is named by a texteur name made of the prefix "!!local!!-" and the identifier that
// the registry generated when the host registered; the agent looks the name up at every exchange, so
// that a closed document is never touched: once it has unregistered the agent finds nothing and
// reports a broken connection. Names are never memory addresses.
//
// Positions are UTF-16 units inside the zone given by its number (−1: the whole text).
// Main thread only.

#include "fondrel/UniChaine.h"

#include <cstdint>
#include <vector>

class QuilProtoTexteur {
public:
    // One zone of the text as the host describes it.
    struct Zone {
        UniChaine texte;
        std::int32_t debutSelection = 0;
        std::int32_t finSelection = 0;
        std::int32_t numero = 0;
        bool aUneSelection = false; // the selection is in this zone
        bool estSujet = false;      // the subject line of a mail
    };

    virtual ~QuilProtoTexteur() = default;

    // The zones to correct, in order. `modificationsEnAttente`: the text holds changes pending
    // acceptance (the corrector then refuses it).
    virtual std::vector<Zone> ChercheLesZonesACorriger(bool& modificationsEnAttente) = 0;
    // Selects a range and makes it visible; false on failure.
    virtual bool SelectionnePlage(std::int32_t numeroZone, std::int32_t debut, std::int32_t fin) = 0;
    // Replaces a range with a text; false on failure.
    virtual bool RemplacePlage(std::int32_t numeroZone, std::int32_t debut, std::int32_t fin,
                               const UniChaine& texte) = 0;
    // Whether a range still holds the text the corrector saw.
    virtual bool PeutCorriger(std::int32_t numeroZone, std::int32_t debut, std::int32_t fin,
                              const UniChaine& attendu) = 0;
    // The text around a range for a work module, and where the range starts inside it; false on
    // failure.
    virtual bool DonneContexte(std::int32_t numeroZone, std::int32_t debut, std::int32_t fin,
                               UniChaine& contexte, std::int32_t& position) = 0;
    // Brings the document's window to the front.
    virtual void AmeneAuPremierPlan() = 0;
    virtual UniChaine DonneNomDocument() = 0;

    // Optional messages.
    // The corrector brought its text in line with the host.
    virtual void SynchroFinie() {}
    // Whether the text changed since the last synchronisation (true when the host cannot tell).
    virtual bool TexteModifieDepuisSynchro() { return true; }
    // The corrector of the document closes.
    virtual void RompsLienCorrecteur() {}
    // The agent serving the document goes away.
    virtual void TexteurMeurt() {}
};

// The registry of the program's live documents, as the plug-ins see it.
class InterfaceRegistreTexteursLocaux {
public:
    // The live host of a texteur name ("!!local!!-" and its identifier), or null.
    virtual QuilProtoTexteur* TrouveTexteurLocal(const UniChaine& nomTexteur) = 0;

protected:
    ~InterfaceRegistreTexteursLocaux() = default;
};

inline constexpr const char16_t* kPrefixeTexteurLocal = u"!!local!!-";

// Whether a texteur name designates a document of the program itself.
inline bool EstNomTexteurLocal(const UniChaine& nomTexteur) {
    return nomTexteur.Vue().starts_with(kPrefixeTexteurLocal);
}
