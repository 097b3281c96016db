// The corrector window's commands, its undo stack and its printing.

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "application/impression/UtilitairesImpression.h"
#include "application/modules/CtrlGuides.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/OperationUndo.h"
#include "correcteur/fenetre/Tooltip.h"
#include "correcteur/fenetre/qt/EditionTapee.h"
#include "correcteur/fenetre/qt/OperationUndoObjC.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "fondrel/Reglage.h"
#include "lexivor/Prisme.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace {

// The display flags of a bubble that shows an editor (the explanation, the nature and function, or
// a page).
constexpr std::uint16_t kBulleAvecEditeur = 0x2 | 0x4 | 0x8;

// The rectangles of [debut, fin) in a laid-out document, line by line (document coordinates).
std::vector<QRectF> RectanglesDansDocument(const QTextDocument& document, int debut, int fin) {
    std::vector<QRectF> rectangles;
    QAbstractTextDocumentLayout* disposition = document.documentLayout();
    // The walk starts at the block holding debut and ends at the first block starting at or after
    // fin, so a range over several paragraphs gives rectangles for each.
    for (QTextBlock bloc = document.findBlock(debut); bloc.isValid() && bloc.position() < fin;
         bloc = bloc.next()) {
        const QTextLayout* layout = bloc.layout();
        if (!layout)
            continue;
        const QPointF origine = disposition->blockBoundingRect(bloc).topLeft();
        // Bounds become relative to the block. A block's length counts its paragraph separator,
        // hence the -1. For a block at 100 of length 21 and the range [95, 110), a is 0 and b is
        // min(10, 20) = 10; if its first line holds 8 characters, the result is one rectangle for
        // 0 to 8 and one for 8 to 10.
        const int a = std::max(debut - bloc.position(), 0);
        const int b = std::min(fin - bloc.position(), bloc.length() - 1);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine ligne = layout->lineAt(i);
            const int la = std::max(a, ligne.textStart());
            const int lb = std::min(b, ligne.textStart() + ligne.textLength());
            if (la >= lb)
                continue;
            // In right-to-left text the later position can lie further left, so the rectangle
            // takes the smaller x and the absolute width.
            const double x1 = ligne.cursorToX(la);
            const double x2 = ligne.cursorToX(lb);
            rectangles.emplace_back(origine.x() + std::min(x1, x2), origine.y() + ligne.y(),
                                    std::abs(x2 - x1), ligne.height());
        }
    }
    return rectangles;
}

// Null when the application, its preferences, the settings tree or the key is absent; both callers
// supply their own default.
const Reglage* ReglageDuStock(const char* cle) {
    const Appli* appli = Appli::DonneAppli();
    const ReglagesQuillane* arbre =
        appli && appli->DonnePrefs() ? appli->DonnePrefs()->DonneReglages() : nullptr;
    return arbre ? arbre->ChercheReglage(cle) : nullptr;
}

} // namespace

bool FenCorrecteurCocoa::imprimeSurlignesNoirBlanc() {
    const Reglage* reglage = ReglageDuStock(ReglagesQuillane::kCleImprimeNoirBlanc);
    return reglage && reglage->DonneValeurBooleen();
}

// Reads the application's tree alone and gives 0 when nothing is found, whereas
// DonneReglageDelaiTooltip has a second tree to fall back on and ends at 1.
int FenCorrecteurCocoa::delaiTooltip() {
    const Reglage* reglage = ReglageDuStock(ReglagesQuillane::kCleDelaiTooltip);
    return reglage ? reglage->DonneValeurEntier() : 0;
}

// ---------------------------------------------------------------------------------------------------
// Commands

std::uint64_t FenCorrecteurCocoa::DonneTag(const QAction* element) {
    return element ? element->data().toULongLong() : 0;
}

const Prisme* FenCorrecteurCocoa::DonnePrismeRepresente(const QAction* element) {
    if (!element)
        return nullptr;
    // The action carries a bare address in a dynamic property and owns nothing, so the prism must
    // outlive the action. An unset property converts to 0, hence to null.
    return reinterpret_cast<const Prisme*>(element->property(kProprietePrisme).value<quintptr>());
}

