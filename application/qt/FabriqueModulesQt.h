#pragma once

// The module factory of the program. It makes the settings object over the platform's store; the
// modules' windows and controllers are not plugged in yet, so their creations give null (Appli then
// reports that the window could not be opened).

#include "application/FabriqueModules.h"

class FabriqueModulesQt : public IFabriqueModules {
public:
    std::unique_ptr<Prefs> CreePrefs() override;
    CtrlCorrecteur* CreeCorrecteur() override { return nullptr; }
    FenCorrecteur* CreeFenetreCorrecteur(CtrlCorrecteur*) override { return nullptr; }
    FenBibliotheque* CreeFenetreDictionnaires() override { return nullptr; }
    FenGuides* CreeFenetreGuides() override { return nullptr; }
    FenDicoPersoAbs* DonneFenetreDicoPerso() override { return nullptr; }
    void DetruisFenetreDicoPerso() override {}
    void DetruisPersonnalisation() override {}
    std::unique_ptr<CtrlBibliotheque> CreeCtrlBibliothequeTemporaire() override;
    std::unique_ptr<CtrlGuides> CreeCtrlGuidesTemporaire() override;
    std::unique_ptr<CacheDocuments> CreeCacheDocuments(const UniChemin& dossier) override;
    std::uint64_t DonneIdArticlePourGuide(int guide, int langue) override;
    EtatAbstrait* CopieEtatDictionnaires(const EtatAbstrait&) override { return nullptr; }
};
