#pragma once

// TableViewCorr: the corrector's table of detections shown with their context. A QuilTableView with
// the corrector lists' companion (look, Tab) whose CelluleCorr columns draw a case-count badge; the
// table follows a press on a badge until the release, the badge asking it to redraw the cell that
// holds it.

#include "correcteur/panneaux/AssistantListeCorr.h"

#include "fondation/qt/QuilTableView.h"

#include <QPersistentModelIndex>
#include <QPointer>

class CelluleCorr;
class CelluleNbCas;

class TableViewCorr : public QuilTableView {
    Q_OBJECT

public:
    explicit TableViewCorr(QWidget* parent = nullptr);
    ~TableViewCorr() override;

    AssistantListeCorr* assistant() const { return monAssistant; }
    void awakeFromNib();

    // The cell that started the last mouse tracking, and the cell of the table it tracked.
    void prendsCelluleTracking(CelluleCorr* cellule, const QModelIndex& index);
    CelluleCorr* DonneCelluleTracking() const { return maCelluleTracking; }
    const QPersistentModelIndex& DonneIndexTracking() const { return monIndexTracking; }

    // Redraws a cell; the badge's redraw goes to the cell that holds it.
    void updateCell(const QModelIndex& index);
    void updateCell(const CelluleNbCas* badge);

protected:
    bool event(QEvent* evenement) override;
    bool viewportEvent(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;

private:
    // Made in the constructor's body: creating it sends the view a child event, which must not find
    // an unset pointer.
    AssistantListeCorr* monAssistant = nullptr;
    QPointer<CelluleCorr> maCelluleTracking;
    QPersistentModelIndex monIndexTracking;
    bool monSuivi = false;
};
