/*
 * Shows the guides' articles as a tree and moves the selection among them. Rows are numbered by
 * what is visible, from 0 at the top, so a number holds only until a section opens, closes or is
 * reloaded; an ItemGrammaire pointer is what the methods carry across such changes. To reveal the
 * rest of a truncated section, they clear its estTronque flag, then call reloadData(), then look
 * rows up again. Mouse clicks are reported with ligneCliquee, and the delegate at the end draws
 * the titles.
 */
#include "guides/qt/ArticleOutlineView.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "guides/ItemGrammaire.h"
#include "guides/qt/ModelesGuides.h"
#include "recherche/DessinChaines.h"
#include "vitrane/DFiltreRechercheClavier.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A key that writes something, without Ctrl, Alt or Meta: the tree has no use for it.
bool EcritSansCommande(const QKeyEvent& touche) {
    // Shift is not in the mask, so a capital letter counts as text too.
    return !(touche.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           DFiltreRechercheClavier::EcritDuTexte(touche);
}

} // namespace

ArticleOutlineView::ArticleOutlineView(QWidget* parent) : DSelectionOutlineView(parent) {
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a section is the window's to handle (cliqueLigne).
    setExpandsOnDoubleClick(false);
    // Heights come from the delegate's sizeHint() row by row; uniform heights would take the first
    // row's for all.
    setUniformRowHeights(false);
}

void ArticleOutlineView::setModeleArticles(ModeleArbreArticles* modele) {
    monModele = modele;
    // setModel() does not take ownership: the model has to live as long as the view uses it.
    setModel(modele);
}

QModelIndex ArticleOutlineView::indexAtRow(int rangee) const {
    if (!monModele || rangee < 0)
        return {};
    QModelIndex index = monModele->index(0, 0);
    // indexBelow() steps over the children of collapsed items. A guide at row 1 moves to row 4
    // when the one above it opens on three sections. Each lookup walks from the top, so its cost
    // grows with the row number.
    for (int i = 0; i < rangee && index.isValid(); ++i)
        index = indexBelow(index);
    return index;
}

int ArticleOutlineView::numberOfRows() const {
    int n = 0;
    for (QModelIndex index = monModele ? monModele->index(0, 0) : QModelIndex(); index.isValid(); index = indexBelow(index))
        ++n;
    return n;
}

ItemGrammaire* ArticleOutlineView::itemAtRow(int rangee) const {
    return ModeleArbreArticles::itemPourIndex(indexAtRow(rangee));
}

int ArticleOutlineView::rowForItem(const ItemGrammaire* item) const {
    if (!monModele || !item)
        return -1;
    int n = 0;
    // An item under a collapsed parent, or hidden by a truncation, is not met on this walk and
    // gives -1.
    for (QModelIndex index = monModele->index(0, 0); index.isValid(); index = indexBelow(index), ++n)
        if (ModeleArbreArticles::itemPourIndex(index) == item)
            return n;
    return -1;
}

int ArticleOutlineView::selectedRow() const {
    if (!selectionModel())
        return -1;
    const QModelIndexList choisis = selectionModel()->selectedIndexes();
    if (choisis.isEmpty())
        return -1;
    return rowForItem(ModeleArbreArticles::itemPourIndex(choisis.front()));
}

