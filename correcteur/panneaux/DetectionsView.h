#pragma once

// DetectionsView: the list of detections of a corrector window. It shows the controller's tree of
// ElementLDD rows (sections, language groups, detections with their identical cases, truncation rows)
// in an OutlineViewCorr; the controller builds and owns the tree, the list only shows it and rebuilds
// when the window asks. The window makes the list itself (it is not in the details panels' registry),
// gives it the window, then the controller, and drives it through the operations below.
//
// A rebuild resets the outline's model and restores the open state of every row and the selection by
// row object: a row keeps its place in the user's view of the list as long as its element lives. The
// open state of the section titles also lives in the user default "listeDetections", so that a section
// the user closed comes back closed.
//
// Above the outline sit the search bar (DetectionsViewRecherche.cpp) and, in the style mode, the
// style bar with its settings pane (DetectionsViewStyle.cpp); beside it, the table that shows the
// words prism and the free search with their context (DetectionsViewContexte.cpp).
//
// Main thread only.

#include "correcteur/panneaux/OutlineViewCorr.h"
#include "correcteur/panneaux/PanneauDetails.h"
#include "correcteur/panneaux/ReglagesContextuelLayoutDelegate.h"
#include "preferences/ContexteReglagesStyle.h"
#include "preferences/VuePreferenceViewController.h"

#include <vector>

class DetectionsViewBindings;
class ElementLDD;
class IDefautsUtilisateur;
class ModeleDetections;
class QInputEvent;
class QMenu;
class QMimeData;
class ObjetDetection;
class QStackedLayout;
class QTimer;
class QPropertyAnimation;
class BarreRechercheListe;
class ModeleContexte;
class TableViewCorr;
class ConteneurOngletsStyle;
class DCBoutonLangue;
class QAbstractAnimation;
class QToolButton;

