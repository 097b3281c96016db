#pragma once

// FenCorrecteurCocoa: the corrector window's controller. It holds what draws the detections: the
// text's layout manager (whose delegate it is), the rule that turns an underline record into drawing
// attributes and colours, the margin markers' images and the highlight of the markers selected in the
// margin. It is the delegate of the text view, and carries out what the corrector's controller asks
// of the window's display: filling and refreshing the text, scrolling it, the geometry of character
// ranges for the margin and the bubble, the title, the status texts and the progress of a treatment
// of several detections.
//
// It builds its window (QuilFenCorr) when it is made: the main split between the prism side and the
// correction side (the contextual bar over the text and the list panel), the status bar, the toolbar's
// controls, the bubble's controller, the margin's strip; then it takes the frame the user left and the
// cascade of the corrector windows, and the text size. The window routes keys and its life's events
// here; the window goes (later, by the event loop) with this object. What other parts of the window
// answer (the contextual menu, printing, the prism side) are virtual operations whose defaults handle
// nothing.
//
// Main thread only.

#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "correcteur/fenetre/AttributsSouligne.h"
#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"
#include "fondation/qt/QuilZoomWindowController.h"

#include <QColor>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ArborescenceDesPrismes;
class BarreContextuelle;
class DCConteneurDePanneauxGlissants;
class DCPanneauGlissant;
class ItemPrisme;
class ItemPrismeFavoris;
class ModelePrismes;
class PanneauArborescence;
class PanneauDetailsView;
class QMimeData;
class CorrDetectionsMultiples;
class DCBoutonSegmente;
class QuilToolbarItem;
namespace menus_correcteur {
struct Contexte;
}
class CorrecteurRulerView;
class CouleurFondView;
class DFiltreRechercheClavier;
class MemoireCadreFenetre;
class QAction;
class QKeyEvent;
class QSplitter;
class QToolButton;
class QuilFenCorr;
class CtrlCorrecteurImpl;
class DetectionsView;
class InfoDetect;
class OperationUndoObjC;
class PanneauxDetails;
class QuilTooltip;
class QLabel;
class QAction;
class QMainWindow;
class OperationUndo;
class QPainter;
class QMenu;
class QMouseEvent;
class QProgressBar;
class QTextDocument;
class Prisme;
class QUndoStack;
class Souligne;
class SouligneCocoa;
class Tooltip;

