/*
 * Draws a rounded rectangle, filled, bordered or both, behind an optional title and a content
 * widget stacked below it. Setters that change only the look store the value and ask for a
 * repaint, while those that change the room taken go through ajusteDisposition, so that the
 * content stays clear of the border.
 */
#include "vitrane/DCRectangleArrierePlan.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

DCRectangleArrierePlan::DCRectangleArrierePlan(QWidget* parent)
    : QWidget(parent), monTitre(new QLabel(this)), monContenu(new QWidget(this)) {
    maCouleurBordure = palette().color(QPalette::Mid);
    auto* disposition = new QVBoxLayout(this);
    disposition->setSpacing(2);
    disposition->addWidget(monTitre);
    // The stretch of 1 gives the content the height the title leaves.
    disposition->addWidget(monContenu, 1);
    monTitre->hide();
    QFont fonte = monTitre->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 0.85);
    monTitre->setFont(fonte);
    ajusteDisposition();
}

void DCRectangleArrierePlan::setFillColor(const QColor& couleur) {
    maCouleurFond = couleur;
    update();
}

void DCRectangleArrierePlan::setBorderColor(const QColor& couleur) {
    maCouleurBordure = couleur;
    update();
}

void DCRectangleArrierePlan::setCornerRadius(double rayon) {
    monRayon = rayon < 0 ? 0 : rayon;
    update();
}

void DCRectangleArrierePlan::setBorderWidth(double largeur) {
    maLargeurBordure = largeur < 0 ? 0 : largeur;
    ajusteDisposition();
    update();
}

void DCRectangleArrierePlan::setTitle(const QString& titre) {
    monTitre->setText(titre);
    // A hidden label takes no room in the layout, so an empty title leaves no gap.
    monTitre->setVisible(!titre.isEmpty());
}

QString DCRectangleArrierePlan::title() const {
    return monTitre->text();
}

void DCRectangleArrierePlan::setContentViewMargins(int horizontale, int verticale) {
    maMargeH = horizontale;
    maMargeV = verticale;
    ajusteDisposition();
}

void DCRectangleArrierePlan::ajusteDisposition() {
    // Rounded up because layout margins are whole pixels: a border of 1.5 counts as 2, so a margin
    // of 10 becomes 12.
    const int bord = static_cast<int>(std::ceil(maLargeurBordure));
    layout()->setContentsMargins(maMargeH + bord, maMargeV + bord, maMargeH + bord, maMargeV + bord);
}

void DCRectangleArrierePlan::paintEvent(QPaintEvent*) {
    // An invalid or fully transparent colour means no fill.
    const bool remplit = maCouleurFond.isValid() && maCouleurFond.alpha() > 0;
    const bool borde = maLargeurBordure > 0 && maCouleurBordure.isValid();
    if (!remplit && !borde)
        return;
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so half its width would fall outside the widget. A border of
    // 2 moves the path in by 1.
    const double demi = borde ? maLargeurBordure / 2 : 0;
    const QRectF rectangle = QRectF(rect()).adjusted(demi, demi, -demi, -demi);
    QPainterPath chemin;
    chemin.addRoundedRect(rectangle, monRayon, monRayon);
    if (remplit)
        peintre.fillPath(chemin, maCouleurFond);
    // Drawn after the fill, which would otherwise cover the inner half of the border.
    if (borde) {
        peintre.setPen(QPen(maCouleurBordure, maLargeurBordure));
        peintre.drawPath(chemin);
    }
}
