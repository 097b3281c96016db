#pragma once

// DropTargetSearchField: the guides window's search field, and the base of the dictionaries' one. A
// line with a search button at the left and a cancel button at the right (shown while there is text),
// that turns every white space into a plain space, takes plain text dropped on it and tells the
// proposals popup of every press, so that the popup opens for the text already there.
//
// The field's action (`actionChamp`) is what Enter and a drop send; the search button's action is
// `actionRecherche()`, which the window connects.
//
// Main thread.

#include <QLineEdit>
#include <QRectF>

class QMimeData;
class QuilSearchFieldFormatter;

class DropTargetSearchField : public QLineEdit {
    Q_OBJECT

public:
    explicit DropTargetSearchField(QWidget* parent = nullptr);

    // The magnifier: what the search button does belongs to the window.
    QAction* actionRecherche() const { return monActionRecherche; }
    // The cross: empties the field.
    QAction* actionAnnuler() const;
    QuilSearchFieldFormatter* formatter() const { return monFormatter; }

    // The value as a window sets it, through the formatter.
    virtual void setStringValue(const QString& valeur);

    // The text area between the search and the cancel buttons.
    QRectF DonneZoneTexte() const;

    // Plain text, offered for a copy: the only drags the fields take.
    static bool AccepteGlisse(const QMimeData* donnees, Qt::DropActions actions);

signals:
    // The field's action: Enter, or text dropped on the field.
    void actionChamp();
    // A press in the field: the proposals popup asks for proposals of the text already there.
    void texteChangePourPopup();

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    QAction* monActionRecherche;
    QuilSearchFieldFormatter* monFormatter;
};
