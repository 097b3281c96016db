#pragma once

// IFabriqueModules: how the application object creates the objects of the other subsystems (settings
// object, correctors and their windows, tool windows, temporary controllers, the document cache). The
// program hands Appli the factory that builds the real classes; tests hand it doubles.
//
// Contract: a creation never returns null. It gives a working object or throws; a module that this
// build does not contain throws ModuleAbsent. Every caller catches and turns the failure into the
// alert its operation shows (the window could not be opened, the data could not be erased …).
// Releases (Detruis…) never throw and do nothing when nothing was made.

#include "fondrel/Exceptions.h"

#include <cstdint>
#include <memory>

class CacheDocuments;
class CtrlBibliotheque;
class CtrlCorrecteur;
class CtrlGuides;
class EtatAbstrait;
class FenBibliotheque;
class FenCorrecteur;
class FenDicoPersoAbs;
class FenGuides;
class Prefs;
class CtrlPersonnalisation;
class UniChemin;

// The module asked for is not part of this build.
class ModuleAbsent : public sdd::exceptions::ExceptionModuleQuillane {
public:
    // `module`: what was asked for, for the message on the standard error stream and in reports.
    explicit ModuleAbsent(const char* module);
};

class IFabriqueModules {
public:
    virtual ~IFabriqueModules() = default;

    // The settings object (the platform's Prefs).
    virtual std::unique_ptr<Prefs> CreePrefs() = 0;

    // A new corrector controller (it deletes itself when it closes) and its window.
    virtual CtrlCorrecteur* CreeCorrecteur() = 0;
    virtual FenCorrecteur* CreeFenetreCorrecteur(CtrlCorrecteur* controleur) = 0;

    // New tool windows; Appli owns them until it registers them, and then they close themselves.
    virtual FenBibliotheque* CreeFenetreDictionnaires() = 0;
    virtual FenGuides* CreeFenetreGuides() = 0;
    // The process-wide personal-dictionaries window (FenDicoPersoAbs::Global), created on first use,
    // and its release (FenDicoPersoAbs::DetruisGlobal).
    virtual FenDicoPersoAbs* DonneFenetreDicoPerso() = 0;
    virtual void DetruisFenetreDicoPerso() = 0;
    // The process-wide first-use personalisation controller (CtrlPersonnalisation::Global) and its
    // release (CtrlPersonnalisation::DetruisGlobal).
    virtual CtrlPersonnalisation* DonnePersonnalisation() = 0;
    virtual void DetruisPersonnalisation() = 0;

    // Temporary controllers without window, to clear navigation data while the window is closed.
    virtual std::unique_ptr<CtrlBibliotheque> CreeCtrlBibliothequeTemporaire() = 0;
    virtual std::unique_ptr<CtrlGuides> CreeCtrlGuidesTemporaire() = 0;
    // The cache of the corrected documents' states in a folder.
    virtual std::unique_ptr<CacheDocuments> CreeCacheDocuments(const UniChemin& dossier) = 0;

    // Whether this build contains the module of that type (FenModule.h): the commands of a module
    // that is absent are disabled rather than offered for nothing.
    virtual bool ContientModule(int /*typeModule*/) const { return true; }

    // The article of a guide in a language (CtrlGuides::DonneIdArticlePourGuide).
    virtual std::uint64_t DonneIdArticlePourGuide(int guide, int langue) = 0;
    // A copy of a dictionaries navigation state (one reference, the caller's): a search state is copied
    // as a search state, any other as a plain state.
    virtual EtatAbstrait* CopieEtatDictionnaires(const EtatAbstrait& etat) = 0;
};
