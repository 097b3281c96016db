/*
 * Turns a text widget into the corrector's editor: it tracks hover zones, decides who handles each
 * left click, and routes typing, deletion, cutting and pasting through one replacement routine.
 * Text attributes come from the delegate's layout manager; they become zones in text coordinates,
 * which mouse moves then test to announce entries and exits and to choose the cursor. Left presses
 * are counted, may wait on one of two timers, and reach the base text view only when the delegate
 * does not take them. Edits ask the delegate first, change the document, push an undo entry on the
 * window's stack, then notify the delegate. Scrolling, resizing and edits all queue a rebuild of
 * the zones.
 */
#include "correcteur/fenetre/qt/QuilCorrTextView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/Tooltip.h"
#include "correcteur/fenetre/qt/EditionTapee.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QClipboard>
#include <QCursor>
#include <QInputMethodEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

using Plage = GeometrieMarques::Plage;

// A monotonic clock for counting clicks (events made by programs carry no time).
qint64 MaintenantMs() {
    // The timer starts at the first call, so a value means nothing alone; only the difference
    // between two calls is usable.
    static QElapsedTimer horloge = [] {
        QElapsedTimer h;
        h.start();
        return h;
    }();
    return horloge.elapsed();
}

} // namespace

// The height that scrolling must cover. With 300 of text, a bubble ending at 340 gives 340, while
// one ending at 200, or no bubble, leaves 300.
double QuilCorrClipView::documentRect(double hauteurTexte, std::optional<double> basBulle) {
    return basBulle ? std::max(hauteurTexte, *basBulle) : hauteurTexte;
}

// A negative maximum counts as 0, because std::clamp needs its low bound not to exceed its high
// one. With a maximum of 320, 500 becomes 320 and −10 becomes 0.
double QuilCorrClipView::constrainScrollPoint(double propose, double maximum) {
    return std::clamp(propose, 0.0, std::max(0.0, maximum));
}

QuilCorrTextView::QuilCorrTextView(QWidget* parent) : DTextView(parent) {
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    // Edits undo on the window's stack, in one order with the corrector's.
    document()->setUndoRedoEnabled(false);
    // Without tracking, Qt sends move events only while a button is down, and the hover zones
    // could not follow a free pointer.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    monMinuterieRelachement.setSingleShot(true);
    monMinuterieClicSuivant.setSingleShot(true);
    connect(&monMinuterieRelachement, &QTimer::timeout, this, &QuilCorrTextView::FinAttenteRelachement);
    connect(&monMinuterieClicSuivant, &QTimer::timeout, this, &QuilCorrTextView::FinAttenteClicSuivant);
    // The toolkit sets the scroll range from the text alone; the bubble may need more.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { AjusteDefilement(); });
}

QuilCorrTextView::~QuilCorrTextView() = default;

// Null is accepted: the methods here test the delegate before using it and then fall back on plain
// text behaviour or do nothing.
void QuilCorrTextView::MetsDelegue(FenCorrecteurCocoa* delegue) {
    monDelegue = delegue;
}

QuilLayoutManager* QuilCorrTextView::layoutManager() const {
    return monDelegue ? monDelegue->layoutManager() : nullptr;
}

// ---- Hover zones

void QuilCorrTextView::rafraichisTrackingAreas() {
    // Requests are merged: a scroll, a resize and an edit in the same turn of the event loop cost
    // one rebuild.
    if (monRafraichissementDemande)
        return;
    monRafraichissementDemande = true;
    // Queued with this view as context, so the call is dropped if the view is destroyed before it
    // runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the rebuild, so that a request made during it, for instance by a
            // scroll that the new range causes, queues another pass instead of being lost.
            monRafraichissementDemande = false;
            updateTrackingAreas();
        },
        Qt::QueuedConnection);
}

// Starts again from nothing. The list of zones the pointer is in is left alone, so the next mouse
// move compares old and new zones and announces the differences.
void QuilCorrTextView::updateTrackingAreas() {
    mesZones.clear();
    creeRegionsSoulignes();
    ++monNombreReconstructions;
    AjusteDefilement();
}

// The zone is taken by value, so one model can serve several rectangles. Rectangles are in text
// coordinates, with the scroll offset included.
void QuilCorrTextView::ajouteTrackingArea(const QRectF& rectangle, ZoneSouris zone, bool estZonePont) {
    zone.rectangle = rectangle;
    zone.pont = estZonePont;
    mesZones.push_back(std::move(zone));
}

