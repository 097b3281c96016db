// The commands of the guides window that its frame and article need: the headword and the side bars.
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
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

// ---- Headword

void FenGuidesCocoa::metsVedette(const QString& mot) {
    if (maVedette)
        maVedette->setStringValue(mot);
    if (!mot.isEmpty())
        lanceNouvelleRecherche(mot, DonneLangue(), false);
}

void FenGuidesCocoa::vedetteChangee() {
    if (maVedette && !maVedette->text().isEmpty())
        lanceNouvelleRecherche(maVedette->text(), DonneLangue(), false);
}

void FenGuidesCocoa::lanceNouvelleRecherche(const QString& texte, int langue, bool) {
    if (!monCtrlGuides || texte.isEmpty())
        return;
    const UniChaine chaine = DepuisQString(texte);
    monCtrlGuides->ChercheArticles(chaine, langue);
    const auto& resultats = monCtrlGuides->DonneResultats();
    for (const CtrlGuidesImpl::PtrResultat& resultat : resultats) {
        if (!resultat || resultat->EstInvalide())
            continue;
        // The first hit opens, highlighted.
        enregistreEtatPourHistorique();
        monCtrlGuides->AfficheResultat(resultat, monCtrlGuides->EstLangueActive(langue) ? langue : monCtrlGuides->DonneLangue());
        monCtrlGuides->MetsChaineRecherchee(chaine);
        return;
    }
}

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
