#pragma once

// The corrector window's prism outline and the sliding panel that holds it.
//
// ArborescenceDesPrismes shows the tree of ItemPrisme through its model (ModelePrismes). A press on
// the selected row waits up to 0.2 second for the release: one in time confirms the selection
// (selectionConfirmee, which shows the details panel) and nothing else happens; otherwise the press
// is an ordinary one. A press on a first-level row that can open opens or closes it wherever it lands.
// It tells who asks whether the selection under way comes from the mouse, and with which keys held.
//
// Main thread only.

#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "vitrane/DCPanneauxGlissants.h"
#include "vitrane/DSelectionOutlineView.h"

#include <QPointer>

#include <memory>

class QMouseEvent;
class QTimer;

class ArborescenceDesPrismes : public DSelectionOutlineView, public IOutlinePrismes {
    Q_OBJECT
public:
    // The wait for the release of a press on the selected row.
    static constexpr int kDelaiConfirmationMs = 200;

    explicit ArborescenceDesPrismes(QWidget* parent = nullptr);
    ~ArborescenceDesPrismes() override;

    // The item of a row of the model (null: none) and the row of an item.
    ItemPrisme* itemAtIndex(const QModelIndex& index) const;
    QModelIndex indexForItem(const ItemPrisme* item) const;
    ItemPrisme* itemSelectionne() const;
    // The row under the last press, when there was one (the contextual menus use it).
    ItemPrisme* itemClique() const;
    bool estDeplie(const ItemPrisme* item) const;
    void collapseItem(ItemPrisme& item);

    // ---- IOutlinePrismes
    void expandItem(ItemPrisme& item) override;
    void selectionneSeul(ItemPrisme& item) override;

    // The selection under way comes from a press or a release of the left button, and the keys held
    // then (Ctrl, Alt, Shift).
    bool evenementSourisEnCours() const { return monEvenementSouris; }
    Qt::KeyboardModifiers modificateursEvenement() const { return mesModificateurs; }
    // While a drag of rows moves over the view.
    bool dragEnCours() const { return monDragEnCours; }
    // The wait for a confirming release (the tests drive it): running, and ended now.
    QTimer* minuterieConfirmation() const { return maMinuterie; }
    void finAttenteConfirmation();

signals:
    // The selected row was clicked again quickly ("outlineView.selectionConfirmed").
    void selectionConfirmee(ArborescenceDesPrismes* outline);

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    // A press that completes a double click is a press like any other here.
    void mouseDoubleClickEvent(QMouseEvent* evenement) override { mousePressEvent(evenement); }
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragLeaveEvent(QDragLeaveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    // No disclosure triangle for an item that is always open.
    void drawBranches(QPainter* peintre, const QRect& rectangle, const QModelIndex& index) const override;

private:
    void pressionOrdinaire(QMouseEvent& evenement);

    QTimer* maMinuterie;
    std::unique_ptr<QMouseEvent> maPressionEnAttente;
    QPersistentModelIndex monIndexClique;
    bool monEvenementSouris = false;
    Qt::KeyboardModifiers mesModificateurs;
    bool monDragEnCours = false;
};

// The sliding panel of the outline: once shown, the outline takes the focus.
class PanneauArborescence : public DCPanneauGlissant {
    Q_OBJECT
public:
    explicit PanneauArborescence(QWidget* parent = nullptr);
    void metsArborescence(ArborescenceDesPrismes* arborescence);
    ArborescenceDesPrismes* arborescence() const { return monArborescence; }
    void panneauEstAffichay() override;

private:
    QPointer<ArborescenceDesPrismes> monArborescence;
};
