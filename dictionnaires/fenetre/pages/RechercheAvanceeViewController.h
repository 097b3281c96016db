#pragma once

// RechercheAvanceeViewController: the page view of the advanced search (dictionary type 16), which also
// shows the unknown-word page (15). Over the definitions page's web views it shows
//   - a header: the busy indicator, the count of results, the language and "obtenus avec", the
//     logical operator, the label of the criteria, the disclosure of the criteria, the add-criterion
//     menu and the recent searches;
//   - the criteria: one RechercheAvanceeCritereView per criterion in a column (DCRows) that scrolls
//     beyond kHauteurMaxCriteres;
//   - the results: the main web view, and beside it, for the unknown word, its details panel; the
//     divider's place is kept in the user defaults under kNomAutosave.
// It turns the rows into criteria for the page controller (CtrlRecherche) and the library controller,
// relaunches the search after the delay a row asks for (one search for a burst of edits, on one
// restartable timer), and learns of the search's progress through the controllers' observers, which
// call its slots by name.
//
// The stack of page views makes it by class name (kClasse) through the page-view factory. Main
// thread only.

#include "dictionnaires/fenetre/pages/DefinitionsLocutionsViewController.h"
#include "lexivor/CritereRechercheAvancee.h"

#include <QPointer>

#include <optional>

class CouleurFondView;
class CtrlBibliothequeImpl;
class CtrlMotInconnu;
class CtrlRecherche;
class DCRows;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QTimer;
class QToolButton;
class RechercheAvanceeCritereView;

class RechercheAvanceeViewController : public DefinitionsLocutionsViewController {
    Q_OBJECT
public:
    static constexpr const char* kClasse = "RechercheAvanceeViewController";
    // The criteria scroll beyond this height, in points.
    static constexpr int kHauteurMaxCriteres = 200;
    // The user-defaults key of the results' divider.
    static constexpr const char* kNomAutosave = "Dict Definitions9";
    // Widths: the results at least, the secondary panel at least while it is shown.
    static constexpr int kLargeurMinResultats = 250;
    static constexpr int kLargeurMinPanneau = 209;
    // The gap between the header's items.
    static constexpr int kEcartEntete = 3;

    static std::unique_ptr<RechercheAvanceeViewController> rechercheAvanceeViewController(QWidget* parent = nullptr);
    ~RechercheAvanceeViewController() override;

    // ---- Controllers
    // The window, then its library controller and the advanced-search controller of its works.
    void setCtrlFen(FenDictionnairesCocoa* fenetre) override;
    // Keeps the library (not owned); gives its unknown-word page an observer of this view.
    void setCtrlBibliotheque(CtrlBibliothequeImpl* bibliotheque);
    // Keeps the page controller (not owned) and gives it an observer of this view, which it calls back
    // at once; then the add-criterion menu.
    void setCtrlRecherche(CtrlRecherche* ctrl);
    CtrlBibliothequeImpl* ctrlBibliotheque() const { return monCtrlBibliotheque; }
    CtrlRecherche* ctrlRecherche() const { return monCtrlRecherche; }
    void initialise();

    // ---- IOuvrageView
    void afficheToi(CtrlDictionnaires* ctrl) override;
    void retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    IClientBarreRecherche* clientRecherche() override;

    // ---- Rows
    // A row of the criterion of that identifier (the add-criterion menu); nothing for an unknown one.
    void addRow(const UniChaine& ident);
    // The column's rows changed: the first row's operator hidden, the sizes, a search at once, the
    // header.
    void rowCountDidChange();
    // The operator of the pop-up to every row; a search on the next turn of the event loop.
    void changeOperateurLogique();
    // 1 ("ET") when the pop-up's item is tagged 1, else 2 ("OU").
    int operateurLogique() const;
    // The rows' criteria, in a group of the operator (a new object; the rows' criteria shared).
    CritereRechercheAvancee::Pointeur donneCritere() const;
    // The rows rebuilt from a group of criteria, without a search; other criteria only show the area.
    void restaureRecherche(const CritereRechercheAvancee::Pointeur& criteres);
    std::vector<RechercheAvanceeCritereView*> rangees() const;

    // ---- Launching the search
    // Any pending launch is replaced by one after that many seconds.
    void lancerRechercheApresDelai(double secondes);
    // The launch itself: the rows' criteria to the controllers when they differ from the page's.
    void lancerRecherche();
    // A row's change (its delay) or the view's own (none).
    void criteresRechercheDidChange(RechercheAvanceeCritereView* rangee, std::optional<double> delai);