void QuilCorrTextView::creeRegionsSoulignes() {
    QuilLayoutManager* gestionnaire = layoutManager();
    if (gestionnaire && gestionnaire->DonneDocument()) {
        const QRectF visible = visibleRect();
        // Only the characters of the visible lines are walked, which keeps the cost independent of
        // the text's length.
        const Plage plage = gestionnaire->DonnePlageLignes(visible);
        for (int i = plage.debut; i < plage.fin;) {
            Plage effective;
            const AttributsTemporaires& attributs = gestionnaire->temporaryAttributesAtCharacterIndex(i, &effective);
            // The run starts at i even if the attributes began earlier, covers at least one
            // character so that the loop advances, and stops at the visible end. With i = 10, an
            // effective range of 4 to 18 and a visible end of 15, the run is 10 to 15.
            const Plage run{i, std::min(std::max(effective.fin, i + 1), plage.fin)};
            i = run.fin;
            ZoneSouris modele;
            // An underline wins over a background. If its object is no longer there, the run is
            // treated as if it had only its background.
            const SouligneCocoa* souligne =
                attributs.A(AttributsTemporaires::kObjetSouligne) ? attributs.souligne.Donne() : nullptr;
            if (souligne) {
                modele.objetSouligne = attributs.souligne;
                // Style 1 sets no cursor: the I-beam stays over it.
                modele.curseur = souligne->DonneStyle() != 1;
            } else if (attributs.A(AttributsTemporaires::kFond)) {
                if (attributs.A(AttributsTemporaires::kObjetFiltre))
                    modele.objetFiltre = attributs.filtre;
                modele.curseur = true;
            } else {
                // Skipping is possible here because i already points past this run.
                continue;
            }
            // A run that wraps over several lines gives several rectangles, hence several zones
            // with the same objects. Each is cut to the visible part, so scrolling makes the zones
            // stale.
            for (const QRectF& rectangle : gestionnaire->DonneRectangles(run)) {
                const QRectF visiblePart = rectangle.intersected(visible);
                if (!visiblePart.isEmpty())
                    ajouteTrackingArea(visiblePart, modele, false);
            }
        }
    }
    creeRegionEntreSouligneEtInfobulle();
}

void QuilCorrTextView::creeRegionEntreSouligneEtInfobulle() {
    // The old bridge goes first, so there is at most one, and none is left when an early return
    // below finds no visible bubble.
    cacheRegionEntreSouligneEtInfobulle();
    if (!monDelegue)
        return;
    QWidget* bulle = monDelegue->tooltip();
    const Tooltip* cible = monDelegue->DonneTooltip();
    if (!bulle || !bulle->isVisible() || !cible)
        return;
    const std::vector<QRectF> rectangles = monDelegue->rectArrayForCharacterRange(cible->DonneDebut(), cible->DonneFin());
    if (rectangles.empty())
        return;
    // The height of the first rectangle stands for the line. For a height of 20, the gap is
    // rint(24) − 20 = 4.
    const double h = rectangles.front().height();
    // The gap between the text line and the bubble hanging under it.
    const double hauteur = std::rint(1.2 * h) - h;
    const QRect cadre = bulle->frameGeometry();
    // Screen to viewport, then viewport to text coordinates by adding the scroll offset, as for
    // the other zones.
    const QPointF haut = QPointF(viewport()->mapFromGlobal(cadre.topLeft())) + visibleRect().topLeft();
    ZoneSouris pont;
    pont.curseur = true;
    // The strip ends at the bubble's top edge and has its width: a bubble at y = 144 with a gap of
    // 4 gets a bridge from 140 to 144. It lets the pointer travel from the word to the bubble
    // without crossing an area that belongs to no zone.
    ajouteTrackingArea(QRectF(haut.x(), haut.y() - hauteur, cadre.width(), hauteur), pont, true);
}

void QuilCorrTextView::cacheRegionEntreSouligneEtInfobulle() {
    mesZones.erase(std::remove_if(mesZones.begin(), mesZones.end(), [](const ZoneSouris& z) { return z.pont; }),
                   mesZones.end());
}

// The pointer aims into the zone list and is valid only until that list next changes.
const ZoneSouris* QuilCorrTextView::DonneZonePont() const {
    for (const ZoneSouris& zone : mesZones)
        if (zone.pont)
            return &zone;
    return nullptr;
}

bool QuilCorrTextView::sourisDansZonePont(const QPointF& point) const {
    const ZoneSouris* pont = DonneZonePont();
    return pont && pont->rectangle.contains(point);
}

// Asks the system for the pointer's present place, so it can be called outside a mouse event. The
// remembered point changes only when the answer is true.
bool QuilCorrTextView::sourisDansMemeZone() {
    const QPointF point = QPointF(viewport()->mapFromGlobal(QCursor::pos())) + visibleRect().topLeft();
    if (!maZoneCourante || !maZoneCourante->rectangle.contains(point))
        return false;
    monPointSourisTT = point;
    return true;
}

