#pragma once

// A settings context over one panel and the caller's settings, and a delegate that counts the changes:
// what the editors' tests and measures need around a pane controller.

#include "preferences/VuePreferenceViewController.h"

class ContextePreferencesEssai : public ContexteInterfacePreferences {
public:
    Reglage* panneau() const override { return monPanneau; }
    void setPanneau(Reglage* panneau) override { monPanneau = panneau; }
    ReglagesQuillane* reglages() const override { return mesReglages; }
    Reglages* racine() const override { return nullptr; }
    eLangue languePreferee() const override { return maLangue; }
    void setLanguePreferee(eLangue langue) override { maLangue = langue; }
    PanneauxMaison* panneauxMaison() override { return nullptr; }
    bool validerChangements() override { return true; }
    QWidget* window() const override { return nullptr; }
    bool estContextuel() const override { return false; }

    ReglagesQuillane* mesReglages = nullptr;

private:
    Reglage* monPanneau = nullptr;
    eLangue maLangue = kFrancais;
};

class DeleguePreferencesEssai : public VuePreferenceViewControllerDelegate {
public:
    void reglageDidChange(VuePreferenceViewController&) override { ++changements; }
    int changements = 0;
};
