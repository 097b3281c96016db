// The commands of the guides window that its frame and article need: the side bars. The headword
// field's search is in FenGuidesCocoaRecherche.cpp.
// The history, the language and the other commands are in FenGuidesCocoaNavigation.cpp, the
// favourites in FenGuidesCocoaFavoris.cpp.

#include "guides/qt/FenGuidesCocoa.h"

#include "application/Prefs.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/CtrlGuidesImpl.h"
#include "fondation/CtrlEtats.h"
#include "fondation/EtatAbstrait.h"
#include "guides/EtatGuides.h"
#include "guides/qt/FenGuidesImpl.h"
#include "recherche/DropTargetSearchField.h"
#include "vitrane/DCBasculeLangue.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

// ---- Side bars

void FenGuidesCocoa::toggleBarresLaterales() {
    if (!monTabView || !maVueAvecListe || !maVueSansListe)
        return;
    const bool montre = monTabView->currentIndex() == 1;
    monTabView->setCurrentIndex(montre ? 0 : 1);
    monContentView = montre ? maVueAvecListe.get() : maVueSansListe.get();
    if (monBoutonBarresLaterales)
        monBoutonBarresLaterales->setToolTip(montre ? initialize().bulleMasquerBarres : initialize().bulleAfficherBarres);
    monContentView->MetsFacteurTexte(DonneMultiplicateurTaille());
    chargeContenuArticleCourant();
    if (maBarreRechercheContenu)
        cacheBarreRecherche();
}