void QuilCorrTextView::SuisSouris(const QPointF& pointVue) {
    // Zones are copied, not pointed to, so that this list survives the rebuilding of the zone list
    // between two moves.
    std::vector<ZoneSouris> dedans;
    for (const ZoneSouris& zone : mesZones)
        if (zone.rectangle.contains(pointVue))
            dedans.push_back(zone);
    const auto contient = [](const std::vector<ZoneSouris>& zones, const ZoneSouris& z) {
        return std::find(zones.begin(), zones.end(), z) != zones.end();
    };
    // The new state is stored before the delegate is called. Exits are announced before entries:
    // going from A to B gives the exit of A, then the entry of B, and a zone present in both lists
    // gives nothing.
    const std::vector<ZoneSouris> avant = std::exchange(mesZonesDedans, dedans);
    if (monDelegue) {
        for (const ZoneSouris& zone : avant)
            if (!contient(mesZonesDedans, zone))
                monDelegue->mouseExited(zone);
        for (const ZoneSouris& zone : mesZonesDedans)
            if (!contient(avant, zone))
                monDelegue->mouseEntered(zone, pointVue);
    }
    cursorUpdate(pointVue);
}

void QuilCorrTextView::cursorUpdate(const QPointF& pointVue) {
    for (const ZoneSouris& zone : mesZones) {
        if (!zone.curseur)
            continue;
        // One point wider on the left, where the caret of the word's start stands.
        const QRectF large = zone.rectangle.adjusted(-1, 0, 0, 0);
        // A zone that starts at x = 50 is tested from 49. The arrow is withheld when the delegate
        // reports editing inside the rectangle, so the I-beam stays where the user types.
        if (large.contains(pointVue) && !(monDelegue && monDelegue->editionDansRect(large))) {
            viewport()->setCursor(Qt::ArrowCursor);
            return;
        }
    }
    viewport()->setCursor(Qt::IBeamCursor);
}

// ---- Text

void QuilCorrTextView::MetsPoliceBase(const QString& famille, double taille) {
    // An empty family keeps the current one; the size is applied in both cases.
    if (!famille.isEmpty()) {
        QFont police = font();
        police.setFamily(famille);
        setFont(police);
    }
    MetsTailleBase(taille);
}

void QuilCorrTextView::setTextSizeMultiplier(float facteur) {
    // A stored multiplier of 0 counts as 1, so that a factor of 1 then asks for no rebuild of the
    // zones.
    if (monMultiplicateur == 0.0f)
        monMultiplicateur = 1.0f;
    MetsEchelle(facteur);
    // The scale moves every glyph, so the zone rectangles no longer match the text once it
    // changes.
    if (facteur != monMultiplicateur)
        rafraichisTrackingAreas();
    monMultiplicateur = facteur;
}

void QuilCorrTextView::vide() {
    // The attributes are removed while the text is still there; INT_MAX as the end covers a text
    // of any length.
    if (QuilLayoutManager* gestionnaire = layoutManager())
        gestionnaire->setTemporaryAttributes(AttributsTemporaires(), {0, INT_MAX});
    clear();
}

// An empty document counts one character and gives 0; "abc" counts four and gives 3.
unsigned QuilCorrTextView::longueur() const {
    // The document counts the closing paragraph mark.
    return static_cast<unsigned>(std::max(0, document()->characterCount() - 1));
}

void QuilCorrTextView::didChangeText() {
    viewport()->update();
    rafraichisTrackingAreas();
}

void QuilCorrTextView::setSelectedRange(int debut, int fin) {
    const int longueurTexte = static_cast<int>(longueur());
    // Out-of-range values are pulled in, and the end is never before the start: in a text of 10
    // characters, 12 to 5 becomes the empty range 10 to 10.
    debut = std::clamp(debut, 0, longueurTexte);
    fin = std::clamp(fin, debut, longueurTexte);
    if (window()->updatesEnabled()) {
        // The selection does not paint over a highlight whose colour was asked for.
        bool cache = false;
        if (QuilLayoutManager* gestionnaire = layoutManager()) {
            // Only the attributes at the start of the range decide for the whole selection.
            const AttributsTemporaires& a = gestionnaire->temporaryAttributesAtCharacterIndex(debut);
            cache = a.A(AttributsTemporaires::kFond) && a.A(AttributsTemporaires::kCouleurSurligneSpecifiee) &&
                    a.couleurSurligneSpecifiee;
        }
        QPalette couleurs = palette();
        const QPalette defaut = QApplication::palette(this);
        // A transparent highlight with the ordinary text colour lets the background drawn under
        // the text show through. The other branch restores the application's colours, which also
        // undoes an earlier hiding.
        couleurs.setBrush(QPalette::Highlight, cache ? QBrush(Qt::transparent) : defaut.brush(QPalette::Highlight));
        couleurs.setBrush(QPalette::HighlightedText,
                          cache ? defaut.brush(QPalette::Text) : defaut.brush(QPalette::HighlightedText));
        setPalette(couleurs);
    }
    // Keeps the direction of the user's own selection. If the user dragged from 8 back to 3, a
    // request for 3 to 8 puts the anchor at 8 and the caret at 3, so extending with Shift
    // continues from the same end.
    const bool versLaGauche = debut < fin && maSelectionUtilisateur == std::make_pair(fin, debut);
    QTextCursor curseur(document());
    curseur.setPosition(versLaGauche ? fin : debut);
    curseur.setPosition(versLaGauche ? debut : fin, QTextCursor::KeepAnchor);
    setTextCursor(curseur);
}