class FenCorrecteurCocoa : public QuilZoomWindowController,
                           public QuilLayoutManagerDelegue,
                           public IFenCorrecteurCocoa {
    Q_OBJECT
public:
    using Empan = std::pair<int, int>;

    // The colour of the highlight of the markers selected in the margin.
    static QColor CouleurMarqueursSelectionnes();

    explicit FenCorrecteurCocoa(CtrlCorrecteurImpl* controleur = nullptr);
    ~FenCorrecteurCocoa() override;

    // ---- Accessors
    CtrlCorrecteurImpl* controleur() const override { return monControleur; }
    // The program's user defaults (null: none).
    IDefautsUtilisateur* defautsUtilisateur() const override;
    void prendsControleur(CtrlCorrecteurImpl* controleur);
    // The bubble object (the controller's; not owned).
    void prendsTooltip(Tooltip* tooltip) { monTooltip = tooltip; }
    Tooltip* DonneTooltip() const { return monTooltip; }
    QuilCorrTextView* textView() const { return monTextView; }
    // The bar above the text; the controller drives it through the window.
    BarreContextuelle* barreContextuelle() const { return monBarreContextuelle; }
    QMainWindow* fenetre() const { return DonneFenetre(); }
    // The list of detections and the details panels, when the window holds them (not owned).
    DetectionsView* detectionsView() const { return monDetectionsView; }
    void MetsDetectionsView(DetectionsView* vue) { monDetectionsView = vue; }
    PanneauxDetails* panneauxDetails() const { return mesPanneauxDetails; }
    void MetsPanneauxDetails(PanneauxDetails* panneaux) { mesPanneauxDetails = panneaux; }
    void changeDeModeDetections(int mode);
    bool correcteurDisponible() const { return true; }
    // The command mask: a new one revalidates the toolbar's items.
    void setActifs(std::uint64_t masque);
    std::uint64_t actifs() const { return mesActifs; }
    void setImpressionActive(bool active) { monImpressionActive = active; }
    bool impressionActive() const { return monImpressionActive; }
    void videEditeur();
    void afficheStatsLocales(const QString& texte);
    QString DonneStatsLocales() const;
    // The window's title; a mail also shows the mail-check icon.
    void afficheTitre(const QString& titre);

    // ---- Text
    // Inserts at `position` (negative: at the end) in `couleur`, with the view's font and paragraph
    // style whatever surrounds it; the view is told at the next refresh.
    void addText(const QString& texte, const QColor& couleur, int position);
    // Tells the view of the added text when the controller lets the window draw (or when forced).
    void rafraichisTexte(bool force);
    bool DonneTexteAttendRafraichissement() const { return monTexteAttendRafraichissement; }
    // Keeps the scroll position for the next refresh.
    void prendsPosDefilement();
    double DonnePosDefilement() const { return maPosDefilement; }
    // The window draws again, back at the kept scroll position (or the bottom when the text is now
    // shorter); nothing while the controller holds the display or an edit is pending.
    void rafraichisToi();

    // ---- Geometry (view coordinates)
    QRectF boundingRectForCharacterRange(int debut, int fin) const;
    std::vector<QRectF> rectArrayForCharacterRange(int debut, int fin) const;
    // Whether the selection is text being edited and one of its rectangles meets `rectangle`.
    bool editionDansRect(const QRectF& rectangle) const;
    // Scrolls the range into view when it is not, with 40 % of the free height above it.
    void scrolleJusqua(int debut, int fin, bool selAuMilieu);
    Empan donneEmpanCaracteresSelonY(Empan hauteurs) const;
    Empan donneEmpanCaracteresVisibles() const;
    // The 14-point marker image of the line of character `position`, centred on its capitals.
    Empan donneEmpanVerticalImage(int position) const;
    Empan donneEmpanVerticalLigne(int position) const;

    // ---- Treatment of several detections, in slices that return to the event loop
    void commenceDetectionsMultiples(CorrDetectionsMultiples* traitement);
    int DonneProgression() const;
    bool ProgressionAffichee() const;

    // ---- What later parts of the window answer (defaults: not handled)
    // A click in the text (the click count apart): true when the corrector handled it; it may ask for
    // the click to be handled after a delay.
    virtual bool clicDansFenCorr(const QMouseEvent& evenement, int clics, bool* traiteApresDelai, bool pourMenuC);
    // The kind of context menu of the margin's strip.
    static constexpr int kMenuRegle = 6;
    // The window's contextual menus, by kind (see the toolbar, validation and contextual menus).
    QMenu* donneMenuContextuel(int type) override;
    virtual void remplisMenuContextuel(QMenu* menu, int type);
    // The text's selection changed (the view, or a key that moved the caret): the selection is painted
    // the usual way again, then the controller is told.
    virtual void selectionAChange();
    virtual void debuteImpression();
    // The bubble's window (null: none): the panel of the window's bubble controller.
    virtual QWidget* tooltip() const;
    // A typed edit waits to be handed to the controller.
    virtual bool estEnAttenteEdition() const;
    // The pointer entered or left a hover zone: the entered zone becomes the view's current one.
    virtual void mouseEntered(const ZoneSouris& zone, const QPointF& point);
    virtual void mouseExited(const ZoneSouris& zone);
    // An undo or redo of the window's undo stack: runs the operation, which turns into its inverse.
    virtual void executeUndoRedo(OperationUndoObjC& operation);

    // ---- Correction bubble
    // The bubble's window controller, made with the window and kept as long as it.
    QuilTooltip* quilTooltip() const { return monQuilTooltip.get(); }
    // A new bubble object over the window's bubble controller, owned by the caller (the corrector's
    // controller); its word links go to the window's controller. The window keeps a plain pointer.
    Tooltip* CreeTooltip();
    // The pointer entered or left the shown bubble (the window owns the bubble's hover rectangle).
    virtual void mouseEnteredTooltip() { monSourisDansTooltip = true; }
    virtual void mouseExitedTooltip() { monSourisDansTooltip = false; }
    bool sourisDansTooltip() const { return monSourisDansTooltip; }

    QuilLayoutManager* layoutManager() const { return monLayoutManager.get(); }
    // The text the marks are laid over (the text view's document); null: none.
    void MetsDocument(QTextDocument* document);

    // ---- Underlines
    // A window underline (group 0, flags hidden and retained), owned by the caller.
    static SouligneCocoa* CreeSouligne(InfoDetect* conteneur, int premier, int dernier);
    // The drawing attributes of an underline: its handle, the toolkit's underline style, and its
    // style word and colour, or its break word and colour.
    static AttributsTemporaires donneAttributsSouligne(const Souligne& souligne);
    // The colour of an index of the marks' table with its alpha flags; invalid for an unknown index.
    static QColor NSColorAvecCouleurSouligne(const CouleurSouligne& couleur);
    // Lays an underline's attributes over [debut, fin) when its style shows it (clearing its hidden
    // flag); nothing for an empty range or one past the text.
    void AfficheSouligne(Souligne& souligne, int debut, int fin);
    // Every temporary attribute over [debut, fin) goes.
    void EffaceAttributsTemporaires(int debut, int fin);

    // ---- Margin markers
    // The image of a marker kind; null for another kind.
    static QPixmap imageAvecTypeMarqueur(eTypeMarqueur type);
    // The margin's strip beside the text.
    CorrecteurRulerView* ruler() const { return monRuler; }
    // A new margin marker gets its strip marker (what the window does when the manager makes one).
    void ajouteMarqueur(Marqueur* marqueur);
    // The highlights of the previously selected markers go, then each marker of `marqueurs` is
    // highlighted from the start of its first token to the end of its last.
    void selectionneMarqueurs(const std::vector<Marqueur*>& marqueurs);
    const std::vector<Marqueur*>& DonneMarqueursSelectionnes() const { return mesMarqueursSelectionnes; }

    // ---- Delegate of the layout manager
    void layoutManagerInvalidateDisplayForCharacterRange(QuilLayoutManager* gestionnaire, int debut,
                                                         int longueur) override;

    // ==== Construction, text edits, keys and mouse (starts with its own access specifier)
public:
    // The window's one undo stack: typed edits and the controller's operations, in one order.
    QUndoStack* pileUndo() const { return maPileUndo; }
    // The text-size factor of the side panels (the window's factor, clamped).
    float panneauxSecSizeMultiplier() const { return monPanneauxSecSizeMultiplier; }

    // ---- Construction and life
    // Where successive corrector windows open: each one 21 right of and 23 below the one the user
    // placed (top-left corners, desktop pixels).
    static constexpr int kDecalageCascadeX = 21;
    static constexpr int kDecalageCascadeY = 23;
    static constexpr const char* kCleFacteurEchelleCorrecteur = "facteurEchelleCorrecteur";
    // The window's size before the user gives it one (shrunk to a smaller screen).
    static constexpr QSize kTailleDefaut{900, 640};
    static constexpr const char* kNomCadre = "Correcteur9";
    static constexpr const char* kNomCadreAncien = "Correcteur";
    static constexpr const char* kIdBarreOutils = "toolbar.correcteur9";
    // The toolbar's own items.
    static constexpr const char* kIdMultiCommande = "MultiCommande";
    static constexpr const char* kIdNavigation = "Navi";
    static constexpr const char* kIdReglages = "Reglages";
    static constexpr const char* kIdAnalyse = "AnaDet";
    // The point the next corrector window opens at (null: where its saved frame puts it), and how
    // many corrector windows are open.
    static QPoint DonnePointCascade();
    static int DonneNombreFenetresOuvertes();
    // Translated once for all windows: the labels of the toolbar's items ("Actions", "Navigation",
    // "Réglages", "Analyse") and the help texts of its controls (bubbles 31 to 39).
    static const QStringList& DonneLibelles();
    static const QStringList& DonneBullesDAide();

    QuilFenCorr* fenetreCorrecteur() const { return maFenetreCorr; }
    QSplitter* splitPrincipal() const { return maSplitView; }
    QSplitter* splitSecondaire() const { return maSplitView2; }
    QWidget* cotePrismes() const { return prismeSplit; }
    QWidget* coteCorrection() const { return corrSplit; }
    QWidget* panneauListe() const { return monPanneauListe; }
    CouleurFondView* barreDuBas() const { return bottomBar; }
    QWidget* boiteStats() const { return maBoiteStats; }
    QWidget* conteneurBarreEtatModeStyle() const { return monConteneurModeStyle; }
    QWidget* conteneurBarreEtatAutresModes() const { return monConteneurAutresModes; }
    QWidget* conteneurBarreProgression() const { return monConteneurProgression; }
    // The toolbar's controls: correct / ignore / add, previous / next, settings; their actions carry
    // their command bit (QAction::data, 64 bits).
    QWidget* boutonMultiCommande() const { return monBoutonMultiCommande; }
    const std::vector<QAction*>& segmentsMultiCommande() const { return mesSegmentsMulti; }
    QWidget* fleches() const { return mesFleches; }
    const std::vector<QAction*>& segmentsFleches() const { return mesSegmentsFleches; }
    QToolButton* boutonReglages() const { return monBoutonReglages; }
    QToolButton* boutonAnaDet() const { return monBoutonAnaDet; }
    QMenu* menuCorriger() const { return sMenuCorriger; }
    QMenu* menuIgnorer() const { return sMenuIgnorer; }
    QMenu* menuNaviguer() const { return sMenuNaviguer; }
    QAction* boutonsDicoGuid() const { return monElementDicoGuid; }
    const QString& titreInitial() const { return monTitre; }
    // The settings of the free-search prism ("reglagesPrisme_texteRecherche": its text).
    QVariantMap& dictPrismeRech() { return monDictPrismeRech; }
    // The free-search field that type-to-search sends keys to (null: none).
    void setChampRech(QWidget* champ) override;
    QWidget* champRech() const;

    // ---- Window events
    // Whether the window may close: the controller is asked unless the quit request was answered.
    bool windowShouldClose();
    // The window closes: the count, the frame, the dismantling, then the controller closes.
    void windowWillClose();
    void windowDidMove();
    void windowDidResize();
    void windowDidBecomeMain();
    void windowDidResignMain();
    // Applies the window's text-size factor to the text, the bubble and (clamped) the side panels.
    void changerTailleTexte();
    // Takes the window's links apart before the controller goes (the window may still be shown).
    void preparationEnCasDeDestructionMalpropre();
    bool estDemantelee() const { return monDemantelement; }

    // ---- Quit flags
    void setOnVaQuitter(bool oui) { monOnVaQuitter = oui; }
    bool onVaQuitter() const { return monOnVaQuitter; }
    void setOnVaQuitterRecu(bool oui) { monOnVaQuitterRecu = oui; }
    bool onVaQuitterRecu() const { return monOnVaQuitterRecu; }

    // ---- Typed edits
    // The pause after the last keystroke before the edit is committed: 100/60 s.
    static constexpr int kDelaiEditionMs = 1667;
    // The view would replace [debut, debut + longueur) by `remplacement`: true when it may.
    bool textViewShouldChangeTextInRange(int debut, int longueur, const QString& remplacement);
    // The view made the change it was allowed: the controller gets it, the commit waits.
    void textDidChange();
    void editionCallbackTimer();
    void setRemplacementParControleur(bool oui) { monRemplacementParControleur = oui; }
    bool remplacementParControleur() const { return monRemplacementParControleur; }
    // The edit accepted and not yet recorded (location, length; its text).
    std::pair<int, int> rangeEdition() const { return monRangeEdition; }
    const std::optional<QString>& texteEdition() const { return monTexteEdition; }
    QTimer& minuterieEdition() { return monMinuterieEdition; }
    // What a refused edit does (by default the system's beep).
    void MetsBip(std::function<void()> bip) { monBip = std::move(bip); }
    // The text scrolled or the window resized: the bubble follows its target or closes.
    void texteABouge();
    void largeurAChange();
    // Every delayed work of the window stops, and the split view no longer constrains.
    void annuleNotifications();
    // The text was laid out: width changes, and the room kept under the text.
    void layoutTermine();
    double margeBasTextView() const { return maMargeBasTextView; }
    // The split position allowed for a proposed one (right pane at least 150, or folded to 8).
    static int contraintPositionSplit(int propose, int bordDroit);
    AttributsTemporaires layoutManagerShouldUseTemporaryAttributes(QuilLayoutManager* gestionnaire,
                                                                   const AttributsTemporaires& attributs,
                                                                   int position) override;

    // ---- Keys, mouse and status bar
    // A key that the window lets the corrector see first: true when the corrector took it.
    bool handleKeyPress(const QKeyEvent& evenement);
    // Escape or Ctrl+period: stops what runs.
    virtual void cancelOperation();
    bool focusEstDansListe() const;
    void focusAChange();
    void simuleClicSurBouton(std::uint64_t commande);
    // The hover delays of the bubble's setting (1 none, 2 short, 3 long, 4 only on selection).
    static int DonneDelaiSurvolMs(int reglage);
    static int DonneReglageDelaiTooltip();
    // The bubble opens over the zone if the pointer is still in it.
    void sourisSurSouligne(const ZoneSouris& zone);
    void cacheTooltip();
    void invalideVieuxSoulignes();
    void ajusteLargeurBarreEtat();
    QTimer& minuterieSurvol() { return monMinuterieSurvol; }
    QTimer& minuterieCacheTooltip() { return monMinuterieCacheTooltip; }
    const std::optional<ZoneSouris>& zoneSurvolee() const { return monObjetSurvol; }
    // The window counts as the main window (the active one).
    virtual bool estFenetrePrincipale() const;

protected:
    // The correction side's resizes.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ConstruisFenetre();
    void ConstruisBarreOutils();
    void ConstruisBarreEtat();
    void QuitteCompteFenetres();

    inline static QPoint saPointCascade;
    inline static int sonNombreFenetres = 0;

    float monPanneauxSecSizeMultiplier = 1.0f;
    QuilFenCorr* maFenetreCorr = nullptr;
    QSplitter* maSplitView = nullptr;
    QSplitter* maSplitView2 = nullptr;
    QWidget* prismeSplit = nullptr;
    QWidget* corrSplit = nullptr;
    QWidget* monPanneauListe = nullptr;
    QWidget* monConteneurBarreContextuelle = nullptr;
    CouleurFondView* bottomBar = nullptr;
    QWidget* maBoiteStats = nullptr;
    QWidget* monConteneurModeStyle = nullptr;
    QWidget* monConteneurAutresModes = nullptr;
    QWidget* monBoutonMultiCommande = nullptr;
    std::vector<QAction*> mesSegmentsMulti;
    QWidget* mesFleches = nullptr;
    std::vector<QAction*> mesSegmentsFleches;
    QToolButton* monBoutonReglages = nullptr;
    QToolButton* monBoutonAnaDet = nullptr;
    QMenu* sMenuCorriger = nullptr;
    QMenu* sMenuIgnorer = nullptr;
    QMenu* sMenuNaviguer = nullptr;
    QAction* monElementDicoGuid = nullptr;
    QString monTitre;
    QVariantMap monDictPrismeRech;
    DFiltreRechercheClavier* monFiltreRecherche = nullptr;
    MemoireCadreFenetre* maMemoireCadre = nullptr;
    bool monCompteeOuverte = false;
    bool monDemantelement = false;
    bool monOnVaQuitter = false;
    bool monOnVaQuitterRecu = false;
    std::optional<QString> monTexteEdition;
    std::pair<int, int> monRangeEdition{0, 0};
    bool monRemplacementParControleur = false;
    QTimer monMinuterieEdition;
    std::function<void()> monBip;
    double maMargeBasTextView = 0.0;
    QTimer monMinuterieSurvol;
    QTimer monMinuterieCacheTooltip;
    std::optional<ZoneSouris> monObjetSurvol;
    // What the window observes until it goes (annuleNotifications).
    std::vector<QMetaObject::Connection> mesObservations;

public:
    // ==== end of construction, text edits, keys and mouse

    // ==== Commands, undo and printing (starts with its own access specifier)
public:
    // ---- Commands. Most become one command bit executed by the controller (with the from-menu,
    // unused and advance arguments 0 unless said). The tag is the sending control's or menu item's;
    // a menu item carries its tag in its data (an integer) and the prism it stands for, when any, in
    // its property kProprietePrisme (a quintptr).
    static constexpr const char* kProprietePrisme = "prismeRepresente";
    static std::uint64_t DonneTag(const QAction* element);
    static const Prisme* DonnePrismeRepresente(const QAction* element);
    void cmdCorriger();
    void cmdDecorriger();
    // Tag 0: the plain ignore command.
    void cmdIgnorer(std::uint64_t tag);
    void cmdReactiver();
    // A menu item executes its tag; any other sender the personal dictionary command.
    void cmdAjouter(std::uint64_t tag, bool depuisMenu);
    void cmdReglages();
    // The segment chosen in the multi-command button (none: nothing): the add segments go to
    // cmdAjouter, the others are executed.
    void cmdMulti(std::optional<std::uint64_t> tagSegment);
    // The navigation button's chosen segment (0 when none).
    void cmdNavDetections(std::uint64_t tagSegment);
    // Tag 0 hides the details panel; tag 0x200 (0x400) puts the focus back in the text when the list
    // has it, then moves to the previous (next) detection.
    void cmdFlecheGauche(std::uint64_t tag);
    void cmdFlecheDroite(std::uint64_t tag);
    // A menu entry: the add entries go to cmdAjouter; a prism group entry chooses its prism; any other
    // is executed from the menu, moving on to the next detection unless the menu is contextual.
    void cmdMenu(std::uint64_t tag, const Prisme* prisme, bool contextuel);
    // Entries of the contextual menus, of the Corrector menu of the menu bar, and of the pull-down
    // menus of the toolbar's correct and ignore segments (which always move on).
    void cmdMenuContextuel(const QAction* element);
    void cmdMenuCorrecteur(const QAction* element);
    void cmdMenuBouton(const QAction* element);
    // Opens the explanation (the nature and function) when the command mask offers it, else closes it.
    void cmdErreur();
    void cmdNatureFonction();
    void cmdAnalyseDetaillee();
    void toutCorrigerTypo();
    void toutDecorrigerTypo();
    // The guide article packed in a guide link's tag.
    void cmdGramDiag(quint32 tag) override;
    // The dictionaries or guides on a work: the menu item's tag modulo 100, 0 for any other sender.
    void doCmdDictionnaire(int codeOuvrage);
    void doCmdGuides(int codeOuvrage);
    // Also reached by name from the menu bar's "Dictionnaire personnel" while the window is in front.
    Q_INVOKABLE void doCmdDicoPersonnel();
    void cmdRechercherCas();
    void afficherLesCasIdentiques();
    void masquerLesCasIdentiques();
    // The free-search text of the prism settings.
    void prismeRechercheLibre(const QString& texte) override;
    QString DonneTexteRechercheLibre() const { return monTexteRechercheLibre; }
    void ajouteAuxFavoris();
    void retireDesFavoris();
    void cmdMasquerDetectionsIgnorees();
    // Nothing in this window.
    void cmdStats() {}
    void saveDocument() {}

public slots:
    // Copy: the open bubble's editor when it shows one, else the window's focus.
    void copy();

public:
    // ---- Undo: the window's one stack (pileUndo()). Undo and Redo commit a pending typed edit
    // first (avantUndoRedo), run the stack, then refresh the controller (apresUndoRedo). An operation
    // that fails leaves the stack out of step with the text: the stack is emptied and the window beeps.
    void undo();
    void redo();
    // The application's Undo and Redo commands reach the window's stack the same way.
    QUndoStack* DonnePileUndo() const override { return maPileUndo; }
    void Annule() override { undo(); }
    void Retablis() override { redo(); }
    // `annule`: an undo (else a redo). A typed edit undone or redone stays the pending edit: committing
    // it first would make the undo of a whole new sentence an edit across its ending, which the
    // controller refuses.
    void avantUndoRedo(bool annule = true);
    void apresUndoRedo();
    bool undoRedoParCtrlCorr() const { return monUndoRedoParCtrlCorr; }
    // Labelled groups of the controller's operations; nested groups make one.
    void commenceGroupeUndo(const QString& libelle);
    void termineGroupeUndo();
    // Files an operation (already applied) without running it; the stack owns it from then on.
    void ajouteOperationUndo(OperationUndo* operation);
    void videUndo();
    // What a failure does besides emptying the stack.
    virtual void bip();

    // ---- Printing. Highlights lie beside the text, not in it: the print paints them under each page.
    // With the black-and-white setting, the print shows them in light grey; the screen keeps its
    // colours (its drawing waits until the print ends, printed or cancelled).
    void runPageLayout();
    void printFenetre() override;
    // The text is there to print from the window's first moment (the application's Print command).
    bool EstImpressionPossible() const override { return monTextView != nullptr; }
    // The end of a print run (printed or not).
    void printOperationDidRun(bool succes);
    // Every highlight drawn again (the controller's).
    void afficheLesSurlignes();
    bool etatImpression() const { return monEtatImpression; }
    void setEtatImpression(bool etat) { monEtatImpression = etat; }
    // Paints the highlights of the window's text over `miseEnPage` (the same text laid out for a page)
    // within `tranche` (the page's part of it).
    void peinsSurlignesImpression(QPainter& peintre, const QTextDocument& miseEnPage, const QRectF& tranche) const;

    // The settings of the application's store the window reads (false and 0 without a store).
    static bool imprimeSurlignesNoirBlanc();
    static int delaiTooltip();


    // The margin marker image of a size, 14 points on its longer side.
    static QSizeF tailleImageMarqueur(const QSizeF& image);

private:
    void ExecuteCmd(std::uint64_t commande);
    bool monUndoRedoParCtrlCorr = false;
    bool monEchecUndoRedo = false;
    int maProfondeurGroupe = 0;
    bool monEtatImpression = false;
    bool monUndoRedoTape = false;
    QString monTexteRechercheLibre;

public:
    // ==== end of commands, undo and printing

    // ==== Prism tree, favourites and details panel (starts with its own access specifier)
public:
    // The prism side of the window: the window's construction calls the first as it lays out the
    // prism side (its holder given, with an empty vertical layout), the second once the text is
    // emptied, at the end of construction.
    virtual void prepareCotePrismes(QWidget* cotePrismes);
    virtual void initialiseCotePrismes();
    // The prism side as wide as its rows' names need, and at least its least width.
    void ajusteLargeurCotePrismes();
    static constexpr int kLargeurMinCotePrismes = 193;
    // What the window's facade forwards to the prism side.
    // Selects the prism's row (null: none) and shows its details panel when it has one.
    virtual void selectionneLignePrisme(const Prisme* prisme);
    // The groupings' panel shows the distribution of `prisme`.
    virtual void affichePrismeRepartition(const Prisme* prisme);
    // The outline shows its rows again, the selected one kept.
    virtual void ajusteListeDesPrismes();
    // The tree made again (settings changed), the first-level rows opened or closed as before.
    virtual void rafraichirArborescencePrisme();
    // The counts of the correction prisms drawn again.
    virtual void rafraichisStatsListePrisme();
    virtual bool focusEstDansPanneauPrisme() const;
    // The details panel shown draws again.
    virtual void rafraichirAffichage();

    // ---- The tree and its rows
    // The outline's type of dragged prisms: a record of "idUnique", "prismeFavori", "peutEtreFavori".
    static constexpr const char* kTypePrismeGlisse = "application/x-quil_correcteur_prisme";
    // The user default that keeps the opened rows of the outline (their prisms' unique identifiers).
    static constexpr const char* kCleItemsOuverts = "arborescencePrismes.itemsOuverts";
    // The row height before the side panels' factor.
    static constexpr int kHauteurRangeePrisme = 20;
    ArborescenceDesPrismes* arbrePrisme() const;
    ModelePrismes* modelePrismes() const;
    PanneauDetailsView* panneauDetailsView() const;
    DCConteneurDePanneauxGlissants* conteneurPanneauxGlissants() const;
    PanneauArborescence* panneauArborescence() const;
    ItemPrismeFavoris* pretePrismeFavoris() const { return monPrismeFavoris.get(); }
    bool panneauDetailsAffiche() const { return monPanneauDetailsAffichay; }
    // The sliding container shows the prism tree's page (not the details panel).
    bool panneauArborescenceAffiche() const { return !monPanneauDetailsAffichay; }
    // The outline's tree from the engine's prisms (two levels, language and typography merged or not
    // as the settings say), the favourites' group empty.
    void initialiserPrismes();
    // A row's value for its cell: title, images, active, tooltip (the group form for a first level).
    QVariantMap valeurObjetPourItem(const ItemPrisme& item) const;
    // The badge of a row that shows figures: {"NbCas", "CouleurPuce"}; {"NbCas": 0} otherwise.
    QVariantMap infosNbCasPourItem(const ItemPrisme& item) const;
    static QColor couleurPucePrisme(const Prisme* prisme);
    int hauteurRangeePrisme() const;
    bool peutSelectionnerItem(const ItemPrisme& item) const;
    // The outline's selection changed: the controller shows the prism (a click, or any other way),
    // the bar names it, the details panel follows.
    void outlineViewSelectionDidChange();
    void outlineViewSelectionConfirmed();
    void outlineViewItemDidCollapse();
    // A key for the outline: Delete removes the selected favourite (true: handled).
    bool outlineViewKeyDown(int touche);
    void setPanneauDetailsVisible(bool visible);
    void ajusteInterfacePanneauDetails();
    // (setChampRech, declared with the window's keys, also hands the field to the details panel's focus.)

    // ---- Drag and drop of favourites
    struct EnregistrementPrisme {
        const Prisme* filtre = nullptr;
        bool prismeFavori = false;
        bool peutEtreFavori = false;
    };
    static QByteArray ecrisEnregistrementPrisme(const ItemPrisme& item);
    // The record of a drag, read back: nothing when it does not parse or names no prism.
    static std::optional<EnregistrementPrisme> lisEnregistrementPrisme(const QByteArray& donnees);
    // Start of a drag: one leaf only; the record of the item (null: refused).
    QMimeData* outlineViewWriteItems(const std::vector<ItemPrisme*>& items);
    // The operation a drop would do over `item` (null: the root) at `indexEnfant` (-1: on the item):
    // 0 none, Qt::CopyAction, Qt::MoveAction. The target may be moved onto an existing favourite.
    Qt::DropAction outlineViewValidateDrop(const QMimeData* donnees, ItemPrisme* item, int indexEnfant);
    bool outlineViewAcceptDrop(const QMimeData* donnees, ItemPrisme* item, int indexEnfant);
    // Where the last validation moved the drop (null: where it was proposed).
    ItemPrisme* cibleDropRedirigee() const { return maCibleDropRedirigee; }
    ItemPrismeFavoris* dernierPrismeDraggay() const { return monDernierPrismeDraggay.get(); }
    // A drag of the outline's rows ended where nothing took it, outside the window: a dragged
    // favourite goes.
    void dragSeTermineHorsFenetre();
    bool ajouterFavori(const Prisme* filtre, int index);
    bool deplacerFavori(std::uint16_t de, std::uint16_t vers);
    bool supprimerFavori(const Prisme* filtre, int index);
    void supprimerPrismeSelectionnay();

public slots:
    // ---- Window commands of the prism side
    // The prism of an identifier (A10's prism menus): a style prism switches the style panel and
    // selects the style; any other is selected.
    void cmdPrisme(quint32 identifiant);
    void toggleElementActuelFavori();
    void afficherPanneauDetails();
    void cacherPanneauDetails();
    void montreLesFavoris();

protected:
    // A selection in the outline goes to the controller: a click (with Ctrl, Alt and Shift held or
    // not) or any other way (a key, a selection made by the program).
    virtual void transmetsPrismeAuControleur(const Prisme* prisme, bool parClic, bool commande, bool option,
                                             bool majuscule);

private:
    void sauveItemsOuverts();
    bool restaureItemsOuverts();

    QPointer<ArborescenceDesPrismes> monArbrePrisme;
    QPointer<ModelePrismes> monModelePrismes;
    QPointer<PanneauArborescence> monPanneauArborescence;
    QPointer<PanneauDetailsView> monPanneauDetails;
    QPointer<DCPanneauGlissant> monPanneauGlissantDetails;
    QPointer<DCConteneurDePanneauxGlissants> monConteneurDePanneauxGlissants;
    QPointer<QWidget> monChampRech;
    std::shared_ptr<ItemPrismeFavoris> monPrismeFavoris;
    std::shared_ptr<ItemPrismeFavoris> monDernierPrismeDraggay;
    ItemPrisme* maCibleDropRedirigee = nullptr;
    bool etatItemsOuvertsExiste = false;
    bool monPanneauDetailsAffichay = false;
    bool monRestaurationOuverts = false;
    // The outline's selection is the window's own: the controller is not told.
    bool monSelectionSansDelegue = false;

public:
    // ==== end of prism tree, favourites and details panel

    // ==== Toolbar, validation and contextual menus (starts with its own access specifier)
public:
    // ---- Toolbar: the window's own items beside the shared ones, each a QuilToolbarItem whose view
    // is its control and whose target is this controller.
    static QStringList toolbarDefaultItemIdentifiers();
    static QStringList toolbarAllowedItemIdentifiers();
    // The item of one of the window's identifiers, made for its toolbar (null for another identifier).
    QuilToolbarItem* toolbarItemForItemIdentifier(const QString& identifiant);
    // The segmented controls: correct, ignore, add; previous, next.
    DCBoutonSegmente* boutonSegmenteMulti() const { return monBoutonSegmenteMulti; }
    DCBoutonSegmente* boutonSegmenteFleches() const { return monBoutonSegmenteFleches; }
    // The multi-command item's form in a menu (icons-and-labels menu of the toolbar), rebuilt at each
    // validation: the entries of the correct pull-down, then those of the ignore one.
    QAction* formeMenuMultiCommande() const { return maFormeMenuMulti; }
    // By identifier: "MultiCommande" (segments from the command mask; always usable), "Navi" (usable
    // when either way is), anything else the base's answer.
    bool validateToolbarItem(const QuilToolbarItem& element) override;

    // ---- Menu items. An item names the window command it sends in its property kProprieteAction
    // (the names below); its tag is its data (64 bits), the prism it stands for its kProprietePrisme.
    static constexpr const char* kProprieteAction = "actionCorrecteur";
    static constexpr const char* kActionMenuContextuel = "cmdMenuContextuel";
    static constexpr const char* kActionMenuCorrecteur = "cmdMenuCorrecteur";
    static constexpr const char* kActionMenuBouton = "cmdMenuBouton";
    static constexpr const char* kActionErreur = "cmdErreur";
    static constexpr const char* kActionNatureFonction = "cmdNatureFonction";
    static constexpr const char* kActionGramDiag = "cmdGramDiag";
    static constexpr const char* kActionPrisme = "cmdPrisme";
    static constexpr const char* kActionMasquerIgnorees = "cmdMasquerDetectionsIgnorees";
    static constexpr const char* kActionFlecheGauche = "cmdFlecheGauche";
    static constexpr const char* kActionFlecheDroite = "cmdFlecheDroite";
    static constexpr const char* kActionToggleFavori = "toggleElementActuelFavori";
    static constexpr const char* kActionAjouteAuxFavoris = "ajouteAuxFavoris";
    static constexpr const char* kActionRetireDesFavoris = "retireDesFavoris";
    static constexpr const char* kActionAjouter = "cmdAjouter";
    static constexpr const char* kActionToutCorrigerTypo = "toutCorrigerTypo";
    static constexpr const char* kActionToutDecorrigerTypo = "toutDecorrigerTypo";
    static constexpr const char* kActionImprimer = "printFenetre";
    static constexpr const char* kActionMiseEnPage = "runPageLayout";
    static constexpr const char* kActionAnalyseDetaillee = "cmdAnalyseDetaillee";
    static constexpr const char* kActionDictionnaire = "doCmdDictionnaire";
    static constexpr const char* kActionGuides = "doCmdGuides";
    static constexpr const char* kActionRechercherCas = "cmdRechercherCas";
    static constexpr const char* kActionAfficherCas = "afficherLesCasIdentiques";
    static constexpr const char* kActionMasquerCas = "masquerLesCasIdentiques";
    static constexpr const char* kActionCacherPanneau = "cacherPanneauDetails";
    static constexpr const char* kActionPanneauPrecedent = "afficherPanneauDetailsPrecedent";
    static constexpr const char* kActionPanneauSuivant = "afficherPanneauDetailsSuivant";
    // An item's action name (empty: none) and its tag.
    static void MetsActionElement(QAction* element, const char* action);
    static QByteArray DonneActionElement(const QAction* element);
    // Enables (and retitles, retags) an item by its action; an action the window does not know gets
    // the base's answer.
    bool validateMenuItem(QAction* element) override;
    // Every item of the menu and of its submenus validated.
    void valideMenu(QMenu* menu);
    // A verb item of the menu bar's Corrector menu retitled and retagged for the enabled mask; a
    // group item filled with its entry of the controller's groups.
    void ajusteMenuCorrecteur(QAction* element, std::uint64_t actives);
    void ajusteMenuCorrecteurGroupes(QAction* element);
    // The prism tree's contextual menu (rebuilt as it opens) and the application's diagnostic menu.
    QMenu* menuArborescence() const { return monMenuArborescence; }
    void menuNeedsUpdate(QMenu* menu);
    // The diagnostic menu's guide items: "Article de guide" alone when the selection has none.
    static constexpr const char* kNomMenuDiagnostic = "menuDiagnostic";
    static constexpr const char* kNomMenuCorrecteur = "menuCorrecteur";

    // ---- Contextual menus
    // (donneMenuContextuel(type): the one "Correcteur" menu of the program, emptied and filled for
    // the type, 0 to 3, at each request; remplisMenuContextuel(menu, type): appends the items of a
    // menu of `type`, 0 to 6, for the controller's commands.)
    // What a menu of `type` is made from: the controller's commands for it and the settings read.
    menus_correcteur::Contexte donneContexteMenu(int type) const;
    // The same from a context given whole (the mask and the settings it reads).
    void remplisMenuContextuel(QMenu* menu, const menus_correcteur::Contexte& contexte);
    // One item appended with a separator first when `separateur` > 0 and the menu holds that many
    // items: a command with its tag (its action by the menu type); an action without tag; an action
    // with a 32-bit tag.
    QAction* insereElement(const QString& titre, QMenu* menu, std::uint64_t tag, int separateur, int type);
    QAction* insereElement(const QString& titre, QMenu* menu, const char* action, int separateur);
    QAction* insereElement(const QString& titre, QMenu* menu, const char* action, quint32 tag, int separateur);
    // The details panel's menu (one for the program): back, previous panel, next panel, favourite.
    static QMenu* menuPanneauDetails();
    // A contextual click at a global position: over the shown details panel, its menu pops up there
    // (true); anywhere else nothing (false).
    bool intercepteMenuContextuel(const QPoint& positionGlobale);

public slots:
    // What the application's menu bar asks of the main corrector window (by name): its Corrector or
    // diagnostic menu is about to show; one of their items was chosen (false: not the window's).
    void menuCorrecteurVaSAfficher(QMenu* menu);
    void menuDiagnosticVaSAfficher(QMenu* menu);
    bool executeElementMenu(QAction* element);
    // The application's menus the window shows (its menu bar's), validated again (a new mask).
    void valideMenusApplication();

private:
    void ConstruisMenus();
    void ValideSegmentsMulti();
    void RemplisMenuSegment(QMenu* menu, int type);

    DCBoutonSegmente* monBoutonSegmenteMulti = nullptr;
    DCBoutonSegmente* monBoutonSegmenteFleches = nullptr;
    QAction* maFormeMenuMulti = nullptr;
    QMenu* monMenuArborescence = nullptr;

public:
    // ==== end of toolbar, validation and contextual menus
    // ==== Details panels and list
public:
    // The window's own details panels' registry and its list of detections, in the list panel sized
    // to it; the registry is the one the window uses until a test hands another (MetsPanneauxDetails).
    // Both get the window, the controller and the side panels' text size.
    void construisPanneauxEtListe();
    PanneauxDetails* panneauxDetailsPropres() const { return mesPanneauxDetailsPropres.get(); }

private:
    std::unique_ptr<PanneauxDetails> mesPanneauxDetailsPropres;
    // ==== end of details panels and list

signals:
    // The drawing of a character range must be redone (the margin follows it).
    void affichageInvalide(int debut, int longueur);

private:
    void traiteDetections();
    void MontreProgression(const CorrDetectionsMultiples& traitement);
    bool AffichagePermis() const;

    CtrlCorrecteurImpl* monControleur;
    std::unique_ptr<QuilLayoutManager> monLayoutManager;
    Tooltip* monTooltip = nullptr;
    std::unique_ptr<QuilTooltip> monQuilTooltip;
    bool monSourisDansTooltip = false;
    QuilCorrTextView* monTextView;
    CorrecteurRulerView* monRuler;
    BarreContextuelle* monBarreContextuelle;
    QLabel* monTexteStats;
    QProgressBar* monProgresCorrAuto;
    QWidget* monConteneurProgression;
    DetectionsView* monDetectionsView = nullptr;
    PanneauxDetails* mesPanneauxDetails = nullptr;
    std::uint64_t mesActifs = 0;
    bool monImpressionActive = false;
    bool monTexteAttendRafraichissement = false;
    double maPosDefilement = -1.0;
    // Not owned: the markers belong to the controller's marker manager.
    std::vector<Marqueur*> mesMarqueursSelectionnes;
    QUndoStack* maPileUndo;
    // The treatment of several detections running in slices (null: none).
    std::unique_ptr<CorrDetectionsMultiples> monTraitement;
};
