// The corrector window's text edits, keys, mouse and status bar: typed edits vetted by the corrector
// and committed after a pause, the keys the corrector sees first, clicks and hovering in the text,
// and the statistics box of the status bar.

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"
#include "correcteur/fenetre/qt/QuilFenCorr.h"
#include "correcteur/fenetre/qt/QuilTooltip.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "fondrel/Reglage.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/CouleursQt.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <utility>

// ---- Typed edits

bool FenCorrecteurCocoa::textViewShouldChangeTextInRange(int debut, int longueur,
                                                         const QString& remplacement) {
    // Replacements made by the controller itself skip the vetting and leave no pending edit.
    // textDidChange tests the same flag, so both halves of the exchange stay silent together.
    if (monRemplacementParControleur)
        return true;
    // A one-character change where a one-character insertion waits is taken as an insertion.
    if (monTexteEdition && monTexteEdition->size() == 1 && monRangeEdition.second == 0 && longueur == 1 &&
        remplacement.size() == 1)
        longueur = debut == monRangeEdition.first ? 0 : 1;
    // The controller gets a half-open range in positions from before the change. The line above
    // may have shortened it: with a one-character insertion waiting at 5, a change of one
    // character at 5 is vetted as (5, 5), while the same change at 7 is vetted as (7, 8).
    if (monControleur &&
        !monControleur->PeutChangerTexte(debut, debut + longueur, DepuisQString(remplacement))) {
        if (monBip)
            monBip();
        else
            QApplication::beep();
        return false;
    }
    // Recorded once accepted, for textDidChange to report after the text has changed. A refused
    // edit returns earlier and leaves the previous record as it was.
    monRangeEdition = {debut, longueur};
    monTexteEdition = remplacement;
    return true;
}

void FenCorrecteurCocoa::textDidChange() {
    if (monRemplacementParControleur || !monTexteEdition)
        return;
    // The pending text is taken out before the controller is called, so estEnAttenteEdition
    // already answers false during TexteAChange, and a second notification without a newly vetted
    // edit does nothing.
    const QString texte = *std::exchange(monTexteEdition, std::nullopt);
    if (monControleur)
        monControleur->TexteAChange(monRangeEdition.first, monRangeEdition.first + monRangeEdition.second,
                                    DepuisQString(texte));
    // The edit is committed after the last keystroke of a burst.
    monMinuterieEdition.start();
}

void FenCorrecteurCocoa::editionCallbackTimer() {
    monMinuterieEdition.stop();
    if (monControleur)
        monControleur->ValideEdition();
}

// True between an accepted edit and its textDidChange. It turns false before the pause ends, so it
// does not tell whether ValideEdition is still to come.
bool FenCorrecteurCocoa::estEnAttenteEdition() const {
    return monTexteEdition.has_value();
}

void FenCorrecteurCocoa::selectionAChange() {
    // The selection is painted as usual again (a highlight may have hidden it).
    QPalette couleurs = monTextView->palette();
    // The application's palette for this widget serves as the reference. Just the two selection
    // brushes are copied from it, so other colours set on the text view survive.
    const QPalette defaut = QApplication::palette(monTextView);
    couleurs.setBrush(QPalette::Highlight, defaut.brush(QPalette::Highlight));
    couleurs.setBrush(QPalette::HighlightedText, defaut.brush(QPalette::HighlightedText));
    monTextView->setPalette(couleurs);
    monTextView->NoteSelectionUtilisateur();
    if (monControleur)
        monControleur->SelectionAChange();
}

void FenCorrecteurCocoa::texteABouge() {
    if (!monControleur || !monControleur->EstAffichageFenetrePermis())
        return;
    if (IFenCorrecteur* fenetre = monControleur->DonneIFenetre())
        fenetre->AfficheTooltip(false);
}

void FenCorrecteurCocoa::largeurAChange() {
    texteABouge();
    if (monControleur)
        monControleur->LargeurAChange();
}