// Stores anchor and caret rather than start and end, since their order is what tells
// setSelectedRange the direction.
void QuilCorrTextView::NoteSelectionUtilisateur() {
    const QTextCursor curseur = textCursor();
    maSelectionUtilisateur = std::make_pair(curseur.anchor(), curseur.position());
}

bool QuilCorrTextView::PeutCouper() const {
    CtrlCorrecteurImpl* controleur = monDelegue ? monDelegue->controleur() : nullptr;
    if (!controleur)
        return textCursor().hasSelection();
    const QTextCursor curseur = textCursor();
    // Cutting is put to the controller as replacing the selection with an empty string.
    return controleur->PeutChangerTexte(curseur.selectionStart(), curseur.selectionEnd(), UniChaine());
}

void QuilCorrTextView::cancel() {
    if (CtrlCorrecteurImpl* controleur = monDelegue ? monDelegue->controleur() : nullptr)
        controleur->Annule();
}

// The scroll values are the text coordinates of the viewport's corner: adding topLeft() turns a
// viewport point into a text point, and subtracting it does the reverse.
QRectF QuilCorrTextView::visibleRect() const {
    return QRectF(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                  viewport()->height());
}

QPointF QuilCorrTextView::textContainerOrigin() const {
    const double marge = document()->documentMargin();
    return {marge, marge};
}

double QuilCorrTextView::DonneDefilement() const {
    return verticalScrollBar()->value();
}

void QuilCorrTextView::DefileA(double y) {
    // The range is brought up to date first; otherwise a target that only the bubble makes
    // reachable would be cut to the old maximum.
    AjusteDefilement();
    verticalScrollBar()->setValue(
        static_cast<int>(QuilCorrClipView::constrainScrollPoint(y, verticalScrollBar()->maximum())));
}

double QuilCorrTextView::DonneHauteurTexte() const {
    return document()->documentLayout()->documentSize().height();
}

int QuilCorrTextView::characterIndexForPoint(const QPointF& pointVue) const {
    const QPointF point = pointVue + visibleRect().topLeft();
    // A fuzzy hit gives the nearest place even outside the lines; a negative answer is taken as
    // the end of the text.
    const int curseur = document()->documentLayout()->hitTest(point, Qt::FuzzyHit);
    if (curseur < 0)
        return static_cast<int>(longueur());
    // The layout answers the nearest caret place: the character is the one whose glyph is there.
    if (QuilLayoutManager* gestionnaire = layoutManager(); gestionnaire && gestionnaire->DonneDocument() == document()) {
        // A click on the right half of character 4 is nearest to caret place 5, yet the character
        // wanted is 4. A negative answer means none was found, and the caret place is used.
        const int caractere = gestionnaire->DonneCaractereSurLigne(curseur, point.x());
        if (caractere >= 0)
            return caractere;
    }
    return curseur;
}

void QuilCorrTextView::AjusteDefilement() {
    // Setting the range emits rangeChanged, which calls this method again; the flag stops the
    // recursion.
    if (monAjustementEnCours)
        return;
    monAjustementEnCours = true;
    std::optional<double> basBulle;
    // The bubble's bottom is turned into text coordinates. QRect's bottom is the last row inside,
    // hence the 1: a last row at 219 in the viewport, scrolled by 100, gives 320.
    if (QWidget* bulle = monDelegue ? monDelegue->tooltip() : nullptr; bulle && bulle->isVisible())
        basBulle = viewport()->mapFromGlobal(bulle->frameGeometry().bottomLeft()).y() + 1 + DonneDefilement();
    const double hauteur = QuilCorrClipView::documentRect(DonneHauteurTexte(), basBulle);
    // Rounded up so that the last fraction of a line can be reached: a height of 500.2 in a
    // viewport of 200 gives 301. A text shorter than the viewport gives 0.
    const int maximum = std::max(0, static_cast<int>(std::ceil(hauteur - viewport()->height())));
    if (verticalScrollBar()->maximum() != maximum)
        verticalScrollBar()->setRange(0, maximum);
    monAjustementEnCours = false;
}

