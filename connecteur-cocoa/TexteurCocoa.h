#pragma once

// TexteurCocoa: the agent of a text that lives in another program (a connector inside a mail client)
// or in one of the program's own documents. The host is found by its registered name (the text id of
// the request): a name beginning with "!!local!!-" through the program's registry of live documents,
// any other name on the session bus, where the host must be a process of our user (and the process of
// the request's id when the agent knows one). The agent reads the zones the host offers (a mail body
// and its subject line, each with its selection), selects and replaces ranges in them and asks the host
// about its state; a host without zones is read through the generic cutting of ImplAgentTexteur.
//
// Failures of the host show as a broken connection (rompue): while it is set, the operations that
// read or change the host do nothing and answer false, 0 or an empty text. Only a new reading of the
// zones clears it. Which operations let an exception of the host reach their caller is said beside
// each; all others catch it and break the connection.
//
// Zones of a host that is not in-process are read once per correction (until FinCorrection).
//
// Main thread only. Every exchange with a bus host blocks it at most the bus time-out.

#include "connecteur-cocoa/EnvironnementTexteurCocoa.h"
#include "connecteur-cocoa/ImplAgentTexteur.h"
#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TexteurCocoaZone;

class TexteurCocoa final : public virtual ImplAgentTexteur, public InterfaceAgentCourrielleur {
public:
    // The connector identifier that Microsoft Outlook's connector gives, and its length limit.
    static constexpr const char16_t* kIdAgentOutlook = u"QuilOutlook15_20";
    static constexpr std::int32_t kLimiteOutlook = 64999;

    // `environnement` is not owned and outlives the agent.
    TexteurCocoa(const UniChaine& identificateur, EnvironnementTexteurCocoa& environnement);
    ~TexteurCocoa() override;

    // ---- InterfaceTexteur
    bool Indicateur1() override { return true; }
    bool Indicateur2() override { return false; }
    bool Indicateur3() override { return false; }
    bool Indicateur4() override { return false; }
    bool Indicateur5() override { return true; }
    bool Indicateur6() override { return true; }
    bool Indicateur7() override { return true; }
    InterfaceAgentTexteur* DonneInterfaceAgentTexteur() override { return this; }
    // The mail facet, for a mail client's text only: a document of the program is no mail, and the
    // program would otherwise record and send it as one.
    InterfaceAgentCourrielleur* DonneInterfaceAgentCourrielleur() override {
        return courrielleur ? this : nullptr;
    }

    // ---- InterfaceAgentTexteur
    // Exceptions of the zone reading are ignored.
    void PrepareRequete(int usage) override;
    // Reads the zones (exceptions of the first steps reach the caller); a corrector request on a text
    // with changes pending acceptance is refused with an alert.
    bool AccepteRequete(const UniChaine& version, const UniChaine& appelant, int indiceModule) override;
    // Usages 0, 1 and 2 read the zones (exceptions ignored).
    void ActualiseZones(int usage) override;
    void DonneZones(Zones& zones) override;
    // True when broken; otherwise probes the host (and so brings its window to the front).
    bool ConnexionEstRompue() override;
    UniChaine DonneTexte(std::int32_t* debut, std::int32_t* fin) override;
    void DeplaceSelection(std::int32_t deltaDebut, std::int32_t deltaFin) override;
    void RemplaceSelection(const UniChaine& mot) override;
    void AmeneTexteurAuPremierPlan() override;
    // Told even when broken; exceptions reach the caller.
    void RompsLienCorrecteur() override;
    void SynchroFinie() override;
    bool TexteModifieDepuisSynchro() override;
    void FinCorrection() override;
    void MetsModeRequete(bool mode, int rang) override { modeRequete = mode; }
    void DonneIcone(ImageCommune& icone) override;
    UniChaine DonneNomDocument() override { return nomDocument; }
    UniChaine DonneFinDeParagraphe() override { return UniChaine(u"\n"); }
    bool EstTexteurLocal() override { return local; }
    UniChaine DonneCheminDocument() override { return UniChaine(); }
    bool DonneOptionAnalyse1() override { return true; }
    bool ConnexionEstValide() override { return true; }
    bool PermetModification() override { return true; }
    void TermineSession() override {}

    // ---- ImplAgentTexteur
    // Keeps the three values, takes the host's process id from the text id ("Mail-1234-…") unless the
    // name is local, and connects (exceptions reach the caller).
    void Initialise(std::int32_t lePid, const UniChaine& leTitre,
                    const UniChaine& lIdentifiantTexte) override;
    void LisEtatTexte() override;
    void DonneContexte(std::int32_t* debut, std::int32_t* fin, UniChaine& texte, std::int32_t* position,
                       std::int32_t* finPosition) override;
    sdd::UniChaineAvecAttributs DonneTexteAvecStyles(std::int32_t debut, std::int32_t fin) override;
    void SelectionnePlage(std::int32_t debut, std::int32_t fin) override;
    void RemplacePlage(std::int32_t debut, std::int32_t fin, std::int32_t finZone, const UniChaine& texte,
                       bool drapeau) override;
    void RemplaceSelectionTexte(const UniChaine& texte) override;
    // Whether [debut, fin) still holds the expected text: the host's answer, or else the text of the
    // range compared with it. Exceptions reach the caller.
    bool PeutCorrigerPlage(std::int32_t debut, std::int32_t fin, const UniChaine& attendu) override;
    std::int32_t DonneDebutSelectionTexte() override { return debutSelection; }
    std::int32_t DonneFinSelectionTexte() override { return finSelection; }
    std::int32_t DonneLongueurTexte() override { return longueurTexte; }
    bool RemplaceEspacesInsecables() override { return courrielleur; }

