/*
 * Draws and handles a line edit that can show its value as a single button-like token. The display
 * flag steers nearly everything: without it, painting, keys and moves go to the base class, and
 * with it they act on the token's rectangle. That rectangle is computed afresh from the text area
 * and a cached text width, which any change of text or font clears. A press sets the state and the
 * click count, moves update the state, and the release resets it or calls the target. User edits
 * end the token through textEdited, while values set by code do not.
 */
#include "recherche/QuilSearchField.h"

#include "recherche/GeometrieJeton.h"
#include "recherche/TypeGlisseMot.h"

#include <QAction>
#include <QCursor>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolTip>

namespace gj = geometrie_jeton;

namespace {

// The down arrow of the token's menu, in its 8-point square.
QPainterPath CheminFlecheJeton(const QRectF& r) {
    // A triangle 6 wide and 4 high, pointing down, centred across the square.
    QPainterPath chemin;
    chemin.moveTo(r.x() + 1, r.y() + 2.5);
    chemin.lineTo(r.x() + 7, r.y() + 2.5);
    chemin.lineTo(r.x() + 4, r.y() + 6.5);
    chemin.closeSubpath();
    return chemin;
}

} // namespace

QuilSearchField::QuilSearchField(QWidget* parent) : DropTargetSearchField(parent) {
    setMouseTracking(true);
    // textChanged fires for changes by code as well as by the user, so the cached widths can never
    // outlive the text they measure.
    connect(this, &QLineEdit::textChanged, this, [this] { OublieChaine(); });
    // Any change the user makes ends the token: the field shows ordinary text from then on.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (monAffichageJeton)
            setAffichageJeton(false);
    });
}

void QuilSearchField::setAffichageJeton(bool affiche) {
    // Set first, because MetsSurvol below reads it to decide on hover and cursor.
    monAffichageJeton = affiche;
    // A click on the token must not start editing: only a press outside it gives the focus.
    setFocusPolicy(affiche ? Qt::TabFocus : Qt::StrongFocus);
    if (affiche && hasFocus())
        selectAll();
    if (underMouse())
        MetsSurvol(mapFromGlobal(QCursor::pos()));
    else
        MetsSurvol(QPointF(-1, -1));
    update();
}

void QuilSearchField::setStringValue(const QString& valeur) {
    DropTargetSearchField::setStringValue(valeur);
    // Setting a text drops the selection, but a focused token must stay wholly selected to be
    // replaced as one unit.
    if (monAffichageJeton && hasFocus())
        selectAll();
    // The token's width changed: hover and cursor follow at the next turn of the loop.
    QTimer::singleShot(0, this, [this] {
        // Tested when the timer fires, as the pointer may have left by then. With this field as
        // context, the call is dropped if the field is destroyed first.
        if (underMouse())
            MetsSurvol(mapFromGlobal(QCursor::pos()));
    });
}

void QuilSearchField::OublieChaine() {
    maLargeurChaine.reset();
    // Widths compared with this one are clamped to 0 or more, so -1 matches none and forces the
    // text to be cut again.
    maLargeurTronquee = -1;
}

double QuilSearchField::DonneLargeurChaine() const {
    if (!maLargeurChaine)
        maLargeurChaine = QFontMetricsF(font()).horizontalAdvance(text());
    return *maLargeurChaine;
}

QRectF QuilSearchField::jetonRect() const {
    return gj::DonneRectJeton(DonneZoneTexte(), DonneLargeurChaine());
}

QRectF QuilSearchField::menuJetonRect() const {
    return gj::DonneRectMenuJeton(jetonRect());
}

QRectF QuilSearchField::texteJetonRect() const {
    return gj::DonneRectTexte(jetonRect());
}

QString QuilSearchField::DonneTexteJetonAffiche() const {
    const double largeur = std::max(0.0, texteJetonRect().width());
    // The cut text is keyed by width alone. This is enough because text and font changes go
    // through OublieChaine, and a resize that alters the room for the text gives another width.
    if (largeur != maLargeurTronquee) {
        monTexteTronque = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, largeur);
        maLargeurTronquee = largeur;
    }
    return monTexteTronque;
}

QString QuilSearchField::DonneBulleA(const QPointF& point) const {
    if (monAffichageJeton && jetonRect().contains(point))
        return maFormeLongue;
    return {};
}

