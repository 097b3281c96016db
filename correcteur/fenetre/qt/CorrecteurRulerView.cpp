/*
 * Draws the margin labels of the corrector's text and turns a click on them into a height in the
 * document. ajouteMarqueurPour ties each strip marker to a margin marker, and mesMarqueurs keeps
 * bare pointers that the marker's destruction block takes out. Each paint asks the controller's
 * manager to work through the labels; its callbacks paint bands and images and refill
 * mesInfobulles, which event() reads later for the tooltips. Scrolling, a new text layout or a
 * change of markers only asks for a repaint, so positions are worked out afresh each time.
 */
#include "correcteur/fenetre/qt/CorrecteurRulerView.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/QuilCorrTextView.h"
#include "fondation/ObjetMonoplateforme.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/CouleursQt.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// A label's background: its kind's colour mixed with four fifths of white.
std::uint32_t CouleurFond(std::uint32_t couleur) {
    // Each channel becomes c * 0.2 + 204, so it lies between 204 and 255 and cannot spill into its
    // neighbour. For 0xFF8000 the channels 255, 128 and 0 give 255, 230 and 204, that is 0xFFE6CC.
    std::uint32_t fond = 0;
    for (int decalage = 0; decalage <= 16; decalage += 8) {
        const double c = (couleur >> decalage) & 0xFF;
        fond |= static_cast<std::uint32_t>(std::lround(c * 0.2 + (1 - 0.2) * 255)) << decalage;
    }
    return fond;
}

} // namespace

CorrecteurRulerView::CorrecteurRulerView(QuilCorrTextView* clientView)
    : QWidget(clientView), monClientView(clientView) {
    setObjectName(QStringLiteral("ruler"));
    if (!clientView)
        return;
    // The room beside the text is the viewport's left margin; the strip follows the viewport's size.
    clientView->reserveMargeGauche(kEpaisseurReservee);
    // Both are watched because Place() reads the viewport's geometry, which can change on its own,
    // for instance when a scroll bar appears.
    clientView->installEventFilter(this);
    clientView->viewport()->installEventFilter(this);
    // Labels move with the text: when it scrolls and when it is laid out again.
    connect(clientView->verticalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(clientView->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            qOverload<>(&QWidget::update));
    // The filters only answer later resizes, so the first placing is done here. A child made after
    // its parent is on screen also stays hidden until show() is called.
    Place();
    show();
}

CorrecteurRulerView::~CorrecteurRulerView() = default;

// Works in the text view's coordinates, since the view is the parent of both the strip and the
// viewport. With the viewport's left edge at 18, the strip starts at 1 and ends just before the
// text.
void CorrecteurRulerView::Place() {
    if (!monClientView)
        return;
    const QRect v = monClientView->viewport()->geometry();
    setGeometry(v.left() - kEpaisseurReservee, v.top(), kEpaisseurReservee, v.height());
}

// Only observes: the resize still goes on to the widget it was meant for.
bool CorrecteurRulerView::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::Resize && monClientView &&
        (objet == monClientView.data() || objet == monClientView->viewport()))
        Place();
    return QWidget::eventFilter(objet, evenement);
}

double CorrecteurRulerView::scrollOffset() const {
    return monClientView ? monClientView->DonneDefilement() : 0.0;
}

// Null while there is no window or the window has no controller; callers then draw no labels and
// ignore clicks.
GestionnaireMarqueurs* CorrecteurRulerView::DonneGestionnaire() const {
    if (!maFenCorrecteur)
        return nullptr;
    const CtrlCorrecteurImpl* controleur = maFenCorrecteur->controleur();
    return controleur ? controleur->DonneGestionnaireMarqueurs() : nullptr;
}

