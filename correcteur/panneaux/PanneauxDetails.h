#pragma once

// PanneauxDetails: the factory and cache of the details panels of a corrector window, one per prism
// filter that has one. A window that holds none shows no details panel.
//
// Main thread only.

class CtrlCorrecteurImpl;
class FenCorrecteurCocoa;
class PanneauDetails;
class Prisme;

class PanneauxDetails {
public:
    PanneauxDetails() = default;
    PanneauxDetails(const PanneauxDetails&) = delete;
    PanneauxDetails& operator=(const PanneauxDetails&) = delete;
    virtual ~PanneauxDetails() = default;

    // Whether a details panel goes with that filter (null: none).
    virtual bool existePanneauDetailsAvecFiltre(const Prisme* filtre) const = 0;
    // The panel of that filter, made for the window and its controller on first use; null when the
    // filter has none. The factory keeps it.
    virtual PanneauDetails* pretePanneauDetailsAvecFiltre(const Prisme* filtre) = 0;
    // Every panel made so far follows the new language.
    virtual void langueAChange() = 0;
};
