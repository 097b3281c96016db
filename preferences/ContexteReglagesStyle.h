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

#include "preferences/ContexteInterfacePreferencesMinimaliste.h"

#include <memory>

class CtrlCorrecteur;

class ContexteReglagesStyle : public ContexteInterfacePreferencesMinimaliste,
                              public VuePreferenceViewControllerDelegate {
public:
    // Edits one panel of the active settings in place.
    explicit ContexteReglagesStyle(CtrlCorrecteur* ctrl) : monCtrl(ctrl) { setEstContextuel(true); }
    // A context for that corrector (not owned; kept for the owner).
    static std::unique_ptr<ContexteReglagesStyle> contexteAvecCtrl(CtrlCorrecteur* ctrl) {
        return std::make_unique<ContexteReglagesStyle>(ctrl);
    }

    CtrlCorrecteur* ctrl() const { return monCtrl; }
    void setCtrl(CtrlCorrecteur* ctrl) { monCtrl = ctrl; }

    // Applies the edit at once through the OK road (apply now, the panel's own change mask), then
    // saves, notifies and synchronises the settings (without the application, this context's
    // corrector alone follows).
    void reglageDidChange(VuePreferenceViewController& vc) override;

private:
    CtrlCorrecteur* monCtrl;
};
