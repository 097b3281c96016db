#pragma once

// ConteneurOngletsStyle: a row of tab buttons (DCBoutonLangue) whose titles share one font size,
// chosen between a smallest and a largest point size so that the tabs fit the row. Whoever fills the
// row gives it its tabs, their order and their layout; the row only sets the tabs' font.
//
// The shrinking to fit is not built yet: until it is, the tabs keep the largest size.
//
// Main thread only.

#include <QWidget>

class DCBoutonLangue;

class ConteneurOngletsStyle : public QWidget {
    Q_OBJECT

public:
    explicit ConteneurOngletsStyle(QWidget* parent = nullptr);

    void setTaillePoliceMinimale(int points);
    int taillePoliceMinimale() const { return maTailleMinimale; }
    // Never below the smallest size.
    void setTaillePoliceMaximale(int points);
    int taillePoliceMaximale() const { return maTailleMaximale; }
    // The size the tabs have now.
    int taillePoliceActuelle() const { return maTailleActuelle; }
    // The tabs of the row, in the order of its children.
    QList<DCBoutonLangue*> onglets() const;

protected:
    void childEvent(QChildEvent* evenement) override;

private:
    void ajustePolices();

    int maTailleMinimale = 10;
    int maTailleMaximale = 12;
    int maTailleActuelle = 12;
};
