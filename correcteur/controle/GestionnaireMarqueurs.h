#pragma once

// The margin's markers: one Marqueur per passage that a grouping of sentences reports (dialogues,
// passages in another language), kept by the marker manager in an interval map from token ranges to the
// markers over them. The controller owns the manager; the window draws the markers it is given.
//
// Each time the margin paints, the manager works out its labels: the visible markers are laid out as
// bands of heights (a band is a range over which the set of markers is constant), and a label runs
// from the band where a passage begins over the bands where it goes on, unless another passage cuts
// it; every label has a coloured background, an image on its first line and, for the language
// passages, a tooltip. Heights are those of the text view's document; the margin subtracts its scroll
// offset. Main thread only.

#include "correcteur/controle/ReferenceJeton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CtrlCorrecteurImpl;
class IFenCorrecteur;
class ObjetMonoplateforme;
class RegroupementPhrasesIncremental;

// Kinds of markers.
enum eTypeMarqueur : std::int32_t {
    kMarqueurDialogue = 0,
    kMarqueurFrancais = 1,
    kMarqueurAnglais = 2,
    kMarqueurAutreLangue = 3,
};

class Marqueur : public std::enable_shared_from_this<Marqueur> {
public:
    // Null references until MetsReferences.
    explicit Marqueur(eTypeMarqueur type);
    Marqueur(eTypeMarqueur type, const ReferenceJeton& debut, const ReferenceJeton& fin);
    // The window's counterpart goes with it (and leaves the margin).
    virtual ~Marqueur();
    Marqueur(const Marqueur&) = delete;
    Marqueur& operator=(const Marqueur&) = delete;

    // A reference is missing, or the end comes before the start.
    bool EstInvalide() const;
    // The active linguistic settings show markers of its kind (dialogues, or the language passages).
    bool EstActif() const;
    eTypeMarqueur DonneType() const { return monType; }
    // 1 << kind: the sets of kinds below are masks.
    std::uint32_t DonneMasqueType() const { return 1u << static_cast<unsigned>(monType); }
    // The kinds whose labels it hides where both begin, and the kinds whose labels it cuts.
    std::uint32_t DonneMasqueCache() const;
    std::uint32_t DonneMasqueInterruption() const;
    // Red in the low byte, then green, then blue; black for an unknown kind.
    std::uint32_t DonneCouleur() const;
    // The label's tooltip (translated); null for dialogues.
    const UniChaine* DonneInfobulle() const;
    // Character positions in the corrector view: the start of its first token, the end of its last.
    int DonneDebut() const;
    int DonneFin() const;
    int DonneLongueur() const;
    void MetsReferences(const PlageJetons& references);
    PlageJetons DonneReferences() const { return {monDebut, maFin}; }
    // The window's counterpart (the previous one is deleted).
    void MetsObjetPlateforme(std::unique_ptr<ObjetMonoplateforme> objet);
    ObjetMonoplateforme* DonneObjetPlateforme() const { return monObjet.get(); }

private:
    ReferenceJeton monDebut;
    ReferenceJeton maFin;
    std::unique_ptr<ObjetMonoplateforme> monObjet;
    eTypeMarqueur monType;
};

// By kind, then by start position: two markers of one kind starting at one place are the same.
struct CompareMarqueurs {
    bool operator()(const Marqueur* a, const Marqueur* b) const;
    bool operator()(const std::shared_ptr<Marqueur>& a, const std::shared_ptr<Marqueur>& b) const {
        return (*this)(a.get(), b.get());
    }
};

// Where a label begins: by the top of its first band, then as its marker.
struct EtiquetteMarqueur {
    Marqueur* marqueur = nullptr;
    std::int32_t haut = 0;
    bool operator<(const EtiquetteMarqueur& autre) const;
};

// What a label covers: its first character (where its image goes) and its heights [haut, bas).
struct SelectionEtiquetteMarqueur {
    Marqueur* marqueur = nullptr;
    int premierCaractere = 0;
    int haut = 0;
    int bas = 0;
};

class GestionnaireMarqueurs {
public:
    using Etiquettes = std::map<EtiquetteMarqueur, SelectionEtiquetteMarqueur>;
    using Rappel = std::function<void(const PlageJetons&)>;
    // Drawing callbacks: a background (marker, top, bottom, selected: always false); an image (marker,
    // its span of heights); a tooltip over a label.
    using RappelArrierePlan = std::function<void(Marqueur*, unsigned, unsigned, bool)>;
    using RappelImage = std::function<void(Marqueur*, std::pair<int, int>)>;
    using RappelInfobulle = std::function<void(Etiquettes::const_iterator, const UniChaine*)>;

    // The window is the controller's (none without controller).
    explicit GestionnaireMarqueurs(CtrlCorrecteurImpl* controleur);
    ~GestionnaireMarqueurs();
    GestionnaireMarqueurs(const GestionnaireMarqueurs&) = delete;
    GestionnaireMarqueurs& operator=(const GestionnaireMarqueurs&) = delete;

    // The grouping's passages become markers of the kind: one made for each new passage, removed with it.
    void BrancheRegroupement(eTypeMarqueur type, RegroupementPhrasesIncremental* regroupement);
    Rappel DonneCallbackNouveauGroupe(eTypeMarqueur type);
    Rappel DonneCallbackDetruireGroupe(eTypeMarqueur type);
    // The window the markers are drawn in (null: none; markers made meanwhile have no image).
    void MetsFenetre(IFenCorrecteur* fenetre) { maFenetre = fenetre; }
    // Every marker goes.
    void Vide();
    // The sentence's tokens leave the map (it goes away).
    void RetirePhrase(Affichage* phrase);
    // The markers over the tokens of the sentences `premiere` to `derniere`, once each, in token order.
    std::vector<Marqueur*> DonneMarqueurs(Affichage* premiere, Affichage* derniere) const;
    // Every marker, in token order (each once).
    std::vector<Marqueur*> DonneTousLesMarqueurs() const;

    // One painting of the margin: backgrounds first, then images with their tooltips.
    void DessineMarqueurs(const RappelArrierePlan& arrierePlan, const RappelImage& image,
                          const RappelInfobulle& infobulle);
    // A click in the margin at a document height: the sentences of that line are selected in turn.
    void TraiteClic(int y);
    // The labels of the last painting.
    const Etiquettes& DonneEtiquettes() const { return mesEtiquettes; }

private:
    struct Carte;
    struct Bandes;
    using EnsembleVisibles = std::set<Marqueur*, CompareMarqueurs>;

    void AjouteGroupe(eTypeMarqueur type, const PlageJetons& plage);
    void RetireGroupe(eTypeMarqueur type, const PlageJetons& plage);
    std::pair<int, int> DonneEmpanVerticalMarqueur(Marqueur* marqueur);
    void CalculeBandes();
    void CalculeEtiquettes();

    CtrlCorrecteurImpl* monControleur;
    std::unique_ptr<Carte> maCarte;
    IFenCorrecteur* maFenetre = nullptr;
    // Of one painting.
    std::map<Marqueur*, std::pair<int, int>> mesEmpansVerticaux;
    std::unique_ptr<Bandes> mesBandes;
    Etiquettes mesEtiquettes;
};
