#pragma once

// IFenCorrecteur: what the corrector's controller asks of its window, and what the application asks
// of a corrector window when it quits. Main thread only. At quit the application marks every
// corrector window as about to quit and asks whether it may close; a window that refuses answers
// later through RepondsDemandeQuitter.
//
// Positions are UTF-16 units of the window's text.

#include "correcteur/fenetre/IGestionnaireUndo.h"

class Souligne;
class UniChaine;

class IFenCorrecteur : public IGestionnaireUndo {
public:
    ~IFenCorrecteur() override = default;

    // ---- Quit
    // The application is quitting: the next close question is part of the quit.
    virtual void MetsOnVaQuitter(bool onVaQuitter) = 0;
    // May the window close now? False delays the quit until RepondsDemandeQuitter.
    virtual bool FenetreDoitFermer() = 0;
    // The delayed answer to the quit question: true lets the application quit.
    virtual void RepondsDemandeQuitter(bool quitter) = 0;

    // ---- Text
    // Colour codes: 2 grey, 3 light grey, 4 blue, any other black.
    virtual void AjouteTexte(const UniChaine& texte, int couleur, int position) = 0;
    // Removes [debut, fin); fin -1: up to the end.
    virtual void EffaceTexte(int debut, int fin) = 0;
    virtual void VideEditeur() = 0;
    virtual void ColoreTexte(int debut, int longueur, int couleur) = 0;
    virtual unsigned DonneLongueur() const = 0;
    // Draws an underline over [debut, fin); the record stays the controller's.
    virtual void AfficheSouligne(const Souligne& souligne, int debut, int fin) = 0;
    virtual void MetsFocusSurTexte() = 0;

    // ---- Window
    virtual void AfficheTitre(const UniChaine& texte) = 0;
    virtual void AfficheStatsLocales(const UniChaine& texte) = 0;
    virtual void ActiveImpression() = 0;
    virtual void DesactiveImpression() = 0;
    virtual void RafraichisListeDetections() = 0;
    virtual bool EstVisible() const = 0;
};
