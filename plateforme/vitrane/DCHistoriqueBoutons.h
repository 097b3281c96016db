#pragma once

// DCHistoriqueBoutons: a row of buttons, one per entry of a history, with one selected. The row
// scrolls sideways when the buttons do not fit (no scroll bar: the wheel and scrollBoutonAtIndex move
// it). A click on another button than the selected one selects it and tells the delegate; setting
// the selection from the program tells nobody. The buttons take the row's font (setFont).
//
// Indexes count from 0; an index or a range outside the buttons is clipped to them.
//
// Main thread only.

#include <QPointer>
#include <QScrollArea>
#include <QStringList>

class DCHistoriqueBoutons;
class QHBoxLayout;
class QToolButton;

class DCHistoriqueBoutonsDelegate {
public:
    virtual ~DCHistoriqueBoutonsDelegate() = default;
    // The user chose another button; indexSelectionnay() gives it.
    virtual void historiqueBoutonSelectionAChangay(DCHistoriqueBoutons* boutons) = 0;
};

class DCHistoriqueBoutons : public QScrollArea {
    Q_OBJECT
public:
    explicit DCHistoriqueBoutons(QWidget* parent = nullptr);
    ~DCHistoriqueBoutons() override;

    void setDelegate(DCHistoriqueBoutonsDelegate* delegue) { monDelegue = delegue; }
    DCHistoriqueBoutonsDelegate* delegate() const { return monDelegue; }

    // New buttons after the last, in order, none selected by it.
    void ajouterBoutons(const QStringList& titres);
    // Removes `longueur` buttons from `position`; the selection goes when its button does.
    void enleverBoutonsAvecRange(int position, int longueur);
    // -1 (or any index outside the buttons): none.
    void setIndexSelectionnay(int index);
    int indexSelectionnay() const { return monIndexSelectionnay; }
    // Scrolls the row so that the button shows.
    void scrollBoutonAtIndex(int index);

    int nombreBoutons() const { return static_cast<int>(mesBoutons.size()); }
    QToolButton* bouton(int index) const;
    QStringList titres() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* evenement) override;

private:
    void Clic(QToolButton* bouton);
    void AjusteHauteur();

    QWidget* maRangee;
    QHBoxLayout* maDisposition;
    std::vector<QToolButton*> mesBoutons;
    int monIndexSelectionnay = -1;
    DCHistoriqueBoutonsDelegate* monDelegue = nullptr;
};
