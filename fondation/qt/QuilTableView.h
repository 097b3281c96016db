#pragma once

// The table view of the application's lists. Over QTableView it adds:
//  - a hook on the up and down arrows, with Home and End that scroll without selecting;
//  - copy through the data source;
//  - dragging of the rows the data source writes, with an image limited to the columns the
//    delegate chooses, offering copy;
//  - a context menu asked of the delegate, for a row or for the empty area below the rows;
//  - refusal of the keyboard focus while nothing of the table is visible.
// TableViewPourSurligne draws its selection in the text-selection colour while it has the focus
// in the active window, and in a secondary colour otherwise.
//
// The delegate and the data source are optional objects whose hooks default to the table's own
// behaviour; they are not owned.

#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QMimeData;
class QuilTableView;

class QuilTableViewDelegate {
public:
    virtual ~QuilTableViewDelegate() = default;

    // Up and down arrows: false means the delegate handled the key.
    virtual bool quilTableViewRecoitLEvenementKeyDown(QuilTableView& table, QKeyEvent& evenement) {
        return true;
    }
    // The columns shown in the drag image; nothing keeps the dragged ones.
    virtual std::optional<std::vector<int>> tableViewDonneColonnesDrag(QuilTableView& table) {
        return std::nullopt;
    }
    // Context menu of a click below the rows; the table's menu by default.
    virtual QMenu* tableViewMenuPourAucuneRangee(QuilTableView& table);
    // Context menu of a row (column −1 when none was under the click); the table's menu by default.
    virtual QMenu* tableViewMenuForTableColumnRow(QuilTableView& table, int colonne, int rangee);
    // Asked before a right click selects a row.
    virtual bool tableViewShouldSelectRow(QuilTableView& table, int rangee) { return true; }
};

class QuilTableViewDataSource {
public:
    virtual ~QuilTableViewDataSource() = default;
    // Fills the data of a copy or a drag with the rows; false when the source does not write them.
    virtual bool tableViewWriteRowsToPasteboard(QuilTableView& table, const std::vector<int>& rangees,
                                                QMimeData& donnees) {
        return false;
    }
};

class QuilTableView : public QTableView {
    Q_OBJECT

public:
    explicit QuilTableView(QWidget* parent = nullptr);
    ~QuilTableView() override;

    void MetsDelegate(QuilTableViewDelegate* delegate) { monDelegate = delegate; }
    QuilTableViewDelegate* DonneDelegate() const { return monDelegate; }
    // Without one, a model that is also a data source serves.
    void MetsDataSource(QuilTableViewDataSource* source) { maSource = source; }
    QuilTableViewDataSource* DonneDataSource() const;

    // The menu shown when the delegate gives none of its own.
    void MetsMenu(QMenu* menu) { monMenu = menu; }
    QMenu* DonneMenu() const { return monMenu; }

    // Something kept alive while the table needs it (a printing job).
    void MetsKeepAlive(std::shared_ptr<void> objet) { monKeepAlive = std::move(objet); }
    const std::shared_ptr<void>& DonneKeepAlive() const { return monKeepAlive; }

    // The table takes the focus only while part of it is visible.
    virtual bool acceptsFirstResponder() const;

    // The selected row (the current one when selected, else the last selected), −1 for none.
    int DonneRangeeSelectionnee() const;
    // Select alone the row after or before the selected one (no selection: the next is row 0).
    void selectionneProchaineLigne();
    void selectionneLignePrecedente();

    // Copy the selected rows through the data source.
    void copy();

    // The columns a drag of the rows shows, after the delegate's choice.
    std::vector<int> DonneColonnesDrag(const std::vector<int>& proposees);
    Qt::DropActions draggingSourceOperationMask() const { return Qt::CopyAction; }
    QPixmap dragImageForRows(const std::vector<int>& rangees, const std::vector<int>& colonnes);

    // The menu of a context click at a point of the viewport, after selecting the clicked row as
    // described above; null for none.
    QMenu* menuForEvent(const QPoint& position);

    bool event(QEvent* evenement) override;

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void startDrag(Qt::DropActions actions) override;
    // Shows the menu; separate so that a view can show it another way.
    virtual void AfficheMenu(QMenu* menu, const QPoint& positionGlobale);

private:
    void SelectionneSeule(int rangee);
    std::vector<int> DonneRangeesSelectionnees() const;

    QuilTableViewDelegate* monDelegate = nullptr;
    QuilTableViewDataSource* maSource = nullptr;
    QMenu* monMenu = nullptr;
    std::shared_ptr<void> monKeepAlive;
};

class TableViewPourSurligne : public QuilTableView {
    Q_OBJECT

public:
    explicit TableViewPourSurligne(QWidget* parent = nullptr);

    // The text-selection colour while the table has the focus of the active window, else the
    // secondary selection colour.
    QColor highlightColorForCell() const;
    QColor DonneCouleurSelectionTexte() const;
    QColor DonneCouleurSelectionSecondaire() const;

protected:
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void AppliqueCouleurSelection();

    QPalette maPaletteOrigine;
    bool monApplication = false;
};
