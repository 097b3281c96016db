#pragma once

// ImplAgentTexteur: the base of the plug-in's agents. It answers every operation of
// InterfaceAgentTexteur that a generic agent can answer, and cuts the host's text into zones by itself
// (ImplZoneDeTexteTEMP): a concrete agent supplies a few primitives (length and selection of the host
// text, a range of text with its styles, selecting and replacing a range, paragraph limits) and the
// base maps every zone operation onto them.
//
// Positions are UTF-16 units of the host's whole text; a zone adds its start to every position it
// passes to the agent. The primitives speak UTF-16 (sdd::UniChaineAvecAttributs); the texts that
// cross the plug-in boundary (InterfaceZoneDeTexte::DonneTexte, AjusteTexteLu) carry UTF-8 with runs
// counted in bytes: the conversion happens here, at that boundary.
//
// Zone texts are read in slices of at most DonneTailleLecture() − 1 units, so that a long host text is
// never asked for in one exchange. A slice never ends between the two halves of a surrogate pair: a
// host whose text crosses the bus as UTF-8 cannot give half a character, so such an end moves back
// one unit (the next slice starts with the whole character). Positions that no answer reaches keep
// the marker character 7, which the program never lets a widened correction cover.
//
// The virtual operations below come after those of InterfaceAgentTexteur, in this order: concrete
// agents are built with the program but the order is kept as a contract all the same (append only).
// Main thread only; nothing is locked.

#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"
#include "fondrel/ChaineTemplateAvecAttributs.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class ImplZoneDeTexteTEMP;

class ImplAgentTexteur : public virtual InterfaceAgentTexteur {
public:
    // Default reading size: slices of one unit less.
    static constexpr std::int32_t kTailleLectureParDefaut = 32768;
    // Fills the positions of a zone that no reading reached.
    static constexpr char16_t kCaractereMarqueur = 7;

    ImplAgentTexteur() = default;
    ~ImplAgentTexteur() override;

    // ---- InterfaceAgentTexteur: the generic answers
    void AjusteTexteLu(sdd::ChaineNAvecAttributs&) override {}
    void PrepareRemplacement(const UniChaine&) override {}
    UniChaine DonneCheminDocument() override { return UniChaine(); }
    // The icon of the application running with pid.
    void DonneIcone(ImageCommune& icone) override;
    UniChaine DonneCleDocument() override { return UniChaine(); }
    // The generic cutting: zones at the paragraph limits, their texts read at once. Appends to `zones`.
    void DonneZones(Zones& zones) override;
    // Exactly what DonneZones does.
    void ResynchroniseZones(Zones& nouvelles, const Zones& anciennes) override;
    // The name of the application running with pid.
    UniChaine DonneNomApplication() override;
    bool EstTexteurLocal() override { return false; }
    bool AccepteRequete(const UniChaine&, const UniChaine&, int) override { return true; }
    bool DonneOptionAnalyse2() override { return true; }
    bool AccepteInsertion() override { return false; }
    void RecoisRequeteTexteur(const UniChaine&) override {}
    // Activates the application running with pid.
    void AmeneTexteurAuPremierPlan() override;
    void FinCorrection() override {}
    void SynchroFinie() override {}
    void NotifieFinTraitement() override {}
    bool TexteModifieDepuisSynchro() override { return true; }
    // Selects the selection last read by DonneTexte, moved by the deltas, when PeutDeplacerSelection
    // allows and the moved range starts at 0 or later and before its end.
    void DeplaceSelection(std::int32_t deltaDebut, std::int32_t deltaFin) override;
    // Reads the selection (kept for DeplaceSelection), then the context of it (DonneContexte).
    UniChaine DonneTexte(std::int32_t* debut, std::int32_t* fin) override;
    bool PeutRemplacerDansTexteur(const UniChaine&) override { return true; }
    // RemplaceSelectionTexte, then ApresRemplacementSelection with the word's length.
    void RemplaceSelection(const UniChaine& mot) override;

