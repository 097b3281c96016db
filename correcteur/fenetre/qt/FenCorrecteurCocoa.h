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
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"
#include "fondation/qt/QuilZoomWindowController.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BarreContextuelle;
class CorrDetectionsMultiples;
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
class QMainWindow;
class QMenu;
class QMouseEvent;
class QProgressBar;
class QTextDocument;
class Prisme;
class QUndoStack;
class Souligne;
class SouligneCocoa;
class Tooltip;

class FenCorrecteurCocoa : public QuilZoomWindowController, public QuilLayoutManagerDelegue {
    Q_OBJECT
public:
    using Empan = std::pair<int, int>;

    // The colour of the highlight of the markers selected in the margin.
    static QColor CouleurMarqueursSelectionnes();

    explicit FenCorrecteurCocoa(CtrlCorrecteurImpl* controleur = nullptr);
    ~FenCorrecteurCocoa() override;

    // ---- Accessors
    CtrlCorrecteurImpl* controleur() const { return monControleur; }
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
    virtual QMenu* donneMenuContextuel(int type);
    // The kind of context menu of the margin's strip.
    static constexpr int kMenuRegle = 6;
    // Fills a context menu of a kind (the window's menus fill it; by default it stays empty).
    virtual void remplisMenuContextuel(QMenu* /*menu*/, int /*type*/) {}
    // The text's selection changed (the view, or a key that moved the caret): the selection is painted
    // the usual way again, then the controller is told.
    virtual void selectionAChange();
    virtual void debuteImpression() {}
    // The bubble's window (null: none): the panel of the window's bubble controller.
    virtual QWidget* tooltip() const;
    // A typed edit waits to be handed to the controller.
    virtual bool estEnAttenteEdition() const;
    // The pointer entered or left a hover zone: the entered zone becomes the view's current one.
    virtual void mouseEntered(const ZoneSouris& zone, const QPointF& point);
    virtual void mouseExited(const ZoneSouris& zone);
    // An undo or redo of the window's undo stack.
    virtual void executeUndoRedo(OperationUndoObjC& /*operation*/) {}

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
    static constexpr const char* kNomCadre = "Correcteur9";
    static constexpr const char* kNomCadreAncien = "Correcteur";
    static constexpr const char* kIdBarreOutils = "toolbar.correcteur9";
    // The toolbar's own items.
    static constexpr const char* kIdMultiCommande = "MultiCommande";
    static constexpr const char* kIdNavigation = "Navigation";
    static constexpr const char* kIdReglages = "Reglages";
    static constexpr const char* kIdAnalyse = "Analyse";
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
    void setChampRech(QWidget* champ);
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
    // What the toolbar's controls and the keys send (tags are command bits).
    virtual void cmdMulti(std::uint64_t /*tag*/) {}        // default until built
    virtual void cmdNavDetections(std::uint64_t /*tag*/) {} // default until built
    virtual void cmdReglages() {}                          // default until built
    virtual void cmdFlecheGauche(std::uint64_t /*tag*/) {} // default until built
    virtual void cmdFlecheDroite(std::uint64_t /*tag*/) {} // default until built
    virtual void cmdAnalyseDetaillee() {}                  // default until built
    virtual void afficherPanneauDetails() {}               // default until built
    // Around an undo or a redo of the window's undo stack.
    virtual void avantUndoRedo() {} // default until built
    virtual void apresUndoRedo() {} // default until built
    // ==== end of commands, undo and printing

    // ==== Prism tree, favourites and details panel (starts with its own access specifier)
public:
    // The prism side of the window: the window's construction calls the first as it lays out the
    // prism side (its holder given), the second once the text is emptied, at the end of construction.
    virtual void prepareCotePrismes(QWidget* /*cotePrismes*/) {}
    virtual void initialiseCotePrismes() {}
    // What the window's facade forwards to the prism side (defaults: nothing shown).
    virtual void selectionneLignePrisme(const Prisme* /*prisme*/) {}
    virtual void affichePrismeRepartition(const Prisme* /*prisme*/) {}
    virtual void ajusteListeDesPrismes() {}
    virtual void rafraichirArborescencePrisme() {}
    virtual void rafraichisStatsListePrisme() {}
    virtual bool focusEstDansPanneauPrisme() const { return false; }
    virtual void rafraichirAffichage() {}
    // The sliding container shows the prism tree's page (not the details panel).
    virtual bool panneauArborescenceAffiche() const { return false; } // default until built
    // ==== end of prism tree, favourites and details panel

signals:
    // The drawing of a character range must be redone (the margin follows it).
    void affichageInvalide(int debut, int longueur);

private:
    void traiteDetections(CorrDetectionsMultiples* traitement);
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
};
