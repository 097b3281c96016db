#pragma once

// CurseurReglage: a slider that stops only on its tick marks when it has some; its value is the
// setting's value (the positions are the marks' indexes, vitrane/noyau/GraduationsCurseur.h).
// DCSliderAvecToolTips: the same with a rich tooltip per tick mark, shown when the mouse rests near
// that mark; elsewhere the slider's own tooltip.
//
// Main thread only.

#include <QSlider>
#include <QString>

#include <map>

class CurseurReglage : public QSlider {
    Q_OBJECT
public:
    CurseurReglage(int minimum, int maximum, int graduations, QWidget* parent = nullptr);
    int minimumReglage() const { return monMinimum; }
    int maximumReglage() const { return monMaximum; }
    int graduations() const { return mesGraduations; }
    // The value on the setting's scale; setValeur goes to the nearest tick mark when there are some.
    int valeur() const;
    void setValeur(int valeur);
signals:
    // Released after a drag, clicked or moved by the keyboard; `doubleClic` for a double click.
    void valeurChoisie(bool doubleClic);

protected:
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;

private:
    int monMinimum;
    int monMaximum;
    int mesGraduations;
};

class DCSliderAvecToolTips : public CurseurReglage {
    Q_OBJECT
public:
    using CurseurReglage::CurseurReglage;

    // Rich text (HTML) of the tooltip of a tick mark; an empty text removes it.
    void MetsToolTipGraduation(int graduation, const QString& html);
    QString DonneToolTipGraduation(int graduation) const;
    // The tooltip shown at a point of the slider: its tick mark's when it has one there, else the
    // slider's own.
    QString DonneToolTipA(const QPoint& point) const;
    // The tick mark whose half-interval holds the point across the groove (−1: none).
    int DonneGraduationA(const QPoint& point) const;
    // The centre of a tick mark along the groove, in the slider's coordinates.
    int DonneCentreGraduation(int graduation) const;

protected:
    bool event(QEvent* evenement) override;

private:
    std::map<int, QString> mesToolTips;
};
