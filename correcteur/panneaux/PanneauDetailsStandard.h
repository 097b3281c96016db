#pragma once

// PanneauDetailsStandard: the details panel of a second-level prism that has no panel of its own. It
// shows a tree of prism rows (LignePrisme): a row lists the children of its prism as radio buttons or
// check boxes with the number of cases of each, optionally an entry for all of them with the total, a
// "Réglages…" button and a "%" button; under a row come the quick settings of its prism and its note.
// Choosing a child shows that child's own row below and tells the controller which prism is now
// current. The choices live in the prisms (and in the settings store), so a rebuilt panel starts from
// the last ones.
//
// Boxes and panes are stacked from the top: a row's box under its parent's box, its settings pane under
// its box, its note under its settings. A root prism that offers no choices has its panes at the top.
//
// Main thread only.

#include "correcteur/panneaux/PanneauDetails.h"
#include "fondrel/Langue.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class DCRectangleArrierePlan;
class LignePrisme;
class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QuilPanneauReglages;
class Reglage;

// A column of cells: the choices of a row (radio buttons or check boxes), its entry for all, or the
// figures beside them.
class MatricePrismes : public QWidget {
    Q_OBJECT
public:
    enum eSorte { kRadio, kCase, kCaseColoree, kTexte };
    MatricePrismes(eSorte sorte, bool videPermis, QWidget* parent);

    eSorte sorte() const { return maSorte; }
    // Appends a cell; its widget.
    QWidget* ajouteCellule(const QString& titre, const QString& aide = QString());
    int nombreCellules() const { return static_cast<int>(mesCellules.size()); }
    QWidget* cellule(int rangee) const;
    QString texteCellule(int rangee) const;
    void metsTexteCellule(int rangee, const QString& texte);
    // Check boxes: on or off; radio: the one chosen.
    bool estCochee(int rangee) const;
    // Radio: the chosen cell, −1 when none; check boxes: the last clicked one.
    int rangeeSelectionnee() const;
    void selectionneCellule(int rangee, bool etat = true);
    void deselectionneTout();
    // Cells of that height, the column as high as its cells.
    void metsHauteurCellule(int hauteur);
    int hauteurCellule() const { return maHauteurCellule; }
    int largeurNaturelle() const;
    void metsPolice(const QFont& police);
    // The width of a column of figures (grown with the text size).
    void metsLargeurTexte(int largeur) { maLargeurTexte = largeur; }
    // The modifier keys of the mouse click being handled (none for a keyboard choice).
    Qt::KeyboardModifiers modificateursClic() const { return mesModificateurs; }
    // A click as the mouse makes it (tests, keyboard helpers): the cell is clicked with those keys.
    void cliqueCellule(int rangee, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);

signals:
    void cliquee(int rangee);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void disposeCellules();

    eSorte maSorte;
    bool monVidePermis;
    QButtonGroup* monGroupe = nullptr;
    std::vector<QWidget*> mesCellules;
    int maHauteurCellule = 16;
    int maLargeurTexte = 45;
    int maDerniereCliquee = -1;
    Qt::KeyboardModifiers mesModificateurs;
};

class PanneauDetailsStandard : public PanneauDetails {
    Q_OBJECT
public:
    explicit PanneauDetailsStandard(QWidget* parent = nullptr);
    ~PanneauDetailsStandard() override;


    void setFiltre(const Prisme* filtre) override;
    void rafraichirAffichage() override;
    void langueAChange() override;
    void panneauEstAffichay() override;
    bool panneauAvertitLuiMemeCtrlCorrecteurDuPrismeSelectionneALAffichage() const override { return true; }
    // The side panels' text size: the cells, the figures and the titles grow with it.
    void setTextSizeMultiplier(double facteur) override;
    QFont policeCellules(bool grasse = false) const;

