/*
 * A flat button whose look is worked out at each paint from its enabled, down, checked and hover
 * states. Events only record the hover and ask for a repaint or a new layout; DonneCadre then
 * turns the states into one frame. Font and margins both follow the size, and measuring and
 * painting take the same font, so the title fits what sizeHint asked for. The frame and the
 * margins are separate methods so that a subclass can draw another title inside them.
 */
#include "vitrane/DCBoutonTexteYosemite.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Margins around the title, by size: horizontal, vertical.
constexpr int kMargesHParTaille[] = {8, 6};
constexpr int kMargesVParTaille[] = {3, 2};
constexpr double kRayon = 4.0;

} // namespace

DCBoutonTexteYosemite::DCBoutonTexteYosemite(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

DCBoutonTexteYosemite::DCBoutonTexteYosemite(const QString& titre, QWidget* parent)
    : DCBoutonTexteYosemite(parent) {
    setText(titre);
}

void DCBoutonTexteYosemite::MetsTaille(eTaille taille) {
    if (taille == maTaille)
        return;
    maTaille = taille;
    // The size changes both font and margins, so the layout must ask for the hint again; a colour
    // needs only a repaint.
    updateGeometry();
    update();
}

void DCBoutonTexteYosemite::MetsCouleurTitre(const QColor& couleur) {
    maCouleurTitre = couleur;
    update();
}

// The order decides: disabled wins over everything, so a checked button that is disabled loses its
// frame, and pressed or checked wins over hover.
DCBoutonTexteYosemite::eCadre DCBoutonTexteYosemite::DonneCadre() const {
    if (!isEnabled())
        return kCadreAucun;
    if (isDown() || isChecked())
        return kCadreEnfonce;
    return monSurvol ? kCadreSurvol : kCadreAucun;
}

QFont DCBoutonTexteYosemite::DonnePoliceTitre() const {
    QFont police = font();
    // A font set in pixels has a point size of -1 and is left as it is. Otherwise 13 points become
    // 11.5, and 7 become 6 rather than 5.5.
    if (maTaille == kTaillePetite && police.pointSizeF() > 0)
        police.setPointSizeF(std::max(6.0, police.pointSizeF() - 1.5));
    return police;
}

QSize DCBoutonTexteYosemite::DonneMarges() const {
    const int i = maTaille == kTaillePetite ? 1 : 0;
    return QSize(kMargesHParTaille[i], kMargesVParTaille[i]);
}

QSize DCBoutonTexteYosemite::sizeHint() const {
    const QFontMetricsF mesures(DonnePoliceTitre());
    const QSize marges = DonneMarges();
    // A small button with a title 40.2 wide asks for 41 + 12 = 53 pixels.
    const int largeur = static_cast<int>(std::ceil(mesures.horizontalAdvance(text()))) + 2 * marges.width();
    const int hauteur = static_cast<int>(std::ceil(mesures.height())) + 2 * marges.height();
    return QSize(largeur, hauteur);
}

void DCBoutonTexteYosemite::enterEvent(QEnterEvent* evenement) {
    monSurvol = true;
    update();
    QAbstractButton::enterEvent(evenement);
}

void DCBoutonTexteYosemite::leaveEvent(QEvent* evenement) {
    monSurvol = false;
    update();
    QAbstractButton::leaveEvent(evenement);
}

void DCBoutonTexteYosemite::changeEvent(QEvent* evenement) {
    // A button hidden or disabled under the mouse gets no leave event: it must not come back framed.
    if (evenement->type() == QEvent::EnabledChange && !isEnabled())
        monSurvol = false;
    if (evenement->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(evenement);
}

void DCBoutonTexteYosemite::DessineCadre(QPainter& peintre) const {
    // Saved and restored so that the frame's pen, brush and antialiasing do not reach the title
    // drawn next with the same painter.
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the one-pixel outline falls on whole pixels and is not cut at
    // the edges.
    const QRectF cadre = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (DonneCadre()) {
    case kCadreSurvol:
        peintre.setPen(QColor(0, 0, 0, 40));
        peintre.setBrush(QColor(0, 0, 0, 12));
        peintre.drawRoundedRect(cadre, kRayon, kRayon);
        break;
    case kCadreEnfonce:
        peintre.setPen(QColor(0, 0, 0, 70));
        peintre.setBrush(QColor(0, 0, 0, 35));
        peintre.drawRoundedRect(cadre, kRayon, kRayon);
        break;
    case kCadreAucun:
        break;
    }
    peintre.restore();
}

void DCBoutonTexteYosemite::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    DessineCadre(peintre);
    QColor couleur = maCouleurTitre.isValid() ? maCouleurTitre : palette().color(QPalette::ButtonText);
    // The disabled grey replaces the title's own colour too.
    if (!isEnabled())
        couleur = palette().color(QPalette::Disabled, QPalette::ButtonText);
    peintre.setPen(couleur);
    peintre.setFont(DonnePoliceTitre());
    peintre.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
