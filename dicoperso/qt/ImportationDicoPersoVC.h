#pragma once

// ImportationDicoPersoVC: the sheet that tells the outcome of an import into a personal dictionary,
// window-modal on the personal-dictionaries window. Three contents take turns: the success sentence,
// the failure sentence (pointing to the details), and the details: the lines corrected or rejected,
// filtered by kind, which the user may save as UTF-8 text.

#include "fondrel/UniChaine.h"
#include "lexivor/CtrlDicoPerso.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;

// The file's name as the sentences show it: the last path component, shortened past 30 characters
// around its extension; a name whose extension is longer than 26 characters, or without one, keeps
// its first 29 characters and "…". Characters are counted whole (never half a surrogate pair).
UniChaine RaccourcisNomFichier(const UniChaine& chemin);
// The sentence of `a` words added from the file `nom`, after an import without (`echec` false) or
// with errors.
UniChaine DonneChaineAjoutMots(int a, bool echec, const UniChaine& nom);
// The lines of the details for a filter: 0 every kind, 1 the recoverable ones, 2 the others.
UniChaine LogAvecIndexFiltre(const ResultatImportationDicoPerso& resultat, int index);

class ImportationDicoPersoVC : public QDialog {
    Q_OBJECT
public:
    static ImportationDicoPersoVC* importationDicoPerso(QWidget* parent);

    void setNomFichier(const QString& chemin);
    const UniChaine& nomFichier() const { return monNomFichier; }
    void setResultat(const ResultatImportationDicoPerso& resultat) { monResultat = resultat; }
    const ResultatImportationDicoPerso& resultat() const { return monResultat; }
    void setFenetreDicoPerso(QWidget* fenetre) { maFenetreDicoPerso = fenetre; }

    // Shows the success or the failure content.
    void afficher(bool);
    void afficherMessageSucces();
    void afficherMessageEchec();
    void afficherMessageDetails();
    void changeFiltre(int index);
    // Asks where, then writes what the filter shows; a failure is shown and the sheet stays.
    void enregistrerDetails();
    void enregistreDetailsDans(const QString& fichier);
    void fermer();

    QWidget* panneauSucces() const { return monPanneauSucces; }
    QWidget* panneauEchec() const { return monPanneauEchec; }
    QWidget* panneauDetails() const { return monPanneauDetails; }
    QStackedWidget* contenus() const { return mesContenus; }
    QLabel* messageSucces() const { return monMessageSucces; }
    QLabel* messageEchec() const { return monMessageEchec; }
    QLabel* messageDetails() const { return monMessageDetails; }
    QComboBox* filtreDetails() const { return monFiltreDetails; }
    QPlainTextEdit* details() const { return mesDetails; }

private:
    explicit ImportationDicoPersoVC(QWidget* parent);
    void afficherPanneau(QWidget* panneau);

    UniChaine monNomFichier;
    ResultatImportationDicoPerso monResultat;
    QPointer<QWidget> maFenetreDicoPerso;
    QStackedWidget* mesContenus;
    QWidget* monPanneauSucces;
    QWidget* monPanneauEchec;
    QWidget* monPanneauDetails;
    QLabel* monMessageSucces;
    QLabel* monMessageEchec;
    QLabel* monMessageDetails;
    QComboBox* monFiltreDetails;
    QPlainTextEdit* mesDetails;
};
