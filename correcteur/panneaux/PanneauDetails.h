#pragma once

// PanneauDetails: the base of the details panels of a corrector window (one per prism filter that
// has one), as the window drives them; PanneauxDetails makes and keeps them.
//
// Main thread only.

class FenCorrecteurCocoa;
class Prisme;

class PanneauDetails {
public:
    PanneauDetails() = default;
    PanneauDetails(const PanneauDetails&) = delete;
    PanneauDetails& operator=(const PanneauDetails&) = delete;
    virtual ~PanneauDetails() = default;

    virtual void setFenCorrecteur(FenCorrecteurCocoa* fenetre) = 0;
    virtual void rafraichirAffichage() = 0;
    // The sliding container brought the panel on screen (the base makes it the window's focus).
    virtual void panneauEstAffichay() = 0;
    // Whether the panel tells the controller itself which prism it shows.
    virtual bool panneauAvertitLuiMemeCtrlCorrecteurDuPrismeSelectionneALAffichage() const { return false; }
    virtual void langueAChange() = 0;
    // The distribution panel shows that prism; the other panels ignore it.
    virtual void affichePrismeRepartition(const Prisme* /*filtre*/) {}
};
