#pragma once

// DSelectionOutlineView: a tree of selectable rows (the side lists of prisms and of the side panels)
// that adds to QTreeView:
//  - a drag-over colour: while a drag hovers the view, the row it would drop on (or the line between
//    two rows) is outlined in that colour;
//  - a key hook asked before the view handles a key (true: the key was handled);
//  - a drag-ended hook told how a drag of its rows ended: the action taken, and whether it ended
//    outside the view's window (where nothing took it);
//  - the system's selection highlight, on request: a selected row is filled across the whole width in
//    the desktop's highlight colour, the same whether or not the view has the focus (its cells then
//    draw their text alone).
//
// Main thread only.

#include <QColor>
#include <QTreeView>

#include <functional>

class DSelectionOutlineView : public QTreeView {
    Q_OBJECT
public:
    using CrochetTouche = std::function<bool(QKeyEvent& evenement)>;
    using CrochetDragTermine = std::function<void(Qt::DropAction action, bool horsFenetre)>;

    explicit DSelectionOutlineView(QWidget* parent = nullptr);

    void setCouleurDragOver(const QColor& couleur) { maCouleurDragOver = couleur; }
    QColor couleurDragOver() const { return maCouleurDragOver; }
    void metsCrochetTouche(CrochetTouche crochet) { monCrochetTouche = std::move(crochet); }
    void metsCrochetDragTermine(CrochetDragTermine crochet) { monCrochetDragTermine = std::move(crochet); }
    void setUtiliserHighlightSysteme(bool utiliser);
    bool utiliserHighlightSysteme() const { return monHighlightSysteme; }
    // The colour the system highlight fills a selected row with.
    QColor couleurHighlightSysteme() const;

    // Whether a drag hovers the view now, and the rectangle it outlines (viewport coordinates).
    bool dragEnSurvol() const { return monDragEnSurvol; }
    QRect rectangleDragOver() const { return monRectangleDragOver; }

    // A drag of the view's rows ended (what startDrag calls once the drag is over).
    void signaleDragTermine(Qt::DropAction action, bool horsFenetre);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dragLeaveEvent(QDragLeaveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void drawRow(QPainter* peintre, const QStyleOptionViewItem& options, const QModelIndex& index) const override;

private:
    void noteSurvol(const QPoint& position, bool accepte);

    QColor maCouleurDragOver;
    CrochetTouche monCrochetTouche;
    CrochetDragTermine monCrochetDragTermine;
    bool monDragEnSurvol = false;
    bool monHighlightSysteme = false;
    QRect monRectangleDragOver;
};
