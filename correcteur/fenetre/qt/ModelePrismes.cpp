/*
 * Presents a tree of ItemPrisme through Qt's item model, with a bare item pointer in each index
 * and the invalid index standing for the root. Rows are worked out from the tree at each request,
 * so no second copy of the structure can drift from it. Insertions and removals are made by the
 * caller between the matching debut and fin calls, whereas a move is carried out here in full.
 */
#include "correcteur/fenetre/qt/ModelePrismes.h"

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/CellulesSourceList.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QMimeData>
#include <QSize>

ModelePrismes::ModelePrismes(FenCorrecteurCocoa& fenetre, QObject* parent)
    : QAbstractItemModel(parent), maFenetre(fenetre) {}

void ModelePrismes::metsRacine(std::shared_ptr<ItemPrisme> racine) {
    // The reset is announced before the root changes, since existing indexes point into the old
    // tree, which the assignment may destroy.
    beginResetModel();
    maRacine = std::move(racine);
    endResetModel();
}

ItemPrisme* ModelePrismes::itemPour(const QModelIndex& index) const {
    // Gives null for an invalid index as long as no root has been set.
    return index.isValid() ? static_cast<ItemPrisme*>(index.internalPointer()) : maRacine.get();
}

// The invalid index is the answer both for the root and for an item outside this tree, so callers
// that must tell them apart have to compare with the root.
QModelIndex ModelePrismes::indexPour(const ItemPrisme* item) const {
    if (!item || item == maRacine.get())
        return {};
    const ItemPrisme* parent = item->parent();
    if (!parent)
        return {};
    const long rang = parent->indexOfChild(item);
    // A removed favourite still knows its parent but is no longer among its children, and so has
    // no row.
    if (rang < 0)
        return {};
    // Checks the whole chain of ancestors, so an item from another outline's tree, or below a
    // detached one, gets no index.
    if (parent != maRacine.get() && !indexPour(parent).isValid())
        return {};
    return createIndex(static_cast<int>(rang), 0, const_cast<ItemPrisme*>(item));
}

void ModelePrismes::debutInsertion(ItemPrisme* parent, long index) {
    const long n = parent ? parent->numberOfChildren() : 0;
    // Must match the rank insertChild will choose: with 3 children, 1 stays 1, while -1 or 7
    // becomes 3. Call it before the tree changes, as the count is read now.
    const int rang = static_cast<int>(index >= 0 && index < n ? index : n);
    beginInsertRows(indexPour(parent), rang, rang);
}

void ModelePrismes::finInsertion() {
    endInsertRows();
}

void ModelePrismes::debutRetrait(ItemPrisme* parent, long index) {
    // The index is passed on unchecked and must be that of a present child.
    beginRemoveRows(indexPour(parent), static_cast<int>(index), static_cast<int>(index));
}

void ModelePrismes::finRetrait() {
    endRemoveRows();
}

// `vers` is the rank wanted once the item has been taken out. Moving A from 0 to 1 in A, B, C
// gives Qt the destination 2, and the list becomes B, A, C.
bool ModelePrismes::deplaceEnfant(ItemPrisme* parent, long de, long vers) {
    if (!parent || de < 0 || de >= parent->numberOfChildren() || vers < 0 ||
        vers > parent->numberOfChildren())
        return false;
    const QModelIndex indexParent = indexPour(parent);
    // Qt's destination is the row before which the moved row lands, counted before the move.
    const long destination = vers > de ? vers + 1 : vers;
    // Qt refuses a move that leaves the row where it is, yet for the caller this is a success.
    if (destination == de || destination == de + 1)
        return true;
    if (!beginMoveRows(indexParent, static_cast<int>(de), static_cast<int>(de), indexParent,
                       static_cast<int>(destination)))
        return false;
    // This share keeps the item alive between its removal and its return to the list.
    std::shared_ptr<ItemPrisme> enfant = parent->partageEnfant(de);
    parent->removeChildAtIndex(de);
    parent->insertChild(enfant, vers);
    endMoveRows();
    return true;
}