// Cuts what can still call back into this object: connections, event filters and timers. Closing
// runs it twice, from windowShouldClose and again from the dismantling, which works because the
// list is emptied and Qt ignores the removal of a filter that is not installed.
void FenCorrecteurCocoa::annuleNotifications() {
    for (const QMetaObject::Connection& connexion : mesObservations)
        disconnect(connexion);
    mesObservations.clear();
    if (corrSplit)
        corrSplit->removeEventFilter(this);
    if (monTextView)
        monTextView->removeEventFilter(this);
    monMinuterieEdition.stop();
    monMinuterieSurvol.stop();
    monMinuterieCacheTooltip.stop();
    monObjetSurvol.reset();
}

void FenCorrecteurCocoa::layoutTermine() {
    if (monLayoutManager->largeurAChange())
        largeurAChange();
    // The bottom margin is twice the top inset plus whatever height overflows the viewport. With
    // an inset of 10, a text 500 high and a viewport of 400, it is 20 + 100 = 120; a text that
    // fits gives 20.
    const double utilise = monTextView->document()->documentLayout()->documentSize().height();
    const double marge = monTextView->textContainerOrigin().y();
    maMargeBasTextView = 2 * marge + std::max(0.0, utilise - monTextView->viewport()->height());
}

// The right-hand pane ends up either 8 wide or at least 150 wide. With the right edge at 1000, a
// proposal of 940 snaps to 992, 900 is pulled back to 850, and 800 is kept. The nearer limit has
// to be tested first, since it also satisfies the second test.
int FenCorrecteurCocoa::contraintPositionSplit(int propose, int bordDroit) {
    if (propose > bordDroit - 75)
        return bordDroit - 8;
    if (propose > bordDroit - 150)
        return bordDroit - 150;
    return propose;
}

AttributsTemporaires
FenCorrecteurCocoa::layoutManagerShouldUseTemporaryAttributes(QuilLayoutManager*,
                                                              const AttributsTemporaires& attributs, int) {
    if (!attributs.A(AttributsTemporaires::kFond) || !attributs.fond.isValid() ||
        !attributs.A(AttributsTemporaires::kCouleurSurligneSpecifiee) ||
        !attributs.couleurSurligneSpecifiee || !attributs.A(AttributsTemporaires::kObjetPos))
        return attributs;
    const QTextCursor selection = monTextView->textCursor();
    // Both ends must match the selection exactly; a selection covering part of the highlight, or
    // more than it, leaves the attributes unchanged.
    if (attributs.pos.debut != selection.selectionStart() || attributs.pos.fin != selection.selectionEnd())
        return attributs;
    // The highlight under the selection stands out; a grey one stays grey.
    AttributsTemporaires fonce = attributs;
    // Saturation runs from 0 to 1. RGB (200, 200, 195) has 5/200 = 0.025 and counts as grey; a
    // pale yellow (255, 255, 200) has about 0.22 and takes the other branch.
    fonce.fond = attributs.fond.hsvSaturationF() < 0.05 ? fonceCouleur(attributs.fond, 0.8, 0.0)
                                                        : fonceCouleur(attributs.fond, 1.0, 0.4);
    return fonce;
}

// ---- Keys

bool FenCorrecteurCocoa::handleKeyPress(const QKeyEvent& evenement) {
    // On macOS, Qt reports the Command key as ControlModifier by default.
    const bool commande = evenement.modifiers() & Qt::ControlModifier;
    const bool option = evenement.modifiers() & Qt::AltModifier;
    const bool majuscule = evenement.modifiers() & Qt::ShiftModifier;
    CtrlCorrecteurImpl* c = monControleur;
    const int touche = evenement.key();
    // Cancelling comes before the controller test, so these keys count as handled even when
    // cancelOperation finds no controller.
    if (touche == Qt::Key_Escape || (touche == Qt::Key_Period && commande)) {
        cancelOperation();
        return true;
    }
    if (!c)
        return false;
    // The list's focus is passed on to the arrow handlers, whereas focus in the prism panel keeps
    // Tab and the arrows away from the controller: returning false leaves them unhandled here.
    const bool f = focusEstDansListe();
    const bool p = focusEstDansPanneauPrisme();
    switch (touche) {
    // Qt names the keypad key Enter and the main one Return. If the controller declines the keypad
    // key, it acts as a single plain click at the start of the selection, provided there is text
    // to click.
    case Qt::Key_Enter: {
        if (c->TraiteToucheRetour(option))
            return true;
        if (monTextView->EstVide())
            return false;
        return c->CliqueDansTexte(monTextView->textCursor().selectionStart(), 1, false, false, false, false,
                                  nullptr);
    }
    case Qt::Key_Return:
        return c->TraiteToucheRetour(option);
    case Qt::Key_Tab:
    // Qt usually delivers Shift+Tab as Backtab, so both codes share one path and the Shift flag
    // carries the difference.
    case Qt::Key_Backtab:
        return !p && c->TraiteToucheTab(commande, option, majuscule);
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return c->TraiteTouchePlus(commande, option, majuscule);
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return c->TraiteToucheMoins(commande);
    case Qt::Key_0:
        return c->TraiteToucheZero(commande, option, majuscule);
    case Qt::Key_Up:
        return !p && c->TraiteFlecheHaut(commande, option, false, f);
    case Qt::Key_Down:
        return !p && c->TraiteFlecheBas(commande, option, false, f);
    case Qt::Key_Left:
        return !p && c->TraiteFlecheGauche(commande, option, false, f);
    case Qt::Key_Right:
        if (p) {
            if (commande && !option && panneauArborescenceAffiche()) {
                afficherPanneauDetails();
                return true;
            }
            return false;
        }
        return c->TraiteFlecheDroite(commande, option, false, f);
    default:
        return false;
    }
}

