#pragma once

// PanneauDetails: the base of the details panels of a corrector window, one panel per prism that has
// one, shown in the window's sliding container. A panel keeps the window's controller, the window
// and its prism; it builds its content when it gets its prism (the last of the three it is given),
// recomputes its figures when asked to refresh and rebuilds its texts when the details language
// changes. The registry (PanneauxDetails) makes each panel the first time its prism is shown.
//
// Main thread only.

#include "vitrane/DCPanneauxGlissants.h"

class CtrlCorrecteurImpl;
class IFenCorrecteurCocoa;
class Prisme;
class QString;

class PanneauDetails : public DCPanneauGlissant {
    Q_OBJECT
public:
    explicit PanneauDetails(QWidget* parent = nullptr);
    ~PanneauDetails() override;

    CtrlCorrecteurImpl* ctrlCorrecteur() const { return monCtrlCorrecteur; }
    virtual void setCtrlCorrecteur(CtrlCorrecteurImpl* controleur) { monCtrlCorrecteur = controleur; }
    // The window (not owned: it owns the registry that owns the panel).
    IFenCorrecteurCocoa* fenCorrecteur() const { return maFenCorrecteur; }
    virtual void setFenCorrecteur(IFenCorrecteurCocoa* fenetre) { maFenCorrecteur = fenetre; }
    const Prisme* filtre() const { return monFiltre; }
    // Keeps the prism; a panel builds its content here (controller and window are already set).
    virtual void setFiltre(const Prisme* filtre) { monFiltre = filtre; }

    // Draws again; a panel recomputes its figures.
    virtual void rafraichirAffichage();
    // A panel rebuilds its texts for the new details language.
    virtual void langueAChange();
    // The panel is on screen: it takes the keyboard focus.
    void panneauEstAffichay() override;
    // Whether the panel tells the controller itself which prism it shows (then the window does not).
    virtual bool panneauAvertitLuiMemeCtrlCorrecteurDuPrismeSelectionneALAffichage() const { return false; }
    // The distribution panel shows that prism; the other panels ignore it.
    virtual void affichePrismeRepartition(const Prisme* /*filtre*/) {}
    // A link of the panel (a guide article): handed to the controller, which opens the guides there.
    virtual void lienCliquay(const QString& lien);
    // The window's text size factor (0.82 to 1.5) for the panel's texts.
    virtual void setTextSizeMultiplier(double facteur) { monFacteurTaille = facteur; }
    double textSizeMultiplier() const { return monFacteurTaille; }

private:
    CtrlCorrecteurImpl* monCtrlCorrecteur = nullptr;
    IFenCorrecteurCocoa* maFenCorrecteur = nullptr;
    const Prisme* monFiltre = nullptr;
    double monFacteurTaille = 1.0;
};
