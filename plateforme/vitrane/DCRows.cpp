/*
 * Stacks row widgets in a vertical layout closed by a stretch, and reports the stack's height as
 * the column's own size. Rows enter through addRow() or setSubviews(), which both insert before
 * the stretch and then send one notice. A row that leaves by itself is seen in event(), which
 * sends the same notice.
 */
#include "vitrane/DCRows.h"

#include <QChildEvent>
#include <QVBoxLayout>

#include <utility>

DCRows::DCRows(QWidget* parent) : QWidget(parent), maColonne(new QVBoxLayout(this)) {
    maColonne->setContentsMargins(0, 0, 0, 0);
    maColonne->setSpacing(0);
    // The rows keep their own height; what is left stays below them.
    maColonne->addStretch(1);
    // With a fixed vertical policy the height stays at sizeHint(), so each change of rows must
    // call updateGeometry().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QList<QWidget*> DCRows::rows() const {
    QList<QWidget*> rangees;
    // The closing stretch has no widget, so it is passed over.
    for (int i = 0; i < maColonne->count(); ++i)
        if (QWidget* vue = maColonne->itemAt(i)->widget(); vue && vue->parentWidget() == this)
            rangees.append(vue);
    return rangees;
}

void DCRows::InsereRangee(QWidget* rangee) {
    rangee->setParent(this);
    // Before the closing stretch.
    maColonne->insertWidget(maColonne->count() - 1, rangee);
    // setParent() hides a widget, hence the explicit show().
    rangee->show();
}

void DCRows::addRow(QWidget* rangee) {
    if (!rangee)
        return;
    monChangementPropre = true;
    InsereRangee(rangee);
    monChangementPropre = false;
    updateGeometry();
    emit rowCountDidChange(this);
}

void DCRows::setSubviews(const QList<QWidget*>& rangees) {
    // Each deletion below raises ChildRemoved at once; the flag keeps event() from announcing them
    // one by one.
    monChangementPropre = true;
    for (QWidget* ancienne : rows()) {
        maColonne->removeWidget(ancienne);
        delete ancienne;
    }
    for (QWidget* rangee : rangees)
        if (rangee)
            InsereRangee(rangee);
    monChangementPropre = false;
    updateGeometry();
    emit rowCountDidChange(this);
}

int DCRows::hauteurRangees() const {
    int hauteur = 0;
    // isHidden() tells only of rows hidden explicitly, so the sum holds before the column is on
    // screen: 30, a hidden 20 and 24 give 54.
    for (QWidget* rangee : rows())
        if (!rangee->isHidden())
            hauteur += rangee->sizeHint().height();
    return hauteur;
}

QSize DCRows::sizeHint() const { return QSize(QWidget::sizeHint().width(), hauteurRangees()); }

QSize DCRows::minimumSizeHint() const { return QSize(0, hauteurRangees()); }

bool DCRows::event(QEvent* evenement) {
    const bool traite = QWidget::event(evenement);
    // A row gone by itself (taken out, or deleted): the column tells, once it has let it go.
    if (evenement->type() == QEvent::ChildRemoved && !monChangementPropre) {
        auto* enfant = static_cast<QChildEvent*>(evenement)->child();
        // Children that are not widgets, such as the layout, are no rows.
        if (enfant && enfant->isWidgetType()) {
            updateGeometry();
            emit rowCountDidChange(this);
        }
    }
    return traite;
}
