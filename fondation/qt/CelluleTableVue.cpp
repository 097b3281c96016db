/*
 * Shows item-view rows by drawing reusable widgets instead of keeping one per row.
 * DelegueCellulesVues holds one cell per kind and refills it through DonneCellule for painting,
 * sizing, tooltips and editing alike. A cell pointer therefore describes its row only until the
 * next DonneCellule for the same kind. The index being edited is shared state: createEditor sets
 * it, destroyEditor clears it, and DonneCellule reads it to choose the background style.
 */
#include "fondation/qt/CelluleTableVue.h"

#include "fondation/qt/ChampTexte.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

// Dark only for a selected row of an active window whose view has the focus; with no widget in the
// option, focus is assumed.
eStyleFond DonneStyleFondPour(const QStyleOptionViewItem& option) {
    if (!(option.state & QStyle::State_Selected) || !(option.state & QStyle::State_Active))
        return kStyleFondClair;
    const QWidget* vue = option.widget;
    return !vue || vue->hasFocus() ? kStyleFondFonce : kStyleFondClair;
}

// Walks a dotted path from property to property. For "a.b" it reads property a of the root, then b
// in the result, which may be a QVariantMap or a QObject. A null root, an empty path, a missing
// key or a value of another type gives an invalid QVariant.
QVariant DonneValeurPourChemin(const QObject* racine, const QString& chemin) {
    if (!racine || chemin.isEmpty())
        return QVariant();
    const QStringList cles = chemin.split(u'.');
    QVariant valeur = racine->property(cles.front().toUtf8().constData());
    for (qsizetype i = 1; i < cles.size() && valeur.isValid(); ++i) {
        if (valeur.canConvert<QVariantMap>() && valeur.metaType() == QMetaType::fromType<QVariantMap>()) {
            // A copy, which keeps the entry alive while valeur, the map's holder, is overwritten.
            const QVariantMap table = valeur.toMap();
            const auto it = table.constFind(cles[i]);
            valeur = it == table.constEnd() ? QVariant() : *it;
        } else if (QObject* objet = valeur.value<QObject*>()) {
            valeur = objet->property(cles[i].toUtf8().constData());
        } else {
            valeur = QVariant();
        }
    }
    return valeur;
}

// ---- CelluleTableVue

CelluleTableVue::CelluleTableVue(QWidget* parent) : QWidget(parent) {}

void CelluleTableVue::MetsValeurObjet(const QVariant& valeur) {
    maValeur = valeur;
}

void CelluleTableVue::MetsStyleFond(eStyleFond style) {
    monStyleFond = style;
}

// The base cell has no editor; null makes createEditor return null as well.
QWidget* CelluleTableVue::CreeEditeur(QWidget* parent) {
    return nullptr;
}

// In the cell's own coordinates, from the text field's position after layout; without a field, the
// whole cell.
QRect CelluleTableVue::DonneCadreEditeur() const {
    if (monChampTexte)
        return QRect(monChampTexte->mapTo(this, QPoint(0, 0)), monChampTexte->size());
    return rect();
}

// ---- CelluleRangeeSourceList

void CelluleRangeeSourceList::drawSelectionInRect(QPainter* peintre,
                                                  const QStyleOptionViewItem& option) const {
    const QWidget* vue = option.widget;
    QStyle* style = vue ? vue->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, peintre, vue);
}

// ---- DelegueCellulesVues

DelegueCellulesVues::DelegueCellulesVues(Fabrique fabrique, QObject* parent)
    : QStyledItemDelegate(parent), maFabrique(std::move(fabrique)),
      maVueRangee(std::make_shared<CelluleRangeeSourceList>()) {}

DelegueCellulesVues::~DelegueCellulesVues() = default;

void DelegueCellulesVues::MetsVueRangee(std::shared_ptr<const CelluleRangeeSourceList> vue) {
    // paint uses maVueRangee without a test, so null is replaced by the default drawing.
    maVueRangee = vue ? std::move(vue) : std::make_shared<CelluleRangeeSourceList>();
}

// Reaches the cells already made; later ones take the stored factor in CellulePourGenre.
void DelegueCellulesVues::MetsMultiplicateurTaille(double facteur) {
    monMultiplicateur = facteur;
    for (auto& [genre, cellule] : mesCellules)
        cellule->setProperty("textSizeMultiplier", facteur);
}

// Makes the cell on first use and keeps it; the delegate owns it. If there is no factory, or it
// returns null, a bare CelluleTableVue stands in, so the result is never null.
CelluleTableVue* DelegueCellulesVues::CellulePourGenre(int genre) const {
    auto& cellule = mesCellules[genre];
    if (!cellule) {
        cellule.reset(maFabrique ? maFabrique(genre) : nullptr);
        if (!cellule)
            cellule = std::make_unique<CelluleTableVue>();
        // Drawn through the delegate only, never as a window of its own.
        cellule->setAttribute(Qt::WA_DontShowOnScreen);
        // Only for a declared property: setProperty on an unknown name would add a dynamic one.
        if (cellule->metaObject()->indexOfProperty("textSizeMultiplier") >= 0)
            cellule->setProperty("textSizeMultiplier", monMultiplicateur);
    }
    return cellule.get();
}

