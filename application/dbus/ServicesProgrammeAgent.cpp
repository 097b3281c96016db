/*
 * Gives ServicesProgramme two callbacks, one answering the quoted-mail setting from the settings
 * dictionary and one passing a mail on to EnvoieCourrielParWebSocket.
 */
#include "application/dbus/ServicesProgrammeAgent.h"

#include "application/StockPreferences.h"
#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/dbus/InterfaceAgentQuillaneMac.h"
#include "application/texteurs/ServicesProgramme.h"
#include "fondrel/Valeur.h"

bool LisExclusionTexteReprisCourriel(const sdd::Valeur& reglages) {
    const sdd::Valeur* valeur = &reglages;
    for (const char* cle : {"reglages", "balises", "exclureTexteReprisCourriel"}) {
        if (!valeur->EstDictionnaire())
            return true;
        valeur = valeur->Cherche(UniChaine::DepuisUTF8(cle));
        if (!valeur)
            return true;
    }
    // An array or dictionary at the end of the path counts as unset and gives true; for a scalar,
    // LisDrapeauReglages is given the same path from the root to interpret it.
    if (!valeur->EstBooleen() && !valeur->EstEntier() && !valeur->EstReel() && !valeur->EstChaine())
        return true;
    return LisDrapeauReglages(reglages, {"reglages", "balises", "exclureTexteReprisCourriel"});
}

// `stock` is captured as a bare pointer, so it must outlive the installed callbacks; when it is
// null, each call builds a StockPreferences of its own.
void BrancheServicesProgrammeSurAgent(StockPreferences* stock) {
    ServicesProgramme::Global().MetsServicesAgent(
        [stock] {
            if (stock) {
                stock->RelisSiModifie();
                return LisExclusionTexteReprisCourriel(stock->DonneDictionnaire());
            }
            const StockPreferences domaine(kDomaineQuillane);
            return LisExclusionTexteReprisCourriel(domaine.DonneDictionnaire());
        },
        [](const UniChaine& identificateur, const UniChaine& texteur) {
            return EnvoieCourrielParWebSocket(identificateur, texteur);
        });
}
