/*
 * Runs the engine's start behind the splash and passes the shell's other commands to the delegate.
 * Demarre prepares the engine, shows the splash, loads the engine, tells the linguistic settings,
 * then closes the splash and returns the load's result. MetsImageSplash must therefore be called
 * before it. Until MetsDelegue has been called, forwarded commands do nothing and return false or
 * an empty text.
 */
#include "application/qt/CApp.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "application/qt/CtrlApp.h"
#include "application/qt/Splash.h"
#include "fondrel/Horloge.h"
#include "fondrel/Reglage.h"
#include "lexivor/PrefsLingPub.h"

#include <chrono>
#include <thread>

CApp::CApp() = default;
CApp::~CApp() = default;

CApp* CApp::DonneInstance() {
    // Never deleted: it lives as long as the process.
    static CApp* instance = new CApp();
    return instance;
}

bool CApp::AucuneFenetreNeSuit() {
    Appli* appli = Appli::DonneAppli();
    Prefs* prefs = appli ? appli->DonnePrefs() : nullptr;
    ReglagesQuillane* arbre = prefs ? prefs->DonneReglages() : nullptr;
    Reglage* reglage = arbre ? arbre->ChercheReglage(ReglagesQuillane::kCleDemarrage) : nullptr;
    // When the application, its settings or this entry is missing, the value falls back to 1,
    // which means a window is expected.
    const int demarrage = reglage ? reglage->DonneValeurEntier() : 1;
    return demarrage == 5 || demarrage == 6;
}

// Releasing the splash makes a second call harmless, so the shell may close it early and Demarre
// may still call this at its end.
void CApp::FermeSplash() {
    if (!monSplash)
        return;
    monSplash->Ferme(AucuneFenetreNeSuit());
    monSplash.reset();
}

bool CApp::AfficheReglages(Reglage* noeud, unsigned langue) {
    return monDelegue && monDelegue->AfficheReglages(noeud, static_cast<int>(langue));
}

void CApp::SignaleFenModule(FenModule*) {}

void CApp::LibereRequetesTexteurs() {
    if (monDelegue)
        monDelegue->LibereRequetesTexteurs();
}

int CApp::Demarre() {
    // The languages are read while the splash animates: its pauses no longer come before the load.
    if (Appli* appli = Appli::DonneAppli())
        appli->PrepareMoteur();
    if (!monImageSplash.isEmpty()) {
        monSplash = std::make_unique<Splash>(monImageSplash);
        monSplash->Affiche();
    }
    const double t0 = DonneTempsAbsolu(60);
    Appli* appli = Appli::DonneAppli();
    // Without an application the start counts as a fatal failure, but the steps below still run,
    // so the splash is closed whatever the result.
    const int resultat = appli ? appli->InitialiseMoteur() : Appli::kMoteurEchecFatal;
    // The engine's side learns that the application's start is past the engine, without error.
    if (PrefsLingPub* prefsLing = PrefsLingPub::Commun())
        prefsLing->MetsEtatDemarrage(2, 0);
    const double t1 = DonneTempsAbsolu(60);
    // The splash stays at least half a second when no window follows it.
    const double attente = t0 + 30 - t1;
    // Times are in sixtieths of a second: a load of 12 ticks leaves 30 - 12 = 18, a pause of 300
    // ms; from 30 ticks on there is none. The setting is read after the load, and the pause blocks
    // the calling thread.
    if (monSplash && attente > 0 && AucuneFenetreNeSuit())
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(attente * 1000 / 60)));
    FermeSplash();
    return resultat;
}

void CApp::Relance(bool relancer) {
    if (monDelegue)
        monDelegue->RelanceAvecLangueAgent(relancer);
}

// Only a missing module or incompatible modules lead to an action here; any other result, success
// included, is ignored.
void CApp::AfficheModulesOuMiseAJour(int resultat) {
    if (!monDelegue)
        return;
    if (resultat == Appli::kMoteurModuleManquant)
        monDelegue->AfficheFenetreModules();
    else if (resultat == Appli::kMoteurModulesIncompatibles)
        monDelegue->VerifieMisesAJour();
}

UniChaine CApp::DonneCheminMentionsLegales() {
    return monDelegue ? monDelegue->DonneChemins().mentionsLegales.DonneChaine() : UniChaine();
}