void FenCorrecteurCocoa::cancelOperation() {
    if (!monControleur)
        return;
    // One call does one thing, by priority: stop a running treatment, else close the search bar
    // through its own button, else hand the cancel to the controller.
    if (monControleur->EstTraitementEnCours()) {
        monControleur->Annule();
        return;
    }
    if (monDetectionsView && monDetectionsView->barreRechercheEstAffichee()) {
        monDetectionsView->simuleClicSurTermineRecherche();
        return;
    }
    monControleur->Annule();
}

bool FenCorrecteurCocoa::focusEstDansListe() const {
    // A window's focusWidget is the one that holds the focus or will get it on activation, so the
    // answer also stands while the window is inactive.
    const QWidget* focus = maFenetreCorr->focusWidget();
    return focus && (focus == monPanneauListe || monPanneauListe->isAncestorOf(focus));
}

void FenCorrecteurCocoa::focusAChange() {
    if (monControleur && !monDemantelement)
        monControleur->FocusAChange();
}

void FenCorrecteurCocoa::simuleClicSurBouton(std::uint64_t commande) {
    int segment = -1;
    if (commande == CmdCorriger || commande == CmdRetablir)
        segment = 0;
    else if (commande == CmdIgnorer || commande == CmdNePlusSignaler || commande == CmdReactiver)
        segment = 1;
    else if (commande == CmdDicoPerso)
        segment = 2;
    // Commands without a segment stop here, as do those whose segment the window does not have at
    // present.
    if (segment < 0 || segment >= static_cast<int>(mesSegmentsMulti.size()))
        return;
    mesSegmentsMulti[static_cast<std::size_t>(segment)]->trigger();
}

// ---- Mouse

bool FenCorrecteurCocoa::estFenetrePrincipale() const {
    return maFenetreCorr->isActiveWindow();
}

bool FenCorrecteurCocoa::clicDansFenCorr(const QMouseEvent& evenement, int clics, bool* traiteApresDelai,
                                         bool pourMenuC) {
    if (!monControleur)
        return false;
    const int position = monTextView->characterIndexForPoint(evenement.position());
    const Qt::KeyboardModifiers m = evenement.modifiers();
    // Option, Command and Shift go in that order, all as plain booleans, so a swap would compile
    // unnoticed.
    return monControleur->CliqueDansTexte(position, clics, m & Qt::AltModifier, m & Qt::ControlModifier,
                                          m & Qt::ShiftModifier, pourMenuC, traiteApresDelai);
}

// Setting 4 would also give 0, but mouseEntered rejects it before asking for a delay.
int FenCorrecteurCocoa::DonneDelaiSurvolMs(int reglage) {
    switch (reglage) {
    case 3:
        return 500;
    case 2:
        return 200;
    default:
        return 0;
    }
}

