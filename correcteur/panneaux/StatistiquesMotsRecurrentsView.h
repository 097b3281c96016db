#pragma once

// StatistiquesMotsRecurrentsView: the words that recur in the corrected text, with their category and
// number of occurrences, in a table that a category pop-up filters (sorted by frequency, the most
// frequent first); above it a horizontal histogram of the ten most frequent words of the filtered list
// with a label beside each bar, which a disclosure triangle reveals or hides. Selecting rows (in the
// table, on a bar or on a label) makes those words the corrector's selection in the words prism.
//
// The rows own their word keys. While the panel itself rewrites the rows and the selection (a
// refresh), selection changes are not sent to the corrector.
//
// Main thread only.

#include "correcteur/panneaux/MotsRecurrents.h"
#include "correcteur/panneaux/PanneauDetails.h"

#include <QList>

#include <vector>

class DCHistogramme;
class ModeleMotsRecurrents;
class FiltreMotsRecurrents;
class QComboBox;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QToolButton;
class QuilTableView;

class StatistiquesMotsRecurrentsView : public PanneauDetails {
    Q_OBJECT
public:
    // The table's columns.
    enum Colonne { kColonneMot, kColonneCategorie, kColonneFrequence, kNombreColonnes };
    // The histogram's bars and labels.
    static constexpr int kNombreEtiquettes = 10;
    static constexpr int kDureeDevoilementMs = 500;

    explicit StatistiquesMotsRecurrentsView(QWidget* parent = nullptr);
    ~StatistiquesMotsRecurrentsView() override;


    // The rows again from the controller; the words it has selected stay selected (not sent back).
    void rafraichirAffichage() override;
    void langueAChange() override;

    // The ten most frequent words of the filtered list in the histogram and its labels.
    void afficherHistogramme();
    // Each label is on when its row is selected.
    void ajusteSelectionDansGraphique();
    // The table's selection changed: the selected words go to the corrector (unless the panel itself
    // changed it).
    void selectionAChange();
    // Selects the rows of that tag (0: none) and centres the selection.
    void setTagSelectionne(int tag);
    // A bar clicked: its label's row is selected.
    void selectionHistogrammeAChange();
    // A label clicked: on selects its row, off empties the selection.
    void etiquetteSelectionnee(QPushButton* etiquette);
    // The category pop-up: its item's tag filters the table (see mots_recurrents::RetenuParFiltre).
    void changerFiltre();
    // The triangle: reveals (on) or hides (off) the histogram on the next turn of the event loop.
    void devoileHistogramme();
    // Moves the boundary between the histogram and the table by the histogram's height + 8, in 0.5 s.
    void animerDevoilement(bool devoile);

    const std::vector<RangeeMotRecurrent>& frequences() const { return mesFrequences; }
    QuilTableView* tableau() const { return monTableauFrequences; }
    FiltreMotsRecurrents* controleurFrequences() const { return monControleurFrequences; }
    DCHistogramme* histogramme() const { return monHistogramme; }
    const QList<QPushButton*>& etiquettes() const { return mesEtiquettes; }
    QComboBox* filtreCategories() const { return monFiltreCategories; }
    QToolButton* triangle() const { return monTriangleDevoilementHistogramme; }
    QWidget* conteneurHistogramme() const { return monConteneurHistogramme; }
    QWidget* conteneurTableau() const { return monConteneurTableau; }
    QPropertyAnimation* animation() const { return monAnimation; }
    // The tags of the selected rows, in the table's order.
    std::vector<int> tagsSelectionnes() const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void setMesFrequences(std::vector<RangeeMotRecurrent> rangees);
    void selectionneTags(const std::vector<int>& tags);
    void placeEtiquettes();
    void construisTextes();

    QuilTableView* monTableauFrequences;
    ModeleMotsRecurrents* monModele;
    FiltreMotsRecurrents* monControleurFrequences;
    std::vector<RangeeMotRecurrent> mesFrequences;
    QComboBox* monFiltreCategories;
    DCHistogramme* monHistogramme;
    QList<QPushButton*> mesEtiquettes;
    QToolButton* monTriangleDevoilementHistogramme;
    QLabel* monTitreHistogramme;
    QWidget* monConteneurHistogramme;
    QWidget* monZoneHistogramme;
    QWidget* monConteneurTableau;
    QPropertyAnimation* monAnimation = nullptr;
    bool monMotNeDoitPasChanger = false;
};
