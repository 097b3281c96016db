/*
 * Sorts left presses into three outcomes: a wait on the selected row, the opening or closing of a
 * first-level row, or the base view's own handling. mousePressEvent keeps a copy of a waiting
 * press and starts the timer; a release in time drops the copy and emits the signal, otherwise the
 * timer replays it through pressionOrdinaire. A flag is raised while the base view handles a left
 * press or release, so that code reacting to the selection can tell its origin. The panel gives
 * the outline the focus once it is shown.
 */
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"

#include "correcteur/fenetre/qt/ModelePrismes.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTimer>

ArborescenceDesPrismes::ArborescenceDesPrismes(QWidget* parent)
    : DSelectionOutlineView(parent), maMinuterie(new QTimer(this)) {
    setCouleurDragOver(QColor::fromRgbF(41 / 255.0, 55 / 255.0, 202 / 255.0, 1.0));
    maMinuterie->setSingleShot(true);
    maMinuterie->setInterval(kDelaiConfirmationMs);
    connect(maMinuterie, &QTimer::timeout, this, [this] { finAttenteConfirmation(); });
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Opening and closing by mouse is decided in pressionOrdinaire.
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDefaultDropAction(Qt::CopyAction);
    setAutoExpandDelay(500);
}

ArborescenceDesPrismes::~ArborescenceDesPrismes() {
    ItemPrisme::removeDataForObject(this);
}

ItemPrisme* ArborescenceDesPrismes::itemAtIndex(const QModelIndex& index) const {
    // The cast relies on the index coming from a model that stores ItemPrisme pointers in its
    // indexes.
    return index.isValid() ? static_cast<ItemPrisme*>(index.internalPointer()) : nullptr;
}

QModelIndex ArborescenceDesPrismes::indexForItem(const ItemPrisme* item) const {
    // The tree shows the prisms' model, which knows where each item stands.
    const auto* modele = qobject_cast<const ModelePrismes*>(model());
    // With no such model the index is invalid, and the methods that open, close or select then do
    // nothing.
    return modele ? modele->indexPour(item) : QModelIndex();
}

ItemPrisme* ArborescenceDesPrismes::itemSelectionne() const {
    const QModelIndexList indexes = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    // Anything but exactly one selected row counts as no selection.
    return indexes.size() == 1 ? itemAtIndex(indexes.front()) : nullptr;
}

ItemPrisme* ArborescenceDesPrismes::itemClique() const {
    // The stored index is persistent: it follows its row when the model moves it and becomes
    // invalid, giving null, when the row is removed.
    return itemAtIndex(monIndexClique);
}

bool ArborescenceDesPrismes::estDeplie(const ItemPrisme* item) const {
    const QModelIndex index = indexForItem(item);
    return index.isValid() && isExpanded(index);
}

void ArborescenceDesPrismes::expandItem(ItemPrisme& item) {
    const QModelIndex index = indexForItem(&item);
    if (index.isValid())
        expand(index);
}

void ArborescenceDesPrismes::collapseItem(ItemPrisme& item) {
    const QModelIndex index = indexForItem(&item);
    if (index.isValid())
        collapse(index);
}