    // ---- Added operations, in contract order
    // The marker characters 7 and 17, NUL-terminated.
    virtual const char* DonneCaracteresMarqueurs();
    InterfaceAgentCourrielleur* DonneInterfaceAgentCourrielleur() override { return nullptr; }
    InterfaceAgentTexteur* DonneInterfaceAgentTexteur() override { return this; }
    virtual bool PlageEstModifiable(std::int32_t debut, std::int32_t fin, std::int32_t debutPrecedent,
                                    std::int32_t finPrecedente) {
        return true;
    }
    virtual void RemplacePlage(std::int32_t debut, std::int32_t fin, std::int32_t finZone,
                               const UniChaine& texte, bool drapeau) {}
    // The text of [debut, fin) with its style runs; empty when the host cannot give it.
    virtual sdd::UniChaineAvecAttributs DonneTexteAvecStyles(std::int32_t debut, std::int32_t fin) {
        return sdd::UniChaineAvecAttributs();
    }
    virtual UniChaine DonneTexteDepuis(std::int32_t debut) { return UniChaine(); }
    virtual std::int32_t DonneDebutSelectionTexte() { return 0; }
    virtual std::int32_t DonneLongueurTexte() { return 0; }
    virtual std::int32_t DonneFinSelectionTexte() { return 0; }
    // The first paragraph limit after the position, the last limit when none is after it, −1 when
    // there are none.
    virtual std::int32_t DonneLimiteSuivante(std::int32_t position);
    // The text handed to a work module for the selection [*debut, *fin): DonneTexteDepuis(*debut), or
    // the plain text of DonneTexteAvecStyles(*debut, *debut) for an empty selection, with *position = 0
    // and *finPosition = its length; the bounds are left as they are.
    virtual void DonneContexte(std::int32_t* debut, std::int32_t* fin, UniChaine& texte,
                               std::int32_t* position, std::int32_t* finPosition);
    virtual bool PeutDeplacerSelection(std::int32_t deltaDebut, std::int32_t deltaFin) { return true; }
    virtual bool PeutCorrigerPlage(std::int32_t debut, std::int32_t fin, const UniChaine& attendu) {
        return true;
    }
    virtual void DonneEtendueContextePlage(std::int32_t debut, std::int32_t fin, std::int32_t finZone,
                                           std::int32_t* debutContexte, std::int32_t* finContexte,
                                           bool drapeau) {}
    virtual void RemplaceSelectionTexte(const UniChaine& texte) {}
    virtual void ApresRemplacementSelection(std::int32_t longueur) {}
    virtual void SelectionnePlage(std::int32_t debut, std::int32_t fin) {}
    // First step of every reading of the selection: lets the agent ask the host for its state.
    virtual void LisEtatTexte() {}
    virtual std::int32_t DonneTailleLecture() { return kTailleLectureParDefaut; }
    // Whether a no-break space next to a space is read as a space.
    virtual bool RemplaceEspacesInsecables() { return false; }
    virtual void Initialise(std::int32_t lePid, const UniChaine& leTitre, const UniChaine& lIdentifiantTexte);

    // The host's length n, selection start s and end e, with 0 ≤ s ≤ e ≤ n; false when the host
    // raised an exception (the values are then not to be used).
    bool LisBornesSelection(std::int32_t& n, std::int32_t& s, std::int32_t& e);

protected:
    friend class ImplZoneDeTexteTEMP;

    std::int32_t pid = 0;
    UniChaine titre;
    UniChaine identifiantTexte;
    // Paragraph limits in ascending order.
    std::list<std::int32_t> limites;
    // The selection read for the last text handed to a work module.
    std::int32_t debutSelection = 0;
    std::int32_t finSelection = 0;
    // The zones of the last reading, always ImplZoneDeTexteTEMP.
    Zones zones;
};

// One zone of the generic cutting: [debut, fin) of the host text, its text as read, and the host
// selection when it lies inside the zone.
class ImplZoneDeTexteTEMP final : public InterfaceZoneDeTexte {
public:
    ImplZoneDeTexteTEMP(ImplAgentTexteur* agent, std::int32_t debut, std::int32_t fin);

    std::int32_t DonneDebut() const { return monDebut; }
    std::int32_t DonneFin() const { return maFin; }
    const sdd::UniChaineAvecAttributs& DonneTexteLu() const { return monTexte; }
    void MetsSelection(std::int32_t debut, std::int32_t fin) {
        monDebutSelection = debut;
        monFinSelection = fin;
    }

    // Reads the zone's text from the agent, slice after slice.
    void LisTexte();
    // Applied to every slice read: no-break spaces next to a space (when the agent asks for it), then
    // the agent's AjusteTexteLu.
    void PrepareTranche(sdd::UniChaineAvecAttributs& tranche);

    bool EstModifiable(std::int32_t debut, std::int32_t fin, std::int32_t debutPrecedent,
                       std::int32_t finPrecedente) override;
    // Replaces through the agent, then moves the bounds of the agent's zones that follow the range
    // (the zone texts stay as read).
    void RemplaceTexte(std::int32_t debut, std::int32_t fin, const UniChaine& texte, bool drapeau) override;
    std::int32_t DonneDebutSelection() override { return monDebutSelection; }
    std::int32_t DonneFinSelection() override { return monFinSelection; }
    UniChaine DonneIdentificateur() override { return UniChaine(); }
    // The text as read, in UTF-8 with its runs in bytes.
    sdd::ChaineNAvecAttributs DonneTexte() override;
    // Length of the text in UTF-16 units.
    std::int32_t DonneChaine() override { return static_cast<std::int32_t>(monTexte.Longueur()); }
    bool PeutCorriger(std::int32_t debut, std::int32_t fin, const UniChaine& attendu, bool drapeau) override;
    void DonneEtendueContexte(std::int32_t debut, std::int32_t fin, std::int32_t& debutContexte,
                              std::int32_t& finContexte, bool drapeau) override;
    void Selectionne(std::int32_t debut, std::int32_t fin) override;
    bool EstSujet() override { return estSujet; }

private:
    friend class ImplAgentTexteur;

    ImplAgentTexteur* monAgent; // not owned
    sdd::UniChaineAvecAttributs monTexte;
    std::int32_t monDebut;
    std::int32_t maFin;
    std::int32_t monDebutSelection = 0;
    std::int32_t monFinSelection = 0;
    bool estSujet = false;
};

// Styled text between the host's units and the boundary's bytes. A run bound inside a character
// (between the halves of a pair, inside a UTF-8 sequence) moves to that character's start. A lone
// surrogate, or a byte that starts no valid UTF-8 sequence, becomes U+FFFD.
sdd::ChaineNAvecAttributs ConvertisEnUTF8(const sdd::UniChaineAvecAttributs& texte);
sdd::UniChaineAvecAttributs ConvertisEnUTF16(const sdd::ChaineNAvecAttributs& texte);
