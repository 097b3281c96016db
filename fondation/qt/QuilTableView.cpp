/*
 * Extends QTableView with row-based copy, drag, menus and keyboard handling, most of it open to a
 * delegate and a data source. Copy and drag share one path: the selected rows are collected and
 * the data source writes them into a QMimeData, or refuses. Selection commands go through
 * SelectionneSeule, which checks the range. TableViewPourSurligne adds a selection colour that
 * depends on focus and window activation, recomputed from a saved palette at each change of
 * either.
 */
#include "fondation/qt/QuilTableView.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <set>

// ---- QuilTableViewDelegate

QMenu* QuilTableViewDelegate::tableViewMenuPourAucuneRangee(QuilTableView& table) {
    return table.DonneMenu();
}

QMenu* QuilTableViewDelegate::tableViewMenuForTableColumnRow(QuilTableView& table, int, int) {
    return table.DonneMenu();
}

// ---- QuilTableView

QuilTableView::QuilTableView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragDropMode(QAbstractItemView::DragOnly);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // Focus given while nothing of the table shows goes back where it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* ancien, QWidget* nouveau) {
        // Giving the focus back emits focusChanged again, but the new widget is then no longer
        // this table, so the handler returns at once.
        if (nouveau != this || acceptsFirstResponder())
            return;
        if (ancien && ancien != this && ancien->isVisible())
            ancien->setFocus(Qt::OtherFocusReason);
        else
            clearFocus();
    });
}

QuilTableView::~QuilTableView() = default;

// A source set explicitly wins; otherwise the model serves if it also implements the interface.
// The result is null when neither applies, and callers must test it.
QuilTableViewDataSource* QuilTableView::DonneDataSource() const {
    return maSource ? maSource : dynamic_cast<QuilTableViewDataSource*>(model());
}

// The visible region is empty when the table is hidden or wholly clipped by its parents, as in a
// splitter pane reduced to nothing.
bool QuilTableView::acceptsFirstResponder() const {
    return focusPolicy() != Qt::NoFocus && !visibleRegion().isEmpty();
}

void QuilTableView::focusInEvent(QFocusEvent* evenement) {
    if (!acceptsFirstResponder()) {
        // Nothing of the table shows: tabbing goes on to the next control; any other focus change
        // is undone once it is complete.
        if (evenement->reason() == Qt::TabFocusReason)
            focusNextChild();
        else if (evenement->reason() == Qt::BacktabFocusReason)
            focusPreviousChild();
        // The base handler is skipped, since it may choose a current cell for a focus the table is
        // not keeping.
        return;
    }
    QTableView::focusInEvent(evenement);
}

bool QuilTableView::event(QEvent* evenement) {
    // Copy belongs to the table while it has the focus, whatever the window's shortcuts.
    if (evenement->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(evenement)->matches(QKeySequence::Copy)) {
        // Accepting the override makes Qt send the key as an ordinary press, which keyPressEvent
        // then turns into copy().
        evenement->accept();
        return true;
    }
    return QTableView::event(evenement);
}

void QuilTableView::keyPressEvent(QKeyEvent* evenement) {
    if (evenement->matches(QKeySequence::Copy)) {
        copy();
        evenement->accept();
        return;
    }
    QAbstractItemModel* modele = model();
    const int nbRangees = modele ? modele->rowCount(rootIndex()) : 0;
    // Without a current cell the column is -1, so column 0 is used.
    const int colonne = std::max(0, currentIndex().column());
    switch (evenement->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A false answer means the delegate has dealt with the key, and the selection does not
        // move; true lets the base class move it.
        if (monDelegate && !monDelegate->quilTableViewRecoitLEvenementKeyDown(*this, *evenement)) {
            evenement->accept();
            return;
        }
        break;
    case Qt::Key_Home:
        // Home and End only scroll: the current cell and the selection stay where they are. On an
        // empty table the key is still consumed.
        if (nbRangees > 0)
            scrollTo(modele->index(0, colonne, rootIndex()), QAbstractItemView::EnsureVisible);
        evenement->accept();
        return;
    case Qt::Key_End:
        if (nbRangees > 0)
            scrollTo(modele->index(nbRangees - 1, colonne, rootIndex()), QAbstractItemView::EnsureVisible);
        evenement->accept();
        return;
    default:
        break;
    }
    QTableView::keyPressEvent(evenement);
}

// Returns each selected row once, in ascending order whatever the order of selection. With three
// columns, rows 4 and 2 selected give six indexes but the result {2, 4}.
std::vector<int> QuilTableView::DonneRangeesSelectionnees() const {
    std::set<int> rangees;
    if (selectionModel())
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            rangees.insert(index.row());
    return std::vector<int>(rangees.begin(), rangees.end());
}

// The current row is preferred while it is selected; otherwise the highest selected row is
// returned, or -1 for none. With {2, 4} selected and the current cell on an unselected row 7, the
// answer is 4.
int QuilTableView::DonneRangeeSelectionnee() const {
    if (!selectionModel())
        return -1;
    const QModelIndex courant = currentIndex();
    if (courant.isValid() && selectionModel()->isSelected(courant))
        return courant.row();
    const std::vector<int> rangees = DonneRangeesSelectionnees();
    return rangees.empty() ? -1 : rangees.back();
}

