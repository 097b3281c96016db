/*
 * Builds the corrector's window and turns requests into what it shows: text, underlines, margin
 * markers, toolbar, status bar and progress. The constructor makes the layout manager before
 * ConstruisFenetre, which binds it to the text's document. Underlines and highlights go to that
 * manager as temporary attributes, and its invalidation callback redraws the text and the margin.
 * Added text only raises a flag, which rafraichisTexte turns into a change notice once display is
 * permitted. A window count and a cascade point are shared by the corrector windows. The
 * destructor cuts the links from the widgets back to this object, because they outlive it until
 * the event loop deletes the window.
 */
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "application/Appli.h"
#include "application/DocumentAppli.h"
#include "application/Prefs.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ReferenceJeton.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/BarreContextuelle.h"
#include "correcteur/fenetre/qt/QuilFenCorr.h"
#include "fondation/BullesDAide.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/qt/MemoireCadreFenetre.h"
#include "fondation/qt/PlacementFenetre.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "vitrane/CouleurFondView.h"
#include "vitrane/DCBoutonSegmente.h"
#include "vitrane/DFiltreRechercheClavier.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/TooltipCocoa.h"
#include "correcteur/fenetre/qt/CorrecteurRulerView.h"
#include "correcteur/fenetre/qt/QuilTooltip.h"
#include "correcteur/fenetre/qt/QuilTooltipVues.h"
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/PanneauxDetails.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/CouleursQt.h"
#include "vitrane/ImagesNommees.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The marks' table: 16-bit red, green and blue of each colour index.
struct CanauxCouleur {
    std::uint16_t rouge, vert, bleu;
};
// The position of a row is the colour index that NSColorAvecCouleurSouligne looks up, so rows must
// not be reordered or removed. That method takes its upper bound from the size of this table, so a
// thirteenth row would become reachable as index 12 with no other change.
constexpr std::array<CanauxCouleur, 12> kCouleursSoulignes = {{
    {0x0000, 0x0000, 0x0000}, // black: ignored
    {0xDEDE, 0x0000, 0x0000}, // red: language
    {0x2A2A, 0xBFBF, 0x5555}, // green: corrected
    {0x3333, 0x3333, 0xFFFF}, // blue: corrected, by the setting
    {0xFFFF, 0x8888, 0x0000}, // orange: typography, spans, position marks
    {0xCCCC, 0xCCCC, 0xCCCC}, // light greys of the list mode
    {0xCCCC, 0xCCCC, 0xCCCC},
    {0xBBBB, 0xBBBB, 0xBBBB}, // greys
    {0xBBBB, 0xBBBB, 0xBBBB},
    {0x4444, 0x4444, 0x4444}, // dark grey: ignored in the list mode
    {0x1717, 0xA5A5, 0xE5E5}, // light blue
    {0xCCCC, 0xCCCC, 0xCCCC},
}};

} // namespace

// The low opacity lets the text show through, as selectionneMarqueurs lays this colour as a
// background behind whole passages.
QColor FenCorrecteurCocoa::CouleurMarqueursSelectionnes() {
    return QColor::fromRgbF(138.0f / 255, 189.0f / 255, 104.0f / 255, 0.3f);
}

// The controller is a child of its window, which it owns: it leaves the window before deleting it.
FenCorrecteurCocoa::FenCorrecteurCocoa(CtrlCorrecteurImpl* controleur)
    : QuilZoomWindowController(new QuilFenCorr), monControleur(controleur),
      monLayoutManager(std::make_unique<QuilLayoutManager>()) {
    // The cast holds because the base class was given a new QuilFenCorr just above.
    maFenetreCorr = static_cast<QuilFenCorr*>(DonneFenetre());
    // The delegate is set before the text view exists, which is why
    // layoutManagerInvalidateDisplayForCharacterRange tests monTextView. The window's own delegate
    // is set last, once ConstruisFenetre has filled the members that its calls may need.
    monLayoutManager->MetsDelegue(this);
    maPileUndo = new QUndoStack(this);
    ConstruisFenetre();
    maFenetreCorr->MetsDelegue(this);
}

// The labels are translated once, at the first call, and keep that language afterwards.
// ConstruisBarreOutils picks them by position: 1 for the navigation menu, 2 for the settings
// button, 3 for the analysis button. A new label therefore belongs at the end.
const QStringList& FenCorrecteurCocoa::DonneLibelles() {
    static const QStringList libelles = {VersQString(_Tr("Actions")), VersQString(_Tr("Navigation")),
                                         VersQString(_Tr("Réglages")), VersQString(_Tr("Analyse"))};
    return libelles;
}

const QStringList& FenCorrecteurCocoa::DonneBullesDAide() {
    static const QStringList bulles = [] {
        QStringList textes;
        // An entry's index is its identifier less 31, so the toolbar's value(4), value(7) and
        // value(8) are bubbles 35, 38 and 39. Changing the first identifier would shift every
        // tooltip.
        for (std::uint32_t id = 31; id <= 39; ++id) {
            UniChaine texte;
            DonneBulleDAide(texte, id);
            textes << VersQString(texte);
        }
        return textes;
    }();
    return bulles;
}

QPoint FenCorrecteurCocoa::DonnePointCascade() {
    return saPointCascade;
}

int FenCorrecteurCocoa::DonneNombreFenetresOuvertes() {
    return sonNombreFenetres;
}

