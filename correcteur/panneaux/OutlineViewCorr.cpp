/*
 * Draws an outline and answers its mouse and keys, placing cells and triangles by its own geometry
 * instead of the tree view's. Row height, level, selection and clicks are put to monDelegate when
 * there is one. Painting and hit tests both build their frames from DonneRangeeListeConst, so a
 * click is judged against what was drawn. The badge's mouse state lives in the view
 * (monIndexBadge, monEtatBadge) and is put back on the shared cell when it is used for that row.
 * Badges and pop-ups answer the mouse only once InstalleCellulesDetections has run.
 */
#include "correcteur/panneaux/OutlineViewCorr.h"

#include "correcteur/panneaux/CelluleCorr.h"
#include "correcteur/panneaux/CellulesDetections.h"

#include "fondation/qt/CelluleTableVue.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Rounds outwards so that no edge is cut: x 10.4 with a width of 20.2 ends at 30.6 and becomes x
// 10, width 21.
QRect VersQRect(const CadreListe& c) {
    return QRectF(c.x, c.y, c.largeur, c.hauteur).toAlignedRect();
}

// The row background belongs to the outline's row view: the cells' delegate paints none.
class SansFondDeRangee : public CelluleRangeeSourceList {
public:
    void drawSelectionInRect(QPainter*, const QStyleOptionViewItem&) const override {}
};

} // namespace

// ---- OutlineViewCorrDelegate defaults

int OutlineViewCorrDelegate::outlineViewLevelForItem(OutlineViewCorr& outline, const QModelIndex& item) {
    // Must ask levelForItem and not tolvane_levelForItem, which calls the delegate and would come
    // back here without end.
    return outline.levelForItem(item);
}

QMenu* OutlineViewCorrDelegate::outlineViewMenuForItem(OutlineViewCorr& outline, const QModelIndex&) {
    return outline.DonneMenu();
}

QMenu* OutlineViewCorrDelegate::outlineViewMenuPourAucuneRangee(OutlineViewCorr& outline) {
    return outline.DonneMenu();
}

// The answer is the height without spacing: OutlineViewCorr::DonneHauteurRangee adds the spacing
// to whatever the delegate returns, so an override that included it would count it twice.
double OutlineViewCorrDelegate::outlineViewHeightOfRowByItem(OutlineViewCorr& outline, const QModelIndex&) {
    return outline.rowHeight();
}

// ---- The cells' delegate: row heights come from the outline

class DelegueCellulesDetections : public DelegueCellulesVues {
public:
    explicit DelegueCellulesDetections(OutlineViewCorr* outline)
        : DelegueCellulesVues(&CreeCelluleDetection, outline), monOutline(outline) {}

    // The row's height is the list's answer; a cell fills its column. No cell is laid out for it: the
    // tree view asks the height of every row above the one it places.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(std::max(0, option.rect.width()), monOutline->DonneHauteurRangee(index));
    }

private:
    OutlineViewCorr* monOutline;
};

// ---- OutlineViewCorr

OutlineViewCorr::OutlineViewCorr(QWidget* parent) : QTreeView(parent) {
    monAssistant = new AssistantListeCorr(this);
    // Triangles and cells are placed by the outline's own rules.
    setIndentation(0);
    setRootIsDecorated(false);
    // Rows differ in height; with uniform heights the tree view would measure one row and use its
    // height for the others.
    setUniformRowHeights(false);
    // Without tracking, moves arrive only while a button is held, and neither the badge's hover
    // state nor the pointing hand would follow the mouse.
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    header()->setStretchLastSection(true);
    monOuverture = &CelluleCorrPopup::OuvreMenuChoix;
}

// The assistant goes first: the base widget's destruction still sends events (focus), which the
// assistant's filter would otherwise read through a view that is no longer one.
OutlineViewCorr::~OutlineViewCorr() {
    // The member is already null while the assistant is being deleted, so event() and
    // viewportEvent() take their plain path if an event arrives meanwhile.
    delete std::exchange(monAssistant, nullptr);
}

void OutlineViewCorr::awakeFromNib() {
    monAssistant->awakeFromNib();
}

