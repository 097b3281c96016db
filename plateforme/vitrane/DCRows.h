#pragma once

// DCRows: a column of rows of equal standing (the criteria of the advanced search), top to bottom in
// the order they were added. Its height is the sum of its rows' heights, so that an enclosing scroll
// area knows how tall it wants to be. It tells when a row comes or goes: added through it, replaced
// all at once, or gone by itself (a row that takes itself out, a row deleted).
//
// Main thread only.

#include <QList>
#include <QWidget>

class QVBoxLayout;

class DCRows : public QWidget {
    Q_OBJECT
public:
    explicit DCRows(QWidget* parent = nullptr);

    // The rows, top to bottom (those still children of the column).
    QList<QWidget*> rows() const;
    int nombreRangees() const { return static_cast<int>(rows().size()); }
    // A row at the bottom; it becomes a child of the column.
    void addRow(QWidget* rangee);
    // The rows replace every present row (which are deleted), with a single notice.
    void setSubviews(const QList<QWidget*>& rangees);
    // The height of the rows together.
    int hauteurRangees() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The rows changed (after the change; none while the signals are blocked).
    void rowCountDidChange(DCRows* conteneur);

protected:
    bool event(QEvent* evenement) override;

private:
    // A row at the bottom, child of the column and shown.
    void InsereRangee(QWidget* rangee);

    QVBoxLayout* maColonne;
    // A change the column makes itself: its own notice follows, not one per child.
    bool monChangementPropre = false;
};
