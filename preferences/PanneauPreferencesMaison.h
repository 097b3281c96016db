#pragma once

// PanneauPreferencesMaison: a settings pane written by hand (contextual menu, ignored words, user
// search complements) that a generated panel shows where its tree names it (a node of kind 18 whose
// title is the pane's name). The generator only shows its view; the preferences window asks it to
// save on OK and to clean up on close.
//
// Panes register a factory under their name (RegistrePanneauxMaison::Enregistre), so that the
// generator makes them without knowing their classes; an unknown name makes nothing.
//
// Main thread only.

#include "preferences/ContexteInterfacePreferences.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;
class Reglage;

class PanneauPreferencesMaison {
public:
    virtual ~PanneauPreferencesMaison() = default;
    // Writes the pane's edits (OK of the preferences window); false when they could not be.
    virtual bool sauvegarderPreferences() = 0;
    // The pane's view. The panel that shows it owns it once placed: when that panel goes, the view
    // goes with it, and the next call makes a new one.
    virtual QWidget* view() = 0;
    // Whether the silenced words changed since the window opened (the ignored-words pane); false by
    // default.
    virtual bool motsTusOntChangay() const { return false; }
    // When the preferences window closes; nothing by default.
    virtual void nettoieReglage() {}
    // The context of the panel showing the pane (not owned).
    virtual void setContexte(ContexteInterfacePreferences* contexte) { monContexte = contexte; }
    ContexteInterfacePreferences* contexte() const { return monContexte; }
    // The pane's node, given again at every build to the panes that edit it; nothing by default.
    virtual void setReglage(Reglage*) {}

private:
    ContexteInterfacePreferences* monContexte = nullptr;
};

namespace RegistrePanneauxMaison {
// Makes the pane of a node of kind 18 (the node as the pane may edit it).
using Fabrique = std::function<std::unique_ptr<PanneauPreferencesMaison>(Reglage& noeud)>;
// Registers (or replaces) the factory of a name.
void Enregistre(const std::string& nom, Fabrique fabrique);
// Removes a name's factory (tests); nothing when absent.
void Retire(const std::string& nom);
// A new pane of that name; null for an unknown name.
std::unique_ptr<PanneauPreferencesMaison> Cree(const std::string& nom, Reglage& noeud);
// The names whose panes receive their node again at every build ("ComplementsUtilisateur").
bool RecoitSonReglageAChaqueConstruction(const std::string& nom);
} // namespace RegistrePanneauxMaison
