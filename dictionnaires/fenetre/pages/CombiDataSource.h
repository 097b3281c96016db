#pragma once

// CombiDataSource and CombiDelegate: the data source and the delegate of the co-occurrences page's
// outline (CooccurrencesViewController).
//
// The data rows (an entry, a sub-entry) keep the address of their entry of the controller's results
// under "CombiAffichee"; their text ("Premiere") and strength ("Force") stay unloaded until first
// shown, filtered or sorted, and are then asked of the page's controller once and kept in the row.
// Sorting goes through the controller's comparison of entries (column 2 the text, 3 the strength;
// order 1 ascending, 2 descending): senses and categories keep the results' order, entries move within
// their category and sub-entries within their entry.
//
// Main thread only.

#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/DOutlineViewDelegate.h"
#include "lexivor/ResultatsCombis.h"

#include <memory>

class CooccurrencesViewController;
class CtrlCombinatoire;

// The key of an entry's address in its row.
inline const ClefDOV kClefCombiAfficheeDOV{u"CombiAffichee"};

// The entry a row points into; null for a title row.
const EntreeCombi* DonneEntreeCombi(const LigneDOV& ligne);
// The row of an entry (a sub-entry row when `sousEntree`), its text and strength left to load from
// `ctrl` on first need.
std::unique_ptr<LigneDOV> CreeLigneCombi(const EntreeCombi& entree, const CtrlCombinatoire& ctrl, bool tronque,
                                         const std::shared_ptr<LazyLigneDOV>& chargeur);
// What loads the text and strength of data rows from a controller.
std::shared_ptr<LazyLigneDOV> CreeChargeurCombi(const CtrlCombinatoire* ctrl);
// The order of two rows under a column code and an order: negative, 0 or positive; rows without an
// entry are equal to every row.
int CompareLignesCombi(const LigneDOV& a, const LigneDOV& b, CtrlCombinatoire& ctrl, int colonne, int ordre);

class CombiDataSource : public DOutlineViewDataSource {
    Q_OBJECT
public:
    explicit CombiDataSource(QObject* parent = nullptr) : DOutlineViewDataSource(parent) {}
    void setMonTab(CooccurrencesViewController* page) { monTab = page; }

    // Nothing while the data are stale; the row's value otherwise (loaded on first need).
    ValeurDOV objectValueForTableColumn(IOutlineViewDOV* vue, ClefDOV colonne, LigneDOV& ligne) override;
    // Under one deferred reload, by the first descriptor, the selection kept.
    void outlineViewSortDescriptorsDidChange(DOutlineView& vue, const std::vector<DescripteurTri>& anciens) override;

private:
    CooccurrencesViewController* monTab = nullptr;
};

class CombiDelegate : public DOutlineViewDelegate {
    Q_OBJECT
public:
    explicit CombiDelegate(QObject* parent = nullptr) : DOutlineViewDelegate(parent) {}
    void setMonTab(CooccurrencesViewController* page) { monTab = page; }

    void outlineViewSelectionDidChange(DOutlineView& vue) override;
    void doubleCliqueLigne(DOutlineView& vue) override;
    QMenu* outlineViewMenuForTableColumn(DOutlineView& vue, int colonne, LigneDOV* item) override;
    // The outline's row height, × 2.2 for a sense row, × the text size factor, rounded.
    std::optional<double> outlineViewHeightOfRowByItem(DOutlineView& vue, LigneDOV& item) override;
    // Nothing is drawn from the rows of a tree being replaced.
    void outlineViewWillDisplayCell(DOutlineView& vue, CelluleDOV& cellule, ClefDOV colonne, LigneDOV& item) override;

private:
    CooccurrencesViewController* monTab = nullptr;
};
