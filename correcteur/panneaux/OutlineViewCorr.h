#pragma once

// OutlineViewCorr: the outline of the corrector's list of detections. Over a tree view it lets its
// delegate decide row levels, disclosure triangles, clicks, context menus and arrow-key moves, and
// reduces the indentation on demand. The tree view indents every level alike, so the outline sets
// its indentation to 0 and places triangles and cells itself (GeometrieListeCorr.h); it paints whole
// rows (background, selection and state mark through DetectionRowView), the cells through the item
// delegate, and hands the mouse to the case-count badge of a drawn cell, which gets no events of its
// own.
//
// Rows are model indexes of column 0 (an invalid index: no row). The delegate and the data source are
// optional and not owned; each hook defaults to the plain tree view's behaviour.

#include "correcteur/panneaux/AssistantListeCorr.h"
#include "correcteur/panneaux/DetectionRowView.h"
#include "correcteur/panneaux/GeometrieListeCorr.h"
#include "correcteur/panneaux/VueCelluleNbCas.h"

#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CtrlCorrecteur;
class DelegueCellulesVues;
class QMenu;
class QMimeData;
class OutlineViewCorr;

class OutlineViewCorrDelegate {
public:
    virtual ~OutlineViewCorrDelegate() = default;

    // A left click on a row (invalid: below the rows): true consumes it.
    virtual bool outlineViewClicSurRangee(OutlineViewCorr& outline, const QModelIndex& rangee) { return false; }
    // Whether the row shows its disclosure triangle; nothing when the delegate does not say.
    virtual std::optional<bool> outlineViewDessineTriangle(OutlineViewCorr& outline, const QModelIndex& rangee) {
        return std::nullopt;
    }
    // The row's indentation level; the tree depth by default.
    virtual int outlineViewLevelForItem(OutlineViewCorr& outline, const QModelIndex& item);
    // Context menus; the outline's own menu by default.
    virtual QMenu* outlineViewMenuForItem(OutlineViewCorr& outline, const QModelIndex& item);
    virtual QMenu* outlineViewMenuPourAucuneRangee(OutlineViewCorr& outline);
    // Told before the arrow keys move the selection.
    virtual void outlineViewMoveDown(OutlineViewCorr& outline) {}
    virtual void outlineViewMoveUp(OutlineViewCorr& outline) {}
    virtual bool outlineViewShouldSelectItem(OutlineViewCorr& outline, const QModelIndex& item) { return true; }
    // The row's height, the outline's row height by default.
    virtual double outlineViewHeightOfRowByItem(OutlineViewCorr& outline, const QModelIndex& item);
};

class OutlineViewCorrDataSource {
public:
    virtual ~OutlineViewCorrDataSource() = default;
    // Writes the items (column-0 indexes, in row order) for a copy; false when it writes nothing.
    virtual bool outlineViewWriteItemsToPasteboard(OutlineViewCorr& outline, const std::vector<QModelIndex>& items,
                                                   QMimeData& donnees) {
        return false;
    }
};

class OutlineViewCorr : public QTreeView {
    Q_OBJECT

public:
    explicit OutlineViewCorr(QWidget* parent = nullptr);
    ~OutlineViewCorr() override;

    AssistantListeCorr* assistant() const { return monAssistant; }
    // Sets up the look and the keys (the assistant's part).
    void awakeFromNib();

    void MetsDelegate(OutlineViewCorrDelegate* delegate) { monDelegate = delegate; }
    OutlineViewCorrDelegate* DonneDelegate() const { return monDelegate; }
    void MetsDataSource(OutlineViewCorrDataSource* source) { maSource = source; }
    OutlineViewCorrDataSource* DonneDataSource() const;
    void MetsMenu(QMenu* menu) { monMenu = menu; }
    QMenu* DonneMenu() const { return monMenu; }

    // Makes the item delegate that draws the cells of the list of detections, and keeps it.
    DelegueCellulesVues* InstalleCellulesDetections();
    DelegueCellulesVues* DonneDelegueCellules() const { return monDelegueCellules; }
    // Handed to the title cells, which keep it without owning it.
    void MetsCtrlCorrecteur(CtrlCorrecteur* controleur) { monCtrl = controleur; }

