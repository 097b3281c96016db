#pragma once

// The integration view as its host sees it: the installer pane loads the module that holds it by path
// (dlopen) and makes one through the extern "C" factory named kSymboleFabriqueVueIntegrateur; it
// reaches it only through these virtual operations, and follows "aAuMoinsUneApplicationCochee", a Qt
// property of view() whose change signal is aAuMoinsUneApplicationCocheeChange(bool). So the host
// links nothing of Brindel.

class QObject;
class QWidget;

// What the view tells its host.
class IAVueIntegrateurDeleguay {
public:
    virtual ~IAVueIntegrateurDeleguay() = default;
    // The installation asked by integrer: is over.
    virtual void termine() = 0;
    // The search found no word processor to integrate.
    virtual void aucuneIntegrationDisponible() = 0;
    virtual bool peutQuitter() = 0;
    // Whether the view shows a button of its own to install.
    virtual bool aUnBoutonInstaller() = 0;
};

class IAVueIntegrateur {
public:
    virtual ~IAVueIntegrateur() = default;

    // Not owned; null: none.
    virtual void setDeleguay(IAVueIntegrateurDeleguay* deleguay) = 0;
    // The widget, owned by the view (it carries the property).
    virtual QWidget* view() = 0;
    virtual void setIconeCachee(bool cachee) = 0;
    // The view runs inside an installer pane.
    virtual void interfaceInstallation(QObject* panneau) = 0;
    // Finds the word processors and the state of their connectors (in the background).
    virtual void lanceRechercheComplete(QObject* panneau) = 0;
    // Installs the connectors of the checked applications, through the executor, without blocking;
    // the delegate is told termine once every action answered.
    virtual void integrer(QObject* panneau) = 0;
    // Checks (or clears) every application.
    virtual void cocher(bool coche) = 0;
    virtual bool aAuMoinsUneApplicationCochee() const = 0;
    virtual bool aucuneApplicationCochee() const = 0;
};

// The factory's symbol in the module, and its type: a view over the machine staged under
// `racineMachine` (null or empty: this machine), as DonneRacinesSous.
inline constexpr const char* kSymboleFabriqueVueIntegrateur = "IAVueIntegrateur";
using FabriqueVueIntegrateur = IAVueIntegrateur* (*)(const char* racineMachine);
// The module's file name, in the program's private library folder.
inline constexpr const char* kNomModuleVueIntegrateur = "BrindelVueIntegrateur.so";
