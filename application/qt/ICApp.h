#pragma once

// ICApp: the application singleton as the rest of the program reaches it (CApp::DonneInstance).

#include "fondrel/UniChaine.h"

class FenModule;
class Reglage;

class ICApp {
public:
    virtual ~ICApp() = default;
    // Closes and deletes the splash, if any.
    virtual void FermeSplash() = 0;
    // The preferences window at a node for a preferred language; true when the user changed settings.
    virtual bool AfficheReglages(Reglage* noeud, unsigned langue) = 0;
    // Called each time Appli registers a tool window.
    virtual void SignaleFenModule(FenModule* fenetre) = 0;
    virtual void LibereRequetesTexteurs() = 0;
    // Splash, engine load, splash closed; returns the engine result (Appli::InitialiseMoteur).
    virtual int Demarre() = 0;
    virtual void Relance(bool relancer) = 0;
    // 2: the modules window; 1: the update check; anything else: nothing.
    virtual void AfficheModulesOuMiseAJour(int resultat) = 0;
    virtual UniChaine DonneCheminMentionsLegales() = 0;
};
