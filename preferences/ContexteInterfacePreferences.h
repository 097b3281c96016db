#pragma once

// What a panel generated from the settings tree asks of the window or host that shows it, and what it
// tells back. A generated panel never reaches that window: it asks its context for the node to build,
// the settings set being edited, the language page to show first and the house panes kept across
// builds, and it tells its delegate of every edit. The preferences window is the full context; the
// small panes embedded in other windows use a minimal one.
//
// Plain C++; main thread only.

#include "fondrel/Langue.h"

#include <map>
#include <memory>
#include <string>

class PanneauPreferencesMaison;
class QWidget;
class Reglage;
class Reglages;
class ReglagesQuillane;
class VuePreferenceViewController;

// House panes by name, kept by a context that reuses them from one build to the next.
using PanneauxMaison = std::map<std::string, std::unique_ptr<PanneauPreferencesMaison>>;

class ContexteInterfacePreferences {
public:
    virtual ~ContexteInterfacePreferences() = default;
    // The node the panel is built from (not owned); null: none.
    virtual Reglage* panneau() const = 0;
    virtual void setPanneau(Reglage* panneau) = 0;
    // The settings set being edited (not owned); null when the context has none: the panel then skips
    // the recommended values and the linguistic hook of menus.
    virtual ReglagesQuillane* reglages() const = 0;
    // The root of that set (not owned; the generator does not read it).
    virtual Reglages* racine() const = 0;
    // The language page shown first; kept up to date as the user switches pages.
    virtual eLangue languePreferee() const = 0;
    virtual void setLanguePreferee(eLangue langue) = 0;
    // The house panes the context keeps by name; null: a new pane at every build, kept by the panel.
    virtual PanneauxMaison* panneauxMaison() = 0;
    // Before leaving a panel (the preferences window's list asks); false keeps the user on it.
    virtual bool validerChangements() = 0;
    // The window showing the panel; null while it is shown nowhere.
    virtual QWidget* window() const = 0;
    // True for a context that edits one panel in place.
    virtual bool estContextuel() const = 0;
};

// What a generated panel tells after each edit.
class VuePreferenceViewControllerDelegate {
public:
    virtual ~VuePreferenceViewControllerDelegate() = default;
    virtual void reglageDidChange(VuePreferenceViewController& vc) = 0;
};