void CorrecteurRulerView::ajouteMarqueurPour(Marqueur* marqueur) {
    if (!marqueur)
        return;
    auto marque = std::make_unique<RulerMarker>();
    marque->marqueur = marqueur;
    const QPixmap image = FenCorrecteurCocoa::imageAvecTypeMarqueur(marqueur->DonneType());
    if (!image.isNull())
        marque->image = image.scaled(FenCorrecteurCocoa::tailleImageMarqueur(image.size()).toSize(),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The bare pointer is taken before ownership moves into the platform object, which the marker
    // will hold. From then on the strip must not delete it.
    RulerMarker* brut = marque.get();
    auto objet = std::make_unique<ObjetMonoplateformeObjC<RulerMarker>>(std::move(marque));
    // The strip may go first (its window closes while the controller keeps its markers).
    objet->MetsBlocDestruction([regle = QPointer<CorrecteurRulerView>(this), brut](ObjetMonoplateforme&) {
        if (!regle)
            return;
        // Here brut serves only as an address to look for. Without this removal the vector would
        // keep a pointer to a deleted marker, and paintEvent would go on taking the strip as
        // labelled.
        std::erase(regle->mesMarqueurs, brut);
        regle->update();
    });
    marqueur->MetsObjetPlateforme(std::move(objet));
    mesMarqueurs.push_back(brut);
    update();
}

// ---- Drawing

void CorrecteurRulerView::paintEvent(QPaintEvent* evenement) {
    QPainter peintre(this);
    if (mesMarqueurs.empty()) {
        // Nothing to label: the plain strip, without the tooltips of earlier labels.
        mesInfobulles.clear();
        drawArrierePlanInRect(peintre, evenement->rect());
        return;
    }
    drawMarkersInRect(peintre, evenement->rect());
}

void CorrecteurRulerView::drawArrierePlanInRect(QPainter& peintre, const QRect&) {
    const QRect bornes = rect();
    // The whole strip is filled whatever the rectangle asked for, as Qt clips the painter to the
    // region being repainted.
    peintre.fillRect(bornes, QColor(250, 250, 250));
    // The line that parts the strip from the text.
    peintre.fillRect(QRect(bornes.right(), 0, 1, bornes.height()), QColor(223, 223, 223));
}

void CorrecteurRulerView::drawMarkersInRect(QPainter& peintre, const QRect& rectangle) {
    // The tooltip list is rebuilt on each pass, since its rectangles are in strip coordinates and
    // go stale as soon as the text scrolls.
    mesInfobulles.clear();
    peintre.save();
    drawArrierePlanInRect(peintre, rectangle);
    if (GestionnaireMarqueurs* gestionnaire = DonneGestionnaire()) {
        const int decalage = static_cast<int>(std::lround(scrollOffset()));
        gestionnaire->DessineMarqueurs(
            [this, &peintre](Marqueur* m, unsigned haut, unsigned bas, bool selection) {
                afficherArrierePlanMarqueur(peintre, m, haut, bas, selection);
            },
            [this, &peintre](Marqueur* m, std::pair<int, int> empan) { afficherMarqueur(peintre, m, empan); },
            [this, decalage](GestionnaireMarqueurs::Etiquettes::const_iterator etiquette,
                             const UniChaine* texte) {
                const SelectionEtiquetteMarqueur& e = etiquette->second;
                // A label from 120 to 140 in the document, with the text scrolled by 100, gets a
                // rectangle at y 20, 20 high. The width stops one pixel short to leave out the
                // parting line.
                mesInfobulles.emplace_back(QRect(0, e.haut - decalage, width() - 1, e.bas - e.haut),
                                           VersQString(*texte));
            });
    }
    peintre.restore();
}

void CorrecteurRulerView::afficherArrierePlanMarqueur(QPainter& peintre, Marqueur* marqueur,
                                                      unsigned margeDebut, unsigned margeFin, bool) {
    const int decalage = static_cast<int>(std::lround(scrollOffset()));
    const int haut = static_cast<int>(margeDebut), bas = static_cast<int>(margeFin);
    peintre.fillRect(QRect(0, haut - decalage, width() - 1, bas - haut),
                     colorWithTupleRGB(CouleurFond(marqueur->DonneCouleur())));
}

void CorrecteurRulerView::afficherMarqueur(QPainter& peintre, Marqueur* marqueur, std::pair<int, int> empan) {
    const auto* objet =
        dynamic_cast<const ObjetMonoplateformeObjC<RulerMarker>*>(marqueur->DonneObjetPlateforme());
    // A marker made while no window was there has no image.
    if (!objet || !objet->DonneObjet() || objet->DonneObjet()->image.isNull())
        return;
    // The image is a square as high as the span, centred left of the parting line. For a span of
    // 100 to 114 in a strip 17 wide, the side is 14 and x is 1; scrolled by 30, y is 70.
    const int cote = empan.second - empan.first;
    const int x = static_cast<int>(std::lround((width() - 1 - cote) * 0.5));
    const int y = empan.first - static_cast<int>(std::lround(scrollOffset()));
    peintre.drawPixmap(QRect(x, y, cote, cote), objet->DonneObjet()->image);
}

// ---- Tooltips and mouse

bool CorrecteurRulerView::event(QEvent* evenement) {
    if (evenement->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(evenement);
        for (const auto& [rectangle, texte] : mesInfobulles)
            if (rectangle.contains(aide->pos())) {
                // Given the rectangle, Qt hides the tooltip by itself once the mouse leaves that
                // label. If rectangles overlap, the first in the list wins.
                QToolTip::showText(aide->globalPos(), texte, this, rectangle);
                return true;
            }
        QToolTip::hideText();
        evenement->ignore();
        return true;
    }
    return QWidget::event(evenement);
}

void CorrecteurRulerView::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() == Qt::RightButton) {
        rightMouseDown(evenement);
        return;
    }
    if (evenement->button() == Qt::LeftButton)
        monEstUnTap = true;
}

void CorrecteurRulerView::mouseMoveEvent(QMouseEvent* evenement) {
    // A press that moves is a drag, not a click.
    if (evenement->buttons() & Qt::LeftButton)
        monEstUnTap = false;
}

void CorrecteurRulerView::mouseReleaseEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton || !monEstUnTap)
        return;
    GestionnaireMarqueurs* gestionnaire = DonneGestionnaire();
    if (!gestionnaire)
        return;
    // The offset is added unrounded and the sum is then cut to a whole height: a click at 42.7
    // with the text scrolled by 100.0 gives 142.
    gestionnaire->TraiteClic(static_cast<int>(std::trunc(evenement->position().y() + scrollOffset())));
}

void CorrecteurRulerView::rightMouseDown(QMouseEvent* evenement) {
    // popup() returns at once, so the menu has to outlive this call; the member keeps it until the
    // next right click replaces it. The strip is also its Qt parent, but the member is destroyed
    // before Qt deletes the children, so it is deleted once.
    monMenu = std::make_unique<QMenu>(this);
    if (maFenCorrecteur)
        maFenCorrecteur->remplisMenuContextuel(monMenu.get(), FenCorrecteurCocoa::kMenuRegle);
    monMenu->popup(evenement->globalPosition().toPoint());
}
