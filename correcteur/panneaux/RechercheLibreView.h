#pragma once

// InspectionRechercheLibreView: the details panel of the free search. The user types a word or an
// expression and presses Return: the controller looks for it in the whole text and shows the matches
// as the detections of the free-search prism. Three options (whole word, case-sensitive, inflections,
// the last usable only with whole word) are the prisms' settings and are stored with them. A line
// gives the number of results.
//
// The option states are properties of the panel, kept in step with their check boxes both ways.
//
// Main thread only.

#include "correcteur/panneaux/PanneauDetails.h"
#include "fondrel/UniChaine.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class InspectionRechercheLibreView : public PanneauDetails {
    Q_OBJECT
    Q_PROPERTY(
        bool motEntierCochay READ motEntierCochay WRITE setMotEntierCochay NOTIFY motEntierCochayChange)
    Q_PROPERTY(bool casseCochay READ casseCochay WRITE setCasseCochay NOTIFY casseCochayChange)
    Q_PROPERTY(bool flexionsCochay READ flexionsCochay WRITE setFlexionsCochay NOTIFY flexionsCochayChange)
public:
    explicit InspectionRechercheLibreView(QWidget* parent = nullptr);
    ~InspectionRechercheLibreView() override;

    bool motEntierCochay() const { return monMotEntier; }
    void setMotEntierCochay(bool coche);
    bool casseCochay() const { return maCasse; }
    void setCasseCochay(bool coche);
    bool flexionsCochay() const { return mesFlexions; }
    void setFlexionsCochay(bool coche);

    QLineEdit* champRecherche() const { return monChampRecherche; }
    QLabel* nombreResultats() const { return monNombreResultats; }
    QCheckBox* optionMotEntier() const { return monOptionMotEntier; }
    QCheckBox* optionSensibleALaCasse() const { return monOptionSensibleALaCasse; }
    QCheckBox* optionFlexions() const { return monOptionFlexions; }

    // Return in the field: the text goes to the controller, then the search runs.
    void recherche();
    // Any option changed: the three settings take the states (inflections only with whole word), are
    // stored, and the search runs again.
    void changementParametresRecherche();
    void effectuerRecherche();
    // The results line: empty while the field is, else the number of results of the prism.
    void rafraichirAffichage() override;
    // The field takes the keyboard focus.
    void panneauEstAffichay() override;
    // The side panels' text size: the field, the options and the results line grow with it.
    void setTextSizeMultiplier(double facteur) override;

    // What the panel asks of its controller and of the application; a test gives its own answers.
    virtual void metsChaineRecherche(const UniChaine& texte);
    virtual void effectueRechercheControleur();
    virtual int nombreCasPrisme() const;
    virtual void stockeReglagesPrismes();

signals:
    void motEntierCochayChange(bool coche);
    void casseCochayChange(bool coche);
    void flexionsCochayChange(bool coche);

private:
    // The options from the settings, their help texts, and the links between buttons and properties.
    void prendsReglages();

    QLineEdit* monChampRecherche;
    QLabel* monNombreResultats;
    QCheckBox* monOptionMotEntier;
    QCheckBox* monOptionSensibleALaCasse;
    QCheckBox* monOptionFlexions;
    bool monMotEntier = false;
    bool maCasse = false;
    bool mesFlexions = false;
};