OutlineViewCorrDataSource* OutlineViewCorr::DonneDataSource() const {
    // A source set explicitly wins over the model. The result is null when there is none and the
    // model does not implement the interface; copy() then does nothing.
    return maSource ? maSource : dynamic_cast<OutlineViewCorrDataSource*>(model());
}

DelegueCellulesVues* OutlineViewCorr::InstalleCellulesDetections() {
    auto* delegue = new DelegueCellulesDetections(this);
    delegue->MetsGenre([](const QModelIndex& index) {
        return static_cast<int>(DonneGenreCellule(index.data(kRoleIdentifiantCellule).toString()));
    });
    delegue->MetsVueRangee(std::make_shared<SansFondDeRangee>());
    delegue->MetsConfiguration([this](CelluleTableVue& cellule, const QModelIndex& index) {
        // The margins follow the list's scroll bars.
        if (cellule.style() != style())
            cellule.setStyle(style());
        if (auto* titre = dynamic_cast<CelluleTitre*>(&cellule))
            titre->setCtrlCorrecteur(monCtrl);
        // The right margins follow the style just given.
        if (auto* cardinalite = dynamic_cast<CelluleCardinalitay*>(&cellule))
            cardinalite->updateConstraints();
        if (auto* correction = dynamic_cast<CelluleCorrection*>(&cellule)) {
            correction->updateConstraints();
            // The one badge serves every row: only the row under the mouse shows its state.
            if (monIndexBadge.isValid() && monIndexBadge == index)
                correction->vueNbCas()->MetsEtatSouris(monEtatBadge);
        }
    });
    setItemDelegate(delegue);
    monDelegueCellules = delegue;
    return delegue;
}

void OutlineViewCorr::setReduitIndentation(bool reduit) {
    // The frames are worked out from this flag at each paint and hit test, so a repaint is enough
    // to show the change.
    monReduitIndentation = reduit;
    viewport()->update();
}

void OutlineViewCorr::setIndentationPerLevel(double indentation) {
    monIndentation = indentation;
    viewport()->update();
}

// Counts the ancestors below the root index: a top row gives 0, its child 1, its grandchild 2. An
// invalid index gives -1, which keeps it apart from a top row.
int OutlineViewCorr::levelForItem(const QModelIndex& item) const {
    int niveau = 0;
    for (QModelIndex i = item.parent(); i.isValid() && i != rootIndex(); i = i.parent())
        ++niveau;
    return item.isValid() ? niveau : -1;
}

int OutlineViewCorr::tolvane_levelForItem(const QModelIndex& item) {
    // The level used for placing, which the delegate may make different from the real depth.
    // DonneRangeeListeConst passes on both, this one as niveau and the depth as niveauArbre.
    return monDelegate ? monDelegate->outlineViewLevelForItem(*this, item) : levelForItem(item);
}

int OutlineViewCorr::DonneHauteurRangee(const QModelIndex& index) {
    // Asked for column 0 whatever the cell, so that the cells of one row cannot disagree on its
    // height. The sum is rounded once, after the spacing is added: 17.5 with a spacing of 2 gives
    // 19.5, hence 20.
    const QModelIndex rangee = index.siblingAtColumn(0);
    const double hauteur =
        monDelegate ? monDelegate->outlineViewHeightOfRowByItem(*this, rangee) : assistant()->DonneHauteurRangee();
    return static_cast<int>(std::lround(hauteur + assistant()->DonneEspacement().height()));
}

QRect OutlineViewCorr::DonneCadreColonne(int colonne, const QModelIndex& index) const {
    // The base version is named on purpose: this class's visualRect reaches this method through
    // DonneRangeeListeConst, and calling it here would never end.
    const QRect rangee = QTreeView::visualRect(index.siblingAtColumn(0));
    const int logique = colonne < 0 ? 0 : colonne;
    // A negative column means the whole row, shifted by the scrolling and at least as wide as the
    // viewport. With a header of 500, a viewport of 300 and an offset of 40, the frame starts at
    // -40 and is 500 wide.
    if (colonne < 0)
        return QRect(-horizontalOffset(), rangee.y(), std::max(viewport()->width(), header()->length()),
                     rangee.height());
    return QRect(header()->sectionViewportPosition(logique), rangee.y(), header()->sectionSize(logique),
                 rangee.height());
}

