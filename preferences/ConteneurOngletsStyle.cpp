#include "preferences/ConteneurOngletsStyle.h"

#include "vitrane/DCBoutonLangue.h"

#include <QChildEvent>

#include <algorithm>

ConteneurOngletsStyle::ConteneurOngletsStyle(QWidget* parent) : QWidget(parent) {}

void ConteneurOngletsStyle::setTaillePoliceMinimale(int points) {
    maTailleMinimale = std::max(1, points);
    maTailleMaximale = std::max(maTailleMaximale, maTailleMinimale);
    ajustePolices();
}

void ConteneurOngletsStyle::setTaillePoliceMaximale(int points) {
    maTailleMaximale = std::max(points, maTailleMinimale);
    ajustePolices();
}

QList<DCBoutonLangue*> ConteneurOngletsStyle::onglets() const {
    return findChildren<DCBoutonLangue*>(Qt::FindDirectChildrenOnly);
}

void ConteneurOngletsStyle::childEvent(QChildEvent* evenement) {
    QWidget::childEvent(evenement);
    // A tab made with the row as parent is not a tab yet when added; it is when polished.
    if (evenement->type() == QEvent::ChildAdded || evenement->type() == QEvent::ChildPolished)
        if (auto* onglet = qobject_cast<DCBoutonLangue*>(evenement->child())) {
            QFont police = onglet->font();
            if (police.pointSize() != maTailleActuelle) {
                police.setPointSize(maTailleActuelle);
                onglet->setFont(police);
            }
        }
}

void ConteneurOngletsStyle::ajustePolices() {
    maTailleActuelle = maTailleMaximale;
    for (DCBoutonLangue* onglet : onglets()) {
        QFont police = onglet->font();
        police.setPointSize(maTailleActuelle);
        onglet->setFont(police);
    }
}