    // ---- InterfaceAgentCourrielleur
    UniChaine DonneIdentificateurCourriel() override { return nomHote; }
    // Exceptions reach the caller.
    UniChaine DonneTexteCourriel(const UniChaine& identificateur) override;
    bool EnvoieCourrielParWebSocket() override;

    // ---- Own operations
    // Reads the zones; answers the tracked-changes flag of the last zone (of the last reading when
    // the zones are kept).
    bool LisZones();
    // The text of [debut, fin): the host's styled text when it gives one, else its plain text. An end
    // before the start gives an empty text. Exceptions of the styled reading reach the caller.
    sdd::UniChaineAvecAttributs TexteDePlage(std::int32_t debut, std::int32_t fin, bool exclureTexteRepris,
                                             bool avecStyles);
    bool LisExclusionTexteRepris() { return monEnvironnement.ExclureTexteReprisCourriel(); }
    // Whether a registered name designates a text of the program itself.
    static bool EstNomLocal(const UniChaine& nom);

    // The host object, or null (a bus host is connected again when its connection is no longer valid).
    QuilProtoTexteur* DonneProxy();
    // The next exchange connects again.
    void OublieProxy();
    // Replaces [debut, fin) in the host; false on failure (the name is then forgotten).
    bool RemplaceDansHote(std::int32_t debut, std::int32_t fin, const UniChaine& texte);
    // Selects [debut, fin) of a zone (−1: the whole text) and shows it; false on failure.
    bool SelectionneDansHote(std::int32_t debut, std::int32_t fin, std::int32_t numeroZone);

    void MetsNomDocument(const UniChaine& nom) { nomDocument = nom; }
    bool EstRompue() const { return rompue; }
    void Romps() { rompue = true; }
    bool EstGenerique() const { return generique; }
    bool EstNisus() const { return nisus; }
    bool EstCourrielleur() const { return courrielleur; }
    bool ZonesSontLues() const { return zonesLues; }
    std::int32_t DonnePid() const { return pid; }
    const UniChaine& DonneIdAgentTexteur() const { return idAgentTexteur; }
    TexteurCocoaZone* DonneZoneCourante() const { return zoneCourante; }
    void MetsZoneCourante(TexteurCocoaZone* zone) { zoneCourante = zone; }
    const std::vector<std::shared_ptr<TexteurCocoaZone>>& DonneZonesHote() const { return zonesHote; }

private:
    // One exchange with the host: skipped once the link is broken; `echange` answers false when the
    // host failed, which breaks the link, as does an exception of the bus.
    template <class Echange> void SurHote(Echange&& echange) {
        if (rompue)
            return;
        try {
            if (!echange())
                rompue = true;
        } catch (...) {
            rompue = true;
        }
    }

    void EtablisConnexion();
    void PrepareCorrecteur();
    void PrepareOuvrages();
    void VerifieLimiteOutlook(int usage);
    void ViderZones();

    EnvironnementTexteurCocoa& monEnvironnement;
    // Registered name → connection to the host of another program.
    std::map<std::u16string, std::unique_ptr<ConnexionHoteTexteur>> proxies;
    std::string nomConnexion;
    UniChaine nomHote;
    bool rompue = false;
    bool nisus = false;
    bool local = false;
    UniChaine nomDocument;
    std::int32_t debutSelection = 0;
    std::int32_t finSelection = 0;
    std::int32_t longueurTexte = 0;
    bool courrielleur = false;
    bool zonesLues = false;
    bool generique = true;
    UniChaine idAgentTexteur;
    bool modeRequete = false;
    TexteurCocoaZone* zoneCourante = nullptr; // one of zonesHote, or null
    std::vector<std::shared_ptr<TexteurCocoaZone>> zonesHote;
    // The tracked-changes flag of the last reading, answered while the zones are kept.
    bool suiviDesModificationsLu = false;
};

// One zone of a host that offers zones: a copy of the text the host gave, its number, its selection
// and its subject flag. Its operations act on the host through the agent (positions in the zone).
class TexteurCocoaZone final : public InterfaceZoneDeTexte {
public:
    explicit TexteurCocoaZone(TexteurCocoa* lAgent) : agent(lAgent) {}

    bool EstModifiable(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return true; }
    // The zone's own text stays as read.
    void RemplaceTexte(std::int32_t debut, std::int32_t fin, const UniChaine& texte, bool drapeau) override;
    std::int32_t DonneDebutSelection() override { return debutSelection; }
    std::int32_t DonneFinSelection() override { return finSelection; }
    UniChaine DonneIdentificateur() override { return UniChaine::DepuisNombre(numero); }
    sdd::ChaineNAvecAttributs DonneTexte() override;
    std::int32_t DonneChaine() override { return static_cast<std::int32_t>(texte.Longueur()); }
    // Selects the range, then asks the agent (exceptions reach the caller).
    bool PeutCorriger(std::int32_t debut, std::int32_t fin, const UniChaine& attendu, bool drapeau) override;
    void DonneEtendueContexte(std::int32_t debut, std::int32_t fin, std::int32_t& debutContexte,
                              std::int32_t& finContexte, bool) override {
        debutContexte = debut;
        finContexte = fin;
    }
    void Selectionne(std::int32_t debut, std::int32_t fin) override;
    bool EstSujet() override { return sujet; }

    std::int32_t numero = -1;
    std::int32_t longueurDeclaree = -1;
    UniChaine texte;
    TexteurCocoa* agent; // not owned
    std::int32_t debutSelection = -1;
    std::int32_t finSelection = -1;
    bool sujet = false;
};