// ---- Painting

void QuilCorrTextView::paintEvent(QPaintEvent* evenement) {
    QuilLayoutManager* gestionnaire = layoutManager();
    // Marks are drawn only when the layout manager works on this view's own document; its
    // positions would mean nothing in another.
    const bool marques = gestionnaire && gestionnaire->DonneDocument() == document();
    const QPointF decalage = -visibleRect().topLeft();
    const QRectF zone = QRectF(evenement->rect()).translated(-decalage);
    if (marques) {
        // This painter must end with its block, because the base class opens its own on the same
        // viewport and Qt allows one active painter per device. Backgrounds come first so that the
        // text is drawn over them.
        QPainter peintre(viewport());
        peintre.translate(decalage);
        gestionnaire->DessineFonds(peintre, zone);
    }
    DTextView::paintEvent(evenement);
    if (marques) {
        QPainter peintre(viewport());
        // The marks go over the finished text. This painter is not translated: the offset is
        // passed along instead.
        gestionnaire->DessineMarques(peintre, decalage, zone);
    }
}

bool QuilCorrTextView::viewportEvent(QEvent* evenement) {
    // The pointer left the text: it left every zone.
    if (evenement->type() == QEvent::Leave && !mesZonesDedans.empty() && monDelegue) {
        // The list is emptied before the calls, so each zone is left once, and coming back
        // announces it as a new entry.
        for (const ZoneSouris& zone : std::exchange(mesZonesDedans, {}))
            monDelegue->mouseExited(zone);
    }
    return DTextView::viewportEvent(evenement);
}

void QuilCorrTextView::resizeEvent(QResizeEvent* evenement) {
    DTextView::resizeEvent(evenement);
    rafraichisTrackingAreas();
}

void QuilCorrTextView::scrollContentsBy(int dx, int dy) {
    DTextView::scrollContentsBy(dx, dy);
    // Zones cover only what was visible when they were built, so a scroll needs new ones.
    rafraichisTrackingAreas();
}

// ---- Mouse

int QuilCorrTextView::CompteClics(const QMouseEvent& evenement, bool doubleClic) {
    // Qt reports the second press as a double click and the third as an ordinary press, so counts
    // above 2 are worked out here. Three quick presses at one place give 1, 2 and 3. A quick plain
    // press after a single click stays at 1, since Qt alone decides what a double click is.
    const qint64 maintenant = MaintenantMs();
    int clics = 1;
    if (doubleClic)
        clics = 2;
    else if (mesClicsDernierAppui >= 2 && maintenant - monInstantDernierAppui <= QApplication::doubleClickInterval() &&
             (evenement.position() - monPointDernierAppui).manhattanLength() <= QApplication::startDragDistance())
        clics = mesClicsDernierAppui + 1;
    // Time and place are replaced at each press, so the limits apply from one press to the next,
    // not from the first.
    monInstantDernierAppui = maintenant;
    monPointDernierAppui = evenement.position();
    mesClicsDernierAppui = clics;
    return clics;
}

void QuilCorrTextView::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        DTextView::mousePressEvent(evenement);
        return;
    }
    TraiteAppui(evenement, CompteClics(*evenement, false));
}

void QuilCorrTextView::mouseDoubleClickEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton) {
        DTextView::mouseDoubleClickEvent(evenement);
        return;
    }
    TraiteAppui(evenement, CompteClics(*evenement, true));
}

void QuilCorrTextView::TraiteAppui(QMouseEvent* evenement, int clics) {
    // A new click while the previous one waited for it: the previous one is left alone.
    if (monClicEnAttente) {
        // The waiting press and its saved release are dropped together; replaying one without the
        // other would unbalance the base view's mouse handling.
        monMinuterieClicSuivant.stop();
        monClicEnAttente.reset();
        monRelachementEnAttente.reset();
    }
    monRelachementAIgnorer = false;
    const QTextCursor selection = textCursor();
    const int caractere = characterIndexForPoint(evenement->position());
    // The end is exclusive: in a selection from 3 to 8, character 7 is inside and character 8 is
    // not.
    const bool dansSelection = selection.hasSelection() && caractere >= selection.selectionStart() &&
                               caractere < selection.selectionEnd();
    // Shift is left out because it extends the selection, and later clicks of a series because
    // they cannot begin a drag here.
    if (!(evenement->modifiers() & Qt::ShiftModifier) && dansSelection && clics <= 1) {
        // Released soon, it is a click for the corrector; held, the user drags the selection.
        monAppuiEnAttente.reset(evenement->clone());
        mesClicsEnAttente = clics;
        monMinuterieRelachement.start(kDelaiGlisserMs);
        return;
    }
    // A copy is passed on because the press may be kept after this handler returns, when Qt's own
    // event is gone.
    ClicCorrecteur(std::unique_ptr<QMouseEvent>(evenement->clone()), clics);
}

