// The corrector window's life: its events (closing, moving, becoming the active window), its text
// size, and the dismantling of its links before its controller goes.

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/QuilFenCorr.h"
#include "correcteur/fenetre/qt/QuilTooltip.h"
#include "correcteur/fenetre/qt/CorrecteurRulerView.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondrel/Valeur.h"
#include "vitrane/DFiltreRechercheClavier.h"

#include <QEvent>
#include <QMainWindow>
#include <QMetaMethod>
#include <QSplitter>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

void FenCorrecteurCocoa::setChampRech(QWidget* champ) {
    // The field takes the keys no widget takes, and the focus once its panel is shown.
    monChampRech = champ;
    monFiltreRecherche->MetsChampCible(champ);
}

QWidget* FenCorrecteurCocoa::champRech() const {
    return monFiltreRecherche->DonneChampCible();
}

// ---- Window events

bool FenCorrecteurCocoa::windowShouldClose() {
    if (!monOnVaQuitterRecu && monControleur && !monControleur->PeutFermerFenetre(monOnVaQuitter))
        return false;
    annuleNotifications();
    return true;
}

void FenCorrecteurCocoa::windowWillClose() {
    QuitteCompteFenetres();
    MemoireCadreFenetre::Enregistre(*DonneFenetre(), UniChaine(kNomCadreAncien));
    preparationEnCasDeDestructionMalpropre();
    // Last: the controller may let the whole corrector go, this object with it.
    if (CtrlCorrecteurImpl* controleur = monControleur)
        controleur->Ferme(true);
}

void FenCorrecteurCocoa::windowDidMove() {
    // Only the single open window sets where the next one opens.
    if (sonNombreFenetres == 1 && monCompteeOuverte)
        saPointCascade = DonneFenetre()->pos() + QPoint(kDecalageCascadeX, kDecalageCascadeY);
    // The bubble is a window of its own: it goes with its underline.
    if (monQuilTooltip && monQuilTooltip->isVisible())
        texteABouge();
}

void FenCorrecteurCocoa::windowDidResize() {
    texteABouge();
}

void FenCorrecteurCocoa::windowDidBecomeMain() {
    if (monControleur && !monDemantelement)
        monControleur->FenetreDevientPrincipale();
}

void FenCorrecteurCocoa::windowDidResignMain() {
    if (monControleur && !monDemantelement)
        monControleur->FenetreQuittePrincipale();
}

bool FenCorrecteurCocoa::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == corrSplit && evenement->type() == QEvent::Resize)
        texteABouge();
    // The text moved inside the window (a bar above it took its height): the bubble follows it.
    else if (objet == monTextView && (evenement->type() == QEvent::Move || evenement->type() == QEvent::Resize) &&
             monQuilTooltip && monQuilTooltip->isVisible())
        texteABouge();
    return QuilZoomWindowController::eventFilter(objet, evenement);
}

// ---- Text size

void FenCorrecteurCocoa::changerTailleTexte() {
    const float facteur = DonneMultiplicateurTaille();
    if (std::abs(facteur - monTextView->textSizeMultiplier()) <= 0.01f)
        return;
    // 1. The side panels, within bounds: every view of the list panel that scales its text.
    monPanneauxSecSizeMultiplier = std::clamp(facteur, 0.82f, 1.5f);
    for (QObject* enfant : monPanneauListe->children()) {
        const QMetaObject* meta = enfant->metaObject();
        if (meta->indexOfMethod("setTextSizeMultiplier(float)") >= 0)
            QMetaObject::invokeMethod(enfant, "setTextSizeMultiplier",
                                      Q_ARG(float, monPanneauxSecSizeMultiplier));
    }
    if (mesPanneauxDetails)
        mesPanneauxDetails->setTextSizeMultiplier(monPanneauxSecSizeMultiplier);
    // 2. The prism side.
    ajusteListeDesPrismes();
    // 3. The text and the bubble take the factor itself.
    monTextView->setTextSizeMultiplier(facteur);
    if (monQuilTooltip)
        monQuilTooltip->setTextSizeMultiplier(facteur);
    // 4. Kept for the next corrector window, as a top-level user default.
    if (IDefautsUtilisateur* defauts = DonneServices().defauts)
        defauts->MetsObjet(UniChaine(kCleFacteurEchelleCorrecteur), sdd::Valeur(DonneFacteurEchelle()));
    // 5.
    const QTextCursor selection = monTextView->textCursor();
    if (selection.hasSelection())
        scrolleJusqua(selection.selectionStart(), selection.selectionEnd(), true);
    largeurAChange();
}

// ---- Dismantling

void FenCorrecteurCocoa::preparationEnCasDeDestructionMalpropre() {
    monDemantelement = true;
    annuleNotifications();
    monRuler->setFenCorrecteur(nullptr);
    maSplitView->disconnect(this);
    maSplitView2->disconnect(this);
    monTextView->MetsDelegue(nullptr);
    maFenetreCorr->MetsDelegue(nullptr);
    monLayoutManager->MetsDelegue(nullptr);
    // The text no longer moves the marks.
    monLayoutManager->MetsDocument(nullptr);
    if (monDetectionsView)
        monDetectionsView->preparationEnCasDeDestructionMalpropre();
}
