#pragma once

// The model of the corrector window's prism outline: one column ("Titre") over the tree of
// ItemPrisme of the window, each row's value (kRoleValeurObjet) the map its source-list cell shows.
// What a row shows, which rows can be selected and what drag and drop do are the window's answers;
// the model only turns them into the view's terms and tells the view of the tree's changes.
//
// Main thread only.

#include "correcteur/fenetre/qt/ItemPrisme.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <memory>

class FenCorrecteurCocoa;

class ModelePrismes : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ModelePrismes(FenCorrecteurCocoa& fenetre, QObject* parent = nullptr);

    // A new tree (the view shows it from scratch).
    void metsRacine(std::shared_ptr<ItemPrisme> racine);
    ItemPrisme* racine() const { return maRacine.get(); }
    QModelIndex indexPour(const ItemPrisme* item) const;
    ItemPrisme* itemPour(const QModelIndex& index) const;

    // Changes of a parent's children, told to the view.
    void debutInsertion(ItemPrisme* parent, long index);
    void finInsertion();
    void debutRetrait(ItemPrisme* parent, long index);
    void finRetrait();
    bool deplaceEnfant(ItemPrisme* parent, long de, long vers);
    // A row (and its children) drawn again.
    void rechargeItem(const ItemPrisme* item, bool enfants);

    QModelIndex index(int rangee, int colonne, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* donnees, Qt::DropAction action, int rangee, int colonne,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* donnees, Qt::DropAction action, int rangee, int colonne,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }

private:
    FenCorrecteurCocoa& maFenetre;
    std::shared_ptr<ItemPrisme> maRacine;
};
