#pragma once

// The data sources of the guides window's side bars, as Qt models over the window's guide tree:
// ModeleListeGuides, one row per guide of the tree's root, each row's value the map its list cell
// (CelluleListeDicosEtGuides) reads; ModeleArbreArticles, the articles of the active guide through
// their ItemGrammaire mirror, a truncated section showing five articles and its truncation row. The
// window answers what depends on it (the rows' values, titles and heights).
//
// Main thread.

#include "vitrane/noyau/TexteAttribue.h"

#include <QAbstractItemModel>
#include <QVariantMap>

#include <functional>

class ItemGrammaire;
class NoeudGuide;

class ModeleListeGuides : public QAbstractTableModel {
    Q_OBJECT
public:
    // The root whose children are the guides (null: no tree); the value of a row.
    ModeleListeGuides(std::function<const NoeudGuide*()> racine, std::function<QVariantMap(int)> valeur,
                      QObject* parent = nullptr);

    // reloadData.
    void recharge();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::function<const NoeudGuide*()> maRacine;
    std::function<QVariantMap(int)> maValeur;
};

class ModeleArbreArticles : public QAbstractItemModel {
    Q_OBJECT
public:
    // The row's attributed title (a TexteAttribue).
    static constexpr int kRoleTitre = Qt::UserRole + 0x4B0;

    // The active guide's item (null: no guide); a row's title; a row's height.
    ModeleArbreArticles(std::function<ItemGrammaire*()> guideActif,
                        std::function<TexteAttribue(const ItemGrammaire&)> titre,
                        std::function<int(const ItemGrammaire&)> hauteur, QObject* parent = nullptr);

    ItemGrammaire* guideActif() const { return maSourceGuide ? maSourceGuide() : nullptr; }
    // Null for the invalid index (the active guide stands above the rows).
    static ItemGrammaire* itemPourIndex(const QModelIndex& index);
    // Invalid for the active guide and for an item the model does not show (outside the guide, or
    // hidden by a truncation).
    QModelIndex indexPourItem(const ItemGrammaire* item) const;
    // Only articles can be chosen: neither a section nor a truncation row.
    static bool peutSelectionner(const ItemGrammaire& item);
    // The rows again (reloadData); the view puts back what it had expanded.
    void recharge();

    QModelIndex index(int rangee, int colonne, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The item above the rows of `parent` (the active guide for the top rows).
    ItemGrammaire* itemParent(const QModelIndex& parent) const;

    std::function<ItemGrammaire*()> maSourceGuide;
    std::function<TexteAttribue(const ItemGrammaire&)> monTitre;
    std::function<int(const ItemGrammaire&)> maHauteur;
};
