/*
 * Shares the table's events between the assistant, the badge under the mouse and QuilTableView. A
 * left press that a cell agrees to track sets monSuivi, and from then until the left release the
 * moves go to the badge instead of the base class. Moves, release and badge redraws all reach the
 * badge through the cell last given to prendsCelluleTracking.
 */
#include "correcteur/panneaux/TableViewCorr.h"

#include "correcteur/panneaux/CelluleCorr.h"
#include "correcteur/panneaux/CelluleNbCas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

TableViewCorr::TableViewCorr(QWidget* parent) : QuilTableView(parent) {
    monAssistant = new AssistantListeCorr(this);
    // Moves arrive with no button held too, hence the test of monSuivi in mouseMoveEvent.
    setMouseTracking(true);
}

// The assistant goes first: the base widget's destruction still sends events (focus), which the
// assistant's filter would otherwise read through a view that is no longer one.
TableViewCorr::~TableViewCorr() {
    // The pointer is null before the deletion starts, so an event sent meanwhile takes the base
    // path in event and viewportEvent.
    delete std::exchange(monAssistant, nullptr);
}

void TableViewCorr::awakeFromNib() {
    monAssistant->awakeFromNib();
}

void TableViewCorr::prendsCelluleTracking(CelluleCorr* cellule, const QModelIndex& index) {
    maCelluleTracking = cellule;
    monIndexTracking = index;
}

void TableViewCorr::updateCell(const QModelIndex& index) {
    if (index.isValid())
        viewport()->update(visualRect(index));
}

void TableViewCorr::updateCell(const CelluleNbCas* badge) {
    // The badge is drawn by the cell that holds it: that cell is redrawn.
    if (badge && maCelluleTracking && maCelluleTracking->ovale() == badge)
        updateCell(monIndexTracking);
}

bool TableViewCorr::event(QEvent* evenement) {
    if (!monAssistant)
        return QuilTableView::event(evenement);
    // Lives until the return, so it spans both the assistant's keyDown and the base handling.
    const AssistantListeCorr::EvenementEnCours enCours(*monAssistant, *evenement);
    // Asked before the base class, whose event handling would use Tab to move the focus. A key
    // refused here is offered again in keyPressEvent.
    if (evenement->type() == QEvent::KeyPress && monAssistant->keyDown(*static_cast<QKeyEvent*>(evenement)))
        return true;
    return QuilTableView::event(evenement);
}

bool TableViewCorr::viewportEvent(QEvent* evenement) {
    if (!monAssistant)
        return QuilTableView::viewportEvent(evenement);
    const AssistantListeCorr::EvenementEnCours enCours(*monAssistant, *evenement);
    return QuilTableView::viewportEvent(evenement);
}

void TableViewCorr::keyPressEvent(QKeyEvent* evenement) {
    if (!monAssistant->keyDown(*evenement))
        QuilTableView::keyPressEvent(evenement);
}

void TableViewCorr::mousePressEvent(QMouseEvent* evenement) {
    const QPointF point = evenement->position();
    const QModelIndex index = indexAt(point.toPoint());
    if (evenement->button() == Qt::LeftButton && index.isValid()) {
        if (auto* cellule = qobject_cast<CelluleCorr*>(itemDelegateForIndex(index))) {
            // The cell is a delegate that can serve many rows: it must be loaded with this one
            // before the hit test and the case count are asked of it.
            cellule->PrepareRangee(index);
            const QRectF cadre = visualRect(index);
            if ((cellule->hitTestForEvent(point, cadre) & CelluleCorr::kHitTrackable) &&
                cellule->nbCas() >= cellule->nbCasMin() && cellule->trackMouse(point, cadre, *this, index)) {
                // The base class never sees this press, so it starts no selection or drag.
                monSuivi = true;
                evenement->accept();
                return;
            }
        }
    }
    QuilTableView::mousePressEvent(evenement);
}

// The cell may be destroyed during the gesture; its QPointer then reads null and the moves go back
// to the base class.
void TableViewCorr::mouseMoveEvent(QMouseEvent* evenement) {
    if (monSuivi && maCelluleTracking && maCelluleTracking->ovale()) {
        maCelluleTracking->ovale()->continueTracking(evenement->position(), viewport());
        evenement->accept();
        return;
    }
    QuilTableView::mouseMoveEvent(evenement);
}

void TableViewCorr::mouseReleaseEvent(QMouseEvent* evenement) {
    if (monSuivi && evenement->button() == Qt::LeftButton) {
        // Cleared before stopTracking, so that anything it sets off finds the gesture over. The
        // release is consumed even when the cell is gone, since the base class saw no press.
        monSuivi = false;
        if (maCelluleTracking && maCelluleTracking->ovale())
            maCelluleTracking->ovale()->stopTracking(evenement->position(), viewport(), true);
        evenement->accept();
        return;
    }
    QuilTableView::mouseReleaseEvent(evenement);
}