// The order of the steps matters: the status bar exists before it joins the column, the text view
// before the margin and the scroll observers, and the contextual bar before videEditeur, whose
// setActifs call hands it the command mask.
void FenCorrecteurCocoa::ConstruisFenetre() {
    QMainWindow* fenetre = DonneFenetre();

    // The views, in place of the window's layout file: the prism side and the correction side in the
    // main split; the contextual bar over the second split (the text, the list of detections); the
    // status bar under everything.
    auto* centre = new QWidget(fenetre);
    centre->setObjectName(QStringLiteral("centreCorrecteur"));
    auto* colonne = new QVBoxLayout(centre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    maSplitView = new QSplitter(Qt::Horizontal, centre);
    maSplitView->setObjectName(QStringLiteral("maSplitView"));
    // Qt itself may not fold a side when the user drags the handle; the splitterMoved handler
    // below decides on the position instead.
    maSplitView->setChildrenCollapsible(false);
    prismeSplit = new QWidget(maSplitView);
    prismeSplit->setObjectName(QStringLiteral("prismeSplit"));
    auto* pilePrismes = new QVBoxLayout(prismeSplit);
    pilePrismes->setContentsMargins(0, 0, 0, 0);
    pilePrismes->setSpacing(0);
    corrSplit = new QWidget(maSplitView);
    corrSplit->setObjectName(QStringLiteral("corrSplit"));
    auto* pileCorrection = new QVBoxLayout(corrSplit);
    pileCorrection->setContentsMargins(0, 0, 0, 0);
    pileCorrection->setSpacing(0);
    monConteneurBarreContextuelle = new QWidget(corrSplit);
    monConteneurBarreContextuelle->setObjectName(QStringLiteral("conteneurBarreContextuelle"));
    maSplitView2 = new QSplitter(Qt::Horizontal, corrSplit);
    maSplitView2->setObjectName(QStringLiteral("maSplitView2"));
    monTextView = new QuilCorrTextView(maSplitView2);
    monTextView->setObjectName(QStringLiteral("texteCorrecteur"));
    monPanneauListe = new QWidget(maSplitView2);
    monPanneauListe->setObjectName(QStringLiteral("panneauListe"));
    // Extra width is shared three parts to the text and two to the list. In the main split below,
    // the prism side has a stretch of 0 and keeps its width while the correction side takes up the
    // change.
    maSplitView2->setStretchFactor(0, 3);
    maSplitView2->setStretchFactor(1, 2);
    pileCorrection->addWidget(monConteneurBarreContextuelle);
    pileCorrection->addWidget(maSplitView2, 1);
    maSplitView->setStretchFactor(0, 0);
    maSplitView->setStretchFactor(1, 1);
    colonne->addWidget(maSplitView, 1);
    fenetre->setCentralWidget(centre);
    // Creates bottomBar, so it has to run before the bar is added to the column.
    ConstruisBarreEtat();
    colonne->addWidget(bottomBar);

    // 1. Minimum widths.
    prismeSplit->setMinimumWidth(kLargeurMinCotePrismes);
    monTextView->setMinimumWidth(190);
    monPanneauListe->setMinimumWidth(8);
    // 4.
    maPosDefilement = -1.0;
    monPanneauxSecSizeMultiplier = 1.0f;
    // 7. The contextual bar fills its holder.
    monBarreContextuelle = new BarreContextuelle(monConteneurBarreContextuelle);
    monBarreContextuelle->setFenCorrecteur(this);
    monBarreContextuelle->setCtrlCorrecteur(monControleur);
    monBarreContextuelle->setReglRapideAlertes();
    auto* pileBarre = new QVBoxLayout(monConteneurBarreContextuelle);
    pileBarre->setContentsMargins(0, 0, 0, 0);
    pileBarre->addWidget(monBarreContextuelle);
    // 8.
    monTitre = fenetre->windowTitle();
    // 9. The correction bubble's window controller, over this window.
    monQuilTooltip = std::make_unique<QuilTooltip>(fenetre, this);
    // 10 to 16.
    ConstruisBarreOutils();
    // 18.
    monDictPrismeRech = QVariantMap();
    // 19. The layout manager of the text, this controller its delegate.
    monTextView->MetsDelegue(this);
    // Binds the layout manager to the document the view already has. Until this is done,
    // AfficheSouligne sees a null document and draws nothing.
    MetsDocument(monTextView->document());
    // 20. The margin's strip, beside the text; it draws again when the text's drawing is redone.
    monRuler = new CorrecteurRulerView(monTextView);
    monRuler->setFenCorrecteur(this);
    connect(this, &FenCorrecteurCocoa::affichageInvalide, monRuler, qOverload<>(&QWidget::update));
    // 21. The corrector's text font of the settings (kind 4); the text size scales it (step 34).
    if (const Appli* appli = Appli::DonneAppli(); appli && appli->DonnePrefs()) {
        const Prefs& prefs = *appli->DonnePrefs();
        monTextView->MetsPoliceBase(VersQString(prefs.DonneNomPolice(4)), prefs.DonneTaillePolice(4));
    }
    // 23. The bubble follows the text when it scrolls or when the correction side changes size; the
    // layout tells when it is complete.
    mesObservations.push_back(connect(monTextView->verticalScrollBar(), &QScrollBar::valueChanged, this,
                                      [this] { texteABouge(); }));
    mesObservations.push_back(connect(monTextView->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                                      [this] { texteABouge(); }));
    corrSplit->installEventFilter(this);
    monTextView->installEventFilter(this);
    mesObservations.push_back(connect(monTextView->document()->documentLayout(),
                                      &QAbstractTextDocumentLayout::documentSizeChanged, this,
                                      [this] { layoutTermine(); }));
    // The main split keeps the correction side at least 150 wide, or folds it to its edge.
    mesObservations.push_back(connect(maSplitView, &QSplitter::splitterMoved, this, [this](int position, int) {
        const int bord = maSplitView->width();
        // The sizes are set only when the constraint moves the handle, and setSizes does not emit
        // splitterMoved, so the handler does not call itself. With a width of 800, a handle of 5
        // and a constrained position of 600, the sides are given 600 and 195. At a position of 800
        // the second size would be -5, and the maximum brings it to 0.
        const int contrainte = contraintPositionSplit(position, bord);
        if (contrainte != position)
            maSplitView->setSizes({contrainte, std::max(0, bord - contrainte - maSplitView->handleWidth())});
    }));
    // The delays of the window: the commit of a typed edit, the bubble on hover and its hiding.
    monMinuterieEdition.setSingleShot(true);
    // Qt's default coarse timers may drift by a few percent of their interval; a precise one keeps
    // the commit of a typed edit close to kDelaiEditionMs.
    monMinuterieEdition.setTimerType(Qt::PreciseTimer);
    monMinuterieEdition.setInterval(kDelaiEditionMs);
    connect(&monMinuterieEdition, &QTimer::timeout, this, [this] { editionCallbackTimer(); });
    monMinuterieSurvol.setSingleShot(true);
    // The hovered object is read when the delay ends, not when it starts, so clearing
    // monObjetSurvol in the meantime is enough to keep the bubble from opening.
    connect(&monMinuterieSurvol, &QTimer::timeout, this, [this] {
        if (monObjetSurvol)
            sourisSurSouligne(*monObjetSurvol);
    });
    monMinuterieCacheTooltip.setSingleShot(true);
    // Integer division gives 166 milliseconds, a sixth of a second.
    monMinuterieCacheTooltip.setInterval(1000 / 6);
    connect(&monMinuterieCacheTooltip, &QTimer::timeout, this, [this] { cacheTooltip(); });
    // Typed keys that no widget takes go to the free-search field, when there is one.
    monFiltreRecherche = new DFiltreRechercheClavier(fenetre);
    // The list of detections and the details panels' registry, before the prism side that shows them.
    construisPanneauxEtListe();
    // 24, 26. The prism side.
    prepareCotePrismes(prismeSplit);
    // 25.
    bottomBar->MetsStyle(CouleurFondView::kStyleBarreDuBas);
    // 27.
    monOnVaQuitter = false;
    monOnVaQuitterRecu = false;
    // 28. The saved frame, then the cascade from the last corrector window the user placed.
    maMemoireCadre = new MemoireCadreFenetre(fenetre, UniChaine(kNomCadre), nullptr, kTailleDefaut);
    // A null point means that no corrector window is counted as open: QuitteCompteFenetres clears
    // it when the last one goes. The frame restored just above then stays as it is.
    if (!saPointCascade.isNull())
        PlacementFenetre::PlaceEnCascadeA(*fenetre, saPointCascade);
    // Taken after the placement, so the next window steps from where this one really is. With a
    // step of s, a window at (100, 80) leaves (100 + s, 80 + s) for the next.
    saPointCascade = fenetre->pos() + QPoint(MemoireCadreFenetre::kPasCascade, MemoireCadreFenetre::kPasCascade);
    ++sonNombreFenetres;
    // Pairs with the increment above: QuitteCompteFenetres takes this window off the count only
    // while the flag is set, so closing and then destroying it counts once.
    monCompteeOuverte = true;
    // 29.
    videEditeur();
    initialiseCotePrismes();
    // The menus that follow the command mask: the prism tree's, the details panel's clicks.
    ConstruisMenus();
    // 34. The text size the user left, then applied.
    std::optional<double> facteur;
    // The factor stays empty when there is no settings store or when the value is neither a real
    // nor an integer. Both numeric kinds are accepted, so a factor stored as the integer 2 reads
    // as 2.0.
    if (IDefautsUtilisateur* defauts = DonneServices().defauts) {
        const sdd::Valeur valeur = defauts->DonneObjet(UniChaine(kCleFacteurEchelleCorrecteur));
        if (valeur.EstReel())
            facteur = valeur.DonneReel();
        else if (valeur.EstEntier())
            facteur = static_cast<double>(valeur.DonneEntier());
    }
    // The factor is taken before the signal is connected, so a change announced here does not
    // reach changerTailleTexte. The direct call at the end applies the size once, whether or not a
    // saved factor was found.
    PrendsFacteurEchelle(facteur);
    connect(this, &QuilZoomWindowController::changerTaille, this, [this] { changerTailleTexte(); });
    changerTailleTexte();
}

// Three containers share the row with equal stretch, and a hidden one leaves its width to the
// others. The progress container starts hidden; commenceDetectionsMultiples swaps it with the
// statistics text and traiteDetections swaps them back.
void FenCorrecteurCocoa::ConstruisBarreEtat() {
    QMainWindow* fenetre = DonneFenetre();
    bottomBar = new CouleurFondView(fenetre);
    bottomBar->setObjectName(QStringLiteral("bottomBar"));
    auto* rangee = new QHBoxLayout(bottomBar);
    rangee->setContentsMargins(4, 2, 4, 2);
    rangee->setSpacing(0);
    // The object name is the only difference between the containers; each gets its own layout,
    // which the code below fills through layout().
    const auto conteneur = [this](const char* nom) {
        auto* vue = new QWidget(bottomBar);
        vue->setObjectName(QString::fromLatin1(nom));
        auto* disposition = new QHBoxLayout(vue);
        disposition->setContentsMargins(1, 0, 1, 1);
        disposition->setSpacing(0);
        return vue;
    };
    monConteneurModeStyle = conteneur("conteneurBarreEtatModeStyle");
    monConteneurAutresModes = conteneur("conteneurBarreEtatAutresModes");
    monConteneurProgression = conteneur("conteneurBarreProgression");
    monProgresCorrAuto = new QProgressBar(monConteneurProgression);
    monProgresCorrAuto->setRange(0, 100);
    monConteneurProgression->layout()->addWidget(monProgresCorrAuto);
    monConteneurProgression->hide();
    // The statistics box, centred, in the container of the present mode (not the style at first).
    maBoiteStats = new QWidget(monConteneurAutresModes);
    maBoiteStats->setObjectName(QStringLiteral("boiteStats"));
    auto* dispositionStats = new QHBoxLayout(maBoiteStats);
    dispositionStats->setContentsMargins(0, 0, 0, 0);
    monTexteStats = new QLabel(maBoiteStats);
    monTexteStats->setObjectName(QStringLiteral("texteStats"));
    monTexteStats->setAlignment(Qt::AlignCenter);
    dispositionStats->addWidget(monTexteStats, 1, Qt::AlignHCenter);
    monConteneurAutresModes->layout()->addWidget(maBoiteStats);
    rangee->addWidget(monConteneurModeStyle, 1);
    rangee->addWidget(monConteneurProgression, 1);
    rangee->addWidget(monConteneurAutresModes, 1);
}

// Each segmented control is doubled by a vector of actions in the same order: segment i triggers
// action i, which runs the command held in its data. The loops fill both together, and that match
// must be kept if a segment is added or moved.
void FenCorrecteurCocoa::ConstruisBarreOutils() {
    QToolBar* barre = DonneBarreOutils();
    const QStringList& bulles = DonneBullesDAide();
    // The application's own image comes first, then the desktop theme's icon. If the theme has
    // none either, the icon is null, and the two tool buttons below test for that to show their
    // text instead.
    const auto icone = [](const char* nomImage, const char* nomTheme) {
        const QPixmap image = DonneImageNommee(QString::fromLatin1(nomImage));
        return image.isNull() ? QIcon::fromTheme(QString::fromLatin1(nomTheme)) : QIcon(image);
    };
    // 11. The pull-down menus of the correct and ignore segments, filled at each validation.
    sMenuCorriger = new QMenu(VersQString(_Tr("Corriger")), barre);
    sMenuCorriger->setObjectName(QStringLiteral("sMenuCorriger"));
    sMenuIgnorer = new QMenu(VersQString(_Tr("Ignorer")), barre);
    sMenuIgnorer->setObjectName(QStringLiteral("sMenuIgnorer"));
    // 12. Correct, ignore, add: a segmented control; each segment's command is an action carrying the
    // segment's present command bit. Without the image (a desktop without the icon), a segment shows
    // its name.
    const struct {
        const char* image;
        const char* theme;
        std::uint64_t tag;
        const char* libelle;
    } segmentsMulti[] = {{"corrigerTemplate", "tools-check-spelling", CmdCorriger, "Corriger"},
                         {"ignorerTemplate", "edit-clear", CmdIgnorer, "Ignorer"},
                         {"ajouterTemplate", "list-add", CmdDicoPerso, "Ajouter"}};
    monBoutonSegmenteMulti = new DCBoutonSegmente(3, barre);
    monBoutonSegmenteMulti->setObjectName(QStringLiteral("multiCommande"));
    monBoutonMultiCommande = monBoutonSegmenteMulti;
    for (int i = 0; i < 3; ++i) {
        const auto& s = segmentsMulti[i];
        const QString libelle = VersQString(_Tr(s.libelle));
        auto* action = new QAction(icone(s.image, s.theme), libelle, monBoutonSegmenteMulti);
        action->setData(QVariant::fromValue<quint64>(s.tag));
        mesSegmentsMulti.push_back(action);
        monBoutonSegmenteMulti->setImage(action->icon(), i);
        monBoutonSegmenteMulti->setLabel(libelle, i);
        monBoutonSegmenteMulti->setTag(s.tag, i);
        monBoutonSegmenteMulti->setWidth(28, i);
        // The command is read from the action's data at the moment of the click, not captured
        // here, so giving the action another command bit changes what the segment does without a
        // new connection.
        connect(action, &QAction::triggered, this, [this, action] { cmdMulti(action->data().value<quint64>()); });
    }
    // Only the first two segments have a pull-down menu. The add segment gets its tooltip both on
    // the control and on its action.
    monBoutonSegmenteMulti->setMenu(sMenuCorriger, 0);
    monBoutonSegmenteMulti->setMenu(sMenuIgnorer, 1);
    monBoutonSegmenteMulti->setToolTip(bulles.value(4), 2);
    mesSegmentsMulti[2]->setToolTip(bulles.value(4));
    connect(monBoutonSegmenteMulti, &DCBoutonSegmente::action, this, [this](DCBoutonSegmente* emetteur) {
        // The selected segment is checked against the vector before use, so a control that reports
        // no segment, or one beyond the actions, triggers nothing.
        const int segment = emetteur->selectedSegment();
        if (segment >= 0 && segment < static_cast<int>(mesSegmentsMulti.size()))
            mesSegmentsMulti[static_cast<std::size_t>(segment)]->trigger();
    });
    // 13. Previous, next.
    monBoutonSegmenteFleches = new DCBoutonSegmente(2, barre);
    monBoutonSegmenteFleches->setObjectName(QStringLiteral("fleches"));
    mesFleches = monBoutonSegmenteFleches;
    const struct {
        const char* image;
        const char* theme;
        std::uint64_t tag;
        const char16_t* libelle;
    } segmentsFleches[] = {{"navGaucheTemplate", "go-previous", CmdDetectionPrecedente, u"‹"},
                           {"navDroiteTemplate", "go-next", CmdDetectionSuivante, u"›"}};
    for (int i = 0; i < 2; ++i) {
        const auto& s = segmentsFleches[i];
        auto* action = new QAction(icone(s.image, s.theme), QString::fromUtf16(s.libelle), monBoutonSegmenteFleches);
        action->setData(QVariant::fromValue<quint64>(s.tag));
        mesSegmentsFleches.push_back(action);
        monBoutonSegmenteFleches->setImage(action->icon(), i);
        monBoutonSegmenteFleches->setLabel(action->text(), i);
        monBoutonSegmenteFleches->setTag(s.tag, i);
        monBoutonSegmenteFleches->setWidth(24, i);
        connect(action, &QAction::triggered, this,
                [this, action] { cmdNavDetections(action->data().value<quint64>()); });
    }
    connect(monBoutonSegmenteFleches, &DCBoutonSegmente::action, this, [this](DCBoutonSegmente* emetteur) {
        const int segment = emetteur->selectedSegment();
        if (segment >= 0 && segment < static_cast<int>(mesSegmentsFleches.size()))
            mesSegmentsFleches[static_cast<std::size_t>(segment)]->trigger();
    });
    // 14. The navigation menu; its key equivalents are shown, the keys themselves reach the window.
    sMenuNaviguer = new QMenu(DonneLibelles().value(1), barre);
    sMenuNaviguer->setObjectName(QStringLiteral("sMenuNaviguer"));
    QAction* precedente = sMenuNaviguer->addAction(VersQString(_Tr("Détection précédente")));
    precedente->setData(QVariant::fromValue<quint64>(CmdDetectionPrecedente));
    precedente->setShortcut(QKeySequence(Qt::Key_Left));
    // The shortcut is there for display. A wider context would let the action capture the Left key
    // throughout the window and take caret movement away from the text.
    precedente->setShortcutContext(Qt::WidgetShortcut);
    connect(precedente, &QAction::triggered, this, [this] { cmdFlecheGauche(CmdDetectionPrecedente); });
    QAction* suivante = sMenuNaviguer->addAction(VersQString(_Tr("Détection suivante")));
    suivante->setData(QVariant::fromValue<quint64>(CmdDetectionSuivante));
    suivante->setShortcut(QKeySequence(Qt::Key_Right));
    suivante->setShortcutContext(Qt::WidgetShortcut);
    connect(suivante, &QAction::triggered, this, [this] { cmdFlecheDroite(CmdDetectionSuivante); });
    // 15. Settings.
    monBoutonReglages = new QToolButton(barre);
    monBoutonReglages->setObjectName(QStringLiteral("boutonReglages"));
    monBoutonReglages->setIcon(icone("reglagesTemplate", "preferences-system"));
    // The fixed size suits an icon alone. When neither an image nor a theme icon is found, the
    // button keeps its natural size so that the label fits.
    if (monBoutonReglages->icon().isNull())
        monBoutonReglages->setText(DonneLibelles().value(2));
    else
        monBoutonReglages->setFixedSize(33, 25);
    monBoutonReglages->setAutoRaise(true);
    monBoutonReglages->setToolTip(bulles.value(7));
    connect(monBoutonReglages, &QToolButton::clicked, this, [this] { cmdReglages(); });
    monBoutonAnaDet = new QToolButton(barre);
    monBoutonAnaDet->setObjectName(QStringLiteral("boutonAnaDet"));
    monBoutonAnaDet->setIcon(icone("analyseTemplate", "view-list-tree"));
    if (monBoutonAnaDet->icon().isNull())
        monBoutonAnaDet->setText(DonneLibelles().value(3));
    monBoutonAnaDet->setAutoRaise(true);
    monBoutonAnaDet->setToolTip(bulles.value(8));
    connect(monBoutonAnaDet, &QToolButton::clicked, this, [this] { cmdAnalyseDetaillee(); });
    // 16. The toolbar: icons only, not movable; its items in their default order, the window's own
    // made here, the shared ones by the base.
    barre->setObjectName(QString::fromLatin1(kIdBarreOutils));
    // The identifiers fix the order of the bar. Those that toolbarItemForItemIdentifier answers
    // are this window's own; a null answer sends the identifier to the base class, and the works'
    // element is remembered from there.
    for (const QString& identifiant : toolbarDefaultItemIdentifiers()) {
        if (QuilToolbarItem* element = toolbarItemForItemIdentifier(identifiant)) {
            barre->addAction(element);
            continue;
        }
        QAction* element = AjouteElementPartage(identifiant);
        if (identifiant == QLatin1String(kIdOuvrages))
            monElementDicoGuid = element;
    }
    personnaliserBarreOutils(kModeIconesSeules);
}

// Null when the bubble's controller does not exist: before ConstruisFenetre makes it, and after
// the destructor resets it.
QWidget* FenCorrecteurCocoa::tooltip() const {
    return monQuilTooltip ? monQuilTooltip->panneau() : nullptr;
}

Tooltip* FenCorrecteurCocoa::CreeTooltip() {
    auto* bulle = new TooltipCocoa(monQuilTooltip.get());
    // The controller is looked up when the link is clicked, so a bubble made earlier follows a
    // later prendsControleur and does nothing if the controller is null.
    bulle->MetsTraitementLienMot([this](const UniChaine& mot) {
        if (monControleur)
            monControleur->TraiteLienMot(mot);
    });
    prendsTooltip(bulle);
    return bulle;
}

FenCorrecteurCocoa::~FenCorrecteurCocoa() {
    // A treatment still running ends here: its slices would have been the ones to end it.
    monTraitement.reset();
    if (!monDemantelement)
        annuleNotifications();
    // A window destroyed without closing no longer counts among the open ones.
    QuitteCompteFenetres();
    // The bubble's panel is a child of the window: its controller goes first.
    monQuilTooltip.reset();
    // The window is deleted later through the event loop, so its text view, margin and contextual
    // bar live on after this destructor. Each loses its pointer back here first; otherwise an
    // event arriving in between would call a destroyed object.
    monLayoutManager->MetsDelegue(nullptr);
    monTextView->MetsDelegue(nullptr);
    monRuler->setFenCorrecteur(nullptr);
    monBarreContextuelle->setFenCorrecteur(nullptr);
    monBarreContextuelle->setCtrlCorrecteur(nullptr);
    maFenetreCorr->MetsDelegue(nullptr);
    // The list reads the controller, which may go before the window does: it lets go of its rows now.
    if (monDetectionsView)
        monDetectionsView->preparationEnCasDeDestructionMalpropre();
    // The prism tree's model and cells read this controller: the tree stays with the window until it
    // goes, and must not lay out its rows meanwhile.
    if (ArborescenceDesPrismes* arbre = arbrePrisme()) {
        // The selection model's signals are cut before the model is removed, because taking the
        // model away can change the selection and would call back into an object being destroyed.
        if (arbre->selectionModel())
            QObject::disconnect(arbre->selectionModel(), nullptr, this, nullptr);
        QObject::disconnect(arbre, nullptr, this, nullptr);
        arbre->setModel(nullptr);
        arbre->setItemDelegate(nullptr);
    }
    // The window may be closing as this goes (its controller let the corrector go from its close):
    // it goes once its events are over.
    QMainWindow* fenetre = DonneFenetre();
    setParent(nullptr);
    fenetre->hide();
    fenetre->deleteLater();
}

void FenCorrecteurCocoa::QuitteCompteFenetres() {
    if (!monCompteeOuverte)
        return;
    monCompteeOuverte = false;
    // With two windows open, the first to go brings the count to 1 and the cascade point stays;
    // the second brings it to 0 and clears the point, so the next window opens at its saved frame.
    if (--sonNombreFenetres <= 0) {
        sonNombreFenetres = 0;
        saPointCascade = QPoint();
    }
}

IDefautsUtilisateur* FenCorrecteurCocoa::defautsUtilisateur() const {
    return DonneServices().defauts;
}

// The contextual bar and the list keep their own pointer to the controller, so a change must be
// passed on to both. The list is tested because it may not have been built.
void FenCorrecteurCocoa::prendsControleur(CtrlCorrecteurImpl* controleur) {
    monControleur = controleur;
    monBarreContextuelle->setCtrlCorrecteur(controleur);
    if (monDetectionsView)
        monDetectionsView->setCtrlCorrecteur(controleur);
}

void FenCorrecteurCocoa::MetsDocument(QTextDocument* document) {
    // The selected markers are plain pointers that belong with the old text. If they stayed, the
    // next selectionneMarqueurs would read them and remove highlights at their old positions in
    // the new document.
    mesMarqueursSelectionnes.clear();
    monLayoutManager->MetsDocument(document);
}

// Making SouligneCocoa objects here is what lets donneAttributsSouligne find a handle to attach:
// its dynamic cast fails for any other kind of underline.
SouligneCocoa* FenCorrecteurCocoa::CreeSouligne(InfoDetect* conteneur, int premier, int dernier) {
    return new SouligneCocoa(conteneur, premier, dernier);
}

QColor FenCorrecteurCocoa::NSColorAvecCouleurSouligne(const CouleurSouligne& couleur) {
    // An index outside the table gives an invalid QColor rather than a default colour. With twelve
    // rows, -1 and 12 are refused and 11 is the last one accepted.
    if (couleur.indice < 0 || couleur.indice >= static_cast<int>(kCouleursSoulignes.size()))
        return QColor();
    const CanauxCouleur& c = kCouleursSoulignes[static_cast<std::size_t>(couleur.indice)];
    QColor resultat = QDtoNSColor(c.rouge, c.vert, c.bleu);
    // The half-transparent flag wins when both are set: index 1 with both flags is red at 0.5, and
    // with the pale flag alone it is red at 0.3.
    if (couleur.drapeaux & CouleurSouligne::kDemiTransparent)
        resultat.setAlphaF(0.5f);
    else if (couleur.drapeaux & CouleurSouligne::kPale)
        resultat.setAlphaF(0.3f);
    return resultat;
}

// The controller's rule fills two codes, one for the underline and one for the break, each holding
// whether it applies and its style bits, along with one colour request. The result marks in
// presents which fields were set, so a field must not be filled without its bit.
AttributsTemporaires FenCorrecteurCocoa::donneAttributsSouligne(const Souligne& souligne) {
    CodeSouligne codeSouligne{false, 0};
    CodeSouligne codeRupture{false, 0};
    CouleurSouligne requete;
    CtrlCorrecteurImpl::DonneAttributsSouligneRegle(souligne, CtrlCorrecteurImpl::SoulignesCorrigesEnBleu(),
                                                    codeSouligne, codeRupture, requete);
    AttributsTemporaires a;
    a.presents |= AttributsTemporaires::kObjetSouligne;
    if (const auto* cocoa = dynamic_cast<const SouligneCocoa*>(&souligne))
        a.souligne = cocoa->DonnePoignee();
    // The underline decides the thickness when it applies: 2 for thick or very thick, 1 otherwise.
    // A break alone gets 1, and with neither code the style stays 0 and no line style is recorded.
    int style = 0;
    if (codeSouligne.first)
        style = (codeSouligne.second & (MotSouligne::kEpais | MotSouligne::kTresEpais)) ? 2 : 1;
    else if (codeRupture.first)
        style = 1;
    if (style != 0) {
        a.presents |= AttributsTemporaires::kStyleSoulignement;
        a.styleSoulignement = style;
    }
    if (codeSouligne.first) {
        a.presents |= AttributsTemporaires::kStyleSouligne;
        a.styleSouligne = codeSouligne.second;
    }
    const QColor couleur = NSColorAvecCouleurSouligne(requete);
    // The single colour goes to the break if there is one, else to the underline. For a thick
    // underline with a break, the line style is 2, the colour goes into ruptureCouleur and
    // couleurSoulignement is left unset.
    if (codeRupture.first) {
        a.presents |= AttributsTemporaires::kRuptureCouleur | AttributsTemporaires::kRuptureStyle;
        a.ruptureCouleur = couleur;
        a.ruptureStyle = codeRupture.second;
    } else if (codeSouligne.first) {
        a.presents |= AttributsTemporaires::kCouleurSoulignement;
        a.couleurSoulignement = couleur;
    }
    return a;
}

void FenCorrecteurCocoa::AfficheSouligne(Souligne& souligne, int debut, int fin) {
    QTextDocument* document = monLayoutManager->DonneDocument();
    // The document's character count holds the closing paragraph mark.
    const int longueur = document ? document->characterCount() - 1 : 0;
    // The end is exclusive and may equal the length. For the text "abc" Qt counts four characters,
    // so the length is 3: the range 0 to 3 is drawn and 2 to 4 is refused whole, not shortened.
    // Empty and inverted ranges are refused too.
    if (debut >= fin || fin > longueur)
        return;
    if (souligne.DonneStyle() == 0)
        return;
    // The hidden flag is lifted only past the checks above, so an underline that cannot be drawn
    // keeps it.
    souligne.MetsDrapeau(Souligne::kCache, false);
    monLayoutManager->addTemporaryAttributes(donneAttributsSouligne(souligne), {debut, fin});
}

void FenCorrecteurCocoa::EffaceAttributsTemporaires(int debut, int fin) {
    monLayoutManager->removeTemporaryAttribute(AttributsTemporaires::kToutes, {debut, fin});
}

QPixmap FenCorrecteurCocoa::imageAvecTypeMarqueur(eTypeMarqueur type) {
    // Without a default case, a compiler can point out a marker type added to the enumeration but
    // not handled here. A value outside the four gives a null pixmap.
    switch (type) {
    case kMarqueurDialogue:
        return DonneImageNommee(QStringLiteral("MarqueurDialogue"));
    case kMarqueurFrancais:
        return DonneImageNommee(QStringLiteral("MarqueurFR"));
    case kMarqueurAnglais:
        return DonneImageNommee(QStringLiteral("MarqueurEN"));
    case kMarqueurAutreLangue:
        return DonneImageNommee(QStringLiteral("MarqueurAutreLangue"));
    }
    return QPixmap();
}

void FenCorrecteurCocoa::ajouteMarqueur(Marqueur* marqueur) {
    monRuler->ajouteMarqueurPour(marqueur);
}

void FenCorrecteurCocoa::selectionneMarqueurs(const std::vector<Marqueur*>& marqueurs) {
    // The old highlights go first, while mesMarqueursSelectionnes still holds the previous
    // selection. The list keeps bare pointers, so the markers in it must stay alive until the next
    // call here or until MetsDocument empties it.
    for (Marqueur* marqueur : mesMarqueursSelectionnes) {
        const int longueur = marqueur->DonneLongueur();
        if (longueur != 0) {
            const int debut = marqueur->DonneDebut();
            monLayoutManager->removeTemporaryAttribute(AttributsTemporaires::kFond, {debut, debut + longueur});
        }
    }
    mesMarqueursSelectionnes = marqueurs;
    AttributsTemporaires fond;
    fond.presents = AttributsTemporaires::kFond;
    fond.fond = CouleurMarqueursSelectionnes();
    for (Marqueur* marqueur : mesMarqueursSelectionnes) {
        // The highlight runs from the start of the first token to the end of the last, whatever
        // lies between. If the tokens span 10 to 14 and 30 to 35, the range is 10 to 35. A marker
        // with a null reference or a token without an extent stays in the selection but is not
        // drawn.
        const PlageJetons references = marqueur->DonneReferences();
        int debut = 0, fin = 0, debutDernier = 0, finDernier = 0;
        if (references.first.EstNulle() || references.second.EstNulle() ||
            !references.first.DonnePhrase()->DonneEtendueJeton(references.first.DonneJeton(), false, debut, fin) ||
            !references.second.DonnePhrase()->DonneEtendueJeton(references.second.DonneJeton(), false,
                                                                debutDernier, finDernier))
            continue;
        monLayoutManager->addTemporaryAttributes(fond, {debut, finDernier});
    }
}

void FenCorrecteurCocoa::layoutManagerInvalidateDisplayForCharacterRange(QuilLayoutManager*, int debut,
                                                                         int longueur) {
    // The highlights and underlines are drawn by the text's view: it draws that range again.
    if (monTextView)
        monTextView->viewport()->update();
    // The signal carries the range for listeners that want it. The margin is connected to the
    // update overload without arguments and redraws entirely.
    emit affichageInvalide(debut, longueur);
}

// ---- Accessors and simple operations

void FenCorrecteurCocoa::changeDeModeDetections(int) {
    if (monDetectionsView)
        monDetectionsView->rafraichisListeDetections();
}

void FenCorrecteurCocoa::setActifs(std::uint64_t masque) {
    // An unchanged mask stops here, before any validation. A change that affects the menus or the
    // toolbar but not the mask must therefore validate them itself.
    if (masque == mesActifs)
        return;
    mesActifs = masque;
    monBarreContextuelle->setCommandesActives(masque);
    ValideElements();
    valideMenusApplication();
}

void FenCorrecteurCocoa::videEditeur() {
    monTextView->vide();
    setActifs(0);
}

void FenCorrecteurCocoa::afficheStatsLocales(const QString& texte) {
    monTexteStats->setText(texte);
}

QString FenCorrecteurCocoa::DonneStatsLocales() const {
    return monTexteStats->text();
}

void FenCorrecteurCocoa::afficheTitre(const QString& titre) {
    QMainWindow* fenetre = DonneFenetre();
    const DocumentAppli* document = monControleur ? monControleur->DonneDocument() : nullptr;
    if (document && document->EstCourriel()) {
        // Only a mail document changes the window's path and icon. The title is set afterwards
        // and, in Qt, an explicit title takes precedence over one derived from the file path.
        fenetre->setWindowFilePath(QCoreApplication::applicationFilePath());
        if (const QPixmap icone = DonneImageNommee(QStringLiteral("Oups16")); !icone.isNull())
            fenetre->setWindowIcon(icone);
    }
    fenetre->setWindowTitle(titre);
}

// ---- Text

bool FenCorrecteurCocoa::AffichagePermis() const {
    // A window without a controller may always display; otherwise the controller decides, and
    // rafraichisTexte and rafraichisToi put off their work while it refuses.
    return !monControleur || monControleur->EstAffichageFenetrePermis();
}

void FenCorrecteurCocoa::addText(const QString& texte, const QColor& couleur, int position) {
    const int longueur = static_cast<int>(monTextView->longueur());
    // A negative position means the end, and one past the end is brought back to it. In a text of
    // 10 characters, -1 and 25 both insert at 10, and 4 inserts at 4.
    const int debut = position < 0 ? longueur : std::min(position, longueur);
    QTextCursor curseur(monTextView->document());
    curseur.setPosition(debut);
    // A format of its own, colour alone: the text takes the view's font (scaled with it) whatever
    // surrounds it.
    QTextCharFormat format;
    format.setForeground(couleur);
    curseur.insertText(texte, format);
    // The inserted text is selected again so that the plain paragraph format reaches every
    // paragraph it touches, not just the last. Margins or alignment inherited from the
    // neighbouring text are dropped that way.
    curseur.setPosition(debut);
    curseur.setPosition(debut + static_cast<int>(texte.size()), QTextCursor::KeepAnchor);
    curseur.setBlockFormat(QTextBlockFormat());
    // No notice is sent here, so a run of insertions costs a single didChangeText when
    // rafraichisTexte is called.
    monTexteAttendRafraichissement = true;
}

void FenCorrecteurCocoa::rafraichisTexte(bool force) {
    // The request is recorded before the permission is checked. A forced refresh made while
    // display is refused is thus kept, and a later call carries it out even without force.
    monTexteAttendRafraichissement = monTexteAttendRafraichissement || force;
    if (monTexteAttendRafraichissement && AffichagePermis()) {
        monTextView->didChangeText();
        monTexteAttendRafraichissement = false;
    }
}

void FenCorrecteurCocoa::prendsPosDefilement() {
    // Kept until rafraichisToi restores it and sets the member back to -1, the value that means
    // nothing is waiting.
    maPosDefilement = monTextView->DonneDefilement();
}

void FenCorrecteurCocoa::rafraichisToi() {
    // Leaving here loses nothing: the text flag and the saved scroll position stay for the next
    // call, and the window's updates are not turned back on yet.
    if (!AffichagePermis() || estEnAttenteEdition())
        return;
    rafraichisTexte(false);
    if (maPosDefilement >= 0) {
        // The whole text laid out first, so that its height is known.
        monTextView->document()->documentLayout()->documentSize();
        // The saved position may lie beyond the end of a text that has become shorter. If
        // documentRect gives 1000 and the viewport is 400 high, the lowest position is 600, so a
        // saved 700 becomes 600 and a saved 250 is kept. A text shorter than the viewport gives 0.
        const double bas = std::max(0.0, QuilCorrClipView::documentRect(monTextView->DonneHauteurTexte(), std::nullopt) -
                                             monTextView->viewport()->height());
        monTextView->DefileA(std::min(std::ceil(bas), maPosDefilement));
        maPosDefilement = -1.0;
    }
    DonneFenetre()->setUpdatesEnabled(true);
}

// ---- Geometry

std::vector<QRectF> FenCorrecteurCocoa::rectArrayForCharacterRange(int debut, int fin) const {
    const int longueur = static_cast<int>(monTextView->longueur());
    // The start is limited first because it serves as the lower bound for the end, and std::clamp
    // needs ordered bounds. In a text of 50 characters, the range 60 to 10 becomes the empty range
    // 50 to 50.
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    return monLayoutManager->DonneRectangles({debut, fin});
}

QRectF FenCorrecteurCocoa::boundingRectForCharacterRange(int debut, int fin) const {
    QRectF englobant;
    // The first rectangle replaces the null one and the others enlarge it. A range without
    // rectangles returns a null rectangle, which scrolleJusqua relies on to fall back to the
    // caret.
    for (const QRectF& rectangle : rectArrayForCharacterRange(debut, fin))
        englobant = englobant.isNull() ? rectangle : englobant.united(rectangle);
    return englobant;
}

bool FenCorrecteurCocoa::editionDansRect(const QRectF& rectangle) const {
    if (!monControleur || !monControleur->EstSelectionParPlage())
        return false;
    const QTextCursor selection = monTextView->textCursor();
    // A caret at the very start of the text does not count as an edit. A selection that starts at
    // 0 and reaches further does.
    if (selection.selectionStart() == 0 && selection.selectionEnd() == 0)
        return false;
    // A caret's rectangle has no width, and QRectF::intersects is false for an empty rectangle,
    // hence the widening: a caret at x = 40 is tested as 39 to 41. The loop variable is a copy for
    // that reason.
    for (QRectF r : rectArrayForCharacterRange(selection.selectionStart(), selection.selectionEnd())) {
        // A caret is taken two points wide.
        if (r.width() == 0.0)
            r = QRectF(r.x() - 1, r.y(), 2, r.height());
        if (r.intersects(rectangle))
            return true;
    }
    return false;
}

void FenCorrecteurCocoa::scrolleJusqua(int debut, int fin, bool) {
    const int longueur = static_cast<int>(monTextView->longueur());
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    // An empty range stands for one character: the next one, or the last one at the end.
    if (debut == fin) {
        // In a text of 20 characters, the empty range at 20 becomes 19 to 20 and the one at 5
        // becomes 5 to 6. An empty text stays at 0 to 0 and ends up on the caret's rectangle.
        if (debut == longueur && debut > 0)
            --debut;
        else
            fin = std::min(debut + 1, longueur);
    }
    QRectF r = boundingRectForCharacterRange(debut, fin);
    // A paragraph end has no glyph: its caret stands for it.
    if (r.isNull())
        r = boundingRectForCharacterRange(debut, debut);
    // Two points above and below keep a line that touches the edge of the view from passing as
    // fully visible.
    r.adjust(0, -2, 0, 2);
    const QRectF visible = monTextView->visibleRect();
    if (visible.contains(r))
        return;
    // The rectangle was compared with the visible area in the view's coordinates; the scroll
    // position is counted from the top of the text, so the container's origin is taken off.
    r.translate(-monTextView->textContainerOrigin());
    const double v = visible.height();
    const double h = std::max(monTextView->DonneHauteurTexte(), v);
    // The range is placed with two fifths of the free height above it. For a view of 400, a range
    // 20 high at 1000 gives 1000 - 0.4 * 380 = 848. If the text is 1100 high, that is cut to 700,
    // and a range near the top gives 0. As h is at least v, the upper limit is never negative.
    double y = r.y() - 0.4 * (v - r.height());
    y = y < 0.0 ? 0.0 : std::min(y, h - v);
    monTextView->DefileA(std::floor(y));
}

FenCorrecteurCocoa::Empan FenCorrecteurCocoa::donneEmpanCaracteresSelonY(Empan hauteurs) const {
    const double h = hauteurs.second - hauteurs.first;
    const QPointF origine = monTextView->textContainerOrigin();
    if (h < 2) {
        // The one character at the start of the line at that height.
        const QuilLayoutManager::Plage lignes = monLayoutManager->DonnePlageLignes(
            QRectF(origine.x(), origine.y() + hauteurs.first, 1, 1));
        // No line at that height, or no character on it, gives an empty span, so callers should
        // compare the two ends before using the first.
        if (lignes.Longueur() == 0)
            return {lignes.debut, lignes.debut};
        const int caractere = monLayoutManager->DonneCaractereSurLigne(lignes.debut, origine.x());
        return caractere < 0 ? Empan{lignes.debut, lignes.debut} : Empan{caractere, caractere + 1};
    }
    const QRectF visible = monTextView->visibleRect();
    // The band is narrowed by one point at the top and the bottom so that lines merely touching it
    // are left out: heights 100 to 120 query 101 to 119. This is also why heights under 2 are
    // handled separately, as nothing would remain.
    const QuilLayoutManager::Plage lignes =
        monLayoutManager->DonnePlageLignes(QRectF(visible.x(), hauteurs.first + 1, visible.width(), h - 2));
    return {lignes.debut, lignes.fin};
}

FenCorrecteurCocoa::Empan FenCorrecteurCocoa::donneEmpanCaracteresVisibles() const {
    // Asking for the size makes Qt complete the layout, so that the lines looked up next have
    // their final positions.
    monTextView->document()->documentLayout()->documentSize();
    QuilLayoutManager::Plage lignes = monLayoutManager->DonnePlageLignes(monTextView->visibleRect());
    // From the start of the line before the first visible one.
    if (lignes.debut > 0)
        lignes.debut = monLayoutManager->DonnePlageLigne(lignes.debut - 1).debut;
    return {lignes.debut, lignes.fin};
}

FenCorrecteurCocoa::Empan FenCorrecteurCocoa::donneEmpanVerticalLigne(int position) const {
    QRectF fragment;
    double ascendante = 0;
    if (!monLayoutManager->DonneFragmentLigne(position, fragment, ascendante))
        return {0, 0};
    // Both edges are rounded separately, not the height, so that touching lines share an edge. A
    // line at 10.4 with a height of 15.3 gives 10 to 26, and the next one, starting at 25.7, also
    // begins at 26.
    return {static_cast<int>(std::round(fragment.y())), static_cast<int>(std::round(fragment.y() + fragment.height()))};
}

FenCorrecteurCocoa::Empan FenCorrecteurCocoa::donneEmpanVerticalImage(int position) const {
    QRectF fragment;
    double ascendante = 0;
    if (!monLayoutManager->DonneFragmentLigne(position, fragment, ascendante))
        return {0, 0};
    const double ligneHaut = fragment.y();
    const double baseline = std::ceil(ligneHaut + ascendante);
    QTextDocument* document = monTextView->document();
    QFont police = document->defaultFont();
    const int longueur = static_cast<int>(monTextView->longueur());
    if (position >= 0 && position < longueur) {
        QTextCursor curseur(document);
        // A Qt cursor reports the format of the character before it, so it is placed one past the
        // wanted character. Whatever that format leaves unset comes from the document's font,
        // which also serves alone at the end of the text.
        curseur.setPosition(position + 1);
        police = curseur.charFormat().font().resolve(police);
    }
    const double capitales = std::round(QFontMetricsF(police).capHeight());
    const double v = monTextView->DonneDefilement();
    // The top of the capitals, from which the image is placed. With a line at 100, an ascent of
    // 12.3 and capitals of 9, the baseline is 113 and the top 104; (9 - 11) * 0.5 moves it to 103,
    // giving 103 to 117 when not scrolled.
    const double a = std::trunc(baseline) - capitales;
    // The scroll offset is removed before rounding and put back after, so the rounding is done on
    // the position in the view, not in the text.
    const int haut = static_cast<int>(std::trunc(std::round(std::round((capitales - 11) * 0.5) + a - v)) + v);
    return {haut, haut + 14};
}

// ---- Treatment of several detections

void FenCorrecteurCocoa::MontreProgression(const CorrDetectionsMultiples& traitement) {
    const int total = traitement.DonneNombreGroupes();
    // The percentage is a whole number rounded down: 3 groups out of 7 show 42. A job without
    // groups shows 0 and avoids a division by zero.
    monProgresCorrAuto->setValue(total == 0 ? 0 : traitement.DonneNombreFaits() * 100 / total);
    // Draws the bar at once rather than leaving it to the event loop, where the next slice is
    // already about to be queued.
    monProgresCorrAuto->repaint();
    if (monDetectionsView)
        monDetectionsView->rafraichisListeDetections();
}

void FenCorrecteurCocoa::commenceDetectionsMultiples(CorrDetectionsMultiples* traitement) {
    // The window owns the job from now on: its slices run on the window's event loop, and the window
    // ends it if it goes first.
    monTraitement.reset(traitement);
    monTexteStats->hide();
    monConteneurProgression->show();
    MontreProgression(*traitement);
    // The first slice waits for the event loop, so this call returns before any detection is
    // treated. With this object as the timer's context, a queued slice is dropped if the window
    // controller is destroyed.
    QTimer::singleShot(0, this, [this] { traiteDetections(); });
}

void FenCorrecteurCocoa::traiteDetections() {
    // The job may have ended between the queuing of a slice and its run.
    if (!monTraitement)
        return;
    // Each pass treats one slice and queues the next while TraiteTranche says there is more, so
    // user events are handled in between. The first false answer ends the job, puts the statistics
    // text back and refreshes the text's tracking areas.
    if (monTraitement->TraiteTranche()) {
        MontreProgression(*monTraitement);
        QTimer::singleShot(0, this, [this] { traiteDetections(); });
        return;
    }
    monTraitement.reset();
    monConteneurProgression->hide();
    monTexteStats->show();
    monTextView->rafraichisTrackingAreas();
}

int FenCorrecteurCocoa::DonneProgression() const {
    return monProgresCorrAuto->value();
}

bool FenCorrecteurCocoa::ProgressionAffichee() const {
    // Reads the explicit hidden state rather than isVisible, which would also be false whenever
    // the window itself is not on screen.
    return !monConteneurProgression->isHidden();
}
