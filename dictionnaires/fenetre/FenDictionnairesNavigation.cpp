// The dictionaries window's headword field and history: validating, clearing and pasting into the
// field, a request dropped on it, and the moves through the history from the arrows, their menus, the
// menu bar's items and swipes.

#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/RequeteDictionnaireImpl.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "fondation/CtrlEtats.h"
#include "fondation/EtatAbstrait.h"
#include "fondation/qt/MenusHistorique.h"
#include "fondrel/qt/ConversionsQt.h"
#include "recherche/AffichagePropositionDetaillee.h"
#include "recherche/FenProposition.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace {

constexpr int kTagPrecedente = 101;
constexpr int kTagSuivante = 102;

} // namespace

// ---- Headword field

void FenDictionnairesCocoaQt::vedetteChangee() {
    const UniChaine texte = DepuisQString(maVedette->text());
    if (texte.EstVide())
        return;
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    ctrl->MetsVedette(texte);
    // The word is looked up once its proposals come; the library still shows the request before it.
    monModule.RechercheMot(texte, nullptr, 0, OptionRecherche());
    ctrl->AjouteRequeteRecente(ctrl->DonneRequeteCourante());
}

void FenDictionnairesCocoaQt::vedetteRecoitMotResultat(const QString& formeTexte) {
    // Dropped or pasted from outside: only a text that reads as a request runs.
    RequeteDictionnaireImpl requete = RequeteDictionnaireImpl::Deserialise(DepuisQString(formeTexte));
    if (!requete.DonneErreurLecture().EstVide() || !requete.EstValide())
        return;
    requete.Lance(monCtrlBibliotheque());
}

void FenDictionnairesCocoaQt::effacerVedette() {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    CtrlDictionnaires* page = ctrl->DonneOuvrages().DonneCtrlCourant();
    if (page && !page->EstDisponible()) {
        // The advanced search shows no word: back to the last ordinary page.
        if (EtatAbstrait* dernier = ctrl->DonneDernierEtat()) {
            ctrl->DonneLiens().AfficheEtatDictionnaires(dernier, false);
            dernier->Relache();
        }
    }
    maVedette->clear();
    maVedette->setFocus(Qt::OtherFocusReason);
}

void FenDictionnairesCocoaQt::menuRecherche() {
    if (monFenProposition->window() && monFenProposition->window()->isVisible())
        return;
    if (AffichagePropositionDetaillee* presentation = affichageProposition())
        presentation->setAfficherRecherchesRecentes(true);
    monFenProposition->setSelectionneElement(false);
    monModule.DemandePropositionsMode(DepuisQString(maVedette->text()), monCtrlBibliotheque()->DonneModeRecherche());
}

void FenDictionnairesCocoaQt::collerDansVedette(QAction*) {
    const QString texte = QApplication::clipboard()->text();
    if (texte.isEmpty())
        return;
    lanceNouvelleRecherche(DepuisQString(texte), nullptr, 0, OptionRecherche());
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    ctrl->AjouteRequeteRecente(ctrl->DonneRequeteCourante());
}

// ---- History

bool FenDictionnairesCocoaQt::peutReculer() {
    return monCtrlBibliotheque()->DonneOuvrages().DonneHistorique().PeutReculer();
}

bool FenDictionnairesCocoaQt::peutAvancer() {
    return monCtrlBibliotheque()->DonneOuvrages().DonneHistorique().PeutAvancer();
}

void FenDictionnairesCocoaQt::ajusteFleches() {
    if (!mesBoutonsNavigation)
        return;
    mesBoutonsNavigation->setEnabled(peutReculer(), 0);
    mesBoutonsNavigation->setEnabled(peutAvancer(), 1);
}

void FenDictionnairesCocoaQt::naviguePour(EtatAbstrait* etat) {
    // The end of the list: nothing moved.
    if (!etat)
        return;
    // A page of the history, not a word being typed: no proposals over it.
    monFenProposition->Cache();
    monCtrlBibliotheque()->MetsVedette(etat->DonneMot());
    retablisEtat(etat);
    ajusteFleches();
}

void FenDictionnairesCocoaQt::cmdNaviguer(QObject* emetteur) {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    if (emetteur && emetteur == mesBoutonsNavigation) {
        naviguePour(mesBoutonsNavigation->selectedSegment() == 0 ? ctrl->Recule() : ctrl->Avance());
        return;
    }
    auto* element = qobject_cast<QAction*>(emetteur);
    if (!element)
        return;
    const int tag = element->data().toInt();
    if (tag == kTagPrecedente) {
        naviguePour(ctrl->Recule());
        return;
    }
    if (tag == kTagSuivante) {
        naviguePour(ctrl->Avance());
        return;
    }
    // An entry of the back or forward menu: as many steps as its place.
    if (const int pas = DonnePasElementHistorique(*element, monMenuArriere, monMenuAvant))
        naviguePour(ctrl->Navigue(pas));
}

void FenDictionnairesCocoaQt::cmdFlecheGauche(QAction* element) {
    cmdNaviguer(element);
}

void FenDictionnairesCocoaQt::cmdFlecheDroite(QAction* element) {
    cmdNaviguer(element);
}

bool FenDictionnairesCocoaQt::swipeWithEvent(eDirectionBalayage direction) {
    // As the menu bar's item would: only when it may be used.
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    if (direction == eDirectionBalayage::kArriere && peutReculer()) {
        naviguePour(ctrl->Recule());
        return true;
    }
    if (direction == eDirectionBalayage::kAvant && peutAvancer()) {
        naviguePour(ctrl->Avance());
        return true;
    }
    return false;
}