    // A row reports its chosen prism: ignored while the rows are being built; otherwise the controller
    // makes it current, with Ctrl, Alt and Shift of a left click as Command, Option and Shift.
    void selectionneFiltre(const Prisme* filtre, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
    bool initialisationFinie() const { return monInitialisationFinie; }
    LignePrisme* prismeRacine() const { return monPrismeRacine.get(); }
    // The row of a prism shown in the panel (null: none).
    LignePrisme* lignePour(const Prisme* filtre) const;

    // Places a row's box or pane under its reference (see the header comment).
    void ajustePosBoite(LignePrisme* ligne, QWidget* vue);
    // Lays every box and pane out again for the panel's width.
    void disposeTout();

    // What the panel asks of its controller and of the application; a test gives its own answers.
    virtual void cliqueSurPrisme(const Prisme* filtre, bool commande, bool option, bool majuscule);
    virtual void affichePrisme(const Prisme* filtre);
    virtual int nombreCasPrisme(const Prisme* filtre) const;
    virtual QString valeurPrisme(const Prisme* filtre) const;
    virtual eLangue langueDetails() const;
    // The prisms' settings (the choices) go to the settings store.
    virtual void stockeReglagesPrismes();
    virtual void afficheReglagesPourNoeud(Reglage* noeud);

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void creeLignesRec(const Prisme* filtre, LignePrisme* ligne);

    friend class ChoixEnCours;
    std::unique_ptr<LignePrisme> monPrismeRacine;
    bool monInitialisationFinie = false;
    int monNiveauChoix = 0;
};

class LignePrisme : public QObject {
    Q_OBJECT
public:
    LignePrisme(const Prisme* filtre, LignePrisme* parent, PanneauDetailsStandard* panneau);
    ~LignePrisme() override;

    const Prisme* filtre() const { return monFiltre; }
    LignePrisme* parentLigne() const { return monParent; }
    DCRectangleArrierePlan* boite() const { return maBoite; }
    QuilPanneauReglages* panneauReglages() const { return mesReglages; }
    QuilPanneauReglages* panneauNotes() const { return mesNotes; }
    MatricePrismes* matricePrismes() const { return maMatricePrismes; }
    MatricePrismes* matriceComptes() const { return maMatriceComptes; }
    MatricePrismes* matriceTous() const { return maMatriceTous; }
    MatricePrismes* matriceTotal() const { return maMatriceTotal; }
    QPushButton* boutonReglages() const { return monBoutonReglages; }
    QPushButton* boutonPourcentage() const { return monBoutonPourcentage; }
    QLabel* titre() const { return monTitre; }
    QFrame* ligneGrise() const { return maLigneGrise; }
    const std::vector<std::unique_ptr<LignePrisme>>& enfants() const { return mesEnfants; }
    bool choixMultiple() const { return monChoixMultiple; }
    bool onAffichePourcentage() const { return monAffichePourcentage; }
    int rangeeSelectionnee() const { return maRangeeSelectionnee; }

    void creeBoite();
    void ajouteLigne(std::unique_ptr<LignePrisme> enfant);
    void finalise();
    // The deepest chosen prism: the chosen child's, else the row's own.
    const Prisme* filtreSelectionne() const;
    void selectionne();
    void deselectionne();
    void montre();
    void cache();
    // The figures of the lists, recursively.
    void ajusteStatsPrisme();
    void panneauEstAffichay();
    // Places the row's box, its children's, its panes, in that order.
    void dispose();
    // Lays the box's content out for a content width (at least the width its cells need).
    void disposeBoite(int largeurContenu);
    // The panel's text size changed: the row's cells, figures and title take it, and its children's.
    void appliqueTailleTexte();

public slots:
    // The action of the list and of the entry for all.
    void choixPrisme(MatricePrismes* emetteur);
    void reglages();
    void afficherPourcentageCardinalite();

private:
    void initReglages();
    MatricePrismes* creeMatricePrismes(QWidget* parent);
    MatricePrismes* creeMatriceComptes(QWidget* parent, int hauteurCellule);
    void creeBoutonReglages();
    void creeBoutonPourcentage();
    void finaliseEnfants();
    QString determineValeur(const Prisme* filtre) const;
    int hauteurCellules() const;

    const Prisme* monFiltre;
    LignePrisme* monParent;
    PanneauDetailsStandard* monPanneau;
    bool monChoixMultiple;
    bool monAffichePourcentage = false;
    DCRectangleArrierePlan* maBoite = nullptr;
    MatricePrismes* maMatricePrismes = nullptr;
    MatricePrismes* maMatriceComptes = nullptr;
    MatricePrismes* maMatriceTous = nullptr;
    MatricePrismes* maMatriceTotal = nullptr;
    QFrame* maLigneGrise = nullptr;
    QPushButton* monBoutonReglages = nullptr;
    QPushButton* monBoutonPourcentage = nullptr;
    std::vector<std::unique_ptr<LignePrisme>> mesEnfants;
    int maRangeeSelectionnee = -2;
    QuilPanneauReglages* mesReglages = nullptr;
    QuilPanneauReglages* mesNotes = nullptr;
    QLabel* monTitre = nullptr;
    QWidget* monSeparateurTitre = nullptr;
};