void QuilCorrTextView::ClicCorrecteur(std::unique_ptr<QMouseEvent> appui, int clics) {
    monPointSourisTT = appui->position() + visibleRect().topLeft();
    bool apresDelai = false;
    // There are three outcomes: the delegate takes the click, it asks through apresDelai to wait
    // for a possible second click, or the base view gets the press.
    if (monDelegue && monDelegue->clicDansFenCorr(*appui, clics, &apresDelai, false)) {
        // The base view never saw this press, so its release must not reach it either.
        monRelachementAIgnorer = true;
        rafraichisTrackingAreas();
        return;
    }
    if (apresDelai) {
        // A second click may follow: this one is handled on its own only when none comes.
        monClicEnAttente = std::move(appui);
        mesClicsClicEnAttente = clics;
        monMinuterieClicSuivant.start(kDelaiClicSuivantMs);
        return;
    }
    TransmetAppui(appui.get(), clics);
}

void QuilCorrTextView::TransmetAppui(QMouseEvent* appui, int clics) {
    // Both mouse handlers of the base class are skipped, so the coming release is swallowed and
    // the delegate is not told of a selection change.
    if (clics >= 3) {
        // A triple click never takes the paragraph: the selection stays as it is.
        monRelachementAIgnorer = true;
    } else if (clics == 2) {
        DTextView::mouseDoubleClickEvent(appui);
    } else {
        DTextView::mousePressEvent(appui);
    }
    if (monDelegue && clics < 3)
        monDelegue->selectionAChange();
    rafraichisTrackingAreas();
}

void QuilCorrTextView::FinAttenteRelachement() {
    monMinuterieRelachement.stop();
    if (!monAppuiEnAttente)
        return;
    // The pending press is emptied before it is passed on, so later moves reach the base view and
    // can drag the selection. The corrector is not offered this press, since holding it made it a
    // drag.
    const std::unique_ptr<QMouseEvent> appui = std::move(monAppuiEnAttente);
    TransmetAppui(appui.get(), mesClicsEnAttente);
}

void QuilCorrTextView::FinAttenteClicSuivant() {
    monMinuterieClicSuivant.stop();
    if (!monClicEnAttente)
        return;
    const std::unique_ptr<QMouseEvent> appui = std::move(monClicEnAttente);
    TransmetAppui(appui.get(), mesClicsClicEnAttente);
    // A release that came during the wait is replayed after its press, in the order the base view
    // expects. If the button is still down there is none, and the real release will follow the
    // ordinary path.
    if (const std::unique_ptr<QMouseEvent> relachement = std::move(monRelachementEnAttente)) {
        if (!std::exchange(monRelachementAIgnorer, false))
            DTextView::mouseReleaseEvent(relachement.get());
    }
}

void QuilCorrTextView::mouseReleaseEvent(QMouseEvent* evenement) {
    // Released before the drag delay ran out, so the press was a click and goes to the corrector
    // now. This must precede the next test, because that call may itself start the wait for a
    // second click.
    if (evenement->button() == Qt::LeftButton && monAppuiEnAttente) {
        monMinuterieRelachement.stop();
        ClicCorrecteur(std::move(monAppuiEnAttente), mesClicsEnAttente);
    }
    if (monClicEnAttente) {
        // The release waits with its press: FinAttenteClicSuivant replays both, or a new press
        // discards both.
        monRelachementEnAttente.reset(evenement->clone());
        return;
    }
    // Reading the flag also clears it, so one taken press swallows one release.
    if (std::exchange(monRelachementAIgnorer, false))
        return;
    DTextView::mouseReleaseEvent(evenement);
}

void QuilCorrTextView::mouseMoveEvent(QMouseEvent* evenement) {
    // While a press is held back the base view does not know of it, so moves are withheld too;
    // hover tracking goes on regardless.
    if (!monAppuiEnAttente && !monClicEnAttente) {
        DTextView::mouseMoveEvent(evenement);
        if (monDelegue && (evenement->buttons() & Qt::LeftButton))
            monDelegue->selectionAChange();
    }
    SuisSouris(evenement->position() + visibleRect().topLeft());
}