    // ---- Header
    void ajusteTitre();
    void ajusteTailleOptimale();
    // The disclosure's state: the criteria shown (on) or hidden (off).
    void cacherCriteres();
    void afficherCriteres();
    void rafraichisMenuCriteres();
    // The recent searches' menu, rebuilt as it opens; a chosen one, by its position.
    void menuWillOpen(QMenu* menu);
    void rechercheRecente(int position);
    void effacerRecherchesRecentes();
    // Leaves the advanced search for the library's last state; its request's title in the headword.
    void termine();
    // The last row takes the focus, else the page.
    void initialiseFirstResponder();
    // The window's commands this page takes part in.
    bool ExecuteCommandePage(eCommandePage commande) override;

    // ---- Web views
    bool DecideNavigation(QuilWebView& vue, const QUrl& url, int type, bool principal) override;
    void ChargementTermine(QuilWebView& vue, bool reussi) override;

    // ---- Parts (the tests look at them)
    CouleurFondView* barreRecherche() const { return maBarreRecherche; }
    DCRows* conteneurRangees() const { return monConteneurRangees; }
    QScrollArea* defilementCriteres() const { return monDefilementCriteres; }
    QComboBox* boutonOperateurLogique() const { return monBoutonOperateurLogique; }
    QToolButton* boutonAjout() const { return monBoutonAjout; }
    QToolButton* boutonRecherchesRecentes() const { return monBoutonRecentes; }
    QToolButton* boutonTermine() const { return monBoutonTermine; }
    QToolButton* disclosure() const { return monDisclosure; }
    QProgressBar* indicator() const { return monIndicateur; }
    QLabel* labelResultats() const { return monLabelResultats; }
    QLabel* labelObtenus() const { return monLabelObtenus; }
    QLabel* labelCriteresSuivants() const { return monLabelCriteres; }
    QSplitter* conteneurResultats() const { return monConteneurResultats; }
    QWidget* panneauSecondaire() const { return monPanneauSecondaire; }
    QTimer* minuteurLancement() const { return monMinuteur; }
    bool sauvegarderEtatSurModification() const { return monSauvegarderEtat; }
    // The autosave name the divider is kept under now (empty: not kept).
    const QString& nomAutosave() const { return monNomAutosave; }

public slots:
    // The controllers' observers call these by name.
    void cardinalitayDidChange(CtrlDictionnaires* page);
    void nouvelleRechercheEnCours();
    void criteresDidChange(CtrlDictionnaires* page);

signals:
    // The rows' criteria went to the controllers and their search started.
    void rechercheLancee();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    explicit RechercheAvanceeViewController(QWidget* parent);
    void ConstruisEntete();
    void ConstruisResultats();
    RechercheAvanceeCritereView* NouvelleRangee(const UniChaine& ident, bool boutonSuppression, int operateur,
                                                std::shared_ptr<CritereSimpleRechercheAvancee> restaure);
    void BrancheRangee(RechercheAvanceeCritereView* rangee);
    // The library, the page controller and the unknown-word controller of the window, once it has them.
    void LieControleurs();
    void AffichePanneauSecondaire(bool visible);
    void RestaureDiviseur();
    void SauveDiviseur();
    // The rows' criteria among the recent requests (a followed link, a click in the results).
    void EnregistreRechercheRecente();
    int LangueAffichee() const;
    static void AjusteLargeur(QLabel* etiquette);

    CtrlBibliothequeImpl* monCtrlBibliotheque = nullptr;
    CtrlRecherche* monCtrlRecherche = nullptr;
    CtrlMotInconnu* monCtrlMotInconnu = nullptr;
    bool monIgnorerRequeteDidChange = false;
    bool monSauvegarderEtat = false;

    QWidget* maVueRacine = nullptr;
    CouleurFondView* maBarreRecherche = nullptr;
    QProgressBar* monIndicateur = nullptr;
    QLabel* monLabelResultats = nullptr;
    QLabel* monLabelObtenus = nullptr;
    QComboBox* monBoutonOperateurLogique = nullptr;
    QLabel* monLabelCriteres = nullptr;
    QToolButton* monDisclosure = nullptr;
    QToolButton* monBoutonAjout = nullptr;
    QMenu* monMenuAjout = nullptr;
    QToolButton* monBoutonRecentes = nullptr;
    QMenu* monMenuRecentes = nullptr;
    QToolButton* monBoutonTermine = nullptr;
    QScrollArea* monDefilementCriteres = nullptr;
    DCRows* monConteneurRangees = nullptr;
    QSplitter* monConteneurResultats = nullptr;
    QWidget* monPanneauSecondaire = nullptr;
    QTimer* monMinuteur = nullptr;
    QString monNomAutosave;
    // The focus proxy of the main web view that reports the clicks in the results.
    QPointer<QWidget> monProxyClics;
};
