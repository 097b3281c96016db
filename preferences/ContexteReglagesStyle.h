#pragma once

// The settings contexts of the panels generated from the settings tree. A generated panel never
// reaches the window that shows it: it asks its context for the node to build and the language to
// show first, and tells its delegate of every edit.
//
// ContexteReglagesStyle is the context of the small settings pane of a corrector's list of detections:
// it edits one panel of the active settings in place, and as the panel's delegate it applies every
// change at once (no OK button): the settings are saved and the correctors follow the change.
//
// Plain C++; main thread only.

#include "preferences/ContexteInterfacePreferences.h"

#include <memory>

class CtrlCorrecteur;

class ContexteReglagesStyle : public ContexteInterfacePreferences,
                              public VuePreferenceViewControllerDelegate {
public:
    explicit ContexteReglagesStyle(CtrlCorrecteur* ctrl) : monCtrl(ctrl) {}
    // A context for that corrector (not owned; kept for the owner).
    static std::unique_ptr<ContexteReglagesStyle> contexteAvecCtrl(CtrlCorrecteur* ctrl) {
        return std::make_unique<ContexteReglagesStyle>(ctrl);
    }

    Reglage* panneau() const override { return monPanneau; }
    void setPanneau(Reglage* panneau) override { monPanneau = panneau; }
    eLangue languePreferee() const override { return maLanguePreferee; }
    void setLanguePreferee(eLangue langue) override { maLanguePreferee = langue; }
    bool estContextuel() const override { return true; }
    // The corrector's pane edits the active settings in place: no set, no root, no house pane, nothing
    // to validate, and no window of its own to name.
    ReglagesQuillane* reglages() const override { return nullptr; }
    Reglages* racine() const override { return nullptr; }
    PanneauxMaison* panneauxMaison() override { return nullptr; }
    bool validerChangements() override { return true; }
    QWidget* window() const override { return nullptr; }

    // The panel showing this context (not owned).
    VuePreferenceViewController* vc() const { return monVc; }
    void setVc(VuePreferenceViewController* vc) { monVc = vc; }
    CtrlCorrecteur* ctrl() const { return monCtrl; }
    void setCtrl(CtrlCorrecteur* ctrl) { monCtrl = ctrl; }

    // Applies the edit at once, with the panel's own change mask: the settings are saved and
    // synchronised, and the open correctors follow (without the application, this context's corrector
    // alone).
    void reglageDidChange(VuePreferenceViewController& vc) override;

private:
    CtrlCorrecteur* monCtrl;
    Reglage* monPanneau = nullptr;
    eLangue maLanguePreferee = kLangueIndefinie;
    VuePreferenceViewController* monVc = nullptr;
};