void QuilCorrTextView::contextMenuEvent(QContextMenuEvent* evenement) {
    evenement->accept();
    if (!monDelegue)
        return;
    // The menu request is turned into a right press, so the delegate handles it through the same
    // entry as a click. The null argument leaves it no way to ask for a delay. It runs before the
    // menu is fetched, so the menu can depend on the click.
    const QMouseEvent appui(QEvent::MouseButtonPress, QPointF(evenement->pos()), QPointF(evenement->globalPos()),
                            Qt::RightButton, Qt::RightButton, evenement->modifiers());
    monDelegue->clicDansFenCorr(appui, 1, nullptr, true);
    if (QMenu* menu = monDelegue->donneMenuContextuel(0))
        menu->exec(evenement->globalPos());
}

// ---- Keys, pasting and dropping

bool QuilCorrTextView::RemplaceEnEdition(int debut, int fin, const QString& texte, bool annulable) {
    const int longueurTexte = static_cast<int>(longueur());
    debut = std::clamp(debut, 0, longueurTexte);
    fin = std::clamp(fin, debut, longueurTexte);
    // The delegate takes a start and a length, not an end. Its refusal comes before any change, so
    // false means the document is untouched.
    if (monDelegue && !monDelegue->textViewShouldChangeTextInRange(debut, fin - debut, texte))
        return false;
    QTextCursor curseur(document());
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    // Read before the insertion replaces it: the undo entry needs the old text, in which paragraph
    // breaks are U+2029.
    const QString ancien = curseur.selectedText();
    curseur.insertText(texte);
    setTextCursor(curseur);
    ensureCursorVisible();
    // QUndoStack::push runs the command's redo() at once, at a moment when the document already
    // holds the new text. With annulable false, the edit leaves no entry.
    if (annulable && monDelegue && monDelegue->pileUndo())
        monDelegue->pileUndo()->push(new EditionTapee(this, debut, ancien, texte));
    // Called after the undo entry is pushed, so the delegate finds both the text and the stack up
    // to date.
    if (monDelegue)
        monDelegue->textDidChange();
    rafraichisTrackingAreas();
    return true;
}