void FenCorrecteurCocoa::ExecuteCmd(std::uint64_t commande) {
    if (monControleur)
        monControleur->ExecuteCommande(commande, false, 0, false);
}

void FenCorrecteurCocoa::cmdCorriger() {
    ExecuteCmd(CmdCorriger);
}

void FenCorrecteurCocoa::cmdDecorriger() {
    ExecuteCmd(CmdRetablir);
}

void FenCorrecteurCocoa::cmdIgnorer(std::uint64_t tag) {
    // A tag of 0 stands for the plain ignore command; other tags name the variant to run.
    ExecuteCmd(tag != 0 ? tag : CmdIgnorer);
}

void FenCorrecteurCocoa::cmdReactiver() {
    ExecuteCmd(CmdReactiver);
}

void FenCorrecteurCocoa::cmdAjouter(std::uint64_t tag, bool depuisMenu) {
    // The tag counts when it comes from a menu. From a segment, CmdDicoPerso runs even if the tag
    // was CmdAjouterMot, which is how cmdMulti reaches it.
    ExecuteCmd(depuisMenu ? tag : CmdDicoPerso);
}

void FenCorrecteurCocoa::cmdReglages() {
    ExecuteCmd(CmdReglages);
}

void FenCorrecteurCocoa::cmdMulti(std::optional<std::uint64_t> tagSegment) {
    if (!tagSegment)
        return;
    if (*tagSegment == CmdDicoPerso || *tagSegment == CmdAjouterMot)
        cmdAjouter(*tagSegment, false);
    else
        ExecuteCmd(*tagSegment);
}

void FenCorrecteurCocoa::cmdNavDetections(std::uint64_t tagSegment) {
    ExecuteCmd(tagSegment);
}

// Tag 0 is no command but the request to hide the details panel; cmdFlecheDroite uses 1 for
// showing it. Both reach the panel by method name, so renaming the target still compiles and fails
// at run time with a Qt warning.
void FenCorrecteurCocoa::cmdFlecheGauche(std::uint64_t tag) {
    if (tag == 0) {
        // The details panel belongs to the prism side.
        QMetaObject::invokeMethod(this, "cacherPanneauDetails");
    } else if (tag == CmdDetectionPrecedente) {
        // When the list holds the focus, it goes to the text before the move to the neighbouring
        // detection.
        if (monDetectionsView && monControleur && monControleur->DonneIFenetre() &&
            monControleur->DonneIFenetre()->FocusEstDansListe())
            monTextView->setFocus();
        ExecuteCmd(CmdDetectionPrecedente);
    }
}

void FenCorrecteurCocoa::cmdFlecheDroite(std::uint64_t tag) {
    if (tag == 1) {
        QMetaObject::invokeMethod(this, "afficherPanneauDetails");
    } else if (tag == CmdDetectionSuivante) {
        if (monDetectionsView && monControleur && monControleur->DonneIFenetre() &&
            monControleur->DonneIFenetre()->FocusEstDansListe())
            monTextView->setFocus();
        ExecuteCmd(CmdDetectionSuivante);
    }
}

void FenCorrecteurCocoa::cmdMenu(std::uint64_t tag, const Prisme* prisme, bool contextuel) {
    if (!monControleur)
        return;
    // The two dictionary tags are compared whole before the group mask is tried, so they reach
    // cmdAjouter whatever bits they share with it. The prism matters in the group branch alone.
    if (tag == CmdDicoPerso || tag == CmdAjouterMot)
        cmdAjouter(tag, true);
    else if (tag & CmdGroupesDetections)
        monControleur->ChoisisPrismeMenu(prisme);
    else
        monControleur->ExecuteCommande(tag, true, 0, !contextuel);
}

void FenCorrecteurCocoa::cmdMenuContextuel(const QAction* element) {
    cmdMenu(DonneTag(element), DonnePrismeRepresente(element), true);
}

