#pragma once

// The margin's markers: one Marqueur per passage that a grouping of sentences reports (dialogues,
// passages in another language), kept by the marker manager in an interval map from token ranges to the
// markers over them. The controller owns the manager; the window draws the markers it is given.
// Main thread only.

#include "correcteur/controle/ReferenceJeton.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class CtrlCorrecteur;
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
    Marqueur(eTypeMarqueur type, const ReferenceJeton& debut, const ReferenceJeton& fin);
    virtual ~Marqueur();
    Marqueur(const Marqueur&) = delete;
    Marqueur& operator=(const Marqueur&) = delete;

    // A reference is missing, or the end comes before the start.
    bool EstInvalide() const;
    // The active linguistic settings show markers of its kind.
    bool EstActif() const;
    eTypeMarqueur DonneType() const { return monType; }
    // Character positions in the corrector view: the start of its first token, the end of its last.
    int DonneDebut() const;
    int DonneLongueur() const;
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

// By kind, then by start position.
struct CompareMarqueurs {
    bool operator()(const std::shared_ptr<Marqueur>& a, const std::shared_ptr<Marqueur>& b) const;
};

class GestionnaireMarqueurs {
public:
    explicit GestionnaireMarqueurs(CtrlCorrecteur* controleur);
    ~GestionnaireMarqueurs();
    GestionnaireMarqueurs(const GestionnaireMarqueurs&) = delete;
    GestionnaireMarqueurs& operator=(const GestionnaireMarqueurs&) = delete;

    // The grouping's passages become markers of the kind: one made for each new passage, removed with it.
    void BrancheRegroupement(eTypeMarqueur type, RegroupementPhrasesIncremental* regroupement);
    // The window the markers are drawn in (null: none).
    void MetsFenetre(IFenCorrecteur* fenetre) { maFenetre = fenetre; }
    // Every marker goes.
    void Vide();
    // The sentence's tokens leave the map (it goes away).
    void RetirePhrase(Affichage* phrase);
    // The markers over the tokens of the sentences `premiere` to `derniere`, once each, in order.
    std::vector<Marqueur*> DonneMarqueurs(Affichage* premiere, Affichage* derniere) const;
    // Every marker, in token order (each once).
    std::vector<Marqueur*> DonneTousLesMarqueurs() const;

private:
    struct Carte;

    void AjouteGroupe(eTypeMarqueur type, const PlageJetons& plage);
    void RetireGroupe(eTypeMarqueur type, const PlageJetons& plage);

    CtrlCorrecteur* monControleur;
    std::unique_ptr<Carte> maCarte;
    IFenCorrecteur* maFenetre = nullptr;
};
