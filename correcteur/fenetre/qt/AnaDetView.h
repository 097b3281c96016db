#pragma once

// The rows of the detailed-analysis window and their printing:
//  - LignesAnaDet: the lines of an analysis tree (attributed text), one row of one column;
//  - DelegueLignesAnaDet: draws a line as rich text (a line break makes the row taller);
//  - AnaDetView: the print view that stacks the trees collected for one print job, each under its
//    title "Analyse n", and prints them through the application's one print path (rows kept whole
//    across pages, header and footer on every page).
// Main thread only.

#include "application/impression/VuesImpression.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>
#include <vector>

class QLabel;

class LignesAnaDet : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit LignesAnaDet(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void MetsLignes(std::vector<TexteAttribue> lignes);
    const std::vector<TexteAttribue>& DonneLignes() const { return mesLignes; }
    // Null outside the rows.
    const TexteAttribue* DonneLigne(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The plain text of the line (display and tooltip).
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<TexteAttribue> mesLignes;
};

class DelegueLignesAnaDet : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A table of the lines for printing: one column as wide as `largeur`, every row at its height, the
// whole table as high as its rows.
std::unique_ptr<TableViewImpression> CreeTableImpressionAnaDet(const std::vector<TexteAttribue>& lignes,
                                                              int largeur);

class AnaDetView : public PrintPaperView {
    Q_OBJECT

public:
    static constexpr int kLargeurMin = 400;
    static constexpr int kHauteurTitre = 20;
    static constexpr int kMargeTable = 20;

    using PrintPaperView::PrintPaperView;

    // Takes the tables and stacks them from the top: for each, 20 points of space, its title, then
    // the table 20 points from the left edge. The titles count the tables from 1, unless a single
    // table is given the rank it shows (`rangSeul`).
    void Empile(std::vector<std::unique_ptr<TableViewImpression>> tables, std::optional<int> rangSeul);
    const std::vector<TableViewImpression*>& DonneTables() const { return mesTables; }
    const std::vector<QLabel*>& DonneTitres() const { return mesTitres; }

private:
    std::vector<TableViewImpression*> mesTables;
    std::vector<QLabel*> mesTitres;
};
