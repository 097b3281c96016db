/*
 * Shows the proposals as a bare list whose selection is driven by pointer moves instead of clicks.
 * A move finds the row under the pointer, asks the presenter whether it may be selected, and
 * selects it alone; leaving the table clears it. The mouse handlers, except the one for leaving,
 * do not call the base class, so Qt's own click and drag selection does not interfere. A left
 * release records the row and then emits the action.
 */
#include "recherche/PropositionTableView.h"

#include "recherche/AffichageProposition.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>

PropositionTableView::PropositionTableView(QWidget* parent) : QTableView(parent) {
    // Without tracking, moves would arrive only while a button is held and the selection could not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Blank spaces of a few points are rows too.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

bool PropositionTableView::devraitSelectionnerRangee(int rangee) {
    return monAfficheur ? monAfficheur->tableViewShouldSelectRow(*this, rangee) : true;
}

int PropositionTableView::DonnePremiereRangeeSelectionnee() const {
    // A view has no selection model until it is given a model.
    if (!selectionModel())
        return kAucuneRangee;
    int premiere = kAucuneRangee;
    // The selected indexes come in no guaranteed order, so the smallest row is searched for.
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (premiere == kAucuneRangee || index.row() < premiere)
            premiere = index.row();
    return premiere;
}

void PropositionTableView::SelectionneSeule(int rangee, bool montre) {
    // A row out of range leaves the present selection as it is.
    if (!model() || !selectionModel() || rangee < 0 || rangee >= model()->rowCount())
        return;
    const QModelIndex index = model()->index(rangee, 0);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (montre)
        scrollTo(index);
}

void PropositionTableView::DeselectionneTout() {
    if (selectionModel())
        selectionModel()->clearSelection();
}

void PropositionTableView::mouseMoveEvent(QMouseEvent* evenement) {
    const int rangee = rowAt(evenement->position().toPoint().y());
    // Over blank space or a row that cannot be selected, the previous selection stays. The last
    // test avoids selecting the same row again at each small move.
    if (rangee >= 0 && devraitSelectionnerRangee(rangee) && DonnePremiereRangeeSelectionnee() != rangee)
        SelectionneSeule(rangee);
    evenement->accept();
}

void PropositionTableView::mousePressEvent(QMouseEvent* evenement) {
    // The choice is made at the release, as the selection already follows the pointer.
    evenement->accept();
}

void PropositionTableView::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton)
        return;
    const int rangee = rowAt(evenement->position().toPoint().y());
    if (rangee < 0)
        return;
    // Stored before the signal, so that a slot can already read clickedRow().
    maRangeeCliquee = rangee;
    emit action(rangee);
    evenement->accept();
}

void PropositionTableView::mouseDoubleClickEvent(QMouseEvent* evenement) {
    evenement->accept();
}

void PropositionTableView::leaveEvent(QEvent* evenement) {
    DeselectionneTout();
    QTableView::leaveEvent(evenement);
}
