#pragma once

// RechercheAvanceeCritereView: one row of the criteria of the advanced search. It shows the logical
// operator that joins it to the rows above ("ET"/"OU"), the criterion's label, the operator pop-up
// when the kind has operators, the value control of its kind and the delete button:
//   kind 0 (a word of the dictionaries)  a value field whose value changes only through a chosen
//                                         proposal;
//   kind 1 (a text)                       a value field, each keystroke a change;
//   kind 2 (a number)                     a frequency slider between its two labels, or a digits-only
//                                         number field beside a stepper;
//   kind 3 (an enumeration)               a pop-up of the values of the displayed language;
// with the proposals popup and the jokers button when the kind offers them.
//
// Every edit is written into the row's copy of the parameters and handed to the criterion, which the
// page's criteria group shares, then announced by criteresRechercheDidChange with the delay after
// which the page is to search again. An edit that leaves the criterion as it was last announced
// announces nothing (but a change with no delay after a delayed one, which hurries the pending
// search). A restored criterion is shown as it is and never rewritten by its row: an operator or
// a value that does not read shows no selection and no value, and the page launches nothing.
//
// The row is laid out by disposition_critere::DisposeRangee. Main thread only.

#include "dictionnaires/controle/ReceveurChangeProposition.h"
#include "dictionnaires/controle/vues/DispositionCritere.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "recherche/AffichageProposition.h"
#include "recherche/ElementMenuJokers.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class ChampSaisie;
class CtrlBibliothequeImpl;
class DescriptionCritere;
class FenProposition;
class NumberFormatterPreventTyping;
class OperateurCritere;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QToolButton;
class StepperReglage;

// The name the page knows the change by, as the settings and the logs spell it.
inline constexpr const char* kCriteresRechercheDidChangeNotification = "CriteresRechercheDidChangeNotification";

class RechercheAvanceeCritereView : public QWidget, public FenPropositionDelegate {
    Q_OBJECT
public:
    using Parametres = CritereSimpleRechercheAvancee::TableParametres;
    static constexpr int kLargeur = 200;
    static constexpr int kHauteur = 25;
    // Announced delays, in seconds: a keystroke in a text, and any other edit.
    static constexpr double kDelaiFrappe = 1.0;
    static constexpr double kDelaiImmediat = 0.0;

    // `operateurLogique`: 1 "ET", 2 "OU", anything else none. `restaure` (may be null): the criterion
    // to edit, else a new one of the description. `ctrlBibliotheque` (may be null, not owned): the
    // library controller that computes the proposals and gives the displayed language; it must
    // outlive the row. `boutonSuppression` is kept for the page: every row has its delete button.
    RechercheAvanceeCritereView(const DescriptionCritere& description, bool boutonSuppression, int operateurLogique,
                                std::shared_ptr<CritereSimpleRechercheAvancee> restaure,
                                CtrlBibliothequeImpl* ctrlBibliotheque, QWidget* parent = nullptr);
    static RechercheAvanceeCritereView* rechercheAvanceeCritereView(const DescriptionCritere& description,
                                                                   bool boutonSuppression, int operateurLogique,
                                                                   std::shared_ptr<CritereSimpleRechercheAvancee> restaure,
                                                                   CtrlBibliothequeImpl* ctrlBibliotheque,
                                                                   QWidget* parent = nullptr);
    ~RechercheAvanceeCritereView() override;

    // ---- For the page
    // The row's criterion itself (shared, not a copy).
    std::shared_ptr<CritereRechercheAvancee> donneCritere() const { return monCritere; }
    // "ET" for 1, "OU" for 2, nothing otherwise; the row is laid out again.
    void setOperateurLogique(int operateur);
    int operateurLogique() const { return monOperateurLogique; }
    bool aBoutonSuppression() const { return monBoutonSuppression; }
    // The keyboard focus to the last value field, pop-up or slider, scrolled into view.
    void demandeFocus();
    // Announces a change after `delai` seconds; nothing while the row is in no window.
    void lancerRechercheApresDelai(double delai);
    // The delete button's action: the row leaves its parent (rangeeSupprimee, then deleted on the
    // next turn of the event loop).
    void supprimer();
    // Takes the criterion in or out of the search, and announces it at once.
    void activer(bool actif);

    // ---- Proposals of the value field
    bool fenPropositionDemandeDesPropositionsPour(FenProposition& fen, const UniChaine& texte) override;
    void fenPropositionAChoisitProposition(FenProposition& fen, const RangeeProposition& rangee, bool& onFerme) override;
    // The library controller's answer: the records become the popup's rows.
    void changePropositionsTerminayAvecChaine(const UniChaine& texte, ReceveurChangeProposition::Propositions propositions);
    ReceveurChangeProposition* receveur() const { return monReceveur.get(); }

    // ---- Texts
    // The criterion's text of a frequency value, in full or abbreviated.
    UniChaine chaineAvecFrequence(long valeur, bool abrege) const;
    // The slider's tooltip: the full text of its value.
    QString toolTipCurseur() const;