CelluleTableVue* DelegueCellulesVues::DonneCellule(const QModelIndex& index,
                                                   const QStyleOptionViewItem& option) const {
    CelluleTableVue* cellule = CellulePourGenre(monGenre ? monGenre(index) : 0);
    // Clears what the previous row left before anything is set; maConfiguration comes after the
    // value so that it can adjust the cell.
    cellule->PrepareReutilisation();
    if (option.widget)
        cellule->setFont(option.widget->font());
    cellule->setEnabled(option.state & QStyle::State_Enabled);
    QVariant valeur = index.data(kRoleValeurObjet);
    if (!valeur.isValid())
        valeur = index.data(Qt::DisplayRole);
    cellule->MetsValeurObjet(valeur);
    if (maConfiguration)
        maConfiguration(*cellule, index);
    // The row being edited keeps dark text under its editor.
    const bool enEdition = monIndexEnEdition.isValid() && monIndexEnEdition == index;
    cellule->MetsStyleFond(enEdition ? kStyleFondClair : DonneStyleFondPour(option));
    // sizeHint passes a null rectangle, which leaves the cell's size alone.
    if (option.rect.isValid()) {
        cellule->resize(option.rect.size());
        // The cell is not shown on screen, so its layout is applied here; otherwise the children
        // could keep the geometry of an earlier size.
        if (cellule->layout())
            cellule->layout()->activate();
    }
    return cellule;
}

void DelegueCellulesVues::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The cell draws the content; the row only its background.
    QStyleOptionViewItem fond = opt;
    fond.text.clear();
    fond.icon = QIcon();
    fond.features &= ~QStyleOptionViewItem::HasDisplay & ~QStyleOptionViewItem::HasDecoration;
    maVueRangee->drawSelectionInRect(peintre, fond);

    CelluleTableVue* cellule = DonneCellule(index, opt);
    // Through an image: rendering a widget straight into the painter of another widget's paint event
    // places it by the wrong origin.
    if (opt.rect.isEmpty())
        return;
    const qreal echelle = peintre->device() ? peintre->device()->devicePixelRatioF() : 1.0;
    // In device pixels: a 200 by 20 row at ratio 2 needs 400 by 40, still drawn as 200 by 20.
    QPixmap image(opt.rect.size() * echelle);
    image.setDevicePixelRatio(echelle);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the cell's window background, which would cover the selection
    // drawn just before.
    cellule->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    peintre->drawPixmap(opt.rect.topLeft(), image);
}

QSize DelegueCellulesVues::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    opt.rect = QRect();
    CelluleTableVue* cellule = DonneCellule(index, opt);
    // The larger of each dimension: a hint of 50 by 10 and a minimum of 20 by 18 give 50 by 18.
    return cellule->sizeHint().expandedTo(cellule->minimumSizeHint());
}

bool DelegueCellulesVues::helpEvent(QHelpEvent* evenement, QAbstractItemView* vue,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (evenement && vue && evenement->type() == QEvent::ToolTip && index.isValid()) {
        // The cell may hold another row by now, so it is refilled before its tooltip is read. An
        // empty tooltip leaves the event to the base class.
        const QString bulle = DonneCellule(index, option)->toolTip();
        if (!bulle.isEmpty()) {
            QToolTip::showText(evenement->globalPos(), bulle, vue, option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(evenement, vue, option, index);
}

QWidget* DelegueCellulesVues::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    CelluleTableVue* cellule = DonneCellule(index, option);
    if (!cellule->EstEditable())
        return nullptr;
    QWidget* editeur = cellule->CreeEditeur(parent);
    // Recorded only when an editor exists, since destroyEditor is what clears it.
    if (editeur)
        monIndexEnEdition = index;
    return editeur;
}

// Overridden because the base class would copy the edit role into the editor's user property.
void DelegueCellulesVues::setEditorData(QWidget*, const QModelIndex&) const {
    // The cell filled its editor when it made it.
}

// Nothing is written to the model here: the cell, refilled for this index, receives the editor and
// finishes the edit.
void DelegueCellulesVues::setModelData(QWidget* editeur, QAbstractItemModel*,
                                       const QModelIndex& index) const {
    QStyleOptionViewItem option;
    DonneCellule(index, option)->TermineEdition(editeur);
}

void DelegueCellulesVues::updateEditorGeometry(QWidget* editeur, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    const QRect cadre = DonneCellule(index, option)->DonneCadreEditeur();
    // From cell to view coordinates: a field at (4, 2) in a row at (0, 40) puts the editor at (4,
    // 42).
    editeur->setGeometry(cadre.translated(option.rect.topLeft()));
}

void DelegueCellulesVues::destroyEditor(QWidget* editeur, const QModelIndex& index) const {
    // The test keeps the closing of one editor from clearing the index of another opened since.
    if (monIndexEnEdition == index)
        monIndexEnEdition = QPersistentModelIndex();
    QStyledItemDelegate::destroyEditor(editeur, index);
}