RangeeListe OutlineViewCorr::DonneRangeeListeConst(const QModelIndex& index) const {
    // The delegate's questions take a non-const outline, yet painting and visualRect are const.
    // The cast only bridges the two: a delegate asked from here is often in the middle of a paint
    // and must not change the rows.
    auto& moi = const_cast<OutlineViewCorr&>(*this);
    const QModelIndex rangee = index.siblingAtColumn(0);
    RangeeListe r;
    const QRect colonne = DonneCadreColonne(index.column(), index);
    r.colonne = CadreListe{double(colonne.x()), double(colonne.y()), double(colonne.width()), double(colonne.height())};
    r.indiceColonne = index.column();
    r.niveauArbre = levelForItem(rangee);
    r.niveau = moi.tolvane_levelForItem(rangee);
    r.indentation = monIndentation;
    r.reduitIndentation = monReduitIndentation;
    if (monDelegate)
        r.dessineTriangle = monDelegate->outlineViewDessineTriangle(moi, rangee);
    return r;
}

RangeeListe OutlineViewCorr::DonneRangeeListe(const QModelIndex& index) {
    return DonneRangeeListeConst(index);
}

QRectF OutlineViewCorr::frameOfOutlineCellAtRow(const QModelIndex& rangee) {
    // The empty rectangle contains no point, so a hit test on no row fails without a check of its
    // own.
    if (!rangee.isValid())
        return QRectF();
    const CadreListe c = DonneCadreTriangle(DonneRangeeListe(rangee.siblingAtColumn(0)));
    return QRectF(c.x, c.y, c.largeur, c.hauteur);
}

QRectF OutlineViewCorr::frameOfCellAtColumnRow(int colonne, const QModelIndex& rangee) {
    if (!rangee.isValid())
        return QRectF();
    // A negative column is read as column 0 here, unlike in DonneCadreColonne, where it stands for
    // the whole row.
    const CadreListe c = DonneCadreCellule(DonneRangeeListe(rangee.siblingAtColumn(std::max(colonne, 0))));
    return QRectF(c.x, c.y, c.largeur, c.hauteur);
}

QRect OutlineViewCorr::visualRect(const QModelIndex& index) const {
    // The inherited rectangle serves as the test of visibility: it is empty for a row under a
    // closed parent or a hidden column, and such an index must not be given a frame by the
    // geometry below.
    const QRect herite = QTreeView::visualRect(index);
    if (!index.isValid() || herite.isEmpty())
        return herite;
    return VersQRect(DonneCadreCellule(DonneRangeeListeConst(index)));
}

