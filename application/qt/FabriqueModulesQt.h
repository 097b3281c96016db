#pragma once

// The module factory of the program. It makes the settings object over the platform's store and the
// objects of the modules this build contains; asking for any other throws ModuleAbsent, which the
// caller turns into its alert (IFabriqueModules' contract: never null).

#include "application/FabriqueModules.h"

#include <memory>

class CtrlApp;
class IFenetreQuittable;

class FabriqueModulesQt : public IFabriqueModules {
public:
    // Registers the state classes of the dictionaries' pages, before any state is read back.
    FabriqueModulesQt();
    ~FabriqueModulesQt() override;

    // The application's delegate, whose quit the corrector windows join (null: they join none, and
    // those still open leave it; set null before the delegate goes).
    void MetsCtrlApp(CtrlApp* ctrlApp) { *monCtrlApp = ctrlApp; }

    std::unique_ptr<Prefs> CreePrefs() override;
    CtrlCorrecteur* CreeCorrecteur() override;
    FenCorrecteur* CreeFenetreCorrecteur(CtrlCorrecteur* controleur) override;
    FenBibliotheque* CreeFenetreDictionnaires() override;
    FenGuides* CreeFenetreGuides() override;
    FenDicoPersoAbs* DonneFenetreDicoPerso() override;
    bool ContientModule(int typeModule) const override;
    // The window leaves the quit, then goes.
    void DetruisFenetreDicoPerso() override;
    CtrlPersonnalisation* DonnePersonnalisation() override;
    void DetruisPersonnalisation() override;
    std::unique_ptr<CtrlBibliotheque> CreeCtrlBibliothequeTemporaire() override;
    std::unique_ptr<CtrlGuides> CreeCtrlGuidesTemporaire() override;
    std::unique_ptr<CacheDocuments> CreeCacheDocuments(const UniChemin& dossier) override;
    std::uint64_t DonneIdArticlePourGuide(int guide, int langue) override;
    EtatAbstrait* CopieEtatDictionnaires(const EtatAbstrait& etat) override;

private:
    std::shared_ptr<CtrlApp*> monCtrlApp = std::make_shared<CtrlApp*>(nullptr);
    // The personal-dictionaries window's place in the quit, while the window exists.
    std::unique_ptr<IFenetreQuittable> monQuittableDicoPerso;
};