bool QuilSearchField::event(QEvent* evenement) {
    if (evenement->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(evenement);
        const QString bulle = DonneBulleA(aide->pos());
        // An empty tooltip hides the one showing. The event counts as handled either way, so the
        // widget's default tooltip never appears.
        if (bulle.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(aide->globalPos(), bulle, this, jetonRect().toAlignedRect());
        return true;
    }
    return DropTargetSearchField::event(evenement);
}

void QuilSearchField::paintEvent(QPaintEvent* evenement) {
    // An empty value would still give a token 28 wide with nothing in it, so the ordinary field is
    // drawn instead.
    if (!monAffichageJeton || text().isEmpty()) {
        DropTargetSearchField::paintEvent(evenement);
        return;
    }
    // The frame as the line edit draws it; the token takes the place of the text and the caret.
    QPainter peintre(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &peintre, this);
    DessineJeton(peintre);
}

void QuilSearchField::DessineJeton(QPainter& peintre) const {
    const bool edite = selectionnay();
    const QRectF jeton = jetonRect();
    const QRectF texte = gj::DonneRectTexte(jeton);
    const QFontMetricsF mesures(font());
    // drawText below takes the baseline, not the top of the text, and the arrow sits on this same
    // line.
    const double base = gj::DonneLigneBase(texte, mesures.ascent(), mesures.descent(), mesures.leading());
    const QPainterPath fleche = CheminFlecheJeton(gj::DonneRectFleche(texte, base));

    QPainterPath contour;
    contour.addRoundedRect(gj::DonneRectContour(jeton), gj::kRayonCoins, gj::kRayonCoins);
    // Edited, the arrow shows cut out of the fill.
    if (edite)
        contour = contour.subtracted(fleche);
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillPath(contour, gj::DonneCouleurRemplissage(edite, isActiveWindow(), monSurlignay, monEtat));
    // At rest the arrow appears only under the pointer. While edited it is already visible as a
    // hole in the fill, hovered or not.
    if (monSurlignay && !edite)
        peintre.fillPath(fleche, palette().color(QPalette::Text));
    peintre.setFont(font());
    peintre.setPen(edite ? QColor(Qt::white) : palette().color(QPalette::Text));
    peintre.drawText(QPointF(texte.left(), base), DonneTexteJetonAffiche());
    peintre.restore();
}

void QuilSearchField::MetsEtat(int etat) {
    if (etat == monEtat)
        return;
    monEtat = etat;
    update();
}

void QuilSearchField::MetsSurvol(const QPointF& point) {
    const bool survol = monAffichageJeton && jetonRect().contains(point);
    // An arrow over the token: it is a button, not text.
    setCursor(survol ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (survol == monSurlignay)
        return;
    monSurlignay = survol;
    update();
}

void QuilSearchField::mousePressEvent(QMouseEvent* evenement) {
    TraitePression(evenement, 1);
}

void QuilSearchField::mouseDoubleClickEvent(QMouseEvent* evenement) {
    TraitePression(evenement, 2);
}

// Shared by single and double presses. An unfocused token reacts by zone: the arrow triggers the
// search action, the body only takes the pressed look, and a press elsewhere takes the focus and
// goes on as an editing press. A focused token goes straight to that last path.
void QuilSearchField::TraitePression(QMouseEvent* evenement, int nombreClics) {
    // Kept for the release, which does not know whether it ends a double-click.
    monNombreClics = nombreClics;
    maPressionEnEdition = false;
    if (!monAffichageJeton || evenement->button() != Qt::LeftButton) {
        // Without a token, a press with any button asks for the proposals, unless their popup is
        // already visible.
        if (!monAffichageJeton && (!maFenetrePopup || !maFenetrePopup->isVisible()))
            emit texteChangePourPopup();
        if (nombreClics == 2)
            QLineEdit::mouseDoubleClickEvent(evenement);
        else
            QLineEdit::mousePressEvent(evenement);
        return;
    }
    const QPointF point = evenement->position();
    monDebutAction = point;
    const QRectF jeton = jetonRect();
    if (!hasFocus()) {
        // Tested before the whole token, whose rectangle also covers the arrow and would otherwise
        // take the press.
        if (gj::DonneRectMenuJeton(jeton).contains(point)) {
            actionRecherche()->trigger();
            return;
        }
        if (jeton.contains(point)) {
            // The pressed look only: a click on the token does not start editing.
            MetsEtat(1);
            return;
        }
        // Needed because the focus policy is TabFocus while a token shows, so Qt does not focus
        // the field on a click. focusInEvent then selects the whole value.
        setFocus(Qt::MouseFocusReason);
    }
    // Editing with a token: any press asks for the search action, the token taking the pressed look.
    maPressionEnEdition = true;
    if (jeton.contains(point))
        MetsEtat(1);
    actionRecherche()->trigger();
}

void QuilSearchField::mouseMoveEvent(QMouseEvent* evenement) {
    // Hover follows only free moves; during a drag it keeps the value it had.
    if (evenement->buttons() == Qt::NoButton)
        MetsSurvol(evenement->position());
    if (!monAffichageJeton) {
        DropTargetSearchField::mouseMoveEvent(evenement);
        return;
    }
    // A drag counts if the press was an editing one, even outside the token, or if it already set
    // a state. With a token whose right edge is at 100, x = 115 gives 1, 116 gives -1, and coming
    // back gives 1 again. An arrow press without focus leaves the state at 0, so dragging it
    // changes nothing.
    if (evenement->buttons() != Qt::NoButton && (maPressionEnEdition || monEtat != 0))
        MetsEtat(gj::DonneEtatPendantGlisse(jetonRect(), evenement->position()));
}

void QuilSearchField::mouseReleaseEvent(QMouseEvent* evenement) {
    // Qt sends press, release, double-click, release. The first release takes the ordinary path
    // below with a count of 1, and the second arrives here with 2.
    if (monAffichageJeton && monNombreClics == 2) {
        // A double-click acts once, at its second release, and only if still pressed on the token.
        if (monEtat == 1) {
            // Reset before the call, so the target finds the field at rest and may change it.
            MetsEtat(0);
            if (maCible)
                maCible(*this);
        }
        return;
    }
    MetsEtat(0);
    DropTargetSearchField::mouseReleaseEvent(evenement);
}

void QuilSearchField::enterEvent(QEnterEvent* evenement) {
    MetsSurvol(evenement->position());
    DropTargetSearchField::enterEvent(evenement);
}

void QuilSearchField::leaveEvent(QEvent* evenement) {
    // A point outside the widget can never be on the token, which clears the hover.
    MetsSurvol(QPointF(-1, -1));
    DropTargetSearchField::leaveEvent(evenement);
}

void QuilSearchField::keyPressEvent(QKeyEvent* evenement) {
    if (!monAffichageJeton) {
        DropTargetSearchField::keyPressEvent(evenement);
        return;
    }
    // A token is not a text to search: Enter does nothing.
    if (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) {
        // Accepted, so that Enter does not travel on to a parent widget.
        evenement->accept();
        return;
    }
    // The token is one unit: a keystroke replaces it whole.
    selectAll();
    DropTargetSearchField::keyPressEvent(evenement);
    // Still a token means the key changed no text, for example an arrow key that moved the caret,
    // so the full selection is restored. A key that edits has already cleared the flag through
    // textEdited.
    if (monAffichageJeton)
        selectAll();
}

void QuilSearchField::inputMethodEvent(QInputMethodEvent* evenement) {
    // Composed input does not come through keyPressEvent, so it needs its own selection to replace
    // the token whole.
    if (monAffichageJeton)
        selectAll();
    DropTargetSearchField::inputMethodEvent(evenement);
}

void QuilSearchField::focusInEvent(QFocusEvent* evenement) {
    DropTargetSearchField::focusInEvent(evenement);
    // After the base class, whose own focus handling may change the selection.
    if (monAffichageJeton)
        selectAll();
    // The fill and text colours depend on the focus, so the token is redrawn here and when the
    // focus leaves.
    update();
}

void QuilSearchField::focusOutEvent(QFocusEvent* evenement) {
    DropTargetSearchField::focusOutEvent(evenement);
    update();
}

void QuilSearchField::changeEvent(QEvent* evenement) {
    // The cached width and cut text were measured with the old font.
    if (evenement->type() == QEvent::FontChange)
        OublieChaine();
    DropTargetSearchField::changeEvent(evenement);
}

void QuilSearchField::dropEvent(QDropEvent* evenement) {
    const QMimeData* donnees = evenement->mimeData();
    if (!AccepteGlisse(donnees, evenement->possibleActions())) {
        evenement->ignore();
        return;
    }
    std::optional<QString> mot;
    // The word is read only if someone can receive it. Without a receiver, the drop is treated as
    // plain text.
    if (monReceveur && type_glisse_mot::PorteMotGlisse(*donnees)) {
        mot = type_glisse_mot::LisMotGlisse(*donnees);
        // Word data that is not UTF-8 came from elsewhere: the whole drop is refused.
        if (!mot) {
            evenement->ignore();
            return;
        }
    }
    // The plain text is shown in both cases; the word's request goes only to the receiver.
    setStringValue(donnees->text());
    // A copy, so the source is not told to remove what was dragged.
    evenement->setDropAction(Qt::CopyAction);
    evenement->accept();
    // Exactly one of the two is told: the receiver for a word, or the field's action for other
    // text.
    if (mot)
        monReceveur->vedetteRecoitMotResultat(*mot);
    else
        emit actionChamp();
}
