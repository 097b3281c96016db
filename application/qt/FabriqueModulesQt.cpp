#include "application/qt/FabriqueModulesQt.h"

#include "application/PrefsMacCocoa.h"
#include "correcteur/controle/CacheDocuments.h"
#include "dictionnaires/controle/CtrlBibliotheque.h"
#include "guides/CtrlGuides.h"

std::unique_ptr<Prefs> FabriqueModulesQt::CreePrefs() {
    return std::make_unique<PrefsMacCocoa>();
}

std::unique_ptr<CtrlBibliotheque> FabriqueModulesQt::CreeCtrlBibliothequeTemporaire() {
    return nullptr;
}

std::unique_ptr<CtrlGuides> FabriqueModulesQt::CreeCtrlGuidesTemporaire() {
    return nullptr;
}

std::unique_ptr<CacheDocuments> FabriqueModulesQt::CreeCacheDocuments(const UniChemin&) {
    return nullptr;
}

// The article of a guide: the language in the low 32 bits, the guide's number in the high ones.
std::uint64_t FabriqueModulesQt::DonneIdArticlePourGuide(int guide, int langue) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(guide)) << 32) |
           static_cast<std::uint32_t>(langue);
}
