#pragma once

// DocumentCorrige: what a corrector needs of the document it corrects, beside what every module gets
// from DocumentAppli. A document that can be corrected derives from both; the controller finds this
// side with a dynamic_cast and refuses a document without it (nothing to read).
//
// Main thread only.

#include "fondrel/UniChaine.h"
#include "lexivor/CtrlCorr.h"

#include <vector>

class CtrlCorrecteur;
class DAlerteInfo;
class PhraseCorrecteur;

// The zones of a document for the engine, in order, and whether the text comes from a request or a
// mail.
struct ZonesPourMoteur {
    std::vector<TexteDeZone> zones;
    bool modeRequeteOuCourriel = false;
};

class DocumentCorrige {
public:
    virtual ~DocumentCorrige() = default;

    // Empty when the document has no name.
    virtual const UniChaine& DonneNomDocument() const = 0;
    // The document's file as its host gives it; empty when the host knows no file.
    virtual UniChaine DonneCheminDocument() const { return UniChaine(); }
    // The request takes the whole text instead of the selection.
    virtual bool EstModeRequete() const = 0;
    virtual bool EstDocumentTeX() const = 0;
    // The two options of the document's agent that the engine takes (their meaning is the engine's).
    virtual void DonneOptionsAnalyse(bool& option1, bool& option2) const = 0;

    // The corrector takes the document: the document marks the corrector's module, drops its zones and
    // lets the host prepare its text.
    virtual void AttacheCorrecteur(CtrlCorrecteur* correcteur) = 0;
    // Reads the host's text zones.
    virtual void ChargeZones() = 0;
    // The zones for the engine, in order.
    virtual void DonneInfosZones(ZonesPourMoteur& sortie) const = 0;
    // The host's text changed since the last synchronisation.
    virtual bool TexteModifieDepuisSynchro() = 0;
    // The zones follow the host's changed text; `listes`: the sentence records of each current zone,
    // in order; `moteur` places them in the new text.
    virtual void ResynchroniseZones(const std::vector<std::vector<PhraseCorrecteur*>>& listes, CtrlCorr* moteur) = 0;
    virtual int DonneNombreZones() const = 0;
    // The corrector took the text of the last synchronisation.
    virtual void SynchroFinie() = 0;
    // The corrector is closing.
    virtual void DetacheDuCorrecteur() = 0;
    virtual void AmeneTexteurAuPremierPlan() = 0;
    // Whether the host is still there (`typeModule`: the module asking); when it is, its zones are
    // refreshed for that module. A document without a host of its own always is.
    virtual bool VerifieTexteur(int /*typeModule*/) { return true; }
    // The host is the program itself, whose edits tell nobody: the corrector reads the text again
    // each time its window comes back. So is a document without a host of its own.
    virtual bool EstTexteurLocal() { return true; }
    // A treatment of many detections ended: the host may show again what it held back meanwhile.
    virtual void NotifieFinTraitement() {}

    // Sending the corrected text of a mail client's message.
    enum eEnvoiCourriel { kSansCourriel, kCourrielEnvoye, kEnvoiRate };
    // Registers the corrected mail with the mail client's application and asks the client to send it;
    // a sent mail marks the document finished. kSansCourriel, doing nothing, without a mail client.
    virtual eEnvoiCourriel EnvoieCourriel() { return kSansCourriel; }

    // Writes a correction into zone `indexZone` over [debut, fin) of that zone's text: false when there
    // is no such zone or the document takes no correction. A refusal is reported as an alert: appended
    // to `alertes` with its code in `code` when the caller collects them (both given), shown at once
    // otherwise. True when the zone took the correction.
    virtual bool EcrisDansZone(int indexZone, int debut, int fin, const UniChaine& remplacement, bool plusieurs,
                               int* code, std::vector<DAlerteInfo>* alertes) = 0;
    // Shows [debut, fin) of zone `indexZone` selected in the host, where the user will see the
    // detection the corrector selected. False when there is no such zone; a document without a host
    // selection (a file corrected on its own) has nothing to show.
    virtual bool SelectionneDansZone(int /*indexZone*/, int /*debut*/, int /*fin*/) { return false; }
    // The corrector stopped its analysis at `position` of zone `indexZone`: that zone counts as
    // modified from there on and the zones after it are dropped, so that a new reading takes them
    // again. A document that keeps no zones of its own has nothing to drop.
    virtual void TronqueZones(int /*indexZone*/, int /*position*/) {}

    // ---- Edits typed in the corrector view
    // The cached text of zone `indexZone` (every correction written through the zone applied to it);
    // null when there is no such zone or the document keeps no text of its own.
    virtual const UniChaine* DonneTexteZone(int /*indexZone*/) const { return nullptr; }
    // The host lets the user's text be modified freely (line breaks included).
    virtual bool PermetModification() { return true; }
    // What the host writes at the end of a paragraph.
    virtual UniChaine DonneFinDeParagraphe();
    // Whether zone `indexZone` would take `remplacement` over [debut, fin) (every check of a written
    // correction, nothing written). False when there is no such zone.
    virtual bool PeutEcrireDansZone(int indexZone, int /*debut*/, int /*fin*/, const UniChaine& /*remplacement*/) {
        return indexZone >= 0 && indexZone < DonneNombreZones();
    }
};

inline UniChaine DocumentCorrige::DonneFinDeParagraphe() {
    return UniChaine(u"\r");
}