void OutlineViewCorr::drawRow(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The tree view's own drawRow is not called, so the whole row is painted here, back to front:
    // background, selection, cells, triangle, then the state layer. Changing that order would let
    // one layer hide another.
    const QRect rangee(-horizontalOffset(), option.rect.y(), std::max(viewport()->width(), header()->length()),
                       option.rect.height());
    const bool selectionnee = selectionModel() && selectionModel()->isSelected(index.siblingAtColumn(0));

    maVueRangee.MetsValeurs(index);
    maVueRangee.setBackgroundColor(palette().color(QPalette::Base));
    maVueRangee.setSansSelection(selectionMode() == QAbstractItemView::NoSelection);
    maVueRangee.drawBackgroundInRect(*peintre, rangee);
    if (selectionnee)
        maVueRangee.drawSelectionInRect(*peintre, rangee);

    // The states are set and also cleared by hand, since the base drawRow that would set them is
    // bypassed. Selection is read from column 0, so all cells of a row get the same answer.
    QStyleOptionViewItem opt = option;
    opt.widget = this;
    if (selectionnee)
        opt.state |= QStyle::State_Selected;
    else
        opt.state &= ~QStyle::State_Selected;
    if (isActiveWindow())
        opt.state |= QStyle::State_Active;
    else
        opt.state &= ~QStyle::State_Active;
    const int nbColonnes = model() ? model()->columnCount(index.parent()) : 0;
    // Goes through the columns in the order shown, which the user may have changed, and turns each
    // into its logical number. Sections that are hidden or that the model does not have are
    // skipped.
    for (int visuelle = 0; visuelle < header()->count(); ++visuelle) {
        const int logique = header()->logicalIndex(visuelle);
        if (logique < 0 || logique >= nbColonnes || header()->isSectionHidden(logique))
            continue;
        const QModelIndex cellule = index.siblingAtColumn(logique);
        opt.rect = visualRect(cellule);
        // A cell scrolled wholly off the left edge is not painted.
        if (opt.rect.isValid() && opt.rect.right() >= 0)
            itemDelegateForIndex(cellule)->paint(peintre, opt, cellule);
    }

    const QModelIndex premiere = index.siblingAtColumn(0);
    if (model() && model()->hasChildren(premiere)) {
        // Painted after the cells so that they cannot cover it. An empty frame means that this row
        // shows no triangle although it has children.
        const CadreListe triangle = DonneCadreTriangle(DonneRangeeListeConst(premiere));
        if (!triangle.EstVide())
            DessineTriangle(*peintre, QRectF(triangle.x, triangle.y, triangle.largeur, triangle.hauteur),
                            isExpanded(premiere), maVueRangee.couleurTriangle());
    }
    maVueRangee.drawEtatInRect(*peintre, rangee);
}

void OutlineViewCorr::DessineTriangle(QPainter& peintre, const QRectF& cadre, bool ouvert, const QColor& couleur) const {
    const QColor c = couleur.isValid() ? couleur : QColor(112, 112, 112);
    // The points are set around the centre of the frame, whatever its size. For a centre at (10,
    // 10), the open triangle has its corners at (6.5, 8.25), (13.5, 8.25) and (10, 13.5), pointing
    // down; the closed one points right, with its tip at (13.5, 10).
    const double cote = 7;
    const QPointF centre = cadre.center();
    QPainterPath chemin;
    if (ouvert) {
        chemin.moveTo(centre.x() - cote / 2, centre.y() - cote / 4);
        chemin.lineTo(centre.x() + cote / 2, centre.y() - cote / 4);
        chemin.lineTo(centre.x(), centre.y() + cote / 2);
    } else {
        chemin.moveTo(centre.x() - cote / 4, centre.y() - cote / 2);
        chemin.lineTo(centre.x() + cote / 2, centre.y());
        chemin.lineTo(centre.x() - cote / 4, centre.y() + cote / 2);
    }
    chemin.closeSubpath();
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillPath(chemin, c);
    peintre.restore();
}

// ---- Keys

bool OutlineViewCorr::event(QEvent* evenement) {
    if (!monAssistant)
        return QTreeView::event(evenement);
    // It needs a name: it must last until the base class has handled the event, whereas a
    // temporary would end on this line.
    const AssistantListeCorr::EvenementEnCours enCours(*monAssistant, *evenement);
    // Tab never reaches the focus chain: the assistant hands it to the parent.
    if (evenement->type() == QEvent::KeyPress && monAssistant->keyDown(*static_cast<QKeyEvent*>(evenement)))
        return true;
    if (evenement->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(evenement)->matches(QKeySequence::Copy)) {
        // Accepting the override makes Qt deliver the copy keys as an ordinary key press, which
        // keyPressEvent turns into copy(), instead of firing a shortcut set elsewhere in the
        // window.
        evenement->accept();
        return true;
    }
    return QTreeView::event(evenement);
}

bool OutlineViewCorr::viewportEvent(QEvent* evenement) {
    if (!monAssistant)
        return QTreeView::viewportEvent(evenement);
    const AssistantListeCorr::EvenementEnCours enCours(*monAssistant, *evenement);
    return QTreeView::viewportEvent(evenement);
}

