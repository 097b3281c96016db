#pragma once

// The table of a favourites sheet: the rows on display (built on demand, dropped after each change),
// a sort that follows the header's indicator with the program's locale comparison, and the cells'
// side margins.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One row: what the sheet acts on (a position in the controller's list, an article number) and the
// text of each column.
struct LigneFavori {
    std::uint64_t cle = 0;
    QStringList textes;
};

class ModeleFavoris : public QAbstractTableModel {
    Q_OBJECT
public:
    using Constructeur = std::function<std::vector<LigneFavori>()>;

    ModeleFavoris(QStringList identifiants, QStringList titres, Constructeur constructeur, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The text under the column; nothing for a row beyond the cache.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QStringList& DonneIdentifiants() const { return mesIdentifiants; }
    // The rows, built when they were dropped.
    const std::vector<LigneFavori>& DonneCache() const;
    // Drops the rows: the views read them again, rebuilt.
    void VideCache();

private:
    QStringList mesIdentifiants;
    QStringList mesTitres;
    Constructeur monConstructeur;
    mutable std::optional<std::vector<LigneFavori>> monCache;
};

// Texts compare as users read them, case ignored (UniChaine::CompareLocale).
class ProxyTriFavoris : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& gauche, const QModelIndex& droite) const override;
};

// Left margin 16 points for the first column and 8 for the others; right 16 for the last, 8 otherwise.
class DelegueMargesFavoris : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kMargeBord = 16;
    static constexpr int kMargeInterieure = 8;

    using QStyledItemDelegate::QStyledItemDelegate;
    static int DonneMargeGauche(int colonne) { return colonne == 0 ? kMargeBord : kMargeInterieure; }
    static int DonneMargeDroite(int colonne, int nbColonnes) {
        return colonne == nbColonnes - 1 ? kMargeBord : kMargeInterieure;
    }

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
