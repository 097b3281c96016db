#pragma once

// AgentTexteur: the program's object for one document that lives in another application or in one of
// its own documents, over the agent (InterfaceAgentTexteur) that a connector plug-in made for it.
//
// Everything the corrector, the dictionaries, the guides and the personal dictionaries do with the
// document goes through it. It owns the agent and the corrector's wrappers of the host's text zones,
// records which modules use the document (bit 1 << type) and carries the mail steps (a corrected mail
// is registered with the agent application).
//
// The agent's code lives in a plug-in: every call to the agent or to its zones is guarded here. An
// exception is written to the standard error stream (its complete message and a line end) and the
// operation gives its neutral result (nothing, false, empty, or the value it started from); nothing
// raised by a plug-in reaches the caller.
//
// Main thread only.

#include "application/DocumentAppli.h"
#include "application/DocumentCorrige.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CtrlCorr;
class CtrlCorrecteur;
class ImageCommune;
class InterfaceAgentCourrielleur;
class InterfaceAgentTexteur;
class PhraseCorrecteur;
class ZoneAgentTexteur;
struct InfosInterfaceTexteur;
struct ZonesPourMoteur;

class AgentTexteur final : public DocumentAppli, public DocumentCorrige {
public:
    // Builds the word result of a range of a text for a language; may move the range. Installed by the
    // dictionaries' side; without it requests carry no word result.
    using FabriqueMotResultat = std::function<std::unique_ptr<InterfaceAnalex_MotResultat>(
        const UniChaine& texte, int& debut, int& longueur, int langue)>;
    // Registers a corrected mail (identifier, text) with the agent application; installed by its
    // client. Without it nothing is registered.
    using EnregistreurCourriel = std::function<void(const UniChaine& identificateur, const UniChaine& texte)>;

    static void MetsFabriqueMotResultat(FabriqueMotResultat fabrique);
    static void MetsEnregistreurCourriel(EnregistreurCourriel enregistreur);

    // A document over the agent that the connector plug-ins give for the request, or null when none
    // does (no plug-in, or every plug-in refused).
    static AgentTexteur* Cree(const InfosInterfaceTexteur* infos, const UniChaine& identificateur);

    // Takes ownership of the agent (PointeurInvalide when null).
    AgentTexteur(const UniChaine& identificateur, InterfaceAgentTexteur* agent);
    // Ends the session with the host and deletes the agent.
    ~AgentTexteur() override;

    // ---- DocumentAppli
    const UniChaine& DonneIdentificateur() const override { return monIdentificateur; }
    unsigned DonneModules() const override { return mesModules; }
    void AjouteModule(int typeModule) override;
    void RetireModule(int typeModule) override;
    CtrlCorrecteur* DonneCorrecteur() const override { return monCorrecteur; }
    void FermeCorrecteur() override;
    void MetsModeRequete(bool mode, int rang) override;
    void PrepareRequete(int typeModule) override;
    UniChaine DonneTextePourRequete(int typeModule, std::unique_ptr<InterfaceAnalex_MotResultat>& motResultat,
                                    int langue) override;
    void ActiveTexteur() override;
    void FinCorrection() override;
    bool EstCourriel() const override { return estCourriel; }
    UniChaine DonneIdentificateurCourriel() override;

    // ---- Request
    // The agent's answer (false on error); when true the document's name is read again.
    bool AccepteRequete(const UniChaine& version, const UniChaine& appelant, int usage);
    void RelisNomDocument();

    // ---- Corrector
    // Attaches the corrector: its zones are dropped and the host prepares its text for it.
    void AttacheCorrecteur(CtrlCorrecteur* correcteur) override;
    // Runs the corrector's main-window step when its window is the main one (the program's own
    // document behind this object closed).
    void RafraichisCorrecteur();
    // Wraps the agent's zones whose text is not empty (appended to the current wrappers).
    void ChargeZones() override;
    // The zones for the engine, in order.
    void DonneInfosZones(ZonesPourMoteur& sortie) const override;
    // The host's text changed: new wrappers take over the old ones (`listes`: the sentence records of
    // each current wrapper, in order).
    void ResynchroniseZones(const std::vector<std::vector<PhraseCorrecteur*>>& listes,
                            CtrlCorr* contexte) override;
    bool TexteModifieDepuisSynchro() override;
    bool SelectionneDansZone(int indexZone, int debut, int fin) override;
    int DonneNombreZones() const override { return static_cast<int>(mesZones.size()); }
    // The wrapper at `index` is modified from `position` on, and the wrappers after it are dropped.
    void TronqueZones(int index, int position) override;
    void SynchroFinie() override;
    void NotifieFinTraitement() override;
    // False when the host is gone; otherwise its zones are refreshed for the module.
    bool VerifieTexteur(int typeModule) override;
    bool EstTexteurLocal() override;
    bool TexteurEstMort();
    UniChaine DonneFinDeParagraphe() override;
    bool PermetModification() override;
    const UniChaine* DonneTexteZone(int indexZone) const override;
    bool PeutEcrireDansZone(int indexZone, int debut, int fin, const UniChaine& remplacement) override;
    void AmeneTexteurAuPremierPlan() override;
    bool EcrisDansZone(int indexZone, int debut, int fin, const UniChaine& remplacement, bool plusieurs, int* code,
                       std::vector<DAlerteInfo>* alertes) override;
    // A dictionary word replaces the host's selection, then the host comes forward.
    void RemplaceDansTexteur(const UniChaine& mot);
    // The corrector is closing.
    void DetacheDuCorrecteur() override;
    void EnregistreCorrectionCourriel();
    eEnvoiCourriel EnvoieCourriel() override;
    void EnregistreCorrectionPourIdentificateur(const UniChaine& identificateurCourriel);
    UniChaine DonneTexteCourriel(const UniChaine& identificateurCourriel);
    bool EstDocumentTeX() const override;
    void DonneIconeTexteur(ImageCommune& icone);
    UniChaine DonneNomApplication();

    // ---- Fields read by the corrector
    InterfaceAgentTexteur* DonneAgent() const { return monAgent.get(); }
    const std::vector<ZoneAgentTexteur*>& DonneZones() const { return mesZones; }
    bool EstModeRequete() const override { return monModeRequete; }
    const UniChaine& DonneNomDocument() const override { return monNomDocument; }
    UniChaine DonneCheminDocument() const override;
    // The agent's two analysis options (false without an agent or when it fails).
    void DonneOptionsAnalyse(bool& option1, bool& option2) const override;
    bool AccepteInsertions() const { return accepteInsertions; }
    bool EstTermine() const { return estTermine; }
    bool EstCourrielEnvoye() const { return courrielEnvoye; }
    // The corrector's send command.
    void MetsCourrielEnvoye(bool envoye) { courrielEnvoye = envoye; }

private:
    struct SuppressionAgent {
        void operator()(InterfaceAgentTexteur* agent) const;
    };

    void VideZones();

    UniChaine monIdentificateur;
    std::unique_ptr<InterfaceAgentTexteur, SuppressionAgent> monAgent;
    InterfaceAgentCourrielleur* monCourrielleur = nullptr; // part of the agent
    CtrlCorrecteur* monCorrecteur = nullptr;
    UniChaine monNomDocument;
    std::uint32_t mesModules = 0;
    std::vector<ZoneAgentTexteur*> mesZones; // owned
    bool estTermine = true;
    bool monModeRequete = false;
    bool accepteInsertions = false;
    bool estCourriel = false;
    bool courrielEnvoye = false;
    bool correcteurAttache = false;
};
