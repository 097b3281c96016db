#pragma once

// The read-only fields of the selected label's bubble: a click selects whole words (a drag extends
// the selection word by word) and reports the word to the illustration screen's delegate; a double
// click opens the dictionaries on it. Every such field shares one TextViewSelectionMot, which carries
// the behaviour.

#include "fondrel/UniChaine.h"

#include <QObject>
#include <QTextEdit>

#include <functional>

class QMenu;

class CelluleSelectionMot : public QTextEdit {
    Q_OBJECT
public:
    explicit CelluleSelectionMot(QWidget* parent = nullptr);

    // The screen's menu, shown on a right click.
    void MetsMenu(QMenu* menu) { monMenu = menu; }
    QMenu* DonneMenu() const { return monMenu; }

    // A click reported by the shared behaviour: 2 clicks open the dictionaries (work 17, or 0 with Alt).
    void textViewRecoitClic(int nombreClics, Qt::KeyboardModifiers modificateurs);

    // Observes every opening of the dictionaries (work, word) before it is asked of the application.
    static void MetsObservateurOuverture(std::function<void(int, const UniChaine&)> observateur);

private:
    QMenu* monMenu = nullptr;
};

// The shared field editor's behaviour, as an event filter on each field's viewport.
class TextViewSelectionMot : public QObject {
public:
    static TextViewSelectionMot& Partage();
    void Installe(CelluleSelectionMot* cellule);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The word under the point, or the span from the first word clicked to it.
    void Selectionne(CelluleSelectionMot* cellule, QPoint position, bool etendre);

    int monAncreDebut = 0, monAncreFin = 0;
    int monNombreClics = 0;
};