int FenCorrecteurCocoa::DonneReglageDelaiTooltip() {
    const Appli* appli = Appli::DonneAppli();
    ReglagesQuillane* arbre = appli && appli->DonnePrefs() ? appli->DonnePrefs()->DonneReglages()
                                                           : ReglagesQuillane::DonneReglagesQuillane();
    Reglage* reglage = arbre ? arbre->ChercheReglage(ReglagesQuillane::kCleDelaiTooltip) : nullptr;
    // A missing setting counts as 1, which DonneDelaiSurvolMs turns into no delay.
    return reglage ? reglage->DonneValeurEntier() : 1;
}

void FenCorrecteurCocoa::mouseEntered(const ZoneSouris& zone, const QPointF& point) {
    if (!estFenetrePrincipale())
        return;
    // Entering a zone cancels the hiding that leaving the previous one had scheduled.
    monMinuterieCacheTooltip.stop();
    if (monTextView->zoneCourante() == zone)
        return;
    monTextView->setZoneCourante(zone);
    Souligne* souligne = zone.objetSouligne ? zone.objetSouligne->Donne() : nullptr;
    const Prisme* filtre = zone.objetFiltre.value_or(nullptr);
    // The point is in document coordinates and the lookup wants viewport ones: scrolled down by
    // 1000, a y of 1250 becomes 250.
    const int position = monTextView->characterIndexForPoint(point - monTextView->visibleRect().topLeft());
    const int reglage = DonneReglageDelaiTooltip();
    if (monTooltip && !monTooltip->EstOuverteParSouris() && reglage != 4) {
        // A bubble already showing what the pointer enters closes as one the pointer opened.
        const bool montre = monControleur && (monControleur->TooltipMontreSouligne(souligne) ||
                                              monControleur->TooltipMontreFiltre(filtre, position));
        if (montre || (monQuilTooltip && monQuilTooltip->mouseInWindow()))
            monTooltip->MetsOuverteParSouris(true);
    }
    if ((souligne || filtre) && !monTextView->sourisDansZonePont(point) && reglage != 4) {
        monObjetSurvol = zone;
        monMinuterieSurvol.start(DonneDelaiSurvolMs(reglage));
    }
}

void FenCorrecteurCocoa::sourisSurSouligne(const ZoneSouris& zone) {
    // The pointer may have moved on since the zone was recorded, so its place is checked again
    // before a bubble opens.
    if (!monControleur || !monTextView->sourisDansMemeZone())
        return;
    if (zone.objetSouligne && zone.objetSouligne->Donne()) {
        monControleur->SourisSurSouligne(zone.objetSouligne->Donne());
        return;
    }
    const QPointF souris = monTextView->viewport()->mapFromGlobal(QCursor::pos());
    monControleur->SourisSurFiltre(zone.objetFiltre.value_or(nullptr),
                                   monTextView->characterIndexForPoint(souris));
}

void FenCorrecteurCocoa::mouseExited(const ZoneSouris& zone) {
    // The next zone may have been entered before this exit arrives; the comparison keeps it from
    // being wiped.
    if (monTextView->zoneCourante() == zone)
        monTextView->setZoneCourante(std::nullopt);
    // Hiding waits for a timer, which lets the pointer reach the bubble: cacheTooltip leaves it
    // open if the pointer is inside.
    if (monTooltip && monTooltip->EstOuverteParSouris())
        monMinuterieCacheTooltip.start();
}

void FenCorrecteurCocoa::cacheTooltip() {
    monMinuterieCacheTooltip.stop();
    if (monQuilTooltip && monQuilTooltip->mouseInWindow())
        return;
    if (monControleur)
        monControleur->CacheTooltip();
}

void FenCorrecteurCocoa::invalideVieuxSoulignes() {
    monMinuterieSurvol.stop();
    monObjetSurvol.reset();
}

// ---- Status bar

void FenCorrecteurCocoa::ajusteLargeurBarreEtat() {
    QWidget* cible =
        monControleur && monControleur->EstEnModeStyle() ? monConteneurModeStyle : monConteneurAutresModes;
    QWidget* actuel = maBoiteStats->parentWidget();
    if (actuel == cible)
        return;
    if (actuel && actuel->layout())
        actuel->layout()->removeWidget(maBoiteStats);
    // One box serves both containers. Qt hides a widget when its parent changes, hence the
    // explicit show at the end.
    maBoiteStats->setParent(cible);
    cible->layout()->addWidget(maBoiteStats);
    maBoiteStats->show();
}
