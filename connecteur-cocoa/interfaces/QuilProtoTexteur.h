#pragma once

// QuilProtoTexteur: what a text host answers to the connector agent that serves it. A host is either
// a document of the program itself (found in the registry of live documents below) or an object that
// a connector inside another program publishes on the session bus (connecteur-cocoa/bus/); the agent
// reaches both through this one interface.
//
// Every operation is one message of the host. The agent sends the required messages without asking
// first, except RemplacePlageTexte and PeutCorrigerPlage; every other message is sent only after
// RepondA said the host answers it. Out arguments of a message come back as its result: an answer
// that may be "nothing" (nil) is a std::optional, and a message that answers "non-zero on success"
// answers a bool.
//
// The defaults answer as a host that fails: 0, false, nothing, no zones, and RepondA true for the
// required messages only. A host overrides what it answers and says so in RepondA.
//
// A local host is named by a texteur name made of the prefix "!!local!!-" and the identifier that
// the registry generated when the host registered; the agent looks the name up at every exchange, so
// that a closed document is never touched: once it has unregistered the agent finds nothing and
// reports a broken connection. Names are never memory addresses. Such names never go on the bus.
//
// Positions are signed 32-bit counts of UTF-16 units; a zone number of −1 means the whole text.
// Main thread only.

#include "fondrel/UniChaine.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// The messages a host may answer, in the order of their table below.
enum class MessageTexteur : std::uint8_t {
    // Required messages.
    DonneCheminDocument,    // donneCheminDocument
    DonneLongueurTexte,     // textLength
    DonneSelection,         // selectionStart:end:
    DonnePlage,             // textRangeFrom:to:
    RemplacePlageTexte,     // replaceTextRangeFromNSString:to:with:
    RendSelectionVisible,   // makeSelectionVisible
    AmeneFenetreDevant,     // bringWindowToFront
    AmeneApplicationDevant, // bringAppToFront
    PeutCorrigerPlage,      // peutCorriger:to:with:
    // Optional messages.
    DonneSujet,              // donneSujet
    DonneTexteAvecAttributs, // donneTexteAvecAttributs:to:
    DonneTexteCourriel,      // donneTexteCourriel
    RemplaceSujet,           // remplaceSujet:to:with:
    RompsLienCorrecteur,     // rompsLienCorrecteur
    SelectionneDansSujet,    // selectionneDansSujet:to:
    UtiliseDocumentEntier,   // useEntireDocument
    ZoneTexte,               // zoneTexte
    // Further messages, outside the protocol proper: always asked first.
    ChercheLesZonesACorriger,  // chercheLesZonesACorriger
    MetsExclureTexteRepris,    // setExclureTexteRepris:
    DonneIdAgentTexteur,       // donneIdAgentTexteur
    SelectionnePlage,          // selectTextRangeFrom:to:leID:
    SelectionnePlageTexte,     // selectTextRangeFrom:to: (older hosts)
    RemplacePlageTexteUTF8,    // replaceTextRangeFrom:to:with:
    DonneContexte,             // contextIntoZoneForWordFrom:to:into:locationOfWord:
    DonneContexteMot,          // contextForWordFrom:to:locationOfWord: (older hosts)
    TexteurMeurt,              // texteurMeurt
    SynchroFinie,              // synchroFinie
    TexteModifieDepuisSynchro, // texteModifieDepuisSynchro
};

struct DescriptionMessageTexteur {
    MessageTexteur message;
    const char* selecteur;
    bool requis; // a required message of the protocol
};

inline constexpr DescriptionMessageTexteur kMessagesTexteur[] = {
    {MessageTexteur::DonneCheminDocument, "donneCheminDocument", true},
    {MessageTexteur::DonneLongueurTexte, "textLength", true},
    {MessageTexteur::DonneSelection, "selectionStart:end:", true},
    {MessageTexteur::DonnePlage, "textRangeFrom:to:", true},
    {MessageTexteur::RemplacePlageTexte, "replaceTextRangeFromNSString:to:with:", true},
    {MessageTexteur::RendSelectionVisible, "makeSelectionVisible", true},
    {MessageTexteur::AmeneFenetreDevant, "bringWindowToFront", true},
    {MessageTexteur::AmeneApplicationDevant, "bringAppToFront", true},
    {MessageTexteur::PeutCorrigerPlage, "peutCorriger:to:with:", true},
    {MessageTexteur::DonneSujet, "donneSujet", false},
    {MessageTexteur::DonneTexteAvecAttributs, "donneTexteAvecAttributs:to:", false},
    {MessageTexteur::DonneTexteCourriel, "donneTexteCourriel", false},
    {MessageTexteur::RemplaceSujet, "remplaceSujet:to:with:", false},
    {MessageTexteur::RompsLienCorrecteur, "rompsLienCorrecteur", false},
    {MessageTexteur::SelectionneDansSujet, "selectionneDansSujet:to:", false},
    {MessageTexteur::UtiliseDocumentEntier, "useEntireDocument", false},
    {MessageTexteur::ZoneTexte, "zoneTexte", false},
    {MessageTexteur::ChercheLesZonesACorriger, "chercheLesZonesACorriger", false},
    {MessageTexteur::MetsExclureTexteRepris, "setExclureTexteRepris:", false},
    {MessageTexteur::DonneIdAgentTexteur, "donneIdAgentTexteur", false},
    {MessageTexteur::SelectionnePlage, "selectTextRangeFrom:to:leID:", false},
    {MessageTexteur::SelectionnePlageTexte, "selectTextRangeFrom:to:", false},
    {MessageTexteur::RemplacePlageTexteUTF8, "replaceTextRangeFrom:to:with:", false},
    {MessageTexteur::DonneContexte, "contextIntoZoneForWordFrom:to:into:locationOfWord:", false},
    {MessageTexteur::DonneContexteMot, "contextForWordFrom:to:locationOfWord:", false},
    {MessageTexteur::TexteurMeurt, "texteurMeurt", false},
    {MessageTexteur::SynchroFinie, "synchroFinie", false},
    {MessageTexteur::TexteModifieDepuisSynchro, "texteModifieDepuisSynchro", false},
};

