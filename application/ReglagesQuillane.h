#pragma once

// ReglagesQuillane: the application's settings tree. The interface settings it defines itself
// (start-up window, menu-bar menu, corrector and dictionary windows, highlight colours, fonts, the
// hidden option that hides ignored detections), joined with the linguistic settings of the engine
// (ReglagesLinguistiques) once the engine has started.
//
// Layout (list.index):
//   0    root "Interface" and its panels: 0.1 Général, 0.2 Apparence, 0.3 Contrôle d’accès (locked),
//        0.4 Menu contextuel, 0.5 Compléments (locked)
//   1    Général: groups Ouverture, Menu Quillane, Correcteur, Dictionnaires, Historique
//   2    Apparence: highlight colours, underline colour, fonts
//   3    Menu contextuel: the custom pane "MenuContextuel"
//   4    Compléments: the group "Compléments de recherche"
//   5    the hidden check box "preferences.interfaceCorrecteur.masquerDetectionsIgnorees"
// Lists 1 to 4 sit under their panel from construction on, so that copies keep the locks.
//
// Colours and fonts are ReglageDeTypeBlob nodes whose bytes are text (TexteCouleurPolice.h);
// Serialise writes them as text, never as bytes.
//
// The linguistic settings are absent until the engine starts (AttacheReglagesLinguistiques); every
// operation forwarded to them does nothing (or answers 0 / false) meanwhile. Main thread only.

#include "fondrel/Reglages.h"

#include <cstdint>
#include <memory>
#include <string>

class ReglagesLinguistiques;

class ReglagesQuillane : public Reglages {
public:
    // Keys of the interface settings.
    static constexpr const char* kCleDemarrage = "preferences.fenetres.demarrage";
    static constexpr const char* kCleAfficherFiole = "preferences.interfaceGenerale.afficherFioleQuillane";
    static constexpr const char* kCleFermeSurCorrecteur = "preferences.fenetres.fermeSurCorrecteur";
    static constexpr const char* kCleMultiCorr = "preferences.fenetres.multiCorr";
    static constexpr const char* kCleDelaiTooltip = "preferences.interfaceGenerale.delaiTooltip";
    static constexpr const char* kCleAlerteSonore = "preferences.interfaceGenerale.alerteSonoreSurMotInconnu";
    static constexpr const char* kCleFermeSurRemplace = "preferences.fenetres.fermeSurRemplace";
    static constexpr const char* kCleCouleurSurlignes = "preferences.interfaceGenerale.couleurSurlignes";
    static constexpr const char* kCleCouleurSurlignesSecondaires =
        "preferences.interfaceGenerale.couleurSurlignesSecondaires";
    static constexpr const char* kCleImprimeNoirBlanc =
        "preferences.interfaceGenerale.imprimeSurlignesNoirBlanc";
    static constexpr const char* kCleCouleurSoulignes = "preferences.interfaceGenerale.couleurSoulignes";
    static constexpr const char* kClePoliceCorrecteur = "preferences.interfaceGenerale.policeCorrecteurQ9";
    static constexpr const char* kClePoliceDictionnaires =
        "preferences.interfaceGenerale.policeDictionnairesLingQ9";
    static constexpr const char* kClePoliceGuides = "preferences.interfaceGenerale.policeGuidesQ9";
    static constexpr const char* kCleMasquerDetectionsIgnorees =
        "preferences.interfaceCorrecteur.masquerDetectionsIgnorees";

    // Impact of the menu-bar check box; a comparison with a tree of another class gains kImpactAutreArbre.
    static constexpr unsigned kImpactFiole = 0x80;
    static constexpr unsigned kImpactAutreArbre = 0x40;

