#pragma once

// The delegate of a DOutlineView: the item delegate that draws its cells, and the object the view
// asks before and after it opens, closes or selects rows, on clicks and for context menus. Pages
// subclass it; every hook has the behaviour below by default, and a view without a delegate keeps
// Qt's own behaviour.
//
// Cells: the row's value for the column (not the data source's: a page may show other values in
// copies and searches), in the row's "Fonte" or the default font, scaled by the text size factor;
// attributed texts keep their own fonts (scaled too) and colours. Text is white on a selected row,
// otherwise the row's "Couleur", or black.

#include "fondation/LigneDOV.h"

#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

#include <optional>

class DOutlineView;
class QMenu;

// What a cell draws, as the delegate prepares it.
struct CelluleDOV {
    bool aUneValeur = false;
    std::optional<TexteAttribue> texteAttribue; // the value, when it is an attributed text
    UniChaine texte;                            // the value as plain text otherwise
    QFont font;                                 // the view's font unless set
    QColor couleurTexte;                        // invalid: the palette's
    bool surlignee = false;                     // drawn on a selected row
};

class DOutlineViewDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit DOutlineViewDelegate(QObject* parent = nullptr);

    void prendsFonteDefaut(std::optional<PoliceTexte> fonte) { maFonteDefaut = std::move(fonte); }
    const std::optional<PoliceTexte>& DonneFonteDefaut() const { return maFonteDefaut; }
    float DonneTextSizeMultiplier() const { return monTextSizeMultiplier; }

    // ---- Hooks
    // Stores the factor and has the view measure its rows again.
    virtual void outlineViewSetTextSizeMultiplier(DOutlineView& vue, float multiplicateur);
    virtual void outlineViewWillDisplayCell(DOutlineView& vue, CelluleDOV& cellule, ClefDOV colonne,
                                            LigneDOV& item);
    // The height of the row's line in its font × the factor, rounded; none: the view's height.
    virtual std::optional<double> outlineViewHeightOfRowByItem(DOutlineView& vue, LigneDOV& item);
    virtual bool outlineViewShouldEditTableColumn(DOutlineView& vue, ClefDOV colonne, LigneDOV& item) {
        return false;
    }
    // No for truncation rows and for parents that cannot be selected.
    virtual bool outlineViewShouldSelectItem(DOutlineView& vue, LigneDOV& item);
    // The row closes (when its parent is open) and loses the selection mark of its subtree.
    virtual void outlineViewItemWillCollapse(DOutlineView& vue, LigneDOV& item);
    // Every fresh opening shows a long list truncated.
    virtual void outlineViewItemWillExpand(DOutlineView& vue, LigneDOV& item);
    // The rows below open and close as they were.
    virtual void outlineViewItemDidExpand(DOutlineView& vue, LigneDOV& item);
    // A click: toggles a parent that cannot be selected; on a truncation row, shows or hides the
    // rest of the list.
    virtual void cliqueLigne(DOutlineView& vue);
    virtual void doubleCliqueLigne(DOutlineView& vue) {}
    // After every change of the selection (rows marked already); nothing by default.
    virtual void outlineViewSelectionDidChange(DOutlineView& vue) {}
    // The menu of a context click on a row (column −1 when none was under the click); the
    // view's own menu by default.
    virtual QMenu* outlineViewMenuForTableColumn(DOutlineView& vue, int colonne, LigneDOV* item);

    // ---- Drawing
    void paint(QPainter* peintre, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return nullptr;
    }

private:
    std::optional<PoliceTexte> maFonteDefaut;
    float monTextSizeMultiplier = 1.0f;
};