void FenCorrecteurCocoa::cmdMenuCorrecteur(const QAction* element) {
    cmdMenu(DonneTag(element), DonnePrismeRepresente(element), false);
}

void FenCorrecteurCocoa::cmdMenuBouton(const QAction* element) {
    if (monControleur)
        monControleur->ExecuteCommande(DonneTag(element), true, 0, true);
}

void FenCorrecteurCocoa::cmdErreur() {
    // The active-command mask decides the direction: the opening command is sent if it is active,
    // the closing one otherwise. cmdNatureFonction works the same way.
    ExecuteCmd((mesActifs & CmdExplication) ? CmdExplication : CmdFermerExplication);
}

void FenCorrecteurCocoa::cmdNatureFonction() {
    ExecuteCmd((mesActifs & CmdNatureFonction) ? CmdNatureFonction : CmdFermerNatureFonction);
}

void FenCorrecteurCocoa::cmdAnalyseDetaillee() {
    ExecuteCmd(CmdAnalyseDetaillee);
}

void FenCorrecteurCocoa::toutCorrigerTypo() {
    ExecuteCmd(CmdToutCorrigerTypo);
}

void FenCorrecteurCocoa::toutDecorrigerTypo() {
    ExecuteCmd(CmdToutRetablirTypo);
}

void FenCorrecteurCocoa::cmdGramDiag(quint32 tag) {
    if (monControleur)
        monControleur->OuvreArticleGramDiag(DonneIdArticleDeTagGuide(tag));
}

void FenCorrecteurCocoa::doCmdDictionnaire(int codeOuvrage) {
    if (monControleur)
        monControleur->LanceDictionnaires(codeOuvrage);
}

void FenCorrecteurCocoa::doCmdGuides(int codeOuvrage) {
    if (monControleur)
        monControleur->LanceGuides(codeOuvrage);
}

void FenCorrecteurCocoa::doCmdDicoPersonnel() {
    if (monControleur)
        monControleur->LanceDicoPerso();
}

void FenCorrecteurCocoa::cmdRechercherCas() {
    if (monDetectionsView)
        monDetectionsView->actionPanneauRecherche();
}

void FenCorrecteurCocoa::afficherLesCasIdentiques() {
    if (monDetectionsView)
        monDetectionsView->afficherLesCasIdentiques();
}

void FenCorrecteurCocoa::masquerLesCasIdentiques() {
    if (monDetectionsView)
        monDetectionsView->masquerLesCasIdentiques();
}

void FenCorrecteurCocoa::prismeRechercheLibre(const QString& texte) {
    monTexteRechercheLibre = texte;
}

// The favourite toggle belongs to the prism side, which answers it by name.
void FenCorrecteurCocoa::ajouteAuxFavoris() {
    QMetaObject::invokeMethod(this, "toggleElementActuelFavori");
}

void FenCorrecteurCocoa::retireDesFavoris() {
    QMetaObject::invokeMethod(this, "toggleElementActuelFavori");
}

void FenCorrecteurCocoa::cmdMasquerDetectionsIgnorees() {
    if (Appli* appli = Appli::DonneAppli(); appli && appli->DonnePrefs())
        appli->DonnePrefs()->BasculeMasquerDetectionsIgnorees();
}

void FenCorrecteurCocoa::copy() {
    QWidget* cible = nullptr;
    // The mask is 0xE, so a visible bubble whose content has bit 0x4 receives the copy, while one
    // with just 0x1 leaves it to the main window. Without a focused child, the bubble itself or
    // the text view is the target.
    if (monTooltip && monTooltip->EstVisible() && (monTooltip->DonneContenu() & kBulleAvecEditeur)) {
        if (QWidget* bulle = tooltip())
            cible = bulle->focusWidget() ? bulle->focusWidget() : bulle;
    } else {
        QMainWindow* fenetre = DonneFenetre();
        cible = fenetre->focusWidget() ? fenetre->focusWidget() : monTextView;
    }
    // Called by name because the target can be of different widget classes; one without an
    // invokable copy yields a Qt warning and nothing more.
    if (cible)
        QMetaObject::invokeMethod(cible, "copy");
}

