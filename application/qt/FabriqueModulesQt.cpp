#include "application/qt/FabriqueModulesQt.h"

#include "application/modules/CtrlGuides.h"
#include "application/PrefsMacCocoa.h"
#include "application/modules/CacheDocuments.h"

std::unique_ptr<Prefs> FabriqueModulesQt::CreePrefs() {
    return std::make_unique<PrefsMacCocoa>();
}

// The corrector needs its window to be of any use to a request: both come together.
CtrlCorrecteur* FabriqueModulesQt::CreeCorrecteur() {
    throw ModuleAbsent("fenêtre du correcteur");
}

FenCorrecteur* FabriqueModulesQt::CreeFenetreCorrecteur(CtrlCorrecteur*) {
    throw ModuleAbsent("fenêtre du correcteur");
}

FenBibliotheque* FabriqueModulesQt::CreeFenetreDictionnaires() {
    throw ModuleAbsent("dictionnaires");
}

FenGuides* FabriqueModulesQt::CreeFenetreGuides() {
    throw ModuleAbsent("guides");
}

FenDicoPersoAbs* FabriqueModulesQt::DonneFenetreDicoPerso() {
    throw ModuleAbsent("dictionnaires personnels");
}

CtrlPersonnalisation* FabriqueModulesQt::DonnePersonnalisation() {
    throw ModuleAbsent("personnalisation");
}

std::unique_ptr<CtrlBibliotheque> FabriqueModulesQt::CreeCtrlBibliothequeTemporaire() {
    throw ModuleAbsent("dictionnaires");
}

std::unique_ptr<CtrlGuides> FabriqueModulesQt::CreeCtrlGuidesTemporaire() {
    throw ModuleAbsent("guides");
}

// A folder that neither exists nor can be made gives no cache: the caller reports it.
std::unique_ptr<CacheDocuments> FabriqueModulesQt::CreeCacheDocuments(const UniChemin& dossier) {
    return CacheDocuments::Cree(dossier);
}

std::uint64_t FabriqueModulesQt::DonneIdArticlePourGuide(int guide, int langue) {
    return CtrlGuides::DonneIdArticlePourGuide(guide, langue);
}

EtatAbstrait* FabriqueModulesQt::CopieEtatDictionnaires(const EtatAbstrait&) {
    throw ModuleAbsent("dictionnaires");
}
