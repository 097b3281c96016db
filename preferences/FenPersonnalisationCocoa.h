#pragma once

// The Qt side of the personalisation window: FenPersonnalisationCocoa, the modal dialog (heading,
// explanation, numbered questions, footer note, "Enregistrer"); ElementPersonnalisationView, one
// question (its numbered bullet, its text, radio buttons or a menu whose first item is "—", its
// explanation); PuceANumero, the numbered disc. An answer goes straight into its setting; the save
// button is enabled once every question has one.
//
// Main thread only.

#include "application/modules/CtrlPersonnalisation.h"
#include "vitrane/noyau/TexteAttribue.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class ChampTexte;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class PuceANumero : public QWidget {
    Q_OBJECT
public:
    static QColor Couleur() { return QColor(164, 213, 253); }

    explicit PuceANumero(QWidget* parent = nullptr);
    void setNumero(int numero);
    int numero() const { return monNumero; }
    QLabel* champNumero() const { return monChampNumero; }

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QLabel* monChampNumero;
    int monNumero = 0;
};

class FenPersonnalisationCocoa;

class ElementPersonnalisationView : public QWidget {
    Q_OBJECT
public:
    explicit ElementPersonnalisationView(QWidget* parent = nullptr);

    // Shows the question and builds its control by the kind of its setting: 10 radio buttons, 11 a
    // menu, any other nothing.
    void construisVueAvecElement(const ElementDePersonnalisation& element);
    void setFenetre(FenPersonnalisationCocoa* fenetre) { maFenetre = fenetre; }
    PuceANumero* puce() const { return maPuce; }
    bool estRempli() const { return monEstRempli; }
    Reglage* reglage() const { return monReglage; }
    ChampTexte* champQuestion() const { return monChampQuestion; }
    // The control built (a radio group's first button's parent or the menu); null without one.
    QComboBox* menu() const { return monMenu; }
    QList<QAbstractButton*> boutonsRadio() const;

private:
    void construireBoutonRadio(const Reglage& reglage, const UniChaine& infobulle);
    void construirePopUpButton(const Reglage& reglage, const UniChaine& infobulle);
    void boutonRadioDidChange(int valeur);
    void popUpButtonSelectionDidChange(int index);

    PuceANumero* maPuce;
    ChampTexte* monChampQuestion;
    QWidget* monConteneurReglage;
    QLabel* monChampExplication;
    FenPersonnalisationCocoa* maFenetre = nullptr;
    Reglage* monReglage = nullptr;
    QButtonGroup* monGroupeRadio = nullptr;
    QComboBox* monMenu = nullptr;
    bool monEstRempli = false;
};

class FenPersonnalisationCocoa : public QDialog {
    Q_OBJECT
public:
    // `controleur`: its note is the footer.
    explicit FenPersonnalisationCocoa(CtrlPersonnalisation& controleur, QWidget* parent = nullptr);

    void ajouteElementDePersonnalisation(const ElementDePersonnalisation& element);
    // The save button is enabled exactly when every question has an answer.
    void ajusteBoutonEnregistrer();
    void setTitreBouton(const UniChaine& titre);
    // The keyboard starts on the first question's control.
    void metsFocusPremiereQuestion();

    ChampTexte* champTitre() const { return monChampTitre; }
    QLabel* champExplication() const { return monChampExplication; }
    QLabel* champPiedDePage() const { return monChampPiedDePage; }
    QPushButton* boutonEnregistrer() const { return monBoutonEnregistrer; }
    QList<ElementPersonnalisationView*> elements() const { return mesElements; }

    // The attributed texts of the heading and of a question (their tag tables, built once).
    static TexteAttribue TexteTitre(const UniChaine& texte);
    static TexteAttribue TexteQuestion(const UniChaine& texte);
    static TexteAttribue TexteInfobulle(const UniChaine& texte);
    static TexteAttribue TexteMenu(const UniChaine& texte);

protected:
    // The window is left by "Enregistrer" only: Escape and the close box do nothing.
    void reject() override {}

private:
    void enregistrer();

    ChampTexte* monChampTitre;
    QLabel* monChampExplication;
    QVBoxLayout* monConteneurElementsPerso;
    QLabel* monChampPiedDePage;
    QPushButton* monBoutonEnregistrer;
    QList<ElementPersonnalisationView*> mesElements;
    int monNumeroQuestion = 0;
};
