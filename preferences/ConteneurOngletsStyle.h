#pragma once

// ConteneurOngletsStyle: a row of tab buttons (DCBoutonLangue) whose titles share one font size,
// chosen between a smallest and a largest point size so that the tabs fit the row, and which then
// shares the row's free width among the tabs. Whoever fills the row gives it its tabs, their order
// and their layout; the row only sets the tabs' font and minimum widths (partage_onglets does the
// arithmetic). Views that are not tabs keep their width.
//
// The widths are applied as minimum widths, on every resize and change of the smallest size, and
// those of the previous update are withdrawn first. The row itself never asks for less than its tabs'
// titles at the smallest size, so a window that holds it never cuts them.
//
// Main thread only.

#include <QList>
#include <QPointer>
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
    // The size chosen by the last update.
    int taillePoliceActuelle() const { return maTailleActuelle; }
    // The tabs of the row, in the order of its children.
    QList<DCBoutonLangue*> onglets() const;
    // Stored for the owner; not used by the layout.
    void setLabels(const QStringList& labels) { mesLabels = labels; }
    const QStringList& labels() const { return mesLabels; }
    // The views given a width by the last update, in the row's order.
    QList<QWidget*> contraintesLargeur() const;

    // Chooses the size for the row's width and applies the widths (done by itself on resizes).
    void metsAJourContraintes();

protected:
    void childEvent(QChildEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    // The row's views in order: its layout's items when it has one, else its child widgets.
    QList<QWidget*> vues() const;
    void metsTaille(DCBoutonLangue* onglet, int points) const;
    void metsAJourPourLargeur();

    int maTailleMinimale = 10;
    int maTailleMaximale = 12;
    int maTailleActuelle = 12;
    QStringList mesLabels;
    QList<QPointer<QWidget>> mesContraintes;
    bool monEnMiseAJour = false;
};