// ---------------------------------------------------------------------------------------------------
// Undo

void FenCorrecteurCocoa::commenceGroupeUndo(const QString& libelle) {
    // Groups nest by counting. The outermost one opens the macro and gives its label; labels of
    // inner groups are dropped.
    if (maProfondeurGroupe++ == 0)
        maPileUndo->beginMacro(libelle);
}

void FenCorrecteurCocoa::termineGroupeUndo() {
    // videUndo resets the depth even inside an open group, so the closing calls that follow must
    // find 0 and leave the stack alone.
    if (maProfondeurGroupe == 0)
        return;
    if (--maProfondeurGroupe == 0)
        maPileUndo->endMacro();
}

void FenCorrecteurCocoa::ajouteOperationUndo(OperationUndo* operation) {
    if (!operation)
        return;
    // Being pushed runs nothing: the operation was applied before it was filed.
    maPileUndo->push(new OperationUndoObjC(operation, this));
}

void FenCorrecteurCocoa::videUndo() {
    // An open group goes with the rest.
    maProfondeurGroupe = 0;
    maPileUndo->clear();
}

void FenCorrecteurCocoa::executeUndoRedo(OperationUndoObjC& operation) {
    OperationUndo* brute = operation.DonneOperation();
    if (!brute)
        return;
    // Set before the operation runs, so that apresUndoRedo reports to the controller with
    // ApresUndoRedo, even after a refusal.
    monUndoRedoParCtrlCorr = true;
    if (brute->Execute())
        return;
    // The document refused: what the stack holds no longer describes the text. It cannot be emptied
    // while it runs this entry: right after.
    monEchecUndoRedo = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // undo() and redo() deal with a refusal as soon as the stack returns, and clear the
            // flag. This queued call then finds it false; it acts when the stack was run by
            // another route.
            if (!std::exchange(monEchecUndoRedo, false))
                return;
            videUndo();
            bip();
        },
        Qt::QueuedConnection);
}

void FenCorrecteurCocoa::bip() {
    QApplication::beep();
}

void FenCorrecteurCocoa::avantUndoRedo(bool annule) {
    // The stack's index points at the next command to redo. With three commands and an index of 2,
    // undo concerns command 1 and redo command 2; at either end of the stack the bounds test below
    // gives null.
    const int index = annule ? maPileUndo->index() - 1 : maPileUndo->index();
    const QUndoCommand* commande = index >= 0 && index < maPileUndo->count() ? maPileUndo->command(index) : nullptr;
    // The cast of a null command is null too, so an empty stack counts as not typed.
    monUndoRedoTape = dynamic_cast<const EditionTapee*>(commande) != nullptr;
    // Pending typing is committed before an entry that is not a typed edit runs.
    if (monControleur && !monUndoRedoTape)
        monControleur->ValideEdition();
}

void FenCorrecteurCocoa::apresUndoRedo() {
    if (monControleur) {
        // Three outcomes: a controller operation is reported as such, another entry that is not
        // typed commits the edit, and a typed one needs no call here. Both flags are then lowered
        // for the next run, with or without a controller.
        if (monUndoRedoParCtrlCorr)
            monControleur->ApresUndoRedo();
        else if (!monUndoRedoTape)
            monControleur->ValideEdition();
    }
    monUndoRedoParCtrlCorr = false;
    monUndoRedoTape = false;
}

void FenCorrecteurCocoa::undo() {
    avantUndoRedo();
    // Qt answers false while a macro is open, so an undo inside an unfinished group leaves the
    // stack as it is.
    if (maPileUndo->canUndo())
        maPileUndo->undo();
    apresUndoRedo();
    // The stack has returned from the entry by now, so it can be emptied; doing so from inside
    // executeUndoRedo would delete the command being run.
    if (std::exchange(monEchecUndoRedo, false)) {
        videUndo();
        bip();
    }
}