    bool reduitIndentation() const { return monReduitIndentation; }
    void setReduitIndentation(bool reduit);
    double indentationPerLevel() const { return monIndentation; }
    void setIndentationPerLevel(double indentation);
    double rowHeight() const { return assistant()->DonneHauteurRangee(); }

    // The plain tree depth of an item, and the level the delegate gives.
    int levelForItem(const QModelIndex& item) const;
    int tolvane_levelForItem(const QModelIndex& item);
    int tolvane_levelForRow(const QModelIndex& rangee) { return tolvane_levelForItem(rangee); }

    // Algorithms of the row geometry, in viewport coordinates.
    RangeeListe DonneRangeeListe(const QModelIndex& index);
    QRectF frameOfOutlineCellAtRow(const QModelIndex& rangee);
    QRectF frameOfCellAtColumnRow(int colonne, const QModelIndex& rangee);

    // The menu for a context click at a point of the viewport, after selecting the clicked row.
    QMenu* menuForEvent(const QPoint& position);
    // Copies the selected rows through the data source.
    void copy();
    Qt::DropActions draggingSourceOperationMask() const { return Qt::CopyAction; }

    // The height a row takes (its own plus the spacing below it).
    int DonneHauteurRangee(const QModelIndex& index);

    QRect visualRect(const QModelIndex& index) const override;

    // How the menu of a drawn pop-up of corrections opens: the chosen index, −1 for none. By default
    // a menu under the pop-up.
    using OuvertureMenu = std::function<int(const QStringList& choix, int courant, const QPoint& global)>;
    void MetsOuvertureMenu(OuvertureMenu ouverture) { monOuverture = std::move(ouverture); }

    // The row view shared by every row.
    DetectionRowView& DonneVueRangee() { return maVueRangee; }

    // The badge of a drawn cell, its mouse state and the row it belongs to.
    const QPersistentModelIndex& DonneIndexBadge() const { return monIndexBadge; }
    const VueCelluleNbCas::EtatSouris& DonneEtatBadge() const { return monEtatBadge; }

protected:
    bool event(QEvent* evenement) override;
    bool viewportEvent(QEvent* evenement) override;
    // The arrows pass over the rows the delegate does not let the user select.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void drawRow(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    virtual void AfficheMenu(QMenu* menu, const QPoint& positionGlobale);

private:
    friend class DelegueCellulesDetections;
    QRect DonneCadreColonne(int colonne, const QModelIndex& index) const;
    RangeeListe DonneRangeeListeConst(const QModelIndex& index) const;
    // The drawing options of the row's cell at `index`, over its rectangle in the view.
    QStyleOptionViewItem OptionPour(const QModelIndex& index) const;
    void DessineTriangle(QPainter& peintre, const QRectF& cadre, bool ouvert, const QColor& couleur) const;
    // Hands a mouse event to the badge of the cell under the point; true when the badge took it.
    bool RouteSourisBadge(VueCelluleNbCas::eSouris evenement, const QPoint& position);
    void OublieBadge();
    // A press on the pop-up of a drawn cell opens its menu; true when there was one under the point.
    bool OuvrePopUp(const QPoint& position);

    // Made in the constructor's body: creating it sends the view a child event, which must not find
    // an unset pointer.
    AssistantListeCorr* monAssistant = nullptr;
    OutlineViewCorrDelegate* monDelegate = nullptr;
    OutlineViewCorrDataSource* maSource = nullptr;
    QMenu* monMenu = nullptr;
    DelegueCellulesVues* monDelegueCellules = nullptr;
    CtrlCorrecteur* monCtrl = nullptr;
    bool monReduitIndentation = false;
    double monIndentation = 16;
    mutable DetectionRowView maVueRangee;
    QPersistentModelIndex monIndexBadge;
    VueCelluleNbCas::EtatSouris monEtatBadge;
    OuvertureMenu monOuverture;
};
