#pragma once

// ContexteInterfacePreferencesMinimaliste: the plain holder of a settings context, for a generated panel
// embedded in another window. It keeps no house pane (a new one at every build), has nothing to
// validate, and names the window of the panel showing it.
//
// Plain C++; main thread only.

#include "preferences/ContexteInterfacePreferences.h"

class ContexteInterfacePreferencesMinimaliste : public ContexteInterfacePreferences {
public:
    Reglage* panneau() const override { return monPanneau; }
    void setPanneau(Reglage* panneau) override { monPanneau = panneau; }
    eLangue languePreferee() const override { return maLanguePreferee; }
    void setLanguePreferee(eLangue langue) override { maLanguePreferee = langue; }
    Reglages* racine() const override { return maRacine; }
    void setRacine(Reglages* racine) { maRacine = racine; }
    ReglagesQuillane* reglages() const override { return mesReglages; }
    void setReglages(ReglagesQuillane* reglages) { mesReglages = reglages; }
    bool estContextuel() const override { return monEstContextuel; }
    void setEstContextuel(bool contextuel) { monEstContextuel = contextuel; }
    PanneauxMaison* panneauxMaison() override { return nullptr; }
    bool validerChangements() override { return true; }
    // The window of the panel's view, wherever it was placed; null while it is shown nowhere.
    QWidget* window() const override;

    // The panel showing this context (not owned).
    VuePreferenceViewController* vc() const { return monVc; }
    void setVc(VuePreferenceViewController* vc) { monVc = vc; }

private:
    Reglage* monPanneau = nullptr;
    eLangue maLanguePreferee = kLangueIndefinie;
    Reglages* maRacine = nullptr;
    ReglagesQuillane* mesReglages = nullptr;
    VuePreferenceViewController* monVc = nullptr;
    bool monEstContextuel = false;
};
