#include "recherche/DropTargetSearchField.h"

#include "recherche/QuilSearchFieldFormatter.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The desktop's magnifier, else a drawn one (the offscreen platform has no icon theme).
QIcon IconeLoupe(const QColor& encre) {
    const QString nom = QStringLiteral("edit-find");
    if (QIcon::hasThemeIcon(nom))
        return QIcon::fromTheme(nom);
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(encre, 1.6, Qt::SolidLine, Qt::RoundCap));
    peintre.drawEllipse(QRectF(2.5, 2.5, 8, 8));
    peintre.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
    return QIcon(image);
}

// The button a line edit made for `action`, when it shows.
const QWidget* BoutonDe(const QLineEdit& champ, const QAction* action) {
    if (!action)
        return nullptr;
    for (QObject* objet : action->associatedObjects()) {
        const auto* bouton = qobject_cast<const QWidget*>(objet);
        if (bouton && bouton->parentWidget() == &champ && bouton->isVisibleTo(&champ))
            return bouton;
    }
    return nullptr;
}

} // namespace

DropTargetSearchField::DropTargetSearchField(QWidget* parent)
    : QLineEdit(parent), monFormatter(new QuilSearchFieldFormatter(this)) {
    monActionRecherche = addAction(IconeLoupe(palette().color(QPalette::Text)), LeadingPosition);
    setClearButtonEnabled(true);
    setValidator(monFormatter);
    setAcceptDrops(true);
    connect(this, &QLineEdit::returnPressed, this, &DropTargetSearchField::actionChamp);
}

QAction* DropTargetSearchField::actionAnnuler() const {
    // The line edit's own clear action: it shows with text and empties the field.
    return findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
}

void DropTargetSearchField::setStringValue(const QString& valeur) {
    // setText runs the formatter and keeps its replacement.
    setText(valeur);
}

QRectF DropTargetSearchField::DonneZoneTexte() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRectF zone = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    if (const QWidget* loupe = BoutonDe(*this, monActionRecherche))
        zone.setLeft(std::max(zone.left(), double(loupe->geometry().right() + 1)));
    if (const QWidget* croix = BoutonDe(*this, actionAnnuler()))
        zone.setRight(std::min(zone.right(), double(croix->geometry().left())));
    return zone;
}

bool DropTargetSearchField::AccepteGlisse(const QMimeData* donnees, Qt::DropActions actions) {
    return donnees && donnees->hasText() && (actions & Qt::CopyAction);
}

void DropTargetSearchField::mousePressEvent(QMouseEvent* evenement) {
    // Every press, popup shown or not: a click into the field opens it for the text already there.
    emit texteChangePourPopup();
    QLineEdit::mousePressEvent(evenement);
}

void DropTargetSearchField::mouseDoubleClickEvent(QMouseEvent* evenement) {
    emit texteChangePourPopup();
    QLineEdit::mouseDoubleClickEvent(evenement);
}

void DropTargetSearchField::dragEnterEvent(QDragEnterEvent* evenement) {
    // The same answer at the entry and all along the way.
    dragMoveEvent(evenement);
}

void DropTargetSearchField::dragMoveEvent(QDragMoveEvent* evenement) {
    if (AccepteGlisse(evenement->mimeData(), evenement->possibleActions())) {
        evenement->setDropAction(Qt::CopyAction);
        evenement->accept();
    } else {
        evenement->ignore();
    }
}

void DropTargetSearchField::dropEvent(QDropEvent* evenement) {
    if (!AccepteGlisse(evenement->mimeData(), evenement->possibleActions())) {
        evenement->ignore();
        return;
    }
    setStringValue(evenement->mimeData()->text());
    setFocus(Qt::OtherFocusReason);
    evenement->setDropAction(Qt::CopyAction);
    evenement->accept();
    emit actionChamp();
}
