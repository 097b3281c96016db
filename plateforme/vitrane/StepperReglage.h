#pragma once

// StepperReglage: the two arrows beside a number field, between a minimum and a maximum, not
// wrapping. The prisms' quick settings and the generated settings panes both use it; it holds a value
// of its own, which its owner keeps in step with the field.
//
// Main thread only.

#include <QWidget>

class StepperReglage : public QWidget {
    Q_OBJECT
public:
    StepperReglage(int minimum, int maximum, QWidget* parent = nullptr);
    int valeur() const { return maValeur; }
    // Clamped to the range; emits nothing.
    void setValeur(int valeur);
    int minimum() const { return monMinimum; }
    int maximum() const { return monMaximum; }
    // One step up (+1) or down (−1), then valeurChoisie.
    void avance(int pas);

    QSize sizeHint() const override { return QSize(13, 22); }
signals:
    void valeurChoisie();

protected:
    void mousePressEvent(QMouseEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    int monMinimum;
    int monMaximum;
    int maValeur;
};