    // ---- The row's working copy of the parameters; reading an absent key stores it empty.
    const ValeurRechercheAvancee& parametre(const UniChaine& cle);
    const Parametres& parametres() const { return mesParametres; }
    int typeResultat() const { return monTypeResultat; }

    // ---- The values the controls show (the bound values of the row)
    void setValeurChaine(const QString& valeur);
    void setValeurNumerique(int valeur);
    void setValeurForme(const QString& valeur);
    void setValeurMotRechercheAvancee(const std::optional<ValeurRechercheAvancee>& valeur);

    // ---- Controls (null when the kind has none)
    QLabel* etiquetteOperateurLogique() const { return monEtiquetteOperateurLogique; }
    QLabel* etiquetteCritere() const { return monEtiquetteCritere; }
    QComboBox* boutonOperateurs() const { return monBoutonOperateurs; }
    QComboBox* boutonValeurs() const { return monBoutonValeurs; }
    ChampSaisie* champSaisie() const { return monChampSaisie; }
    QLineEdit* champNombre() const { return monChampNombre; }
    NumberFormatterPreventTyping* formatNombre() const { return monFormatNombre; }
    StepperReglage* stepper() const { return monStepper; }
    QSlider* curseur() const { return monCurseur; }
    QLabel* etiquetteMin() const { return monEtiquetteMin; }
    QLabel* etiquetteMax() const { return monEtiquetteMax; }
    FenProposition* fenProposition() const { return maFenProposition; }
    QToolButton* boutonJokers() const { return monBoutonJokers; }
    QMenu* menuJokers() const { return monMenuJokers; }
    QToolButton* boutonSupprimer() const { return monBoutonSupprimer; }

    // Places the controls (the row's own arithmetic); run at each resize.
    void quil_layout();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // The jokers button's face (the last joker chosen), or the joker of a menu entry; into the value
    // field at its insertion point.
    void insererJoker(const ElementMenuJokers& joker);

signals:
    // "CriteresRechercheDidChangeNotification": the criterion changed; the page searches again after
    // `delai` seconds (none: at once, the page's own posting).
    void criteresRechercheDidChange(RechercheAvanceeCritereView* rangee, std::optional<double> delai);
    // The delete button took the row out; it is deleted on the next turn of the event loop.
    void rangeeSupprimee(RechercheAvanceeCritereView* rangee);

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    disposition_critere::Disposition disposition(double largeur, double hauteur) const;
    QLabel* label(const QString& texte);
    QComboBox* menuAvecEntrees(const std::vector<OperateurCritere>& entrees);
    void ajoute(QWidget* vue, bool estStepper = false);
    void construisValeurNombre(const DescriptionCritere& description);
    void construisValeurTexte(const DescriptionCritere& description);
    void construisJokers();
    void construisBoutonSupprimer();

    void operateurAChangay(int index);
    void valeurAChangay(int index);
    // An entry of the operator or value pop-up written under `cle`.
    void entreeChoisie(const QComboBox& menu, int index, const UniChaine& cle);
    void activerSurModification();
    void controlTextDidChange();
    void controlTextDidEndEditing();
    void champNombreAChange();
    // Writes a parameter and hands the parameters to the criterion.
    void MetsParametre(const UniChaine& cle, const ValeurRechercheAvancee& valeur);
    // The announcement of an edit, unless it left the criterion as last announced.
    void AnnonceChangement(double delai);
    void MetsTexteChamp(QLineEdit* champ, const QString& texte);

    std::shared_ptr<CritereSimpleRechercheAvancee> monCritere;
    Parametres mesParametres;
    int monTypeResultat = -1;
    std::map<UniChaine, unsigned long> mesOptionsRecherche;
    CtrlBibliothequeImpl* monCtrlBibliotheque = nullptr;
    std::unique_ptr<ReceveurChangeProposition> monReceveur;
    int monOperateurLogique = 0;
    bool monBoutonSuppression = true;
    int monValeurMin = 0;
    int monValeurMax = 0;
    // The criterion as last announced, and whether that announcement had a delay.
    CritereRechercheAvancee::Pointeur monCritereAnnonce;
    bool monAnnonceDifferee = false;
    // The controls are being filled by the program, not edited.
    bool monRemplissage = false;

    std::vector<QWidget*> mesSousVues;
    std::vector<bool> mesSontSteppers;
    QLabel* monEtiquetteOperateurLogique = nullptr;
    QLabel* monEtiquetteCritere = nullptr;
    QComboBox* monBoutonOperateurs = nullptr;
    QComboBox* monBoutonValeurs = nullptr;
    ChampSaisie* monChampSaisie = nullptr;
    QLineEdit* monChampNombre = nullptr;
    NumberFormatterPreventTyping* monFormatNombre = nullptr;
    StepperReglage* monStepper = nullptr;
    QSlider* monCurseur = nullptr;
    QLabel* monEtiquetteMin = nullptr;
    QLabel* monEtiquetteMax = nullptr;
    FenProposition* maFenProposition = nullptr;
    QMenu* monMenuJokers = nullptr;
    QToolButton* monBoutonJokers = nullptr;
    std::vector<ElementMenuJokers> mesJokers;
    QToolButton* monBoutonSupprimer = nullptr;
};