inline constexpr std::size_t kNombreMessagesTexteur = std::size(kMessagesTexteur);

// The table is indexed by the message.
consteval bool TableMessagesTexteurEnOrdre() {
    for (std::size_t i = 0; i < kNombreMessagesTexteur; ++i)
        if (static_cast<std::size_t>(kMessagesTexteur[i].message) != i)
            return false;
    return true;
}
static_assert(TableMessagesTexteurEnOrdre());

inline const DescriptionMessageTexteur& DonneDescription(MessageTexteur message) {
    return kMessagesTexteur[static_cast<std::size_t>(message)];
}

class QuilProtoTexteur {
public:
    // One zone of the text as the host describes it (one dictionary of chercheLesZonesACorriger; the
    // key each field comes from is given beside it).
    struct Zone {
        UniChaine texte;                     // "monTexte"
        std::int32_t debutSelection = 0;     // "monDebutSelection"
        std::int32_t finSelection = 0;       // "maFinSelection"
        std::int32_t longueur = 0;           // "maLongueur": the length the host declares
        std::int32_t numero = 0;             // "monID"
        bool aUneSelection = false;          // "aUneSelection": the selection is in this zone
        bool estSujet = false;               // "jeSuisSujet": the subject line of a mail
        bool suiviDesModifications = false;  // "suiviDesModifications": changes pending acceptance
    };
    struct Selection {
        std::int32_t debut = 0;
        std::int32_t fin = 0;
    };
    // A text around a range, and where the range starts inside it.
    struct Contexte {
        UniChaine texte;
        std::int32_t position = 0;
    };

    virtual ~QuilProtoTexteur() = default;

    // Whether the host answers a message (respondsToSelector:).
    virtual bool RepondA(MessageTexteur message) { return DonneDescription(message).requis; }

    // ---- Required messages
    virtual UniChaine DonneCheminDocument() { return UniChaine(); }
    // Negative: failure.
    virtual std::int32_t DonneLongueurTexte() { return -1; }
    // Nothing: failure.
    virtual std::optional<Selection> DonneSelection() { return std::nullopt; }
    // The text of [de, a); nothing: failure.
    virtual std::optional<UniChaine> DonnePlage(std::int32_t, std::int32_t) { return std::nullopt; }
    virtual bool RemplacePlageTexte(std::int32_t, std::int32_t, const UniChaine&) { return false; }
    virtual bool RendSelectionVisible() { return false; }
    virtual bool AmeneFenetreDevant() { return false; }
    virtual bool AmeneApplicationDevant() { return false; }
    // Whether [de, a) still holds the text the corrector saw.
    virtual bool PeutCorrigerPlage(std::int32_t, std::int32_t, const UniChaine&) { return false; }

    // ---- Optional messages
    virtual UniChaine DonneSujet() { return UniChaine(); }
    // The styled-text message (JSON) of [de, a); nothing: failure.
    virtual std::optional<UniChaine> DonneTexteAvecAttributs(std::int32_t, std::int32_t) {
        return std::nullopt;
    }
    virtual UniChaine DonneTexteCourriel() { return UniChaine(); }
    virtual bool RemplaceSujet(std::int32_t, std::int32_t, const UniChaine&) { return false; }
    // The corrector of the document closes.
    virtual void RompsLienCorrecteur() {}
    virtual bool SelectionneDansSujet(std::int32_t, std::int32_t) { return false; }
    virtual bool UtiliseDocumentEntier() { return false; }
    virtual void ZoneTexte() {}

    // ---- Further messages
    // The zones to correct, in the host's order.
    virtual std::vector<Zone> ChercheLesZonesACorriger() { return {}; }
    // Whether quoted text of a mail is left out of what the host gives.
    virtual void MetsExclureTexteRepris(bool) {}
    virtual UniChaine DonneIdAgentTexteur() { return UniChaine(); }
    // Selects [de, a) in a zone (−1: the whole text) and keeps that zone for what follows.
    virtual bool SelectionnePlage(std::int32_t, std::int32_t, std::int32_t /*numeroZone*/) { return false; }
    virtual bool SelectionnePlageTexte(std::int32_t, std::int32_t) { return false; }
    // The replacement as UTF-8 bytes, for hosts that do not take the text itself.
    virtual bool RemplacePlageTexteUTF8(std::int32_t, std::int32_t, const std::string&) { return false; }
    // The context of [de, a) in a zone, for a work module; nothing: failure.
    virtual std::optional<Contexte> DonneContexte(std::int32_t, std::int32_t, std::int32_t /*numeroZone*/) {
        return std::nullopt;
    }
    virtual std::optional<Contexte> DonneContexteMot(std::int32_t, std::int32_t) { return std::nullopt; }
    // The agent serving the document goes away.
    virtual void TexteurMeurt() {}
    // The corrector brought its text in line with the host.
    virtual void SynchroFinie() {}
    // Whether the text changed since the last synchronisation (true when the host cannot tell).
    virtual bool TexteModifieDepuisSynchro() { return true; }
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
