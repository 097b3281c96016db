#include "illustrations-wikipedia/PagesIllustrationsWikipedia.h"

#include "dictionnaires/controle/CtrlOuvrages.h"
#include "dictionnaires/controle/HotesWikipedia.h"
#include "fondation/FabriqueEtats.h"
#include "illustrations-wikipedia/CtrlIllustrations.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"

void EnregistrePagesIllustrationsWikipedia() {
    // The encyclopaedia's hosts are read once, at start.
    HotesWikipedia::Courants();
    // The encyclopaedia has no side panel of its own in the list of works.
    CtrlOuvrages::EnregistreCreateurPage(CtrlDictionnaires::kTypeWikipedia, [](CtrlOuvrages& ouvrages) {
        return static_cast<CtrlDictionnaires*>(new CtrlWikipedia(&ouvrages, nullptr));
    });
    CtrlOuvrages::EnregistreCreateurPage(CtrlDictionnaires::kTypeIllustrations, [](CtrlOuvrages& ouvrages) {
        return CtrlIllustrations::DonneesPresentes() ? static_cast<CtrlDictionnaires*>(new CtrlIllustrations(&ouvrages))
                                                     : nullptr;
    });
    FabriqueEtats::Enregistre(CtrlDictionnaires::kTypeIllustrations, [] { return new EtatIllustrations(); });
}