QModelIndex OutlineViewCorr::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The tree view proposes the next row, and refused rows are then stepped over in the same
    // direction. With rows A, a refused title and B, Down from A is offered the title and ends on
    // B. Other moves, such as Home or Page Down, are returned unfiltered.
    QModelIndex suivant = QTreeView::moveCursor(action, modifiers);
    if (!monDelegate || (action != MoveUp && action != MoveDown))
        return suivant;
    for (QModelIndex i = suivant; i.isValid();
         i = action == MoveDown ? indexBelow(i.siblingAtColumn(0)) : indexAbove(i.siblingAtColumn(0)))
        if (monDelegate->outlineViewShouldSelectItem(*this, i.siblingAtColumn(0)))
            return i;
    // Nothing the user may select that way: the selection stays.
    return currentIndex();
}

void OutlineViewCorr::keyPressEvent(QKeyEvent* evenement) {
    if (monAssistant->keyDown(*evenement))
        return;
    if (evenement->matches(QKeySequence::Copy)) {
        copy();
        evenement->accept();
        return;
    }
    // The delegate is told before the tree view moves, so during these calls the current row is
    // still the one being left.
    if (monDelegate && evenement->key() == Qt::Key_Down)
        monDelegate->outlineViewMoveDown(*this);
    else if (monDelegate && evenement->key() == Qt::Key_Up)
        monDelegate->outlineViewMoveUp(*this);
    QTreeView::keyPressEvent(evenement);
}

// ---- Mouse

bool OutlineViewCorr::RouteSourisBadge(VueCelluleNbCas::eSouris evenement, const QPoint& position) {
    using eSouris = VueCelluleNbCas::eSouris;
    // A followed press stays with its row; otherwise the row under the mouse.
    QModelIndex index = indexAt(position);
    // The stored index is persistent: if the rows were rebuilt during the press it is invalid, and
    // the row under the mouse is used instead.
    if (monEtatBadge.suivi && monIndexBadge.isValid())
        index = monIndexBadge;
    // Only one row can hold the badge state, so the former row is cleared and repainted before
    // another takes it.
    if (index.isValid() && monIndexBadge.isValid() && index != monIndexBadge)
        OublieBadge();
    if (!index.isValid() || !monDelegueCellules)
        return false;
    const QStyleOptionViewItem option = OptionPour(index);
    // The cast tells whether this row's cell has a badge at all; for other kinds of cell the event
    // is left to the caller.
    auto* cellule = dynamic_cast<CelluleCorrection*>(monDelegueCellules->DonneCellule(index, option));
    if (!cellule)
        return false;
    VueCelluleNbCas* badge = cellule->vueNbCas();
    cellule->MetsHote(this, option.rect.topLeft());
    if (monIndexBadge == index)
        badge->MetsEtatSouris(monEtatBadge);
    // From viewport to badge coordinates: a mouse at (120, 45), a cell at (100, 40) and a badge at
    // (12, 2) in it give (8, 3).
    const QPointF point = QPointF(position - option.rect.topLeft() - badge->pos());
    // The caller reports each free move as an entry; the badge's rectangle decides here whether it
    // is really an entry or an exit.
    if (evenement == eSouris::Entree || evenement == eSouris::Sortie)
        evenement = badge->rect().contains(point.toPoint()) ? eSouris::Entree : eSouris::Sortie;
    const bool pris = badge->TraiteSouris(evenement, point, isActiveWindow());
    const VueCelluleNbCas::EtatSouris etat = badge->DonneEtatSouris();
    // The new state is stored before the repaint that will read it, and the row is repainted only
    // on a change, so that moving within a badge does not redraw it at each step.
    if (etat != monEtatBadge || monIndexBadge != index) {
        monEtatBadge = etat;
        monIndexBadge = index;
        viewport()->update(option.rect);
    }
    return pris;
}

QStyleOptionViewItem OutlineViewCorr::OptionPour(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.widget = this;
    return option;
}