// A row out of range leaves the present selection untouched, and the two methods below rely on
// this at the ends of the table. The current column is kept so that the view does not jump
// sideways.
void QuilTableView::SelectionneSeule(int rangee) {
    QAbstractItemModel* modele = model();
    if (!modele || !selectionModel() || rangee < 0 || rangee >= modele->rowCount(rootIndex()))
        return;
    const int colonne = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(modele->index(rangee, colonne, rootIndex()),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// With nothing selected, -1 + 1 selects row 0. On the last of 10 rows, 9 + 1 = 10 is refused, and
// the range test then prevents a needless scroll.
void QuilTableView::selectionneProchaineLigne() {
    const int rangee = DonneRangeeSelectionnee() + 1;
    SelectionneSeule(rangee);
    if (model() && rangee < model()->rowCount(rootIndex()))
        scrollTo(currentIndex());
}

// Row 0 gives -1 and no selection gives -2; both are refused, so this never wraps round to the
// end.
void QuilTableView::selectionneLignePrecedente() {
    const int rangee = DonneRangeeSelectionnee() - 1;
    SelectionneSeule(rangee);
    if (rangee >= 0)
        scrollTo(currentIndex());
}

void QuilTableView::copy() {
    QuilTableViewDataSource* source = DonneDataSource();
    if (!source)
        return;
    auto donnees = std::make_unique<QMimeData>();
    // The clipboard takes ownership only on success. If the source refuses, the data is freed here
    // and the clipboard keeps its content.
    if (source->tableViewWriteRowsToPasteboard(*this, DonneRangeesSelectionnees(), *donnees))
        QGuiApplication::clipboard()->setMimeData(donnees.release());
}

std::vector<int> QuilTableView::DonneColonnesDrag(const std::vector<int>& proposees) {
    // An empty optional means the delegate has no opinion. An empty list is an answer in itself
    // and leads to a drag without an image.
    if (monDelegate)
        if (std::optional<std::vector<int>> colonnes = monDelegate->tableViewDonneColonnesDrag(*this))
            return *colonnes;
    return proposees;
}

// Paints the given cells into one picture, packed together: rows 2 and 9 come out adjacent even
// though others separate them in the table. A null pixmap is returned when there is nothing to
// draw.
QPixmap QuilTableView::dragImageForRows(const std::vector<int>& rangees, const std::vector<int>& colonnes) {
    QAbstractItemModel* modele = model();
    if (!modele || rangees.empty() || colonnes.empty())
        return QPixmap();
    int largeur = 0, hauteur = 0;
    for (int c : colonnes)
        largeur += columnWidth(c);
    for (int r : rangees)
        hauteur += rowHeight(r);
    if (largeur <= 0 || hauteur <= 0)
        return QPixmap();
    const qreal echelle = devicePixelRatioF();
    // The pixmap is allocated in device pixels while painting stays in logical ones: 200 by 40 at
    // a ratio of 2 makes 400 by 80.
    QPixmap image(QSize(largeur, hauteur) * echelle);
    image.setDevicePixelRatio(echelle);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setOpacity(0.75);
    int y = 0;
    for (int r : rangees) {
        int x = 0;
        for (int c : colonnes) {
            const QModelIndex index = modele->index(r, c, rootIndex());
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = QRect(x, y, columnWidth(c), rowHeight(r));
            // The state is forced so that the delegate paints each cell as selected.
            option.state |= QStyle::State_Selected;
            if (QAbstractItemDelegate* delegue = itemDelegateForIndex(index))
                delegue->paint(&peintre, option, index);
            x += columnWidth(c);
        }
        y += rowHeight(r);
    }
    return image;
}

void QuilTableView::startDrag(Qt::DropActions) {
    // Rows are dragged only when the data source writes them, as for a copy.
    QuilTableViewDataSource* source = DonneDataSource();
    QAbstractItemModel* modele = model();
    const std::vector<int> rangees = DonneRangeesSelectionnees();
    if (!source || !modele || rangees.empty())
        return;
    auto donnees = std::make_unique<QMimeData>();
    if (!source->tableViewWriteRowsToPasteboard(*this, rangees, *donnees))
        return;
    std::vector<int> colonnes;
    // Hidden columns are left out of the image only; the data source has already written the rows
    // and was not told of columns.
    for (int c = 0; c < modele->columnCount(rootIndex()); ++c)
        if (!isColumnHidden(c))
            colonnes.push_back(c);
    auto* drag = new QDrag(this);
    // The drag object takes over the data from the unique_ptr.
    drag->setMimeData(donnees.release());
    drag->setPixmap(dragImageForRows(rangees, DonneColonnesDrag(colonnes)));
    // Copy is the action proposed by default, within what the operation mask allows.
    drag->exec(draggingSourceOperationMask(), Qt::CopyAction);
}

// Finds the menu for a viewport position and may change the selection on the way. The column can
// be -1, to the right of the last one, and is passed to the delegate as it is.
QMenu* QuilTableView::menuForEvent(const QPoint& position) {
    const int rangee = rowAt(position.y());
    const int colonne = columnAt(position.x());
    if (rangee < 0)
        return monDelegate ? monDelegate->tableViewMenuPourAucuneRangee(*this) : monMenu;
    const bool dansLesRangees = model() && rangee < model()->rowCount(rootIndex());
    // A click on an unselected row selects it alone, unless the delegate objects; one on a
    // selected row keeps a multiple selection whole. This comes before the menu is requested, so
    // the delegate sees the selection the menu will act on.
    if (dansLesRangees && selectionModel() && !selectionModel()->isRowSelected(rangee, rootIndex()) &&
        (!monDelegate || monDelegate->tableViewShouldSelectRow(*this, rangee)))
        SelectionneSeule(rangee);
    return monDelegate ? monDelegate->tableViewMenuForTableColumnRow(*this, colonne, rangee) : monMenu;
}

void QuilTableView::contextMenuEvent(QContextMenuEvent* evenement) {
    QPoint position = evenement->pos();
    // A menu opened from the keyboard belongs at the current cell, not at the mouse. Without a
    // visible rectangle the bottom left of the viewport is used, which lies under the rows when
    // they do not fill it.
    if (evenement->reason() == QContextMenuEvent::Keyboard) {
        const QRect cadre = visualRect(currentIndex());
        position = cadre.isValid() ? cadre.center() : QPoint(0, viewport()->height() - 1);
    }
    if (QMenu* menu = menuForEvent(position)) {
        AfficheMenu(menu, viewport()->mapToGlobal(position));
        evenement->accept();
    } else {
        // With no menu, ignoring the event lets the parent widget offer its own.
        evenement->ignore();
    }
}

void QuilTableView::AfficheMenu(QMenu* menu, const QPoint& positionGlobale) {
    menu->popup(positionGlobale);
}

// ---- TableViewPourSurligne

TableViewPourSurligne::TableViewPourSurligne(QWidget* parent)
    : QuilTableView(parent), maPaletteOrigine(palette()) {
    // The initialiser has copied the palette before this first change, so later colours are
    // derived from unmodified values.
    AppliqueCouleurSelection();
}

QColor TableViewPourSurligne::DonneCouleurSelectionTexte() const {
    return maPaletteOrigine.color(QPalette::Active, QPalette::Highlight);
}

// The secondary colour has to differ from the main one, because AppliqueCouleurSelection tells the
// two states apart by comparing colours.
QColor TableViewPourSurligne::DonneCouleurSelectionSecondaire() const {
    const QColor inactive = maPaletteOrigine.color(QPalette::Inactive, QPalette::Highlight);
    // A light grey where the platform has no secondary selection colour of its own.
    return inactive != DonneCouleurSelectionTexte() ? inactive : QColor(212, 212, 212);
}

QColor TableViewPourSurligne::highlightColorForCell() const {
    // A window remembers its focus widget while inactive, so activation has to be tested as well.
    const bool focusDeLaFenetre = window() && window()->focusWidget() == this && isActiveWindow();
    return focusDeLaFenetre ? DonneCouleurSelectionTexte() : DonneCouleurSelectionSecondaire();
}

void TableViewPourSurligne::AppliqueCouleurSelection() {
    const QColor couleur = highlightColorForCell();
    const bool principale = couleur == DonneCouleurSelectionTexte();
    QPalette p = palette();
    for (QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive}) {
        // Both groups receive the same colour: the choice is already made, and Qt's own switch to
        // the inactive group must not alter it.
        p.setColor(groupe, QPalette::Highlight, couleur);
        p.setColor(groupe, QPalette::HighlightedText,
                   principale ? maPaletteOrigine.color(QPalette::Active, QPalette::HighlightedText)
                              : maPaletteOrigine.color(QPalette::Active, QPalette::Text));
    }
    // setPalette triggers changeEvent during the call. The flag keeps the modified palette from
    // being saved as the original and this method from calling itself again.
    monApplication = true;
    setPalette(p);
    monApplication = false;
    viewport()->update();
}

void TableViewPourSurligne::focusInEvent(QFocusEvent* evenement) {
    QuilTableView::focusInEvent(evenement);
    // The base handler may have passed the focus on, so the colour is computed after it, from
    // where the focus ended up.
    AppliqueCouleurSelection();
}

void TableViewPourSurligne::focusOutEvent(QFocusEvent* evenement) {
    QuilTableView::focusOutEvent(evenement);
    AppliqueCouleurSelection();
}

void TableViewPourSurligne::changeEvent(QEvent* evenement) {
    QuilTableView::changeEvent(evenement);
    if (evenement->type() == QEvent::ActivationChange)
        AppliqueCouleurSelection();
    else if (evenement->type() == QEvent::PaletteChange && !monApplication) {
        // A palette change from elsewhere, such as a new theme, becomes the new reference before
        // the selection colour is applied over it.
        maPaletteOrigine = palette();
        AppliqueCouleurSelection();
    }
}
