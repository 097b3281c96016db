#pragma once

// The agent of one document open in another application (or in one of the program's own documents),
// its text zones and its mail-client facet.
//
// Positions and lengths are signed 32-bit counts of UTF-16 units: agent operations use positions in
// the host's whole text, zone operations positions inside the zone's own text. Zones are shared
// between the agent (the zones of its last reading) and the program (the zones it was given); a zone
// keeps a plain back pointer to its agent, valid while the agent lives.
//
// Failures are reported through results (false, an empty string, an empty zone list, out-parameters
// left as they were). An agent may raise sdd::exceptions::ExceptionModuleQuillane when its host
// cannot be reached; the program catches every exception at the boundary of each call.
//
// The order of the virtual operations is a contract with separately built plug-ins: append only.
// Main thread only.

#include "connecteur-cocoa/interfaces/InterfaceTexteur.h"
#include "fondrel/ChaineTemplateAvecAttributs.h"

#include <cstdint>
#include <memory>
#include <vector>

class ImageCommune;

// One text zone of a document (a mail body, its subject line …).
class InterfaceZoneDeTexte {
public:
    InterfaceZoneDeTexte() = default;
    InterfaceZoneDeTexte(const InterfaceZoneDeTexte&) = delete;
    InterfaceZoneDeTexte& operator=(const InterfaceZoneDeTexte&) = delete;
    virtual ~InterfaceZoneDeTexte() = default;

    // Whether the range may grow from the previous range to [debut, fin).
    virtual bool EstModifiable(std::int32_t debut, std::int32_t fin, std::int32_t debutPrecedent,
                               std::int32_t finPrecedente) = 0;
    // Writes a correction into the host.
    virtual void RemplaceTexte(std::int32_t debut, std::int32_t fin, const UniChaine& texte,
                               bool drapeau) = 0;
    // The selection inside the zone (0 when the selection is elsewhere).
    virtual std::int32_t DonneDebutSelection() = 0;
    virtual std::int32_t DonneFinSelection() = 0;
    virtual UniChaine DonneIdentificateur() = 0;
    // The zone's text with its style runs, as read.
    virtual sdd::ChaineNAvecAttributs DonneTexte() = 0;
    // Length of the zone's text; the program leaves zones of length 0 out.
    virtual std::int32_t DonneChaine() = 0;
    // Whether [debut, fin) still holds the text the corrector saw.
    virtual bool PeutCorriger(std::int32_t debut, std::int32_t fin, const UniChaine& attendu,
                              bool drapeau) = 0;
    // The range of text to show around a correction.
    virtual void DonneEtendueContexte(std::int32_t debut, std::int32_t fin, std::int32_t& debutContexte,
                                      std::int32_t& finContexte, bool drapeau) = 0;
    // Shows a range in the host.
    virtual void Selectionne(std::int32_t debut, std::int32_t fin) = 0;
    // The subject line of a mail.
    virtual bool EstSujet() = 0;
};

// The mail-client facet of an agent; it answers itself from DonneInterfaceAgentCourrielleur.
class InterfaceAgentCourrielleur : public virtual InterfaceTexteur {
public:
    InterfaceAgentCourrielleur* DonneInterfaceAgentCourrielleur() override { return this; }

    // The identity of the mail (the agent application records corrected mails under it).
    virtual UniChaine DonneIdentificateurCourriel() = 0;
    virtual UniChaine DonneTexteCourriel(const UniChaine& identificateur) = 0;
    // Asks the agent application to send the mail.
    virtual bool EnvoieCourrielParWebSocket() = 0;
};

class InterfaceAgentTexteur : public virtual InterfaceTexteur {
public:
    using Zones = std::vector<std::shared_ptr<InterfaceZoneDeTexte>>;

    // Usages given to PrepareRequete.
    static constexpr int kUsageCorrecteur = 0;
    static constexpr int kUsageDictionnaires = 1;
    static constexpr int kUsageGuides = 2;
    static constexpr int kUsageAutre = 3;

    InterfaceAgentTexteur* DonneInterfaceAgentTexteur() override { return this; }

    // Called on the text of every zone right after it is read.
    virtual void AjusteTexteLu(sdd::ChaineNAvecAttributs& texte) = 0;
    // Called with the current text of a range, then with its replacement, before a replacement.
    virtual void PrepareRemplacement(const UniChaine& texte) = 0;
    // True once the host's text or window can no longer be reached.
    virtual bool ConnexionEstRompue() = 0;
    // The document's file, empty when unknown.
    virtual UniChaine DonneCheminDocument() = 0;
    virtual void DonneIcone(ImageCommune& icone) = 0;
    // A key naming the document when it has no path; empty when none.
    virtual UniChaine DonneCleDocument() = 0;
    // Appends the zones of the last reading, in order.
    virtual void DonneZones(Zones& zones) = 0;
    // Re-reads the zones after the host's text changed; the old zones help to match them.
    virtual void ResynchroniseZones(Zones& nouvelles, const Zones& anciennes) = 0;
    virtual UniChaine DonneNomApplication() = 0;
    virtual UniChaine DonneFinDeParagraphe() = 0;
    virtual UniChaine DonneNomDocument() = 0;
    virtual bool DonneOptionAnalyse1() { return false; }
    // The host text lives in the program itself.
    virtual bool EstTexteurLocal() = 0;
    // Reads the host's zones for a usage (kUsage…).
    virtual void PrepareRequete(int usage) = 0;
    // Called once on a new agent; false refuses the request.
    virtual bool AccepteRequete(const UniChaine& version, const UniChaine& appelant, int indiceModule) = 0;
    virtual bool DonneOptionAnalyse2() = 0;
    virtual bool ConnexionEstValide() = 0;
    virtual void MetsModeRequete(bool mode, int rang) {}
    // The corrector changes the host's text only when true.
    virtual bool PermetModification() = 0;
    // False: a pure insertion is widened to replace a neighbouring character.
    virtual bool AccepteInsertion() = 0;
    // Re-reads the zones: 0 before the corrector uses the document, 1 before a work module does.
    virtual void ActualiseZones(int usage) = 0;
    // The request string of a word-processor macro.
    virtual void RecoisRequeteTexteur(const UniChaine& requete) = 0;
    virtual void AmeneTexteurAuPremierPlan() = 0;
    virtual void RompsLienCorrecteur() = 0;
    // Last call before the program deletes the agent.
    virtual void TermineSession() = 0;
    virtual void FinCorrection() = 0;
    virtual void SynchroFinie() = 0;
    virtual void NotifieFinTraitement() = 0;
    virtual bool TexteModifieDepuisSynchro() = 0;
    // Shifts the current selection by the two deltas and shows it in the host.
    virtual void DeplaceSelection(std::int32_t deltaDebut, std::int32_t deltaFin) = 0;
    // The text around the selection, with the selection's bounds inside it.
    virtual UniChaine DonneTexte(std::int32_t* debut, std::int32_t* fin) = 0;
    virtual bool PeutRemplacerDansTexteur(const UniChaine& mot) = 0;
    // Replaces the selection with the word and selects it.
    virtual void RemplaceSelection(const UniChaine& mot) = 0;
};
