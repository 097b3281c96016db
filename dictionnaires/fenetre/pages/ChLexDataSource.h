#pragma once

// The outline of the lexical-field page: its rows, its data source and its delegate.
//
// Rows (ConstruisRacineChLex): with two or more senses, one row per sense whose label is not empty
// ("TitreSansCardinalitay", "kCleCombiEstSens"), its categories below it; the categories of a single
// sense, or of a sense without label, at the top level. Each category row holds its words, truncated
// when the words, the categories or the senses are two or more. A word row carries its sense and
// entry ("Sens", "ChLex": their addresses in the controller's results), its value and degree bits,
// and leaves its word, strength and category unloaded until first shown (the loader asks the
// controller for them then).
//
// The rows point into the controller's results: a root is built from the results the controller
// holds, and must be dropped whenever those go (a refresh, a word without lexical field).
//
// Main thread only.

#include "fondation/qt/DOutlineViewDataSource.h"
#include "fondation/qt/DOutlineViewDelegate.h"

#include <memory>

class ChampLexicalViewController;
class CtrlChampLexical;
class EntreeChLex;
class ResultatsChLex;
class SensChLex;

inline const ClefDOV kClefCategChLex{u"Categ"};
inline const ClefDOV kClefSensChLex{u"Sens"};
inline const ClefDOV kClefEntreeChLex{u"ChLex"};

// The rows of the results; the word rows load their texts through the controller.
std::shared_ptr<LigneDOV> ConstruisRacineChLex(const ResultatsChLex& resultats, CtrlChampLexical& ctrl);
// What a word row points to; null for another row.
const EntreeChLex* DonneEntreeChLex(const LigneDOV* ligne);
const SensChLex* DonneSensChLex(const LigneDOV* ligne);

class ChLexDataSource : public DOutlineViewDataSource {
    Q_OBJECT
public:
    explicit ChLexDataSource(ChampLexicalViewController* page);
    void setMonTab(ChampLexicalViewController* page) { maPage = page; }

    // While stale, none; a word row's values are loaded from the controller when first asked.
    ValeurDOV objectValueForTableColumn(IOutlineViewDOV* vue, ClefDOV colonne, LigneDOV& ligne) override;
    // The word rows by the descriptors in turn (the controller's CompareMots: "Premiere" by word,
    // "Categ" by category, any other by strength); the selection kept.
    void outlineViewSortDescriptorsDidChange(DOutlineView& vue, const std::vector<DescripteurTri>& anciens) override;

    ChampLexicalViewController* monTab() const { return maPage; }

private:
    ChampLexicalViewController* maPage;
};

class ChLexDelegate : public DOutlineViewDelegate {
    Q_OBJECT
public:
    explicit ChLexDelegate(ChampLexicalViewController* page);
    void setMonTab(ChampLexicalViewController* page) { maPage = page; }

    // The outline's row height, × 2.2 for a sense row, × the text size factor, rounded.
    std::optional<double> outlineViewHeightOfRowByItem(DOutlineView& vue, LigneDOV& item) override;
    void outlineViewSelectionDidChange(DOutlineView& vue) override;
    // With the Alt key of the click.
    void doubleCliqueLigne(DOutlineView& vue) override;
    QMenu* outlineViewMenuForTableColumn(DOutlineView& vue, int colonne, LigneDOV* item) override;

    ChampLexicalViewController* monTab() const { return maPage; }

private:
    ChampLexicalViewController* maPage;
};
