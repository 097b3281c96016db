/*
 * Draws a checkable tab from three states: checked, dimmed and enabled. Its width is computed for
 * the bold title even while the plain one is drawn, so a row keeps its layout when the checked tab
 * changes. Painting reads the state afresh each time, so the setters need only ask for a repaint,
 * and a font change only for a new layout.
 */
#include "vitrane/DCBoutonLangue.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kMargeH = 8;
constexpr int kMargeV = 3;
// The bar under the checked tab.
constexpr int kEpaisseurBarre = 2;

} // namespace

DCBoutonLangue::DCBoutonLangue(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

DCBoutonLangue::DCBoutonLangue(const QString& titre, QWidget* parent) : DCBoutonLangue(parent) {
    setText(titre);
}

void DCBoutonLangue::setEstAttenuay(bool attenuay) {
    if (attenuay == monAttenuay)
        return;
    monAttenuay = attenuay;
    update();
}

QColor DCBoutonLangue::couleurTitre() const {
    QColor couleur = isChecked() ? CouleurAccent() : palette().color(QPalette::ButtonText);
    // Multiplies the alpha the colour already has, so a translucent palette colour stays
    // proportionally fainter. Dimmed and disabled together fade the title once, not twice.
    if (monAttenuay || !isEnabled())
        couleur.setAlphaF(static_cast<float>(couleur.alphaF() * kOpaciteAttenuay));
    return couleur;
}

QSize DCBoutonLangue::fittingSize() const {
    // Measured in bold, as the checked tab draws it: checking a tab does not change its width.
    QFont police = font();
    police.setBold(true);
    const QFontMetricsF mesures(police);
    // Rounded up so that no fraction of a pixel is lost: a title 40.2 wide gives 41 + 16 = 57.
    const int largeur = static_cast<int>(std::ceil(mesures.horizontalAdvance(text()))) + 2 * kMargeH;
    const int hauteur = static_cast<int>(std::ceil(mesures.height())) + 2 * kMargeV + kEpaisseurBarre;
    return QSize(largeur, hauteur);
}

QSize DCBoutonLangue::minimumSizeHint() const {
    // A row too narrow may squeeze a tab below its title's width; the title is then elided.
    return QSize(2 * kMargeH, fittingSize().height());
}

void DCBoutonLangue::changeEvent(QEvent* evenement) {
    if (evenement->type() == QEvent::FontChange)
        updateGeometry();
    QAbstractButton::changeEvent(evenement);
}

void DCBoutonLangue::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        peintre.fillRect(rect(), QColor(0, 0, 0, 20));
    if (isChecked()) {
        QColor barre = CouleurAccent();
        if (monAttenuay)
            barre.setAlphaF(static_cast<float>(kOpaciteAttenuay));
        peintre.fillRect(QRect(0, height() - kEpaisseurBarre, width(), kEpaisseurBarre), barre);
    }
    peintre.setPen(couleurTitre());
    QFont police = font();
    police.setBold(isChecked());
    peintre.setFont(police);
    // Only half of each side margin is kept here. At the fitting width the title thus has 8 pixels
    // to spare and is not elided; a squeezed tab uses that reserve first. The bottom is cut by the
    // bar's height even when unchecked, so the title does not move.
    const QRect zone = rect().adjusted(kMargeH / 2, 0, -kMargeH / 2, -kEpaisseurBarre);
    const QString titre = QFontMetrics(police).elidedText(text(), Qt::ElideRight, zone.width());
    peintre.drawText(zone, Qt::AlignCenter | Qt::TextSingleLine, titre);
}
