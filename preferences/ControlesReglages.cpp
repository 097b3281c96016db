/*
 * Draws a colour well over a normal push button, and builds a lock row whose icon, sentence and
 * refusal message follow one flag. Neither control changes its own state on a click: the lock only
 * forwards the click as a signal, and its owner answers with setDeverrouille or setMessage.
 */
#include "preferences/ControlesReglages.h"

#include "fondation/qt/PolicesQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QToolButton>
#include <QVBoxLayout>

// ---- PuitsCouleur

PuitsCouleur::PuitsCouleur(QWidget* parent) : QPushButton(parent) {
    setFlat(false);
}

void PuitsCouleur::setCouleur(std::optional<QColor> couleur) {
    maCouleur = couleur;
    update();
}

void PuitsCouleur::paintEvent(QPaintEvent* evenement) {
    // The button paints itself first, so the colour lies on top of it and an empty well looks like
    // a plain button.
    QPushButton::paintEvent(evenement);
    if (!maCouleur)
        return;
    QPainter peintre(this);
    const QRect puits = rect().adjusted(6, 5, -6, -5);
    peintre.fillRect(puits, *maCouleur);
    peintre.setPen(QColor(120, 120, 120));
    // A one-pixel outline extends one pixel past the rectangle's width and height, hence the -1
    // that keeps it on the filled area.
    peintre.drawRect(puits.adjusted(0, 0, -1, -1));
}

// ---- VueCadenas

namespace {

// The padlock, drawn: no font is sure to hold its glyph.
QIcon ImageCadenas(bool ouvert) {
    QPixmap image(20, 20);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(90, 90, 90), 2));
    // The shackle, lifted to the right when open.
    const QRectF anse = ouvert ? QRectF(9, 1, 8, 10) : QRectF(5, 1, 10, 12);
    // Qt counts angles in sixteenths of a degree from three o'clock, counter-clockwise, so this is
    // the upper half of the ellipse.
    peintre.drawArc(anse, 0, 180 * 16);
    // The arc stops at mid-height of its rectangle and a leg joins it to the body, whose top is at
    // 9. Closed, the right leg runs from y 7 to 9 at x 15; open, from 6 to 9 at x 17.
    peintre.drawLine(QPointF(anse.right(), anse.center().y()), QPointF(anse.right(), 9));
    if (!ouvert)
        peintre.drawLine(QPointF(anse.left(), anse.center().y()), QPointF(anse.left(), 9));
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(ouvert ? QColor(150, 150, 150) : QColor(200, 160, 40));
    peintre.drawRoundedRect(QRectF(3, 9, 14, 10), 2, 2);
    return QIcon(image);
}

} // namespace

VueCadenas::VueCadenas(QWidget* parent) : QWidget(parent) {
    monBouton = new QToolButton(this);
    monBouton->setObjectName(QStringLiteral("boutonCadenas"));
    monBouton->setAutoRaise(true);
    monTexte = new QLabel(this);
    monTexte->setFont(DonnePetitePoliceSysteme());
    monMessage = new QLabel(this);
    monMessage->setFont(DonnePetitePoliceSysteme());
    monMessage->setStyleSheet(QStringLiteral("color: #B00000"));
    monMessage->setWordWrap(true);
    monMessage->hide();
    auto* ligne = new QHBoxLayout;
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->addWidget(monBouton);
    ligne->addWidget(monTexte, 1);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    colonne->addLayout(ligne);
    colonne->addWidget(monMessage);
    connect(monBouton, &QToolButton::clicked, this, &VueCadenas::cliquay);
    // Must come after the three child widgets exist, since it writes to all of them.
    setDeverrouille(false);
}

void VueCadenas::setDeverrouille(bool deverrouille) {
    monDeverrouille = deverrouille;
    // The padlock, closed or open.
    monBouton->setIcon(ImageCadenas(deverrouille));
    monBouton->setIconSize(QSize(20, 20));
    monTexte->setText(VersQString(deverrouille ? _Tr("Cliquez sur le cadenas pour verrouiller.")
                                               : _Tr("Cliquez sur le cadenas pour modifier.")));
    // Clears the refusal even when the state stays the same, so a caller that wants to show one
    // sets it after this call.
    setMessage(QString());
}

void VueCadenas::setMessage(const QString& message) {
    monMessage->setText(message);
    monMessage->setVisible(!message.isEmpty());
}

QString VueCadenas::message() const {
    return monMessage->text();
}
