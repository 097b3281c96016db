/*
 * Presents guides and their articles to Qt views through two models: a flat list of the root's
 * children, and a tree of the articles under the active guide. Neither model keeps a copy of the
 * data; both fetch it on demand through functions given at construction. Whoever changes the data
 * therefore has to call recharge, so that views drop their old indexes. In the tree, each index
 * carries a raw item pointer, and the way down (index) and the way back up (parent, through
 * indexPourItem) must agree on row numbers.
 */
#include "guides/qt/ModelesGuides.h"

#include "fondation/qt/CelluleTableVue.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/ItemGrammaire.h"
#include "lexivor/ArborescenceGuide.h"

#include <QSize>

// ---- The list of guides

ModeleListeGuides::ModeleListeGuides(std::function<const NoeudGuide*()> racine,
                                     std::function<QVariantMap(int)> valeur, QObject* parent)
    : QAbstractTableModel(parent), maRacine(std::move(racine)), maValeur(std::move(valeur)) {}

// The empty pair is enough: there is nothing to reload here, and the reset makes the views ask for
// everything again.
void ModeleListeGuides::recharge() {
    beginResetModel();
    endResetModel();
}

// A valid parent has no rows, which is what makes this a flat list; a missing root gives 0 as
// well.
int ModeleListeGuides::rowCount(const QModelIndex& parent) const {
    const NoeudGuide* racine = maRacine ? maRacine() : nullptr;
    return parent.isValid() || !racine ? 0 : racine->DonneNbEnfants();
}

int ModeleListeGuides::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant ModeleListeGuides::data(const QModelIndex& index, int role) const {
    // This test also protects the title lookup below: with no root, rowCount is 0 and every row is
    // refused, so maRacine() is not dereferenced while null.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == DelegueCellulesVues::kRoleValeurObjet)
        return maValeur ? maValeur(index.row()) : QVariantMap();
    // The cells are drawn from the map: the plain title serves accessibility and searches.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return VersQString(maRacine()->DonneEnfant(index.row())->DonneTitre());
    return {};
}

Qt::ItemFlags ModeleListeGuides::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- The article tree

ModeleArbreArticles::ModeleArbreArticles(std::function<ItemGrammaire*()> guideActif,
                                         std::function<TexteAttribue(const ItemGrammaire&)> titre,
                                         std::function<int(const ItemGrammaire&)> hauteur, QObject* parent)
    : QAbstractItemModel(parent), maSourceGuide(std::move(guideActif)), monTitre(std::move(titre)),
      maHauteur(std::move(hauteur)) {}

ItemGrammaire* ModeleArbreArticles::itemPourIndex(const QModelIndex& index) {
    return index.isValid() ? static_cast<ItemGrammaire*>(index.internalPointer()) : nullptr;
}

// An invalid index stands for the active guide, the tree's hidden root. The result is null when no
// guide is active.
ItemGrammaire* ModeleArbreArticles::itemParent(const QModelIndex& parent) const {
    return parent.isValid() ? itemPourIndex(parent) : guideActif();
}

// Finds the row an item currently occupies. An invalid index means either the hidden root or an
// item that is not displayed, such as a child cut off by the truncation line.
QModelIndex ModeleArbreArticles::indexPourItem(const ItemGrammaire* item) const {
    const ItemGrammaire* guide = guideActif();
    if (!item || !guide || item == guide)
        return {};
    ItemGrammaire* parent = item->parent();
    if (!parent)
        return {};
    // Climbs to the guide by recursion: if one ancestor is not displayed, nothing beneath it has
    // an index.
    if (parent != guide && !indexPourItem(parent).isValid())
        return {};
    const int rangees = parent->nombreRangeesAffichees();
    // The truncation line takes the last displayed row: with 6 rows displayed, it is row 5.
    if (item->estLigneTronquage())
        return createIndex(rangees - 1, 0, const_cast<ItemGrammaire*>(item));
    const auto& enfants = parent->enfants();
    // Child i gets row i provided that row really shows it. With 10 children and 6 displayed rows
    // ending in a truncation line, child 2 gets row 2, but child 5 gets no index because row 5
    // holds the line.
    for (int i = 0; i < static_cast<int>(enfants.size()); ++i)
        if (enfants[static_cast<std::size_t>(i)].get() == item)
            return parent->rangeeAffichee(i) == item ? createIndex(i, 0, const_cast<ItemGrammaire*>(item)) : QModelIndex();
    return {};
}

// Leaves can be selected; headings with children and the truncation line cannot.
bool ModeleArbreArticles::peutSelectionner(const ItemGrammaire& item) {
    return item.nbEnfants() == 0 && !item.estLigneTronquage();
}

void ModeleArbreArticles::recharge() {
    beginResetModel();
    endResetModel();
}

QModelIndex ModeleArbreArticles::index(int rangee, int colonne, const QModelIndex& parent) const {
    if (colonne != 0)
        return {};
    const ItemGrammaire* item = itemParent(parent);
    // The bounds are checked before rangeeAffichee is called, and a null row becomes an invalid
    // index.
    ItemGrammaire* enfant = item && rangee >= 0 && rangee < item->nombreRangeesAffichees() ? item->rangeeAffichee(rangee)
                                                                                          : nullptr;
    return enfant ? createIndex(rangee, 0, enfant) : QModelIndex();
}

// For a top-level article the parent is the guide, which indexPourItem turns into the invalid
// index Qt expects for the root.
QModelIndex ModeleArbreArticles::parent(const QModelIndex& index) const {
    const ItemGrammaire* item = itemPourIndex(index);
    return item ? indexPourItem(item->parent()) : QModelIndex();
}

// By Qt's convention children hang from column 0, so other columns report no rows.
int ModeleArbreArticles::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const ItemGrammaire* item = itemParent(parent);
    return item ? item->nombreRangeesAffichees() : 0;
}

int ModeleArbreArticles::columnCount(const QModelIndex&) const {
    return 1;
}

// Relies on the real children, not on the number of rows displayed.
bool ModeleArbreArticles::hasChildren(const QModelIndex& parent) const {
    const ItemGrammaire* item = itemParent(parent);
    return item && item->nbEnfants() > 0;
}

QVariant ModeleArbreArticles::data(const QModelIndex& index, int role) const {
    const ItemGrammaire* item = itemPourIndex(index);
    if (!item)
        return {};
    switch (role) {
    case kRoleTitre:
        return monTitre ? QVariant::fromValue(monTitre(*item)) : QVariant();
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return item->estLigneTronquage() ? VersQString(DonneTitreLigneTroncage(*item)) : VersQString(item->titre());
    case Qt::SizeHintRole:
        // The width is left at 0 because the height is what matters: a height of 24 gives QSize(0,
        // 24). Without a height function the view uses its own default.
        return maHauteur ? QSize(0, maHauteur(*item)) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags ModeleArbreArticles::flags(const QModelIndex& index) const {
    const ItemGrammaire* item = itemPourIndex(index);
    if (!item)
        return Qt::NoItemFlags;
    // Unselectable rows stay enabled, so headings still respond in the view.
    return peutSelectionner(*item) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

QVariant ModeleArbreArticles::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Articles");
    return {};
}
