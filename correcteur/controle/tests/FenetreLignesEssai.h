#pragma once

// A recording corrector window whose text is laid out in lines of a fixed number of characters and a
// fixed height, for the margin's tests: the geometry the marker manager asks for follows from a
// character position alone. It keeps a "ruler" of the markers it was given, from which a marker leaves
// when it is deleted, unless a test hands the markers on elsewhere (`monAjoutMarqueur`).

#include "FenetreEnregistreuse.h"
#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "fondation/ObjetMonoplateforme.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FenetreLignesEssai : public FenetreEnregistreuse {
public:
    static constexpr int kCaracteresParLigne = 30;
    static constexpr int kHauteurLigne = 20;
    // The marker image lies 3 units below the top of its line.
    static constexpr int kDecalageImage = 3;

    static int Ligne(int position) { return std::max(position, 0) / kCaracteresParLigne; }

    Empan DonneEmpanVerticalLigne(int position) const override {
        const int ligne = Ligne(position);
        return {ligne * kHauteurLigne, (ligne + 1) * kHauteurLigne};
    }
    Empan DonneEmpanCaracteresSelonY(Empan hauteurs) const override {
        const int longueur = static_cast<int>(DonneLongueur());
        const auto borne = [longueur](int p) { return std::clamp(p, 0, longueur); };
        if (hauteurs.second - hauteurs.first < 2) {
            const int debut = std::max(hauteurs.first, 0) / kHauteurLigne * kCaracteresParLigne;
            return {borne(debut), borne(debut + 1)};
        }
        const int premiere = std::max(hauteurs.first + 1, 0) / kHauteurLigne;
        const int derniere = std::max(hauteurs.second - 1, 0) / kHauteurLigne;
        return {borne(premiere * kCaracteresParLigne), borne((derniere + 1) * kCaracteresParLigne)};
    }
    Empan DonneEmpanCaracteresVisibles() const override {
        return mesVisibles ? *mesVisibles : Empan{0, static_cast<int>(DonneLongueur())};
    }
    Empan DonneEmpanVerticalImage(const SelectionEtiquetteMarqueur& etiquette) const override {
        const int haut = Ligne(etiquette.premierCaractere) * kHauteurLigne + kDecalageImage;
        return {haut, haut + 14};
    }
    void AjouteMarqueur(Marqueur* marqueur) override {
        ++mesMarqueursAjoutes;
        if (monAjoutMarqueur) {
            monAjoutMarqueur(marqueur);
            return;
        }
        mesMarqueursRegle->push_back(marqueur);
        auto objet =
            std::make_unique<ObjetMonoplateformeObjC<Marqueur*>>(std::make_unique<Marqueur*>(marqueur));
        // The markers may outlive the window (the controller deletes its window first).
        objet->MetsBlocDestruction(
            [regle = mesMarqueursRegle, marqueur](ObjetMonoplateforme&) { std::erase(*regle, marqueur); });
        marqueur->MetsObjetPlateforme(std::move(objet));
    }

    // The visible characters (default: the whole text).
    std::optional<Empan> mesVisibles;
    std::function<void(Marqueur*)> monAjoutMarqueur;
    int mesMarqueursAjoutes = 0;
    // The markers given and not deleted yet.
    std::shared_ptr<std::vector<Marqueur*>> mesMarqueursRegle = std::make_shared<std::vector<Marqueur*>>();
};
