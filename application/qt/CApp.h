#pragma once

// CApp: the process-wide application object, created by main before the event loop and never deleted.
// It holds the splash while the engine loads and forwards the shell's commands to the application
// delegate (CtrlApp).

#include "application/qt/ICApp.h"

#include <QString>

#include <memory>

class CtrlApp;
class Splash;

class CApp : public ICApp {
public:
    // The instance, created on first call.
    static CApp* DonneInstance();

    void FermeSplash() override;
    bool AfficheReglages(Reglage* noeud, unsigned langue) override;
    void SignaleFenModule(FenModule* fenetre) override;
    void LibereRequetesTexteurs() override;
    int Demarre() override;
    void Relance(bool relancer) override;
    void AfficheModulesOuMiseAJour(int resultat) override;
    UniChaine DonneCheminMentionsLegales() override;

    // The delegate that receives the forwarded commands (null: nothing is forwarded).
    void MetsDelegue(CtrlApp* delegue) { monDelegue = delegue; }
    // The picture of the splash (three frames side by side); empty or missing: no splash.
    void MetsImageSplash(const QString& chemin) { monImageSplash = chemin; }
    // The splash while it is shown, or null.
    Splash* DonneSplash() const { return monSplash.get(); }

private:
    CApp();
    ~CApp() override;
    // Start-up setting 5 (new document) or 6 (nothing): no window follows the splash.
    static bool AucuneFenetreNeSuit();

    std::unique_ptr<Splash> monSplash;
    CtrlApp* monDelegue = nullptr;
    QString monImageSplash;
};
