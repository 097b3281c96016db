/*
 * Adds hooks, a drop mark and a full-width selection to the tree view's own handling. The drag
 * events run the base handler first, then noteSurvol turns its verdict and the pointer's position
 * into a rectangle, which paintEvent draws over the rows. startDrag runs a whole drag and reports
 * its end through signaleDragTermine. drawRow changes selected rows only while the system
 * highlight is on.
 */
#include "vitrane/DSelectionOutlineView.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

DSelectionOutlineView::DSelectionOutlineView(QWidget* parent)
    : QTreeView(parent), maCouleurDragOver(palette().color(QPalette::Highlight)) {
    setDragDropMode(QAbstractItemView::DragDrop);
    // The view draws its own drop mark in its colour.
    setDropIndicatorShown(false);
}

void DSelectionOutlineView::keyPressEvent(QKeyEvent* evenement) {
    if (monCrochetTouche && monCrochetTouche(*evenement)) {
        evenement->accept();
        return;
    }
    QTreeView::keyPressEvent(evenement);
}

// Replaces the base version altogether: it removes no row after a move, and the hook learns the
// action instead. With no selection, model or data, no drag starts and the hook is not called.
void DSelectionOutlineView::startDrag(Qt::DropActions actions) {
    const QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty() || !model())
        return;
    QMimeData* donnees = model()->mimeData(indexes);
    if (!donnees)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(donnees);
    // exec returns once the drag is over, so the pointer read below is where it ended.
    const Qt::DropAction action = drag->exec(actions, defaultDropAction());
    // Where nothing took the drag: outside the window when the pointer left its frame.
    const QWidget* fenetre = window();
    // Both are in screen coordinates, and the frame includes the title bar: a release on it counts
    // as inside.
    const bool horsFenetre = fenetre && !fenetre->frameGeometry().contains(QCursor::pos());
    signaleDragTermine(action, horsFenetre);
}

void DSelectionOutlineView::signaleDragTermine(Qt::DropAction action, bool horsFenetre) {
    if (monCrochetDragTermine)
        monCrochetDragTermine(action, horsFenetre);
}

// Works out the mark for a pointer position in the viewport; a refused drag clears it.
void DSelectionOutlineView::noteSurvol(const QPoint& position, bool accepte) {
    const QRect avant = monRectangleDragOver;
    monDragEnSurvol = accepte;
    monRectangleDragOver = QRect();
    if (accepte) {
        const QModelIndex index = indexAt(position);
        if (!index.isValid()) {
            // Over the empty area the whole viewport is outlined, drawn in slightly so that the
            // 2-pixel pen is not cut at the edges.
            monRectangleDragOver = viewport()->rect().adjusted(1, 1, -2, -2);
        } else {
            QRect rangee = visualRect(index);
            rangee.setLeft(0);
            rangee.setRight(viewport()->width() - 1);
            // The upper and lower quarters of a row, at least 2 pixels, mean between two rows. A
            // row 20 high at y 40 has a margin of 5: above 45 the line is at its top, below 54 at
            // its bottom, and from 45 to 54 the row is outlined. The bottom line covers 59 and 60,
            // just as the top line of a next row starting at 60 does, so the mark does not jump
            // between them.
            const int marge = qMax(2, rangee.height() / 4);
            if (position.y() < rangee.top() + marge)
                monRectangleDragOver = QRect(rangee.left(), rangee.top() - 1, rangee.width(), 2);
            else if (position.y() > rangee.bottom() - marge)
                monRectangleDragOver = QRect(rangee.left(), rangee.bottom(), rangee.width(), 2);
            else
                monRectangleDragOver = rangee.adjusted(1, 0, -2, -1);
        }
    }
    // Moves come in quick succession; those that leave the mark in place cost no repaint.
    if (avant != monRectangleDragOver)
        viewport()->update();
}

void DSelectionOutlineView::dragEnterEvent(QDragEnterEvent* evenement) {
    QTreeView::dragEnterEvent(evenement);
    noteSurvol(evenement->position().toPoint(), evenement->isAccepted());
}

void DSelectionOutlineView::dragMoveEvent(QDragMoveEvent* evenement) {
    // The base handler must come first: it decides whether the event is accepted, which noteSurvol
    // is given.
    QTreeView::dragMoveEvent(evenement);
    noteSurvol(evenement->position().toPoint(), evenement->isAccepted());
}

void DSelectionOutlineView::dragLeaveEvent(QDragLeaveEvent* evenement) {
    QTreeView::dragLeaveEvent(evenement);
    noteSurvol({}, false);
}

void DSelectionOutlineView::dropEvent(QDropEvent* evenement) {
    QTreeView::dropEvent(evenement);
    noteSurvol({}, false);
}

void DSelectionOutlineView::paintEvent(QPaintEvent* evenement) {
    QTreeView::paintEvent(evenement);
    if (!monDragEnSurvol || monRectangleDragOver.isNull())
        return;
    QPainter peintre(viewport());
    QPen stylo(maCouleurDragOver);
    stylo.setWidth(2);
    peintre.setPen(stylo);
    if (monRectangleDragOver.height() <= 2)
        peintre.fillRect(monRectangleDragOver, maCouleurDragOver);
    else
        peintre.drawRoundedRect(monRectangleDragOver, 3, 3);
}

void DSelectionOutlineView::setUtiliserHighlightSysteme(bool utiliser) {
    monHighlightSysteme = utiliser;
    viewport()->update();
}

QColor DSelectionOutlineView::couleurHighlightSysteme() const {
    // Read from the active group, so that the colour stays the same when the window loses the
    // focus.
    return palette().color(QPalette::Active, QPalette::Highlight);
}

void DSelectionOutlineView::drawRow(QPainter* peintre, const QStyleOptionViewItem& options,
                                    const QModelIndex& index) const {
    if (!monHighlightSysteme || !selectionModel() || !selectionModel()->isSelected(index)) {
        QTreeView::drawRow(peintre, options, index);
        return;
    }
    // The whole row in the desktop's colour, the style's own selection in the same colour whatever the
    // focus: the branch marks and the cells are drawn over it.
    const QColor couleur = couleurHighlightSysteme();
    const QColor texte = palette().color(QPalette::Active, QPalette::HighlightedText);
    // Starts at 0 rather than at the row's own left, so that the indentation is filled too.
    peintre->fillRect(QRect(0, options.rect.top(), viewport()->width(), options.rect.height()), couleur);
    QStyleOptionViewItem systeme = options;
    for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive}) {
        systeme.palette.setColor(groupe, QPalette::Highlight, couleur);
        systeme.palette.setColor(groupe, QPalette::HighlightedText, texte);
    }
    QTreeView::drawRow(peintre, systeme, index);
}