bool QuilCorrTextView::CoupeSelection() {
    const QTextCursor curseur = textCursor();
    if (isReadOnly() || !curseur.hasSelection())
        return false;
    QString texte = curseur.selectedText();
    // The clipboard is filled only once the removal was accepted; a refused cut leaves both text
    // and clipboard as they were.
    if (!RemplaceEnEdition(curseur.selectionStart(), curseur.selectionEnd(), QString()))
        return false;
    auto* donnees = new QMimeData;
    // Qt marks paragraph breaks in selected text with U+2029; other programs expect a newline. The
    // clipboard takes ownership of the object, so it is not deleted here.
    donnees->setText(texte.replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    QApplication::clipboard()->setMimeData(donnees);
    return true;
}

void QuilCorrTextView::cut() {
    CoupeSelection();
}

void QuilCorrTextView::selectAll() {
    DTextView::selectAll();
    if (monDelegue)
        monDelegue->selectionAChange();
}

void QuilCorrTextView::montreTexteTrouve(int debut, int fin) {
    // Unlike setSelectedRange, this puts the caret at fin whatever the order of the two places,
    // scrolls to it, and tells the delegate.
    QTextCursor curseur(document());
    curseur.setPosition(std::clamp(debut, 0, static_cast<int>(longueur())));
    curseur.setPosition(std::clamp(fin, 0, static_cast<int>(longueur())), QTextCursor::KeepAnchor);
    setTextCursor(curseur);
    ensureCursorVisible();
    if (monDelegue)
        monDelegue->selectionAChange();
}

bool QuilCorrTextView::TraiteEditionClavier(QKeyEvent* evenement) {
    // True means the key is used up, even when the delegate refused the edit or there was nothing
    // to delete; false leaves the key to the base class.
    if (isReadOnly())
        return false;
    QTextCursor curseur = textCursor();
    const bool selection = curseur.hasSelection();
    if (evenement->matches(QKeySequence::Cut)) {
        if (!selection)
            return false;
        CoupeSelection();
        return true;
    }
    // The deleting keys: the selection, else what the key would take.
    const struct {
        QKeySequence::StandardKey touche;
        QTextCursor::MoveOperation deplacement;
    } effacements[] = {{QKeySequence::DeleteStartOfWord, QTextCursor::PreviousWord},
                       {QKeySequence::DeleteEndOfWord, QTextCursor::NextWord},
                       {QKeySequence::Delete, QTextCursor::NextCharacter}};
    std::optional<QTextCursor::MoveOperation> deplacement;
    // The first match wins, and Backspace is looked at only when no standard deleting key matched.
    for (const auto& e : effacements)
        if (evenement->matches(e.touche)) {
            deplacement = e.deplacement;
            break;
        }
    if (!deplacement && evenement->key() == Qt::Key_Backspace &&
        !(evenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        deplacement = QTextCursor::PreviousCharacter;
    if (deplacement) {
        // With no selection, the move selects what the key removes: in "abc def" with the caret at
        // 5, the start-of-word key selects from 4 to 5 and deletes "d". At the start of the text
        // nothing gets selected, and the key is still used up.
        if (!selection)
            curseur.movePosition(*deplacement, QTextCursor::KeepAnchor);
        if (curseur.hasSelection())
            RemplaceEnEdition(curseur.selectionStart(), curseur.selectionEnd(), QString());
        return true;
    }
    // Typed text: printable characters, a tab, or a new paragraph.
    if (evenement->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    QString texte = evenement->text();
    // Return's own text is a carriage return, which the control character test below would refuse.
    if (evenement->key() == Qt::Key_Return)
        texte = QStringLiteral("\n");
    if (texte.isEmpty())
        return false;
    // One control character rejects the whole text, so keys such as Escape go on to the base
    // class.
    for (const QChar c : texte)
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            return false;
    RemplaceEnEdition(curseur.selectionStart(), curseur.selectionEnd(), texte);
    return true;
}

bool QuilCorrTextView::event(QEvent* evenement) {
    // Undo and redo are the window's (its one stack): the text does not keep their keys from the
    // window's commands.
    if (evenement->type() == QEvent::ShortcutOverride) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        if (touche->matches(QKeySequence::Undo) || touche->matches(QKeySequence::Redo)) {
            // Accepting a ShortcutOverride would claim the key for this widget. Ignoring it lets
            // the window's shortcut fire, and returning true keeps the base class from accepting
            // it.
            evenement->ignore();
            return true;
        }
    }
    return DTextView::event(evenement);
}

void QuilCorrTextView::keyPressEvent(QKeyEvent* evenement) {
    // Undo and redo keys that no command of the window took: the window's stack.
    const bool annule = evenement->matches(QKeySequence::Undo);
    if (annule || evenement->matches(QKeySequence::Redo)) {
        // Accepted even without a stack, so neither the base class nor a parent acts on the key.
        evenement->accept();
        if (QUndoStack* pile = monDelegue ? monDelegue->pileUndo() : nullptr) {
            // The delegate is told before and after the stack moves, and learns beforehand whether
            // it is an undo or a redo.
            monDelegue->avantUndoRedo(annule);
            annule ? pile->undo() : pile->redo();
            if (monDelegue)
                monDelegue->apresUndoRedo();
        }
        return;
    }
    // Keypad Enter stays the text view's own (it edits nothing).
    if (evenement->key() != Qt::Key_Enter && TraiteEditionClavier(evenement)) {
        evenement->accept();
        return;
    }
    DTextView::keyPressEvent(evenement);
    if (evenement->matches(QKeySequence::SelectAll) && monDelegue)
        monDelegue->selectionAChange();
}

void QuilCorrTextView::inputMethodEvent(QInputMethodEvent* evenement) {
    // Text being composed is not an edit; only what the input method commits is.
    if (isReadOnly() || (evenement->commitString().isEmpty() && evenement->replacementLength() == 0)) {
        DTextView::inputMethodEvent(evenement);
        return;
    }
    const QTextCursor curseur = textCursor();
    int debut = curseur.selectionStart();
    int fin = curseur.selectionEnd();
    // The replaced range is counted from the caret and overrides the selection: caret at 10, start
    // −3 and length 3 give 7 to 10.
    if (evenement->replacementLength() > 0) {
        debut = curseur.position() + evenement->replacementStart();
        fin = debut + evenement->replacementLength();
    }
    RemplaceEnEdition(debut, fin, evenement->commitString());
    // The committed text is already in, so the base class receives only the composition part;
    // passing the original event would insert the commit twice.
    QInputMethodEvent composition(evenement->preeditString(), evenement->attributes());
    DTextView::inputMethodEvent(&composition);
    evenement->accept();
}

bool QuilCorrTextView::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void QuilCorrTextView::insertFromMimeData(const QMimeData* source) {
    // Only plain text is taken, and it follows the same path as typing, so a paste can be refused
    // by the delegate and undone.
    if (!source || !source->hasText() || isReadOnly())
        return;
    const QTextCursor curseur = textCursor();
    RemplaceEnEdition(curseur.selectionStart(), curseur.selectionEnd(), source->text());
}

// Drops are refused at each stage of the drag, in keeping with the setting made in the
// constructor.
void QuilCorrTextView::dragEnterEvent(QDragEnterEvent* evenement) {
    evenement->ignore();
}

void QuilCorrTextView::dragMoveEvent(QDragMoveEvent* evenement) {
    evenement->ignore();
}

void QuilCorrTextView::dropEvent(QDropEvent* evenement) {
    evenement->ignore();
}
