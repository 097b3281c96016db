#pragma once

// IHoteAppli: what the application object asks of the application shell (start-up, menus, windows of
// its own). The shell implements it and hands it to Appli; without a shell (tests, tools) Appli asks
// nothing of it.

#include "fondrel/UniChaine.h"

class FenModule;
class Reglage;

// No agent of the user owns its name: the reopen event was not sent (the code the system gives for a
// missing process).
inline constexpr int kReouvertureAgentAbsent = -600;

class IHoteAppli {
public:
    virtual ~IHoteAppli() = default;

    // A tool window has been registered.
    virtual void SignaleFenModule(FenModule* fenetre) = 0;
    // Releases the receiver of the connectors' requests.
    virtual void LibereRequetesTexteurs() = 0;
    // Ends the application (its event loop); the caller has shown what had to be shown.
    virtual void TermineApplication() = 0;
    // Shows the preferences window at a node (null: the pane shown last) for a language; true when the
    // user changed settings.
    virtual bool AfficheReglages(Reglage* noeud, int langue) = 0;
    // Gives the login agent the interface language, then relaunches the application when asked.
    virtual void RelanceAvecLangueAgent(bool relancer) = 0;
    // Opens a new untitled document of the application.
    virtual void CreeDocumentSansTitre() = 0;
    // The word of the request being served (the Services menu, a connector without document).
    virtual UniChaine DonneMotRequeteEnAttente() const = 0;
    // The modules window (a module is missing) and the update check (a module is incompatible).
    virtual void AfficheFenetreModules() = 0;
    virtual void VerifieMisesAJour() = 0;
    // Tells the login agent to read personal dictionaries again: the one of that identifier string,
    // or (empty) the list of the setting string.
    virtual void DemandeRechargeDicoPersoAgent(const UniChaine& identifiant) = 0;
    // Sends the running login agent the reopen event, after which it reads its settings domain and
    // its menu file again; `parProcessus`: addressed to the agent's process rather than to its name.
    // 0 when sent, -600 when no agent runs (nothing sent), another code when it could not be sent.
    virtual int EnvoieReouvertureAgent(bool parProcessus) = 0;
};
