#pragma once

// StatistiquesContenuView: the content statistics of the corrected text (paragraphs, sentences,
// words, characters with and without spaces, three ratios) and the cost calculator (a rate per unit
// times the count of that unit, shown with a currency). The calculator keeps its rate, unit and
// currency in the window's user defaults (repaired when the panel gets its prism); amounts are read
// and written in the interface language's number format.
//
// Main thread only.

#include "correcteur/controle/Statistiques.h"
#include "correcteur/panneaux/PanneauDetails.h"

#include <QLocale>

#include <memory>

class DCRectangleArrierePlan;
class IDefautsUtilisateur;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

class StatistiquesContenuView : public PanneauDetails {
    Q_OBJECT
public:
    explicit StatistiquesContenuView(QWidget* parent = nullptr);
    ~StatistiquesContenuView() override;


    // Repairs the calculator's values, places the currency pop-up for the interface language and shows
    // the stored rate.
    void setFiltre(const Prisme* filtre) override;
    // Reads the text's counts again and recomputes the total.
    void rafraichirAffichage() override;
    void langueAChange() override;
    // Reads the rate in the amount field (a text that is no number counts as 0), stores it, and shows
    // rate × count of the chosen unit with the chosen currency.
    void calculeTotal();

    // The number format of the amounts: the interface language's.
    static QLocale LocaleMontants();
    // An amount as the field shows it (at most two decimals, no trailing zero).
    static QString EcrisMontant(double montant);
    // A typed amount; 0 when it is no number.
    static double LisMontant(const QString& texte);

    const sStatsContenu& statsContenu() const { return mesStatsContenu; }
    QLineEdit* champMontant() const { return monChampMontant; }
    QComboBox* champFrequence() const { return monChampFrequence; }
    QComboBox* champDevise() const { return monChampDevise; }
    QLabel* champTotal() const { return monChampTotal; }
    // The number field and the label field of a figure (0 paragraphs … 7 characters per word).
    QLabel* champNombre(int figure) const { return mesNombres[figure]; }
    QLabel* champTexte(int figure) const { return mesTextes[figure]; }

private:
    void initPrivay();
    void construisTextes();
    void disposeCalcul();
    IDefautsUtilisateur& defauts();

    DCRectangleArrierePlan* monRectComptes;
    DCRectangleArrierePlan* monRectLongueurs;
    DCRectangleArrierePlan* monRectCalcul;
    // The eight figures, in the order of the record: five counts, then three ratios.
    QLabel* mesNombres[8];
    QLabel* mesTextes[8];
    QLineEdit* monChampMontant;
    QComboBox* monChampFrequence;
    QComboBox* monChampDevise;
    QLabel* monChampPar;
    QLabel* monChampEgal;
    QLabel* monChampTotal;
    QHBoxLayout* maLigneCalcul;
    sStatsContenu mesStatsContenu;
    // Kept in memory when the window has no user defaults.
    std::unique_ptr<IDefautsUtilisateur> mesDefautsLocaux;
    bool monCalculPret = false;
};
