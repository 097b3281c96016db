#pragma once

// The OK road of any settings context: the preferences window on OK, the corrector's style pane at each
// edit. The shown panel is validated, then the edited set (or, without one, the shown panel itself)
// becomes the active settings: the house panes save their data, the change mask is computed, the side
// effects outside the settings are carried out, the settings are saved, and the open windows follow.
//
// Faults met on the way never end the program: an invalid panel shows its message and applies nothing;
// any other error while applying is shown as an alert and the completion is not called (the
// preferences window stays open with its edits).
//
// Plain C++; main thread only.

#include <functional>

class ContexteInterfacePreferences;
class DAlerteInfo;
class QWidget;
class ReglagesQuillane;

// Called once the settings were applied (the preferences window closes then).
using CompletionReglages = std::function<void()>;

// The flags of a change mask that make the correctors re-apply their settings.
inline constexpr unsigned kMasqueReglagesCorrecteurs = 0x1d07;
// The flag of the agent's menu-bar icon setting.
inline constexpr unsigned kMasqueFioleAgent = 0x80;

// An alert over a window of the settings (null: none) through the application, else the alert delegate.
void MontreAlerteSurFenetre(QWidget* fenetre, const DAlerteInfo& info);

// The active settings: the running program's, else the process-wide set.
ReglagesQuillane* DonneReglagesActifs();

// True when the context's shown panel is valid, or no panel is shown; otherwise its message is shown in
// an alert on the context's window, and false.
bool ValideChangementsContexte(ContexteInterfacePreferences& contexte);

// Validates, then applies the context's edits (`appliquerMaintenant`: the correctors re-apply them at
// once) and calls `completion`.
void ValideEtAppliqueReglages(ContexteInterfacePreferences& contexte, bool appliquerMaintenant,
                              const CompletionReglages& completion);

// Applies without validating; `ajusterFenetres`: open windows adjust their fonts and colours.
void AppliqueReglagesModifies(ContexteInterfacePreferences& contexte, bool appliquerMaintenant,
                              bool ajusterFenetres, const CompletionReglages& completion);
