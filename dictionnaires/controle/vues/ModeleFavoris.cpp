/*
 * Keeps the rows of a favourites table in a cache and draws their cells. The first call that needs
 * rows builds them through monConstructeur, and they stay until VideCache resets the model.
 * ProxyTriFavoris sorts on the displayed texts, and DelegueMargesFavoris applies the same margins
 * to painting and to size hints.
 */
#include "dictionnaires/controle/vues/ModeleFavoris.h"

#include "fondrel/qt/ConversionsQt.h"

#include <QPainter>

ModeleFavoris::ModeleFavoris(QStringList identifiants, QStringList titres, Constructeur constructeur, QObject* parent)
    : QAbstractTableModel(parent), mesIdentifiants(std::move(identifiants)), mesTitres(std::move(titres)),
      monConstructeur(std::move(constructeur)) {}

const std::vector<LigneFavori>& ModeleFavoris::DonneCache() const {
    // An empty list is cached as well: the optional tells rows not yet built from a list with no
    // rows.
    if (!monCache)
        monCache = monConstructeur ? monConstructeur() : std::vector<LigneFavori>();
    return *monCache;
}

void ModeleFavoris::VideCache() {
    beginResetModel();
    // Dropped inside the reset, so that the views give up their old indexes. References obtained
    // from DonneCache end here.
    monCache.reset();
    endResetModel();
}

int ModeleFavoris::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(DonneCache().size());
}

int ModeleFavoris::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mesIdentifiants.size());
}

QVariant ModeleFavoris::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    const std::vector<LigneFavori>& lignes = DonneCache();
    if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= lignes.size())
        return QVariant();
    const QStringList& textes = lignes[static_cast<std::size_t>(index.row())].textes;
    // A row with fewer texts than columns shows empty cells.
    return index.column() < textes.size() ? QVariant(textes[index.column()]) : QVariant(QString());
}

QVariant ModeleFavoris::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= mesTitres.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return mesTitres[section];
}

bool ProxyTriFavoris::lessThan(const QModelIndex& gauche, const QModelIndex& droite) const {
    const UniChaine a = DepuisQString(gauche.data().toString());
    const UniChaine b = DepuisQString(droite.data().toString());
    return a.CompareLocale(b, true) < 0;
}

void DelegueMargesFavoris::paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The selection fills the whole cell; only the text keeps off its sides.
    QStyleOptionViewItem fond(option);
    initStyleOption(&fond, index);
    // Without its text, this first pass draws the background and selection over the full cell; the
    // text is drawn apart below.
    fond.text.clear();
    const QWidget* vue = option.widget;
    QStyle* style = vue ? vue->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &fond, peintre, vue);
    QStyleOptionViewItem texte(option);
    initStyleOption(&texte, index);
    // With two columns, the first loses 16 on the left and 8 on the right, the second 8 and 16.
    texte.rect.adjust(DonneMargeGauche(index.column()), 0,
                      -DonneMargeDroite(index.column(), index.model()->columnCount()), 0);
    texte.backgroundBrush = Qt::NoBrush;
    texte.state &= ~QStyle::State_HasFocus;
    texte.showDecorationSelected = false;
    if (style) {
        const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &texte, vue);
        const QPalette::ColorRole role =
            texte.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        const QString elide = texte.fontMetrics.elidedText(texte.text, texte.textElideMode, zone.width());
        style->drawItemText(peintre, zone, static_cast<int>(texte.displayAlignment), texte.palette, true, elide, role);
    }
}

QSize DelegueMargesFavoris::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize taille = QStyledItemDelegate::sizeHint(option, index);
    // Gives back what paint takes off: 24 for either cell of a two-column table, 32 for a single
    // column.
    taille.rwidth() += DonneMargeGauche(index.column()) + DonneMargeDroite(index.column(), index.model()->columnCount());
    return taille;
}