void FenCorrecteurCocoa::redo() {
    avantUndoRedo(false);
    if (maPileUndo->canRedo())
        maPileUndo->redo();
    apresUndoRedo();
    if (std::exchange(monEchecUndoRedo, false)) {
        videUndo();
        bip();
    }
}

// ---------------------------------------------------------------------------------------------------
// Printing

void FenCorrecteurCocoa::runPageLayout() {
    UtilitairesImpression::runPageLayout(DonneFenetre());
}

void FenCorrecteurCocoa::printFenetre() {
    // The callbacks hold a guarded pointer, as the window may be gone by the time one of them is
    // called.
    QPointer<FenCorrecteurCocoa> moi(this);
    // The start of the run is the first page asked for.
    auto debute = std::make_shared<bool>(false);
    UtilitairesImpression::imprimeLeTextView(
        *monTextView->document(), DonneFenetre(),
        [moi](bool succes) {
            if (moi)
                moi->printOperationDidRun(succes);
        },
        {},
        [moi, debute](QPainter& peintre, const QTextDocument& miseEnPage, const QRectF& tranche) {
            if (!moi)
                return;
            // The flag is shared through a pointer, so it survives from page to page. The first
            // page switches the highlights over before painting, and later pages find them ready.
            if (!std::exchange(*debute, true))
                moi->debuteImpression();
            moi->peinsSurlignesImpression(peintre, miseEnPage, tranche);
        });
}

void FenCorrecteurCocoa::debuteImpression() {
    if (!imprimeSurlignesNoirBlanc())
        return;
    // The order is mirrored at the end: here the state is raised and the screen frozen before the
    // highlights are redone; printOperationDidRun lowers the state, redoes them, then lets the
    // screen update again.
    monEtatImpression = true;
    // The screen must not show the grey highlights.
    DonneFenetre()->setUpdatesEnabled(false);
    afficheLesSurlignes();
}

void FenCorrecteurCocoa::printOperationDidRun(bool) {
    // A run that asked for no page never raised the state, so there is nothing to restore. The
    // success flag is ignored because a failed run needs the same restoring.
    if (!monEtatImpression || !imprimeSurlignesNoirBlanc())
        return;
    monEtatImpression = false;
    afficheLesSurlignes();
    DonneFenetre()->setUpdatesEnabled(true);
}

void FenCorrecteurCocoa::afficheLesSurlignes() {
    if (monControleur)
        monControleur->AfficheSurlignes();
}

void FenCorrecteurCocoa::peinsSurlignesImpression(QPainter& peintre, const QTextDocument& miseEnPage,
                                                  const QRectF& tranche) const {
    // The runs are keyed by their start and each lasts until the next key. With keys 0, 10 and 25
    // in a text of 40 characters, the run at 10 ends at 25 and the last one at 40. Runs without a
    // valid background still mark where the one before them ends.
    for (const auto& [debut, attributs] : monLayoutManager->DonneCarte().DonneRuns()) {
        if (!attributs.A(AttributsTemporaires::kFond) || !attributs.fond.isValid())
            continue;
        auto suivant = monLayoutManager->DonneCarte().DonneRuns().upper_bound(debut);
        const int fin = suivant == monLayoutManager->DonneCarte().DonneRuns().end()
                            ? static_cast<int>(monTextView->longueur())
                            : suivant->first;
        // Positions come from the screen's text but rectangles from the print layout, so both
        // documents must hold the same characters. A rectangle touching the slice is filled whole,
        // in document coordinates.
        for (const QRectF& r : RectanglesDansDocument(miseEnPage, debut, fin))
            if (r.intersects(tranche))
                peintre.fillRect(r, attributs.fond);
    }
}

QSizeF FenCorrecteurCocoa::tailleImageMarqueur(const QSizeF& image) {
    constexpr double kCote = 14;
    // The longer side becomes 14 and the ratio is kept: 28 by 14 gives 14 by 7, and a 7 by 7 image
    // grows to 14 by 14. An empty image returns before the division.
    const double plusLong = std::max(image.width(), image.height());
    if (plusLong <= 0)
        return QSizeF(0, 0);
    return image * (kCote / plusLong);
}
