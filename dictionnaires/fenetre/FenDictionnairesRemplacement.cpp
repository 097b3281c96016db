// Replacement in the calling document: the words the page shown offers, the replace button and its
// menu, the word written in place of the document's selection, and the window's real selection.

#include "dictionnaires/fenetre/FenDictionnairesCocoaQt.h"
#include "dictionnaires/fenetre/ReglagesFenetre.h"

#include "application/Appli.h"
#include "application/DocumentAppli.h"
#include "application/DocumentCorrige.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "application/texteurs/AgentTexteur.h"
#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/fenetre/FenBibliothequeImpl.h"
#include "fondation/qt/QuilToolbarItem.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DCBoutonSegmente.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

// The window's own preferences decide when the library's links give them, and the shared settings
// only stand in when there are none. A missing tree or an unknown key reads as false, so a caller
// can't tell an absent setting from one that is off.
bool ReglageBooleenFenetre(CtrlBibliothequeImpl& ctrl, const char* cle) {
    Prefs* prefs = ctrl.DonneLiens().DonnePrefs();
    ReglagesQuillane* arbre = prefs ? prefs->DonneReglages() : ReglagesQuillane::DonneReglagesQuillane();
    Reglage* reglage = arbre ? arbre->ChercheReglage(cle) : nullptr;
    return reglage && reglage->DonneValeurBooleen();
}

// The handler captures this, so the subscription kept in the member must not outlive the window.
void FenDictionnairesCocoaQt::observeMotsRemplacement() {
    monAbonnementMotsRemplacement = AbonnementNotification(
        kQuilDicoMotsRemplacementNotification, nullptr, [this](const Notification& notification) {
            motsRemplacement(notification);
        });
}

// Takes what the notification carries in two independent parts: the selected text is handed to the
// library even when no page comes with it, and the words change only with a page.
void FenDictionnairesCocoaQt::motsRemplacement(const Notification& notification) {
    CtrlBibliothequeImpl* ctrl = monCtrlBibliotheque();
    if (const UniChaine* selection = notification.DonneInfo<UniChaine>(kQuilDicoMotsRemplacementTexteKey))
        ctrl->MetsSelection(*selection);
    // The information is read as a pointer to a stored pointer, hence the two null tests that
    // follow.
    CtrlDictionnaires* const* page = notification.DonneInfo<CtrlDictionnaires*>(kCleCtrlDico);
    // Without a page the words stay as they were.
    if (!page || !*page)
        return;
    int index = -1;
    std::vector<UniChaine> mots;
    (*page)->DonneMotRemplacement(&index, &mots);
    // The case is settled before the words are consolidated with the index and the headword, so
    // the list kept for the button and the menu already holds the forms to be written.
    ctrl->UniformiseCasseMots(mots);
    mesMotsRemplacement = ConsolideMotsRemplacement(mots, index, ctrl->DonneVedette());
    ajusteBoutonRemplacement();
}

std::vector<UniChaine> FenDictionnairesCocoaQt::chainesRemplacement() {
    return mesMotsRemplacement.mots;
}

// The check runs before the agent is read because it can change the answer; reading the pointer
// first could report a host that has just been dropped.
bool FenDictionnairesCocoaQt::verifieDocument() {
    // A host gone: the window no longer writes to it.
    monModule.VerifieAgentTexteur();
    return monModule.DonneAgentTexteur() != nullptr;
}

bool FenDictionnairesCocoaQt::permetRemplacementDansTexteur() {
    // The document is tested first so that its check runs even when there are no words.
    return verifieDocument() && !mesMotsRemplacement.mots.empty();
}

void FenDictionnairesCocoaQt::ajusteBoutonRemplacement() {
    verifieDocument();
    auto* element = qobject_cast<QuilToolbarItem*>(DonneElement(QString::fromLatin1(kIdRemplacement)));
    if (!element)
        return;
    // One validation decides for both the toolbar item and the segmented button inside it, so the
    // two can't disagree.
    const bool actif = validateToolbarItem(*element);
    element->MetsActif(actif);
    if (monBoutonRemplacement)
        monBoutonRemplacement->setEnabled(actif);
}

// The sender decides the word: the button's first segment takes the preferred one, a menu entry
// carries its own in a property. Any other sender, or the button without words, leaves the word
// empty, and the overload below then does nothing.
void FenDictionnairesCocoaQt::remplaceDansTexteur(QObject* emetteur) {
    if (!monModule.DonneAgentTexteur())
        return;
    UniChaine mot;
    if (emetteur && emetteur == monBoutonRemplacement && !mesMotsRemplacement.mots.empty()) {
        if (monBoutonRemplacement->selectedSegment() != 0) {
            // The menu part: the words to choose from, nothing written.
            monMenuRemplacement->popup(monBoutonRemplacement->mapToGlobal(QPoint(0, monBoutonRemplacement->height())));
            return;
        }
        mot = DonneMotRemplacement(mesMotsRemplacement);
    } else if (auto* element = qobject_cast<QAction*>(emetteur)) {
        mot = DepuisQString(element->property(kProprieteObjet).toString());
    }
    remplaceDansTexteur(mot);
}

// A word made only of blanks is refused like an empty one. The blanks are consolidated for this
// test alone; the agent receives the word as it came.
void FenDictionnairesCocoaQt::remplaceDansTexteur(const UniChaine& mot) {
    DocumentAppli* document = monModule.DonneAgentTexteur();
    // No word would empty the document's selection: nothing happens instead.
    if (!document || mot.ConsolideBlancs().EstVide())
        return;
    if (auto* agent = dynamic_cast<AgentTexteur*>(document))
        agent->RemplaceDansTexteur(mot);
    if (ReglageBooleenFenetre(*monCtrlBibliotheque(), ReglagesQuillane::kCleFermeSurRemplace))
        maFenetre->hide();
}

UniChaine FenDictionnairesCocoaQt::donneSelectionReelle() {
    QWidget* zone = maPileOuvrages;
    QWidget* focus = maFenetre->focusWidget();
    if (!zone || !focus || !zone->isAncestorOf(focus))
        return {};
    // Climbs from the focused widget to the stack, since the focus may lie on a child of the view
    // that holds the selection. The first view recognised gives the answer.
    for (QWidget* vue = focus; vue && vue != zone; vue = vue->parentWidget()) {
        // The web view is recognised by its class name and read through a property, which spares
        // this code its header.
        if (vue->inherits("QWebEngineView"))
            return DepuisQString(vue->property("selectedText").toString());
        if (auto* table = qobject_cast<QAbstractItemView*>(vue)) {
            // The list of works selects a work, not a word; a table without a selected row is passed.
            const bool choisie = table->selectionModel() && table->selectionModel()->hasSelection();
            // The answer is the first replacement word rather than the text of the selected row,
            // so a table counts only while there are such words.
            if (table != maListeOuvrages && !maListeOuvrages->isAncestorOf(table) && choisie &&
                !mesMotsRemplacement.mots.empty())
                return mesMotsRemplacement.mots.front();
            continue;
        }
        if (auto* texte = qobject_cast<QTextEdit*>(vue))
            return JoinsPlagesSelectionnees({DepuisQString(texte->textCursor().selectedText())});
        if (auto* texte = qobject_cast<QPlainTextEdit*>(vue))
            return JoinsPlagesSelectionnees({DepuisQString(texte->textCursor().selectedText())});
    }
    return {};
}
