/*
 * Turns mouse gestures on read-only text fields into whole-word selections and acts on the words
 * selected. Each field registers with the shared event filter in its constructor; the filter
 * consumes the presses, drags and releases of the left button, then calls the field back on
 * release. A double click opens the dictionaries, while a single click hands the word to the
 * enclosing screen's delegate. The anchor word and the click count are held once for all the
 * fields, so they describe the gesture in progress.
 */
#include "CelluleSelectionMot.h"

#include "EcranVisuel.h"

#include "application/Appli.h"
#include "fondation/OptionRecherche.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>

namespace {
// An empty function means that nobody observes, so callers test it before calling.
std::function<void(int, const UniChaine&)>& Observateur() {
    static std::function<void(int, const UniChaine&)> observateur;
    return observateur;
}
} // namespace

CelluleSelectionMot::CelluleSelectionMot(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::NoFocus);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background: transparent"));
    TextViewSelectionMot::Partage().Installe(this);
}

void CelluleSelectionMot::MetsObservateurOuverture(std::function<void(int, const UniChaine&)> observateur) {
    Observateur() = std::move(observateur);
}

void CelluleSelectionMot::textViewRecoitClic(int nombreClics, Qt::KeyboardModifiers modificateurs) {
    // selectedText() gives U+2029 for a paragraph break, hence the replacement. A selection of
    // blanks trims to nothing and is ignored.
    const QString mot = textCursor().selectedText().replace(QChar::ParagraphSeparator, u' ').trimmed();
    if (mot.isEmpty())
        return;
    if (nombreClics == 2) {
        const int ouvrage = (modificateurs & Qt::AltModifier) ? 0 : 17;
        OptionRecherche options;
        options.langue = static_cast<eLangue>(1);
        // Told even when there is no application instance to open anything.
        if (Observateur())
            Observateur()(ouvrage, DepuisQString(mot));
        if (Appli* appli = Appli::DonneAppli())
            appli->OuvreDictionnaires(ouvrage, DepuisQString(mot), nullptr, nullptr, &options, false, 0);
        return;
    }
    // Climbs to the nearest enclosing screen and stops there, whether or not that screen has a
    // delegate.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* ecran = qobject_cast<EcranVisuel*>(w)) {
            if (IEcranVisuelDelegue* delegue = ecran->delegate())
                delegue->ecranVisuelDidChangeSelection(DepuisQString(mot));
            return;
        }
}

TextViewSelectionMot& TextViewSelectionMot::Partage() {
    static TextViewSelectionMot* partage = new TextViewSelectionMot;
    return *partage;
}

void TextViewSelectionMot::Installe(CelluleSelectionMot* cellule) {
    // Mouse events reach the viewport and key events the field itself, so both are filtered.
    cellule->viewport()->installEventFilter(this);
    cellule->installEventFilter(this);
}

void TextViewSelectionMot::Selectionne(CelluleSelectionMot* cellule, QPoint position, bool etendre) {
    QTextCursor mot = cellule->cursorForPosition(position);
    mot.select(QTextCursor::WordUnderCursor);
    if (!etendre) {
        monAncreDebut = mot.selectionStart();
        monAncreFin = mot.selectionEnd();
        cellule->setTextCursor(mot);
        return;
    }
    // Word granularity whatever the drag: from the first word to the word under the mouse.
    QTextCursor etendue(cellule->document());
    // With an anchor word at 6-10, a mouse word at 0-5 selects from 10 back to 0, and one at 11-15
    // selects 6 to 15. Starting from the far end keeps the first word whole in both directions.
    if (mot.selectionStart() < monAncreDebut) {
        etendue.setPosition(monAncreFin);
        etendue.setPosition(mot.selectionStart(), QTextCursor::KeepAnchor);
    } else {
        etendue.setPosition(monAncreDebut);
        etendue.setPosition(std::max(mot.selectionEnd(), monAncreFin), QTextCursor::KeepAnchor);
    }
    cellule->setTextCursor(etendue);
}

bool TextViewSelectionMot::eventFilter(QObject* objet, QEvent* evenement) {
    // The filtered object is either the field or its viewport, whose parent is the field.
    CelluleSelectionMot* cellule = qobject_cast<CelluleSelectionMot*>(objet);
    if (!cellule && objet->parent())
        cellule = qobject_cast<CelluleSelectionMot*>(objet->parent());
    if (!cellule)
        return false;
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() != Qt::LeftButton)
            return false;
        // Qt sends press, release, double click, release: the single click has already been
        // reported when the count becomes 2.
        monNombreClics = evenement->type() == QEvent::MouseButtonDblClick ? 2 : 1;
        Selectionne(cellule, souris->position().toPoint(), false);
        return true;
    }
    case QEvent::MouseMove: {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        // Moves are consumed even without the button, so QTextEdit's own selection does not
        // interfere.
        if (souris->buttons() & Qt::LeftButton)
            Selectionne(cellule, souris->position().toPoint(), true);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* souris = static_cast<QMouseEvent*>(evenement);
        // A release with no press seen by this filter finds 0 and reports nothing.
        if (souris->button() == Qt::LeftButton && monNombreClics > 0)
            cellule->textViewRecoitClic(monNombreClics, souris->modifiers());
        monNombreClics = 0;
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        // The field never changes its text, and the arrows move nothing.
        return true;
    case QEvent::ContextMenu:
        if (cellule->DonneMenu()) {
            cellule->DonneMenu()->popup(static_cast<QContextMenuEvent*>(evenement)->globalPos());
            return true;
        }
        return false;
    default:
        return false;
    }
}
