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

#include "fondrel/Langue.h"

#include <memory>

class CtrlCorrecteur;
class Reglage;
class VuePreferenceViewController;

// What a generated panel asks of its context.
class ContexteInterfacePreferences {
public:
    virtual ~ContexteInterfacePreferences() = default;
    // The node the panel is built from (not owned); null: none.
    virtual Reglage* panneau() const = 0;
    virtual void setPanneau(Reglage* panneau) = 0;
    // The language page shown first; kept up to date as the user switches pages.
    virtual eLangue languePreferee() const = 0;
    virtual void setLanguePreferee(eLangue langue) = 0;
    // True for a context that edits one panel in place.
    virtual bool estContextuel() const = 0;
};

// What a generated panel tells after each edit.
class VuePreferenceViewControllerDelegate {
public:
    virtual ~VuePreferenceViewControllerDelegate() = default;
    virtual void reglageDidChange(VuePreferenceViewController& vc) = 0;
};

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
