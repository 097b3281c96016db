// The commands of the guides window that its frame and article need: the history arrows, the
// language, the headword, the favourites button and the side bars.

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

namespace {

int AutreLangue(int langue) {
    return langue == 1 ? 2 : 1;
}

} // namespace

// ---- History

void FenGuidesCocoa::cmdFlecheGauche(QObject* emetteur) {
    cmdNaviguer(emetteur);
}

void FenGuidesCocoa::cmdFlecheDroite(QObject* emetteur) {
    cmdNaviguer(emetteur);
}

void FenGuidesCocoa::cmdNaviguer(QObject* emetteur) {
    if (!monCtrlGuides)
        return;
    bool arriere = false, avant = false;
    if (emetteur && emetteur == mesBoutonsNavigation) {
        arriere = mesBoutonsNavigation->selectedSegment() == 0;
        avant = mesBoutonsNavigation->selectedSegment() == 1;
    } else if (auto* element = qobject_cast<QAction*>(emetteur)) {
        arriere = element->data().toInt() == kTagArticlePrecedent;
        avant = element->data().toInt() == kTagArticleSuivant;
    }
    EtatAbstrait* etat = nullptr;
    if (arriere && retourPossible()) {
        enregistreEtatPourHistorique();
        etat = monCtrlGuides->NavigueArriere();
    } else if (avant && avancePossible()) {
        enregistreEtatPourHistorique();
        etat = monCtrlGuides->NavigueAvant();
    }
    if (etat)
        retablisEtat(etat);
    ajusteFleches();
}

// Read from the list as it stands: asking for its titles would first record the page shown, and with
// it the offset of a page still loading.
bool FenGuidesCocoa::retourPossible() const {
    if (!monCtrlGuides)
        return false;
    CtrlEtats& historique = monCtrlGuides->DonneHistorique();
    const auto& liste = historique.DonneListeNavigation();
    return historique.DonneIndexCourant() > 0 || (!liste.empty() && !liste.front()->EstCourant());
}

bool FenGuidesCocoa::avancePossible() const {
    if (!monCtrlGuides)
        return false;
    CtrlEtats& historique = monCtrlGuides->DonneHistorique();
    return historique.DonneIndexCourant() + 1 < historique.DonneListeNavigation().size();
}

void FenGuidesCocoa::ajusteFleches() {
    if (!mesBoutonsNavigation)
        return;
    mesBoutonsNavigation->setEnabled(retourPossible(), 0);
    mesBoutonsNavigation->setEnabled(avancePossible(), 1);
}

void FenGuidesCocoa::retablisEtat(const EtatAbstrait* etat) {
    if (!monCtrlGuides)
        return;
    if (const auto* guides = dynamic_cast<const EtatGuides*>(etat)) {
        const QString chaine = VersQString(guides->DonneChaineRecherchee());
        if (maVedette)
            maVedette->setStringValue(chaine);
    }
    monCtrlGuides->RetablisEtat(const_cast<EtatAbstrait*>(etat));
}

bool FenGuidesCocoa::performKeyEquivalent(const QKeyEvent& evenement) {
    if (evenement.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && evenement.key() == Qt::Key_L) {
        toggleLangue(this);
        return true;
    }
    return QuilZoomWindowController::performKeyEquivalent(evenement);
}

bool FenGuidesCocoa::validateMenuItem(QAction* element) {
    if (element && monCtrlGuides) {
        const int tag = element->data().toInt();
        if (tag == kTagArticlePrecedent)
            return retourPossible();
        if (tag == kTagArticleSuivant)
            return avancePossible();
    }
    return QuilZoomWindowController::validateMenuItem(element);
}

// ---- Language

void FenGuidesCocoa::toggleLangue(QObject* emetteur) {
    if (!monCtrlGuides)
        return;
    int langue = AutreLangue(monCtrlGuides->DonneLangue());
    if (auto* bouton = qobject_cast<QToolButton*>(emetteur); bouton && maBasculeLangue)
        for (int l : {1, 2})
            if (maBasculeLangue->bouton(l) == bouton)
                langue = l;
    if (langue == monCtrlGuides->DonneLangue())
        return;
    metsLangueInterface(langue);
    if (!emetteur)
        return;
    // The first guide of the language: its first article.
    setIndexGuideActif(0);
}

void FenGuidesCocoa::metsLangueInterface(int langue) {
    MetsLangue(langue);
    maLangueMenuFavoris = langue;
    if (maBasculeLangue)
        maBasculeLangue->ajusteEtatBoutonsPourLangue(langue);
    if (Prefs* prefs = maFenGuides.DonnePrefs())
        prefs->DonneGuides().langueDernierArticle = static_cast<std::uint32_t>(langue);
    if (monCtrlGuides)
        setArborescence(monCtrlGuides->DonneArborescence(langue));
    monDossierGuides = VersQString(CtrlGuidesImpl::DonneCheminGuides(langue));
}

// ---- Favourites button

bool FenGuidesCocoa::articleActuelEstFavori() const {
    return monCtrlGuides && monCtrlGuides->EstFavori(monCtrlGuides->DonneIdArticleCourant());
}

void FenGuidesCocoa::ajusteEtatFavoris() {
    if (monBoutonFavoris)
        monBoutonFavoris->setSelectedSegment(articleActuelEstFavori() ? 0 : -1);
}

void FenGuidesCocoa::listeDidChange() {
    ajusteEtatFavoris();
}

void FenGuidesCocoa::toggleElementActuelFavori(QObject* emetteur) {
    if (!monCtrlGuides)
        return;
    if (emetteur == monBoutonFavoris && monBoutonFavoris->selectedSegment() == 1) {
        maLangueMenuFavoris = DonneLangue();
        monMenuFavoris->popup(monBoutonFavoris->mapToGlobal(QPoint(0, monBoutonFavoris->height() + 2)));
        return;
    }
    monCtrlGuides->BasculeFavori(monCtrlGuides->DonneIdArticleCourant());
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
