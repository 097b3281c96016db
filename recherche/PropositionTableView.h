#pragma once

// The table of the proposals popup. The selection follows the pointer over the rows that can be
// selected and leaves with it; a click on a row is the table's action. It never takes the keyboard
// focus: the field keeps it while the user moves in the list.
//
// Main thread.

#include <QTableView>

class AffichageProposition;

class PropositionTableView : public QTableView {
    Q_OBJECT

public:
    explicit PropositionTableView(QWidget* parent = nullptr);

    // The presenter that says which rows can be selected (not owned; null: every row).
    void MetsAfficheur(AffichageProposition* afficheur) { monAfficheur = afficheur; }

    // The presenter's answer, else true.
    bool devraitSelectionnerRangee(int rangee);
    // The row of the last click (kAucuneRangee before any).
    int clickedRow() const { return maRangeeCliquee; }
    // The first selected row, kAucuneRangee when none.
    int DonnePremiereRangeeSelectionnee() const;
    // Selects that row alone (and shows it when asked).
    void SelectionneSeule(int rangee, bool montre = false);
    void DeselectionneTout();

signals:
    // A click released on a row: the table's action.
    void action(int rangee);

protected:
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;

private:
    AffichageProposition* monAfficheur = nullptr;
    int maRangeeCliquee = -1;
};
