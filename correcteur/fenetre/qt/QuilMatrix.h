#pragma once

// QuilMatrix: one column of rich-text cells, the two columns of the correction bubble (corrections on
// the left, messages on the right). Beside the plain column it has:
// - its own click mode: a press selects the cell under the pointer and sends the action (a double
//   click the double action) at once; a triple click does nothing;
// - the case-count oval (a CelluleNbCas) after the text of a single-row column whose count is above 1;
// - disclosure triangles "▶"/"▼" after the rows, one row of which may show open;
// - sizing that keeps the scale the bubble's text size gave it;
// - the hand cursor over a column without double action (the messages).
// Geometry is in the column's own units ("bounds"); the widget's size is them times the scale.
//
// QuilTextAttachmentCell: where an inline image stands on its line (the partial-analysis image of a
// correction): on the baseline, lowered until its top meets the ascender when it is taller.
//
// Main thread only.

#include "correcteur/panneaux/CelluleNbCas.h"

#include <QAccessibleInterface>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QTextDocument;

class QuilTextAttachmentCell {
public:
    // The image's frame relative to the baseline (y upwards): (0, y, w, h) with y = min(0,
    // rint(ascender − h)) next to a font, 0 without one. Outside any text (no container) the frame is
    // (0, 0, w, 0.87 h).
    static QRectF cellFrame(const QSizeF& taille, std::optional<double> ascendante,
                            bool avecConteneur = true);
};

class QuilMatrix : public QWidget {
    Q_OBJECT
public:
    // The disclosure cell's size, which the triangles take.
    static constexpr double kTailleTriangle = 13;

    explicit QuilMatrix(QWidget* parent = nullptr);
    ~QuilMatrix() override;

    // ---- Cells
    // `nombre` rows of one column; the texts are kept, new rows are empty.
    void renewRows(int nombre);
    int numberOfRows() const { return static_cast<int>(mesCellules.size()); }
    // A cell's text, font and colour; `tabulation` (points, 0 none) is the first of three tab stops.
    // The image character U+FFFC shows `image` inline.
    void setCell(int rangee, const QString& texte, const QFont& police, const QColor& couleur,
                 double tabulation = 0, const QImage& image = QImage());
    QString cellText(int rangee) const;
    QFont cellFont(int rangee) const;
    QColor cellColor(int rangee) const;
    int selectedRow() const { return maRangeeSelectionnee; }
    void selectCell(int rangee) { maRangeeSelectionnee = rangee; }
    // The natural size of the cells (the largest) and the size every cell now has.
    QSizeF naturalCellSize() const;
    QSizeF cellSize() const { return maTailleCellule; }
    void setCellSize(const QSizeF& taille) { maTailleCellule = taille; }
    // Row i's frame, in the column's units.
    QRectF cellFrame(int rangee) const;
    // The row under a point of the column's units; -1 when none.
    int rowAt(const QPointF& point) const;

    // ---- Own mode, actions, delegate
    bool quilModeSouris() const { return monModeSouris; }
    void setQuilModeSouris(bool mode) { monModeSouris = mode; }
    void setIgnoresMultiClick(bool ignore) { monIgnoreClicsMultiples = ignore; }
    // A column with a double action (the corrections) sends doubleAction on a double click.
    void setDoubleAction(bool aUne);
    bool hasDoubleAction() const { return monADoubleAction; }
    // The bubble's controller: the oval's target.
    void setDelegate(QObject* delegue);
    QObject* delegate() const { return monDelegue; }

    // ---- Triangles
    void setMontreTriangle(bool montre);
    bool montreTriangle() const { return monTriangle; }
    void setIndexTriangleOuvrable(int index) { monIndexTriangleOuvrable = index; }
    int indexTriangleOuvrable() const { return monIndexTriangleOuvrable; }
    void setTriangleState(int etat) { monEtatTriangle = etat; }
    int triangleState() const { return monEtatTriangle; }
    double trianglePosition() const { return maPositionTriangle; }
    // What row i shows: "▼" for the openable row in the open state, "▶" otherwise; empty without
    // triangles.
    QString triangleDeRangee(int rangee) const;

    // ---- Case-count oval
    unsigned nbCas() const { return monNbCas; }
    void setNbCas(unsigned nombre);
    // Null until the first count.
    CelluleNbCas* ovale() const { return monOvale.get(); }
    double positionOvale() const { return maPositionOvale; }
    QRectF donneRectOvale() const;
    // The oval is drawn and answers clicks: a count above 1 on a single row.
    bool ovaleVisible() const;

    // ---- Scale and sizing
    // Multiplies the scale from the column's units to the widget (the text size of the bubble).
    void scaleUnitSquareToSize(double facteur);
    double echelle() const { return monEchelle; }
    // The column's size in its own units: the widget's size over the scale.
    QSizeF bounds() const;
    void sizeToFit();
    void sizeToCells();
    // The hand cursor over a column without double action.
    void resetCursorRects();

    // ---- Clicks, in the column's units, with their count (what the mouse events come to)
    void mouseDown(const QPointF& point, int clics);

signals:
    void action(QuilMatrix* colonne);
    void doubleAction(QuilMatrix* colonne);

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseMoveEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void leaveEvent(QEvent* evenement) override;

private:
    struct Cellule;
    QTextDocument& Document(int rangee) const;
    QPointF VersBornes(const QPointF& point) const;
    int CompteClics(const QMouseEvent& evenement);
    void updateTrackingAreas();

    std::vector<std::unique_ptr<Cellule>> mesCellules;
    QSizeF maTailleCellule;
    int maRangeeSelectionnee = -1;
    bool monModeSouris = false;
    bool monIgnoreClicsMultiples = false;
    bool monADoubleAction = false;
    QPointer<QObject> monDelegue;
    bool monTriangle = false;
    int monIndexTriangleOuvrable = -1;
    int monEtatTriangle = 0;
    double maPositionTriangle = 0;
    unsigned monNbCas = 0;
    std::unique_ptr<CelluleNbCas> monOvale;
    double maPositionOvale = 0;
    double monEchelle = 1.0;
    bool monSuiviOvale = false;
    bool monSurOvale = false;
    // Counting the clicks ourselves: the toolkit reports only doubles.
    qint64 monInstantDernierAppui = -1;
    QPointF monPointDernierAppui;
    int mesClicsDernierAppui = 0;
};

// The accessible form of one cell: its whole text is visible, and its size is given in the column's
// parent's coordinates.
class AccessibiliteCelluleQuilMatrix : public QAccessibleInterface {
public:
    AccessibiliteCelluleQuilMatrix(QuilMatrix* colonne, int rangee) : maColonne(colonne), maRangee(rangee) {}

    bool isValid() const override { return maColonne && maRangee < maColonne->numberOfRows(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

    // The range of the text that is visible: all of it.
    std::pair<int, int> DonnePlageVisible() const;
    // The cell's size converted from the column to its parent.
    QSizeF DonneTailleDansParent() const;

private:
    QPointer<QuilMatrix> maColonne;
    int maRangee;
};