    // Positions (list, index) that readers use.
    struct Position {
        int liste;
        int index;
    };
    static constexpr Position kPositionDemarrage{1, 1};
    static constexpr Position kPositionAfficherFiole{1, 7};
    static constexpr Position kPositionGroupeOuverture{1, 0};
    static constexpr Position kPositionCouleurSurlignes{2, 1};
    static constexpr Position kPositionCouleurSurlignesSecondaires{2, 2};
    static constexpr Position kPositionPoliceCorrecteur{2, 8};
    static constexpr Position kPositionPoliceDictionnaires{2, 9};
    static constexpr Position kPositionPoliceGuides{2, 10};
    static constexpr Position kPositionGroupeComplements{4, 0};
    static constexpr Position kPositionMasquerDetectionsIgnorees{5, 0};
    static constexpr Position kPositionPanneauControleAcces{0, 3};

    // The process-wide tree, built on first use and never destroyed.
    static ReglagesQuillane* DonneReglagesQuillane();

    // A new tree with the values of a fresh installation, without linguistic settings.
    ReglagesQuillane();
    ~ReglagesQuillane() override;

    // A copy of `arbre` that owns a clone of its linguistic settings (caller owns).
    static std::unique_ptr<ReglagesQuillane> Duplique(const ReglagesQuillane& arbre);

    // Joins the engine's active linguistic settings (ReglagesLinguistiques::ReglagesActifs()).
    void AttacheReglagesLinguistiques();
    // Joins the given ones, owned when `possede`. When the merged root exists already, they attach
    // their nodes to it at once.
    void AttacheReglagesLinguistiques(ReglagesLinguistiques* reglages, bool possede);
    ReglagesLinguistiques* DonneReglagesLinguistiques() const { return mesReglagesLinguistiques; }

    Reglage* DonneReglage(const Position& position) const {
        return Reglages::DonneReglage(position.liste, position.index);
    }
    using Reglages::DonneReglage;

    // ---- Storage and comparison
    using Reglages::Deserialise;
    using Reglages::Serialise;
    // The interface settings (colours and fonts as text), then the linguistic ones, same filter.
    void Serialise(sdd::Valeur& dictionnaire, eFiltreSerialisation filtre) const override;
    void Deserialise(const sdd::Valeur& dictionnaire) override;
    // False against a tree of another class; the linguistic parts both absent, or both present and equal.
    bool Egal(const Reglages& autre) const override;
    // The interface mask, kImpactAutreArbre against a tree of another class, OR the linguistic mask when
    // both trees have linguistic settings.
    int CalculeChgmtReglages(const Reglages& autre) const override;

    // ---- The tree shown by the preferences window: a blank root holding list 0 and, once the engine
    // started, the linguistic settings' nodes. Built on the first call; later calls return it.
    Reglage* DonneRacineReglages();

    // ---- Forwarded to the linguistic settings
    // Throws the linguistic settings' exception when the panel is inconsistent.
    void ValidePanneau(Reglage* panneau) const;
    void AppliqueJeuDeReglages(std::uint16_t jeu, int option);
    std::uint16_t DonneJeuDeReglages() const;
    // `langue`, a language sub-panel of `noeud`, narrows them to that language (null: all).
    void MetsValeursConseillees(Reglage* noeud, Reglage* langue = nullptr);
    bool EstValeurConseillee(Reglage* noeud, Reglage* langue = nullptr) const;
    // True when some setting there lacks its recommended value (false without linguistic settings).
    bool PeutRetablirValeursConseillees(Reglage* noeud, Reglage* langue = nullptr) const;
    // True when a web search add-on differs between this tree and `autre` (false unless both have
    // linguistic settings).
    bool ComplementsDeRechercheOntChange(const ReglagesQuillane& autre) const;

private:
    ReglagesQuillane(const ReglagesQuillane& autre);
    void Construis();
    void AttacheAuxPointsDAccroche();

    ReglagesLinguistiques* mesReglagesLinguistiques = nullptr;
    bool monPossedeReglagesLinguistiques = false;
    std::unique_ptr<Reglage> maRacineReglages;
};