void ArborescenceDesPrismes::selectionneSeul(ItemPrisme& item) {
    const QModelIndex index = indexForItem(&item);
    if (!index.isValid() || !selectionModel())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void ArborescenceDesPrismes::mousePressEvent(QMouseEvent* evenement) {
    const QModelIndex index = indexAt(evenement->position().toPoint());
    // Recorded for every button and before any return, so that a right press sets it for the
    // menus. A press on empty space makes it invalid.
    monIndexClique = index;
    if (evenement->button() != Qt::LeftButton) {
        DSelectionOutlineView::mousePressEvent(evenement);
        return;
    }
    // A new left press discards one still waiting; the old one is not replayed.
    maMinuterie->stop();
    maPressionEnAttente.reset();
    if (index.isValid() && itemAtIndex(index) && itemAtIndex(index) == itemSelectionne()) {
        // The selected row again: a quick release confirms it; otherwise the press goes on as usual.
        maPressionEnAttente.reset(evenement->clone());
        maMinuterie->start();
        evenement->accept();
        return;
    }
    pressionOrdinaire(*evenement);
}

// Handles a press at once or replays a delayed one. The row is looked up again from the position,
// since the tree may have changed during the wait.
void ArborescenceDesPrismes::pressionOrdinaire(QMouseEvent& evenement) {
    const QModelIndex index = indexAt(evenement.position().toPoint());
    ItemPrisme* item = itemAtIndex(index);
    // These presses do not reach the base view, so they leave the selection alone. An always-open
    // row that is already open just absorbs the press.
    if (item && item->premierNiveau() && model() && model()->hasChildren(index)) {
        if (isExpanded(index)) {
            if (!item->tjrsOuvert())
                collapse(index);
        } else {
            expand(index);
        }
        evenement.accept();
        return;
    }
    // Raised only around the base call, during which the selection changes. The modifiers are kept
    // afterwards, so they mean something only together with the flag.
    monEvenementSouris = true;
    mesModificateurs = evenement.modifiers();
    DSelectionOutlineView::mousePressEvent(&evenement);
    monEvenementSouris = false;
}

void ArborescenceDesPrismes::finAttenteConfirmation() {
    maMinuterie->stop();
    // Moving the press out empties the member before the replay, so a release during it cannot
    // confirm. With nothing waiting, nothing happens.
    if (auto pression = std::move(maPressionEnAttente))
        pressionOrdinaire(*pression);
}

void ArborescenceDesPrismes::mouseReleaseEvent(QMouseEvent* evenement) {
    // A release 150 ms after the press confirms. At 250 ms the timer has already replayed the
    // press at about 200, and the release takes the ordinary path below.
    if (maPressionEnAttente && maMinuterie->isActive() && evenement->button() == Qt::LeftButton) {
        maMinuterie->stop();
        maPressionEnAttente.reset();
        evenement->accept();
        emit selectionConfirmee(this);
        return;
    }
    monEvenementSouris = evenement->button() == Qt::LeftButton;
    mesModificateurs = evenement->modifiers();
    DSelectionOutlineView::mouseReleaseEvent(evenement);
    monEvenementSouris = false;
}

void ArborescenceDesPrismes::dragEnterEvent(QDragEnterEvent* evenement) {
    monDragEnCours = true;
    DSelectionOutlineView::dragEnterEvent(evenement);
}

void ArborescenceDesPrismes::dragLeaveEvent(QDragLeaveEvent* evenement) {
    monDragEnCours = false;
    DSelectionOutlineView::dragLeaveEvent(evenement);
}

void ArborescenceDesPrismes::dropEvent(QDropEvent* evenement) {
    // Cleared before the base class handles the drop, so code it calls no longer sees a drag under
    // way. A drag that goes elsewhere is cleared by dragLeaveEvent.
    monDragEnCours = false;
    DSelectionOutlineView::dropEvent(evenement);
}

void ArborescenceDesPrismes::contextMenuEvent(QContextMenuEvent* evenement) {
    // Only a click on a row has a menu.
    if (!indexAt(evenement->pos()).isValid()) {
        // Accepting stops the event from going on to the parent widget, which could open a menu of
        // its own.
        evenement->accept();
        return;
    }
    DSelectionOutlineView::contextMenuEvent(evenement);
}

void ArborescenceDesPrismes::drawBranches(QPainter* peintre, const QRect& rectangle,
                                          const QModelIndex& index) const {
    if (const ItemPrisme* item = itemAtIndex(index); item && item->tjrsOuvert())
        return;
    DSelectionOutlineView::drawBranches(peintre, rectangle, index);
}

// ---- PanneauArborescence

PanneauArborescence::PanneauArborescence(QWidget* parent) : DCPanneauGlissant(parent) {}

void PanneauArborescence::metsArborescence(ArborescenceDesPrismes* arborescence) {
    monArborescence = arborescence;
    metsContenu(arborescence);
}

void PanneauArborescence::panneauEstAffichay() {
    DCPanneauGlissant::panneauEstAffichay();
    // The pointer turns null by itself if the outline is deleted before the panel.
    if (monArborescence)
        monArborescence->setFocus(Qt::OtherFocusReason);
}