class DetectionsView : public PanneauDetails,
                       public OutlineViewCorrDelegate,
                       public OutlineViewCorrDataSource {
    Q_OBJECT

public:
    // The list's modes: the outline, or the table with context (the words prism, the free search).
    enum eMode : int { kModeOutline = 0, kModeContexte = 1 };
    // Row heights: a section title is 18 high, other rows the outline's row height, both scaled by the
    // text size.
    static constexpr double kHauteurTitreSection = 18;
    // Width of the correction column of two-cell rows.
    static constexpr int kLargeurColonneCorrection = 150;

    explicit DetectionsView(QWidget* parent = nullptr);
    ~DetectionsView() override;

    // ---- What the window calls
    void setFenCorrecteur(IFenCorrecteurCocoa* fenetre) override;
    // Keeps the controller, hands it to the bindings, and rebuilds.
    void setCtrlCorrecteur(CtrlCorrecteurImpl* controleur) override;
    // The user defaults that keep the sections' open state (the window's by default; null: none).
    void MetsDefautsUtilisateur(IDefautsUtilisateur* defauts);
    // The root shown while the list has no controller (a tree of the caller's; null: none).
    void MetsRacineSansControleur(ElementLDD* racine) { maRacineSansControleur = racine; }
    // The rebuild: the controller's root, the mode, the margins, then the outline or the table.
    virtual void rafraichisListeDetections();
    // The search bar: shown 0.1 s after the command, it slides down in 0.25 s and then takes the focus;
    // it slides up the same way. Ending the search clears the filter, puts the bar away and gives the
    // focus back to the list (Escape in the window ends it through the end button).
    virtual void actionPanneauRecherche();
    virtual bool barreRechercheEstAffichee() const;
    virtual void simuleClicSurTermineRecherche();
    void afficheBarreRecherche();
    void cacheBarreRecherche();
    void metsFocusSurChampRecherche();
    void clicSurTermineRecherche();
    // Runs the pending show and brings a running slide to its end now (tests, teardown).
    void termineAnimationsRecherche();
    BarreRechercheListe* barreRecherche() const { return maBarreRecherche; }

    // The table with context: its columns fitted to the widest word and the visible width.
    void ajusteLargeurColonnes();
    TableViewCorr* tableDetectionsAvecContexte() const { return maTableDetectionsAvecContexte; }
    ModeleContexte* modeleContexte() const { return monModeleContexte; }
    double largeurMinColCentre() const { return maLargeurMinColCentre; }
    // The window goes while it may still be shown: the tables let go of their data for good.
    virtual void preparationEnCasDeDestructionMalpropre();
    // The text size factor (0.82 to 1.5): fonts and row heights follow.
    void setTextSizeMultiplier(double facteur) override;
    Q_INVOKABLE void setTextSizeMultiplier(float facteur) {
        setTextSizeMultiplier(static_cast<double>(facteur));
    }

    // ---- State
    int modeListeDetections() const { return monModeListeDetections; }
    ElementLDD* racine() const { return maRacine; }
    double margeGauche() const { return maMargeGauche; }
    OutlineViewCorr* outline() const { return maTableDetections; }
    ModeleDetections* modele() const { return monModele; }
    DetectionsViewBindings& bindings() { return *mesBindings; }
    // The places of the bars and of the table with context.
    QWidget* placeBarreRecherche() const { return maPlaceBarreRecherche; }
    QWidget* placeBarreStyle() const { return maPlaceBarreStyle; }
    QWidget* vueDetectionsAvecContexte() const { return maVueDetectionsAvecContexte; }

    // The row object of an element, when the list made one; its row's index (invalid: not shown).
    static ObjetDetection* ObjetDe(const ElementLDD* element);
    QModelIndex IndexDe(const ElementLDD* element) const;

    // ---- The outline's questions
    std::optional<bool> outlineViewDessineTriangle(OutlineViewCorr& outline,
                                                   const QModelIndex& rangee) override;
    int outlineViewLevelForItem(OutlineViewCorr& outline, const QModelIndex& item) override;
    bool outlineViewShouldSelectItem(OutlineViewCorr& outline, const QModelIndex& item) override;
    double outlineViewHeightOfRowByItem(OutlineViewCorr& outline, const QModelIndex& item) override;
    // A leaf and a language group cannot be folded.
    bool outlineViewShouldCollapseItem(const QModelIndex& item) const;

protected:
    // The outline's refresh: reset, open states from the top, then the selection by row object.
    void rafraichisDetections();
    // The table with context (the words prism, the free search): widths, then its rows again.
    virtual void rafraichisDetectionsAvecContexte();

    // ==== Style bar
    // In the style mode a bar of three tabs sits above the list, one per style panel of the
    // controller ("Répétitions", "Tournures", "Vocabulaire"); under it, the settings pane of the
    // panel's options slides open and closed under its handle, with the button that shows the style
    // lists in counts or in percentages. The rebuild brings them up to date (rafraichisBarreStyle).
public:
    // Priorities of the two placements of the list: under the style bar, under the settings pane
    // (the list is placed under one only while its priority is the high one).
    static constexpr int kPrioriteHaute = 999;
    static constexpr int kPrioriteBasse = 997;
    // The pane slides in 0.2 s; the first pane shown after launch closes again 0.5 s after it opened.
    static constexpr int kDureeGlissementReglagesMs = 200;
    static constexpr int kDelaiFermetureReglagesMs = 500;

    // Shows or hides the bar, then lays the pane out again without animation.
    virtual void setAfficherBarreStyle(bool afficher);
    bool afficherBarreStyle() const { return monAfficherBarreStyle; }
    // The tab's style panel becomes the controller's (the controller then has the list rebuilt).
    void changePanneauStyle(QObject* emetteur);
    // The handle: opens or closes the pane.
    void toggleAffichageConteneurVuePrefs();
    // The "%" button: counts or percentages in the style lists.
    void basculePourcentage();
    // The layout of the pane's settings, made on first use; it lays the pane out again, without
    // animation, when the settings' language changes.
    ReglagesContextuelLayoutDelegate* layoutDelegate();
    void setLayoutDelegate(std::unique_ptr<ReglagesContextuelLayoutDelegate> delegate);
    // The list goes under the pane while the bar shows and the context has a panel with a view.
    void ajusteAffichageConteneurReglages();
    // The pane's height: the settings' fitting height while open, 0 while closed; sliding when asked,
    // unless the controller analyses.
    void ajusteAffichageConteneurVuePrefsAnimated(bool anime);
    bool afficherVuePrefs() const { return monAfficherVuePrefs; }
    void setAfficherVuePrefs(bool afficher) { monAfficherVuePrefs = afficher; }

    DCBoutonLangue* boutonRepetitions() const { return monBoutonRepetitions; }
    DCBoutonLangue* boutonTournures() const { return monBoutonTournures; }
    DCBoutonLangue* boutonVocabulaire() const { return monBoutonVocabulaire; }
    ConteneurOngletsStyle* groupeBoutons() const { return monGroupeBoutons; }
    QWidget* separateurRepetitionsTournures() const { return monSeparateurRepetitionsTournures; }
    QWidget* separateurTournuresVocabulaire() const { return monSeparateurTournuresVocabulaire; }
    static QColor CouleurSeparateur(const QWidget* separateur);
    QWidget* conteneurReglages() const { return monConteneurReglages; }
    QWidget* conteneurVuePrefs() const { return monConteneurVuePrefs; }
    QToolButton* imageViewPoignee() const { return monImageViewPoignee; }
    // The name of the handle's image ("PoigneeBas" open, "PoigneeHaut" closed).
    const QString& nomImagePoignee() const { return monNomImagePoignee; }
    QToolButton* boutonPourcentage() const { return monBoutonPourcentage; }
    int prioriteMargeDetectionsBarreStyle() const { return maPrioriteMargeBarreStyle; }
    int prioriteMargeDetectionsReglages() const { return maPrioriteMargeReglages; }
    // The pane's height as last set (the end of a slide).
    int hauteurConteneurVuePrefs() const { return maHauteurConteneurVuePrefs; }
    ContexteReglagesStyle* contexteReglages() const { return monContexteReglages.get(); }
    VuePreferenceViewController* vcReglages() const { return monVcReglages.get(); }
    // The pending closing of the first pane, and the running slide (null: none).
    QTimer* delaiFermetureReglages() const { return monDelaiFermetureReglages; }
    QAbstractAnimation* glissementReglages() const { return monGlissementReglages; }
    // The first pane shown in this process opens once; tests start again from before it.
    static void oublieOuvertureUniqueReglages();

protected:
    // Steps 2 to 6 of the bar's refresh during a rebuild (the rebuild shows or hides the bar first).
    void rafraichisBarreStyle();
    // The controller of the pane of a context (a subclass may give one that makes a view).
    virtual std::unique_ptr<VuePreferenceViewController> creeVcReglages(ContexteReglagesStyle& contexte);

private:
    void construisBarreStyle();
    void ajusteBoutonsStyle(int panneau);
    void termineAjustementVuePrefs(bool ouvert);

    ConteneurOngletsStyle* monGroupeBoutons = nullptr;
    DCBoutonLangue* monBoutonRepetitions = nullptr;
    DCBoutonLangue* monBoutonTournures = nullptr;
    DCBoutonLangue* monBoutonVocabulaire = nullptr;
    QWidget* monSeparateurRepetitionsTournures = nullptr;
    QWidget* monSeparateurTournuresVocabulaire = nullptr;
    QWidget* monConteneurReglages = nullptr;
    QWidget* monConteneurVuePrefs = nullptr;
    QToolButton* monImageViewPoignee = nullptr;
    QString monNomImagePoignee;
    QToolButton* monBoutonPourcentage = nullptr;
    QTimer* monDelaiFermetureReglages = nullptr;
    QAbstractAnimation* monGlissementReglages = nullptr;
    std::unique_ptr<ContexteReglagesStyle> monContexteReglages;
    std::unique_ptr<VuePreferenceViewController> monVcReglages;
    std::unique_ptr<ReglagesContextuelLayoutDelegate> monLayoutDelegate;
    bool monAfficherBarreStyle = false;
    bool monAfficherVuePrefs = false;
    int maPrioriteMargeBarreStyle = kPrioriteBasse;
    int maPrioriteMargeReglages = kPrioriteBasse;
    int maHauteurConteneurVuePrefs = 0;
    // ==== end of Style bar

    // ==== Selection and commands
    // The list takes part in the user's work: the rows the user selects go to the controller, and the
    // controller's requests select rows; arrows, clicks, double clicks, the pop-ups' choices, the
    // context menus and the copy of rows go to the controller or the window. Two flags keep the list
    // and the controller from echoing each other: ignoreChgmtSel while the list changes the selection
    // itself, jeProvoqueChgmtSel while the controller handles a selection the list handed it. Only a
    // change made while the user's own mouse or key event is handled by the outline or the table is
    // handed over (the event stands for the click time monTempsClic, which stays 0).
public:
    // Appends the element of every selected row of the current table, in row order.
    virtual void donneDetectionsSelectionnees(std::vector<ElementLDD*>& elements);
    // Deselects the outline row of the element, when it has one.
    virtual void deselectionneDetectionDansListe(ElementLDD* element);
    // Selects the element's row (null: none): with `ouvreFermeParent`, its visible parent is folded
    // when shown open, else its ancestors are opened; a row hidden by a truncated group is shown by
    // undoing the truncation. Nothing while the controller handles the list's own selection; a row
    // that cannot be shown leaves no row selected.
    virtual void selectionneDetectionDansListe(ElementLDD* element, bool ouvreFermeParent);
    // −1 up, anything else down: the arrow key sent to the current table, the outline's own questions
    // about truncated groups not asked.
    virtual void navigueDansListe(int sens);
    // Back to the first row.
    virtual void initScroll();
    virtual void centreSelectionDansListe();
    // True, in the outline only, when exactly one row is selected and its element has identical cases;
    // `ouvert` then tells whether that row is expanded.
    virtual bool selectionSurDetectionMultiple(bool& ouvert) const;
    // The single selected row of the outline shows or hides its identical cases.
    virtual void afficherLesCasIdentiques();
    virtual void masquerLesCasIdentiques();

    // The first ancestor-or-self of the element that the outline shows, language groups passed over.
    ElementLDD* donnePremierAscendantVisible(ElementLDD* element);
    // Whether the element and its visible ancestors are open (the root always is; a row without a row
    // object counts as open).
    bool estVisibleEtOuvert(ElementLDD* element);
    // Opens the element's ancestors from the top, then the element itself when it has visible rows.
    void ouvreAscendants(ElementLDD* element);
    // Whether a cell of the element's row may show a case-count badge: with no column (-1), a single-
    // cell row that is no title; otherwise only the correction column.
    static bool colonnePeutAvoirOvalePourItem(int colonne, ElementLDD& element);
    // A choice in the pop-up of the row at `item`: the row's "choixCourant" becomes the value, and the
    // controller selects that proposal and applies it. False when the row has no pop-up or the value
    // is no number.
    bool outlineViewSetObjectValue(const QVariant& valeur, const QModelIndex& item);
    double tempsClic() const { return monTempsClic; }

    // ---- The outline's hooks
    bool outlineViewClicSurRangee(OutlineViewCorr& outline, const QModelIndex& rangee) override;
    QMenu* outlineViewMenuForItem(OutlineViewCorr& outline, const QModelIndex& item) override;
    QMenu* outlineViewMenuPourAucuneRangee(OutlineViewCorr& outline) override;
    void outlineViewMoveDown(OutlineViewCorr& outline) override;
    void outlineViewMoveUp(OutlineViewCorr& outline) override;
    // The rows as RTF and as plain text, in one set of data: each row's text, then a tab and its
    // correction (every proposal of a pop-up, joined by "/"), and a newline after each row when there
    // are several. Nothing is written for an empty text.
    bool outlineViewWriteItemsToPasteboard(OutlineViewCorr& outline, const std::vector<QModelIndex>& items,
                                           QMimeData& donnees) override;

public slots:
    // The double action of the outline: the controller corrects or restores the clicked detection,
    // unless the click is in its case-count badge; the menu of kind 2 opens when it asks for it.
    void doubleClicDetection(QObject* emetteur);

private:
    // The selection of the outline, or of the table, changed.
    void selectionAChange();
    void tableViewSelectionDidChange();
    void transmetsSelection();
    // The user's event that the outline or the table is handling (null: none).
    const QInputEvent* evenementCourant() const;
    QAbstractItemView* tableCourante() const;
    QModelIndex indexCourant() const;
    void deselectionneTout();
    // Exactly that row of the current table, then centred.
    void selectionneRangee(const QModelIndex& index);
    // The rows after (sens 1) or before (-1) the current one, up to the next selectable one: a row that
    // stands for the rest of a truncated group opens it.
    void examineRangees(int sens);

    bool ignoreChgmtSel = false;
    bool jeProvoqueChgmtSel = false;
    double monTempsClic = 0;
    // An arrow key sent by navigueDansListe is being handled.
    bool maNavigationSynthetique = false;
    // ==== end of Selection and commands

private:
    void retablisEtatOuvertureTriangleRecursif(const QModelIndex& item, std::vector<QModelIndex>* retrouves);
    void itemDidExpand(const QModelIndex& item);
    void itemDidCollapse(const QModelIndex& item);
    void enregistreEtatOuverture(ObjetDetection& objet);
    void construisBarreRecherche();
    void construisTableContexte();
    void afficheBarreRecherche__();
    void glisseBarreRecherche(double jusqua, bool affiche);

    ModeleDetections* monModele;
    OutlineViewCorr* maTableDetections;
    QWidget* maPlaceBarreRecherche;
    QWidget* maPlaceBarreStyle;
    QWidget* monConteneurDetections;
    QStackedLayout* maPile;
    QWidget* maVueDetectionsAvecContexte;
    // The search bar, the 0.1 s delay before it shows and its slide.
    BarreRechercheListe* maBarreRecherche = nullptr;
    QTimer* monDelaiRecherche = nullptr;
    QPropertyAnimation* monGlissementRecherche = nullptr;
    bool monGlissementAffiche = false;
    // The table with context, its rows, its row height at text size 1 and its last middle width.
    TableViewCorr* maTableDetectionsAvecContexte = nullptr;
    ModeleContexte* monModeleContexte = nullptr;
    int maHauteurRangeeContexte = 0;
    double maLargeurMinColCentre = 0;
    std::unique_ptr<DetectionsViewBindings> mesBindings;
    int monModeListeDetections = kModeOutline;
    ElementLDD* maRacine = nullptr;
    ElementLDD* maRacineSansControleur = nullptr;
    double maMargeGauche = 5;
    // Open states are being restored: the outline's expansions are the list's own.
    bool monRetablissement = false;
    bool monDemantelement = false;
    // Row objects to find again after a reset (compared by address only, never read).
    std::vector<const ObjetDetection*> mesARetrouver;
};
