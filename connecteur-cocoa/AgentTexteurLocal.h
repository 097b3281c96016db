#pragma once

// The agent of a document of the program itself: a host found in the program's registry of live
// documents by its texteur name, asked again at every exchange. When the document has gone (its name
// finds nothing) or a host call fails, the connection is broken: the agent's operations then do
// nothing, and the next reading of the zones tries again.
//
// The host's zones are read afresh at every preparation and refresh (an in-process host is cheap to
// ask). Positions given to the zones are inside the zone; the agent's own selection is that of its
// current zone (the one holding the host's selection, or the one last selected).

#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "connecteur-cocoa/interfaces/QuilProtoTexteur.h"

#include <memory>
#include <vector>

class ZoneTexteurLocal;

class AgentTexteurLocal final : public InterfaceAgentTexteur {
public:
    // `identificateur`: the document identifier; `nomTexteur`: the host's name in the registry.
    AgentTexteurLocal(const UniChaine& identificateur, InterfaceRegistreTexteursLocaux* registre,
                      UniChaine nomTexteur, UniChaine nomDocument);
    ~AgentTexteurLocal() override;

    // The host of the name, or null (the connection is then broken).
    QuilProtoTexteur* DonneHote();
    bool EstRompue() const { return estRompue; }
    void Romps() { estRompue = true; }
    void MetsZoneCourante(const std::shared_ptr<ZoneTexteurLocal>& zone) { maZoneCourante = zone; }

    // ---- InterfaceTexteur
    bool Indicateur1() override { return true; }
    bool Indicateur2() override { return false; }
    bool Indicateur3() override { return false; }
    bool Indicateur4() override { return false; }
    bool Indicateur5() override { return true; }
    bool Indicateur6() override { return true; }
    bool Indicateur7() override { return true; }

    // ---- InterfaceAgentTexteur
    void AjusteTexteLu(sdd::ChaineNAvecAttributs&) override {}
    void PrepareRemplacement(const UniChaine&) override {}
    bool ConnexionEstRompue() override;
    UniChaine DonneCheminDocument() override { return UniChaine(); }
    void DonneIcone(ImageCommune&) override {}
    UniChaine DonneCleDocument() override { return UniChaine(); }
    void DonneZones(Zones& zones) override;
    void ResynchroniseZones(Zones& nouvelles, const Zones& anciennes) override;
    UniChaine DonneNomApplication() override;
    UniChaine DonneFinDeParagraphe() override { return UniChaine(u"\n"); }
    UniChaine DonneNomDocument() override { return monNomDocument; }
    bool DonneOptionAnalyse1() override { return true; }
    bool EstTexteurLocal() override { return true; }
    void PrepareRequete(int usage) override;
    bool AccepteRequete(const UniChaine& version, const UniChaine& appelant, int indiceModule) override;
    bool DonneOptionAnalyse2() override { return true; }
    bool ConnexionEstValide() override { return true; }
    void MetsModeRequete(bool mode, int) override { monModeRequete = mode; }
    bool PermetModification() override { return true; }
    bool AccepteInsertion() override { return false; }
    void ActualiseZones(int usage) override;
    void RecoisRequeteTexteur(const UniChaine&) override {}
    void AmeneTexteurAuPremierPlan() override;
    void RompsLienCorrecteur() override;
    void TermineSession() override {}
    void FinCorrection() override { maZoneCourante.reset(); }
    void SynchroFinie() override;
    void NotifieFinTraitement() override {}
    bool TexteModifieDepuisSynchro() override;
    void DeplaceSelection(std::int32_t deltaDebut, std::int32_t deltaFin) override;
    UniChaine DonneTexte(std::int32_t* debut, std::int32_t* fin) override;
    bool PeutRemplacerDansTexteur(const UniChaine&) override { return true; }
    void RemplaceSelection(const UniChaine& mot) override;

private:
    // Reads the host's zones into mesZones; true when the text holds changes pending acceptance.
    bool LisZones();

    InterfaceRegistreTexteursLocaux* monRegistre;
    UniChaine monNomTexteur;
    UniChaine monNomDocument;
    bool estRompue = false;
    bool monModeRequete = false;
    // The zone holding the selection; zones given out may outlive a re-reading.
    std::weak_ptr<ZoneTexteurLocal> maZoneCourante;
    std::vector<std::shared_ptr<ZoneTexteurLocal>> mesZones;
};

// One zone of a local host: a copy of the text the host gave, with its number and selection.
class ZoneTexteurLocal final : public InterfaceZoneDeTexte,
                               public std::enable_shared_from_this<ZoneTexteurLocal> {
public:
    ZoneTexteurLocal(AgentTexteurLocal* agent, const QuilProtoTexteur::Zone& zone);

    std::int32_t DonneNumero() const { return monNumero; }
    void MetsSelection(std::int32_t debut, std::int32_t fin) {
        monDebutSelection = debut;
        monFinSelection = fin;
    }
    const UniChaine& DonneTexteBrut() const { return monTexte; }

    bool EstModifiable(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return true; }
    void RemplaceTexte(std::int32_t debut, std::int32_t fin, const UniChaine& texte, bool drapeau) override;
    std::int32_t DonneDebutSelection() override { return monDebutSelection; }
    std::int32_t DonneFinSelection() override { return monFinSelection; }
    UniChaine DonneIdentificateur() override { return UniChaine::DepuisNombre(monNumero); }
    sdd::ChaineNAvecAttributs DonneTexte() override;
    std::int32_t DonneChaine() override { return static_cast<std::int32_t>(monTexte.Longueur()); }
    bool PeutCorriger(std::int32_t debut, std::int32_t fin, const UniChaine& attendu, bool drapeau) override;
    void DonneEtendueContexte(std::int32_t debut, std::int32_t fin, std::int32_t& debutContexte,
                              std::int32_t& finContexte, bool) override {
        debutContexte = debut;
        finContexte = fin;
    }
    void Selectionne(std::int32_t debut, std::int32_t fin) override;
    bool EstSujet() override { return estSujet; }

private:
    AgentTexteurLocal* monAgent;
    UniChaine monTexte;
    std::int32_t monNumero;
    std::int32_t monDebutSelection;
    std::int32_t monFinSelection;
    bool estSujet;
};