bool OutlineViewCorr::OuvrePopUp(const QPoint& position) {
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || !monDelegueCellules)
        return false;
    const QStyleOptionViewItem option = OptionPour(index);
    auto* cellule = dynamic_cast<CelluleCorrectionPopUp*>(monDelegueCellules->DonneCellule(index, option));
    if (!cellule)
        return false;
    // The button's geometry is relative to its cell, so it is moved by the cell's corner before
    // being compared with a viewport position.
    const QRect bouton = cellule->popUpButton()->geometry().translated(option.rect.topLeft());
    if (!bouton.contains(position))
        return false;
    const int choisi = monOuverture ? monOuverture(cellule->DonneChoix(), cellule->popUpButton()->currentIndex(),
                                                   viewport()->mapToGlobal(bouton.bottomLeft()))
                                    : -1;
    if (choisi >= 0) {
        cellule->MetsHote(this, option.rect.topLeft());
        // changeChoix takes no argument, so the button must already hold the new choice when it is
        // called. A negative answer, meaning nothing was chosen, skips both steps.
        cellule->popUpButton()->setCurrentIndex(choisi);
        cellule->changeChoix();
    }
    // True even when the menu was closed without a choice: the press was on the button, and the
    // tree view must not also take it as a click on the row.
    return true;
}

void OutlineViewCorr::OublieBadge() {
    // The repaint is asked for first, while the index still tells which rectangle to refresh.
    if (monIndexBadge.isValid())
        viewport()->update(visualRect(monIndexBadge));
    monIndexBadge = QPersistentModelIndex();
    monEtatBadge = VueCelluleNbCas::EtatSouris();
}

void OutlineViewCorr::mousePressEvent(QMouseEvent* evenement) {
    const QPoint position = evenement->position().toPoint();
    // The context menu selects the row itself (or, when the delegate refuses it, nothing).
    if (evenement->button() == Qt::RightButton) {
        evenement->accept();
        return;
    }
    const QModelIndex index = indexAt(position);
    const QModelIndex rangee = index.siblingAtColumn(0);
    if (evenement->button() == Qt::LeftButton) {
        // The first taker wins: delegate, triangle, badge, pop-up, then the tree view's own
        // selection. The delegate is asked even for a click below the rows, so it must accept an
        // invalid index.
        if (monDelegate && monDelegate->outlineViewClicSurRangee(*this, rangee)) {
            evenement->accept();
            return;
        }
        // The triangle answers where it is drawn.
        if (rangee.isValid() && model()->hasChildren(rangee) && frameOfOutlineCellAtRow(rangee).contains(position)) {
            setExpanded(rangee, !isExpanded(rangee));
            evenement->accept();
            return;
        }
        if (RouteSourisBadge(VueCelluleNbCas::eSouris::Pression, position) || OuvrePopUp(position)) {
            evenement->accept();
            return;
        }
    }
    QTreeView::mousePressEvent(evenement);
}

void OutlineViewCorr::mouseMoveEvent(QMouseEvent* evenement) {
    const QPoint position = evenement->position().toPoint();
    if (monEtatBadge.suivi) {
        // While the badge follows a press, the tree view is not told of the moves and so cannot
        // start a drag or extend the selection.
        RouteSourisBadge(VueCelluleNbCas::eSouris::Deplacement, position);
        evenement->accept();
        return;
    }
    RouteSourisBadge(VueCelluleNbCas::eSouris::Entree, position);
    // The truncation row's visible text shows the pointing hand.
    bool main = false;
    const QModelIndex index = indexAt(position);
    if (index.isValid() && monDelegueCellules) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        if (auto* troncage = dynamic_cast<CelluleTroncage*>(monDelegueCellules->DonneCellule(index, option))) {
            troncage->MetsHote(this, option.rect.topLeft());
            // Only the rectangle the cell gives for its text counts, moved to viewport
            // coordinates; the rest of the row keeps the normal cursor.
            main = troncage->DonneRectCurseur().translated(option.rect.topLeft()).contains(position);
        }
    }
    if (main)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    QTreeView::mouseMoveEvent(evenement);
}

