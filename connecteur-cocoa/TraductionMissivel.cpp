#include "connecteur-cocoa/TraductionMissivel.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

UniChemin Ressources_Missivel_PourTraduction::donneChemin() {
    Dl_info info{};
    // Any address inside the plug-in names its file: this function's own.
    if (::dladdr(reinterpret_cast<void*>(&Ressources_Missivel_PourTraduction::donneChemin), &info) == 0 ||
        !info.dli_fname)
        return UniChemin();
    char* reel = ::realpath(info.dli_fname, nullptr);
    if (!reel)
        return UniChemin();
    std::string chemin(reel);
    std::free(reel);
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return UniChemin();
    return UniChemin::DepuisNatif(barre == 0 ? std::string("/") : chemin.substr(0, barre));
}

UniChemin DonneDossierCataloguesMissivel() {
    UniChemin dossier = Ressources_Missivel_PourTraduction::donneChemin();
    if (!dossier.EstVide())
        dossier.AjouteComposantChemin(UniChaine("locale"));
    return dossier;
}

void AppliqueLangueMissivel(eLangue langue) {
    _InitLocale(langue);
}

namespace {

// Runs when the plug-in is loaded, before any entry point: the domain and where its catalogues are.
// Until the program hands its language over, the texts are French.
struct EnregistrementDomaineMissivel {
    EnregistrementDomaineMissivel() {
        try {
            AjouterAuxDomainesDeTraduction(DomaineTraductionMissivel);
            InitialiseLesDomainesDeTraduction(DonneDossierCataloguesMissivel());
        } catch (...) {
            // Without its catalogue the plug-in still works, in French.
        }
    }
};

const EnregistrementDomaineMissivel gEnregistrementDomaineMissivel;

} // namespace
