#pragma once

// StatistiquesPerformancesView: the error rates of the corrected text (errors against words and
// against sentences) and its place on a five-level scale: a vertical gauge whose height is the text's
// score, beside the five levels (the highest at the top), the current one in blue, each with its
// definition as a tooltip. A double click on a level opens the dictionaries on that level's name.
//
// Main thread only.

#include "correcteur/panneaux/PanneauDetails.h"

#include <QColor>
#include <QFont>

class DCRectangleArrierePlan;
class QLabel;
class QListWidget;

class StatistiquesPerformancesView : public PanneauDetails {
    Q_OBJECT
public:
    explicit StatistiquesPerformancesView(QWidget* parent = nullptr);
    ~StatistiquesPerformancesView() override;


    // Reads the rates, the score and the level again: the four texts, the gauge's height, the blue level.
    void rafraichirAffichage() override;
    void langueAChange() override;
    // A level (1 … 5) double-clicked: the controller opens the dictionaries on its name.
    void clicSurNiveauStats(int niveau);

    QLabel* champTexte(int i) const { return mesTextes[i]; }
    DCRectangleArrierePlan* metreFond() const { return monMetreFond; }
    DCRectangleArrierePlan* quillanometre() const { return monQuillanometre; }
    QListWidget* niveaux() const { return mesNiveaux; }
    // The level whose cell is blue (0 before the first refresh).
    int niveauAffiche() const { return monNiveau; }
    static QColor CouleurNiveauCourant() { return QColor(Qt::blue); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void construisTextes();
    void ajusteQuillanometre();

    QLabel* champTitreResultats;
    QLabel* champTitreQuillanometre;
    // nbErreursMotsSurNbMots, nbErreursMotsParCentMots, nbErreursMotsSurNbPhrases, nbErreursMotsParPhrase.
    QLabel* mesTextes[4];
    DCRectangleArrierePlan* monMetreFond;
    DCRectangleArrierePlan* monQuillanometre = nullptr;
    // Five rows: level 5 at the top, level 1 at the bottom; each row's data is its level.
    QListWidget* mesNiveaux = nullptr;
    QFont maFonteNiveaux;
    double monScore = 1.0;
    int monNiveau = 0;
};