void OutlineViewCorr::mouseReleaseEvent(QMouseEvent* evenement) {
    if (monEtatBadge.suivi && evenement->button() == Qt::LeftButton) {
        // The tree view never saw the press that the badge took, so it is not given the matching
        // release either.
        RouteSourisBadge(VueCelluleNbCas::eSouris::Relachement, evenement->position().toPoint());
        evenement->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(evenement);
}

void OutlineViewCorr::mouseDoubleClickEvent(QMouseEvent* evenement) {
    // A double click on the badge or the triangle is two clicks there, not the row's action.
    const QPoint position = evenement->position().toPoint();
    const QModelIndex rangee = indexAt(position).siblingAtColumn(0);
    if (rangee.isValid() && model()->hasChildren(rangee) && frameOfOutlineCellAtRow(rangee).contains(position)) {
        // Handled as one more press: unless the delegate takes the clicks, a closed row opens on
        // the first and closes again on the second.
        mousePressEvent(evenement);
        return;
    }
    // The second click is a click too: the rows the delegate answers for (a title that folds) take it.
    if (evenement->button() == Qt::LeftButton && monDelegate &&
        monDelegate->outlineViewClicSurRangee(*this, rangee)) {
        evenement->accept();
        return;
    }
    if (RouteSourisBadge(VueCelluleNbCas::eSouris::Pression, position)) {
        evenement->accept();
        return;
    }
    // The row's double action, even when the first click's selection made the list rebuild its rows
    // (the tree view would then take the second click for a new press).
    if (const QModelIndex index = indexAt(position);
        index.isValid() && evenement->button() == Qt::LeftButton) {
        // Emitted by hand with the cell actually clicked, its column included. The base handler
        // below is left with the other buttons and with clicks outside the rows.
        emit doubleClicked(index);
        evenement->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(evenement);
}

void OutlineViewCorr::leaveEvent(QEvent* evenement) {
    // A press being followed keeps its state when the mouse leaves, so that its release still
    // reaches the row where it began.
    if (!monEtatBadge.suivi)
        OublieBadge();
    viewport()->unsetCursor();
    QTreeView::leaveEvent(evenement);
}

// ---- Context menu and copy

QMenu* OutlineViewCorr::menuForEvent(const QPoint& position) {
    const QModelIndex rangee = indexAt(position).siblingAtColumn(0);
    if (!rangee.isValid())
        return monDelegate ? monDelegate->outlineViewMenuPourAucuneRangee(*this) : monMenu;
    // A row already selected keeps the selection as it is, so a menu opened on one of several
    // selected rows can act on them all. Otherwise the row is selected before the menu is asked
    // for, and the delegate sees the new selection.
    if (selectionModel() && !selectionModel()->isSelected(rangee)) {
        const bool accepte = !monDelegate || monDelegate->outlineViewShouldSelectItem(*this, rangee);
        if (accepte)
            selectionModel()->setCurrentIndex(rangee,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    return monDelegate ? monDelegate->outlineViewMenuForItem(*this, rangee) : monMenu;
}

void OutlineViewCorr::contextMenuEvent(QContextMenuEvent* evenement) {
    if (QMenu* menu = menuForEvent(evenement->pos()))
        AfficheMenu(menu, evenement->globalPos());
    // Accepted even without a menu, or Qt would offer the event to the parent widget, which could
    // open its own.
    evenement->accept();
}

void OutlineViewCorr::AfficheMenu(QMenu* menu, const QPoint& positionGlobale) {
    // popup() returns at once, so the menu must outlive this call; it is not deleted here.
    menu->popup(positionGlobale);
}

void OutlineViewCorr::copy() {
    OutlineViewCorrDataSource* source = DonneDataSource();
    if (!source || !selectionModel())
        return;
    std::vector<QModelIndex> items;
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
        items.push_back(index);
    // In the order the rows show.
    std::sort(items.begin(), items.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        // Rows scrolled above the viewport have a negative y and still sort first: -40, 20, 60.
        return QTreeView::visualRect(a).y() < QTreeView::visualRect(b).y();
    });
    auto donnees = std::make_unique<QMimeData>();
    // The clipboard takes ownership of the data only when the source wrote something. Otherwise
    // the data is freed here and the clipboard keeps its former content.
    if (source->outlineViewWriteItemsToPasteboard(*this, items, *donnees))
        QApplication::clipboard()->setMimeData(donnees.release());
}