void ModelePrismes::rechargeItem(const ItemPrisme* item, bool enfants) {
    const QModelIndex index = indexPour(item);
    // The root has no row of its own, so only its children can be refreshed.
    if (index.isValid())
        emit dataChanged(index, index);
    if (enfants && item && item->numberOfChildren() > 0)
        emit dataChanged(this->index(0, 0, index),
                         this->index(static_cast<int>(item->numberOfChildren() - 1), 0, index));
}

QModelIndex ModelePrismes::index(int rangee, int colonne, const QModelIndex& parent) const {
    ItemPrisme* p = itemPour(parent);
    if (!p || colonne != 0)
        return {};
    ItemPrisme* enfant = p->childAtIndex(rangee);
    return enfant ? createIndex(rangee, 0, enfant) : QModelIndex();
}

QModelIndex ModelePrismes::parent(const QModelIndex& index) const {
    const ItemPrisme* item = index.isValid() ? itemPour(index) : nullptr;
    // For a top row the parent is the root, which indexPour turns into the invalid index Qt
    // expects.
    return item ? indexPour(item->parent()) : QModelIndex();
}

int ModelePrismes::rowCount(const QModelIndex& parent) const {
    const ItemPrisme* p = itemPour(parent);
    // By Qt's convention only the first column has children; the invalid index has column -1,
    // hence the test with 0.
    return p && parent.column() <= 0 ? static_cast<int>(p->numberOfChildren()) : 0;
}

int ModelePrismes::columnCount(const QModelIndex&) const {
    return 1;
}

bool ModelePrismes::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant ModelePrismes::data(const QModelIndex& index, int role) const {
    const ItemPrisme* item = index.isValid() ? itemPour(index) : nullptr;
    if (!item)
        return {};
    switch (role) {
    case DelegueCellulesVues::kRoleValeurObjet:
        return maFenetre.valeurObjetPourItem(*item);
    case Qt::DisplayRole:
        return VersQString(item->chaine());
    case Qt::ToolTipRole:
        return VersQString(item->texteDescription());
    case Qt::SizeHintRole:
        return QSize(-1, maFenetre.hauteurRangeePrisme());
    default:
        return {};
    }
}

Qt::ItemFlags ModelePrismes::flags(const QModelIndex& index) const {
    const ItemPrisme* item = index.isValid() ? itemPour(index) : nullptr;
    if (!item)
        return Qt::NoItemFlags;
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled;
    if (maFenetre.peutSelectionnerItem(*item))
        drapeaux |= Qt::ItemIsSelectable;
    // Only a childless row below the first level can be dragged.
    if (item->numberOfChildren() == 0 && !item->premierNiveau())
        drapeaux |= Qt::ItemIsDragEnabled;
    if (item->estFavoris())
        drapeaux |= Qt::ItemIsDropEnabled;
    return drapeaux;
}

QStringList ModelePrismes::mimeTypes() const {
    return {QString::fromLatin1(FenCorrecteurCocoa::kTypePrismeGlisse)};
}

QMimeData* ModelePrismes::mimeData(const QModelIndexList& indexes) const {
    std::vector<ItemPrisme*> items;
    for (const QModelIndex& index : indexes)
        if (ItemPrisme* item = index.isValid() ? itemPour(index) : nullptr)
            items.push_back(item);
    return maFenetre.outlineViewWriteItems(items);
}

bool ModelePrismes::canDropMimeData(const QMimeData* donnees, Qt::DropAction, int rangee, int,
                                    const QModelIndex& parent) const {
    // Without a row under the drop, the window receives null, not the root that itemPour would
    // give.
    return maFenetre.outlineViewValidateDrop(donnees, parent.isValid() ? itemPour(parent) : nullptr,
                                             rangee) != Qt::IgnoreAction;
}

bool ModelePrismes::dropMimeData(const QMimeData* donnees, Qt::DropAction, int rangee, int,
                                 const QModelIndex& parent) {
    ItemPrisme* item = parent.isValid() ? itemPour(parent) : nullptr;
    // Asking again with the actual drop's item and row stops a refused drop before
    // outlineViewAcceptDrop is reached.
    if (maFenetre.outlineViewValidateDrop(donnees, item, rangee) == Qt::IgnoreAction)
        return false;
    return maFenetre.outlineViewAcceptDrop(donnees, item, rangee);
}