void ArticleOutlineView::selectRow(int rangee) {
    const QModelIndex index = indexAtRow(rangee);
    const ItemGrammaire* item = ModeleArbreArticles::itemPourIndex(index);
    // A row that cannot be chosen leaves the present selection as it is.
    if (!item || !ModeleArbreArticles::peutSelectionner(*item) || !selectionModel())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ArticleOutlineView::deselectAll() {
    // The current index is not cleared, only the selection; selectedRow() then answers -1.
    if (selectionModel())
        selectionModel()->clearSelection();
}

bool ArticleOutlineView::isItemExpanded(const ItemGrammaire* item) const {
    const QModelIndex index = monModele ? monModele->indexPourItem(item) : QModelIndex();
    return index.isValid() && isExpanded(index);
}

bool ArticleOutlineView::isExpandable(const ItemGrammaire* item) const {
    // Asks the item and not the model, so the answer does not depend on what is open.
    return item && item->nbEnfants() > 0;
}

void ArticleOutlineView::expandItem(ItemGrammaire* item, bool enfantsAussi) {
    const QModelIndex index = monModele ? monModele->indexPourItem(item) : QModelIndex();
    if (!index.isValid())
        return;
    if (enfantsAussi)
        expandRecursively(index);
    else
        expand(index);
}

void ArticleOutlineView::collapseItem(ItemGrammaire* item, bool enfantsAussi) {
    const QModelIndex index = monModele ? monModele->indexPourItem(item) : QModelIndex();
    if (!index.isValid())
        return;
    if (enfantsAussi) {
        // The tree remembers which descendants were open under a collapsed parent. Closing the
        // deepest first makes the section come back fully closed when it is opened again.
        std::function<void(const QModelIndex&)> replie = [&](const QModelIndex& parent) {
            for (int i = 0; i < monModele->rowCount(parent); ++i)
                replie(monModele->index(i, 0, parent));
            collapse(parent);
        };
        replie(index);
    } else {
        collapse(index);
    }
}

void ArticleOutlineView::reloadData() {
    if (!monModele)
        return;
    // Items are kept rather than indexes, because the indexes taken before recharge() cannot be
    // relied on after it. The walk goes through closed parents as well, so a section open beneath
    // one is noted too.
    std::vector<ItemGrammaire*> ouverts;
    std::function<void(const QModelIndex&)> note = [&](const QModelIndex& parent) {
        for (int i = 0; i < monModele->rowCount(parent); ++i) {
            const QModelIndex index = monModele->index(i, 0, parent);
            if (isExpanded(index))
                ouverts.push_back(ModeleArbreArticles::itemPourIndex(index));
            note(index);
        }
    };
    note(QModelIndex());
    // Read before recharge(), while the row still matches the old rows.
    const int choisie = selectedRow();
    ItemGrammaire* choisi = itemAtRow(choisie);
    monModele->recharge();
    for (ItemGrammaire* item : ouverts)
        expandItem(item);
    const QModelIndex index = monModele->indexPourItem(choisi);
    if (index.isValid() && selectionModel()) {
        // The same article stays chosen: nothing to tell.
        const QSignalBlocker silence(selectionModel());
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    // The blocked signals are also the ones the view repaints on, so the repaint is asked for
    // here.
    viewport()->update();
}

void ArticleOutlineView::expandItemEtSelectionne(ItemGrammaire* item) {
    if (!item)
        return;
    std::vector<ItemGrammaire*> ancetres;
    for (ItemGrammaire* ancetre = item->parent(); ancetre; ancetre = ancetre->parent()) {
        // The item has no row if an ancestor is closed or truncated. A truncated ancestor is
        // opened in full first, since expanding it would show only its first five children.
        if (rowForItem(item) < 0 && ancetre->estTronque()) {
            ancetre->setEstTronque(false);
            reloadData();
        }
        ancetres.push_back(ancetre);
    }
    // From the root down, the reverse of the order in which they were gathered.
    for (auto it = ancetres.rbegin(); it != ancetres.rend(); ++it)
        expandItem(*it);
    int rangee = rowForItem(item);
    // Down to the first article: for a guide at row 2, its first section is row 3 once it is open,
    // and that section's first article is row 4, which is selected. An item without children is
    // selected at once.
    while (item) {
        if (!isExpandable(item)) {
            selectRow(rangee);
            return;
        }
        expandItem(item);
        rangee = rangee + 1 >= numberOfRows() ? 0 : rangee + 1;
        item = itemAtRow(rangee);
    }
}

int ArticleOutlineView::rangeeArticleSuivant() {
    const int nombre = numberOfRows();
    if (nombre == 0)
        return -1;
    // With nothing selected, selectedRow() is -1 and the target is row 0; after the last row it is
    // row 0 again.
    int cible = selectedRow() + 1 >= nombre ? 0 : selectedRow() + 1;
    ItemGrammaire* item = itemAtRow(cible);
    if (item && item->estLigneTronquage() && item->parent()) {
        if (item->parent()->estTronque()) {
            // The truncation row held the place of the sixth child, so after the reload the same
            // row number falls on that child and `cible` needs no change.
            item->parent()->setEstTronque(false);
            reloadData();
        } else {
            // The section is already in full, so its last row is only the command to reduce it;
            // the target moves one row further.
            cible = cible + 1 >= nombre ? 0 : cible + 1;
        }
    }
    return cible;
}

void ArticleOutlineView::selectionneArticleAvant(int depart) {
    ItemGrammaire* item = nullptr;
    // Walks up from the row above `depart` until it meets an article or a closed section. `item`
    // is set back to null whenever the row examined is not a place to stop, so that a walk ending
    // at the top is recognised below.
    for (int rangee = depart - 1; rangee >= 0; --rangee) {
        ItemGrammaire* examine = itemAtRow(rangee);
        if (!examine)
            break;
        item = examine;
        if (examine->estLigneTronquage() && examine->parent() && examine->parent()->estTronque()) {
            // The rest of the section comes in; the walk goes on from its last article.
            examine->parent()->setEstTronque(false);
            reloadData();
            // The truncation row is now after the last child. With a section at row 3 and eight
            // children, it moves from row 9 to row 12, and the loop's decrement goes on at row 11,
            // the eighth child.
            rangee = rowForItem(examine);
            item = nullptr;
            continue;
        }
        if (examine->nbEnfants() == 0) {
            // The row that reduces a full section has no children either, but it is not an
            // article.
            if (examine->estLigneTronquage()) {
                item = nullptr;
                continue;
            }
            break;
        }
        // A next row that is a child of this one means that the section is open and the walk has
        // just come up through it; a closed section is a stop, and its last article is looked for
        // below.
        const ItemGrammaire* suivant = itemAtRow(rangee + 1);
        if (suivant && suivant->parent() == examine) {
            item = nullptr;
            continue;
        }
        break;
    }
    // The top was reached without a stop: the descent below starts from the first row.
    if (!item)
        item = itemAtRow(0);
    // Down a collapsed section to its last article (never to its truncation row).
    while (item && monModele && monModele->rowCount(monModele->indexPourItem(item)) >= 1) {
        if (!isItemExpanded(item))
            expandItem(item);
        ItemGrammaire* dernier = item->rangeeAffichee(item->nombreRangeesAffichees() - 1);
        if (dernier && dernier->estLigneTronquage()) {
            if (item->estTronque()) {
                // The last child must be among the rows before selectRow() can reach it, hence the
                // reload before the step down.
                item->setEstTronque(false);
                reloadData();
            }
            dernier = item->enfants().empty() ? nullptr : item->enfants().back().get();
        }
        item = dernier;
    }
    selectRow(rowForItem(item));
}

void ArticleOutlineView::keyPressEvent(QKeyEvent* evenement) {
    if (EcritSansCommande(*evenement)) {
        // Not a search among the rows: the window sends it to its headword field.
        evenement->ignore();
        return;
    }
    DSelectionOutlineView::keyPressEvent(evenement);
}

void ArticleOutlineView::mousePressEvent(QMouseEvent* evenement) {
    const QPoint point = evenement->position().toPoint();
    const QModelIndex index = indexAt(point);
    // The disclosure mark lies left of the cell: the tree opens or closes the section itself.
    const bool surLaCellule = index.isValid() && point.x() >= visualRect(index).left();
    // A press on the disclosure mark records -1, so its release does not report a click on the
    // row.
    maRangeePressee = surLaCellule ? rowForItem(ModeleArbreArticles::itemPourIndex(index)) : -1;
    // A section or a truncation row cannot be chosen: pressing it keeps the article chosen.
    if (surLaCellule && !(index.flags() & Qt::ItemIsSelectable)) {
        evenement->accept();
        return;
    }
    DSelectionOutlineView::mousePressEvent(evenement);
}

void ArticleOutlineView::mouseReleaseEvent(QMouseEvent* evenement) {
    // Taken and cleared before the base runs, so that no press is left over for a later release.
    const int pressee = maRangeePressee;
    maRangeePressee = -1;
    const QModelIndex index = indexAt(evenement->position().toPoint());
    DSelectionOutlineView::mouseReleaseEvent(evenement);
    // A click counts only with the left button and when the release falls on the row pressed;
    // dragging to another row reports nothing.
    if (evenement->button() == Qt::LeftButton && pressee >= 0 && index.isValid() &&
        rowForItem(ModeleArbreArticles::itemPourIndex(index)) == pressee) {
        // Set before the signal, so a receiver already finds the row here. The signal comes last
        // because a receiver may open or close a section and shift the rows.
        maRangeeCliquee = pressee;
        emit ligneCliquee(pressee);
    }
}

void ArticleOutlineView::contextMenuEvent(QContextMenuEvent* evenement) {
    // Below the last row there is nothing to act on.
    const QModelIndex index = indexAt(evenement->pos());
    if (!index.isValid()) {
        evenement->ignore();
        return;
    }
    // The row the menu acts on.
    maRangeeCliquee = rowForItem(ModeleArbreArticles::itemPourIndex(index));
    if (monMenu) {
        // popup() returns at once, while the menu is still open, so the row must have been
        // recorded before it.
        monMenu->popup(evenement->globalPos());
        evenement->accept();
        return;
    }
    DSelectionOutlineView::contextMenuEvent(evenement);
}

void ArticleOutlineView::drawBranches(QPainter* peintre, const QRect& rect, const QModelIndex& index) const {
    const ItemGrammaire* item = ModeleArbreArticles::itemPourIndex(index);
    // One pixel lower for a section directly under a guide that has children; all marks go three
    // pixels to the left.
    const int bas = item && item->nbEnfants() > 0 && item->estSectionDeGuide() ? 1 : 0;
    DSelectionOutlineView::drawBranches(peintre, rect.translated(-3, bas), index);
}

// ---- The cell

QuilTextFieldCellArborescenceGuides::QuilTextFieldCellArborescenceGuides(QObject* parent) : QStyledItemDelegate(parent) {}

QRectF QuilTextFieldCellArborescenceGuides::titleRectForBounds(const QRectF& bounds, const TexteAttribue& titre) const {
    const double hauteur = dessin_chaines::MesureLigne(titre).hauteur;
    // The centred title is raised by 1 at size 11 and by 2 at size 12, after rounding. A 14-high
    // line in a 20-high cell at size 12 starts at 3 - 2 = 1 below the top.
    const double d = std::lround(maTaillePolice) == 11 ? 1 : std::lround(maTaillePolice) == 12 ? 2 : 0;
    return QRectF(bounds.left() + 2, bounds.top() + (bounds.height() - hauteur) / 2 - d, bounds.width() - 4, hauteur);
}

void QuilTextFieldCellArborescenceGuides::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    const TexteAttribue titre = index.data(ModeleArbreArticles::kRoleTitre).value<TexteAttribue>();
    if (titre.EstVide())
        return;
    peintre->save();
    // The clip keeps a long title inside its cell; save() and restore() stop it from reaching the
    // next cells drawn with this painter.
    peintre->setClipRect(option.rect);
    dessin_chaines::DessineChaine(*peintre, titre, titleRectForBounds(QRectF(option.rect), titre), true,
                                  option.palette.color(QPalette::Text));
    peintre->restore();
}

QSize QuilTextFieldCellArborescenceGuides::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant hauteur = index.data(Qt::SizeHintRole);
    // The model's hint decides the height when there is one; the width still comes from the base.
    if (hauteur.isValid())
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), hauteur.toSize().height());
    return QStyledItemDelegate::sizeHint(option, index);
}
