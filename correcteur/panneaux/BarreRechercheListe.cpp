#include "correcteur/panneaux/BarreRechercheListe.h"

#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

BarreRechercheListe::BarreRechercheListe(QWidget* parent)
    : QWidget(parent), maBarre(new QWidget(this)), monChamp(new QLineEdit),
      monBoutonTermine(new QPushButton) {
    setObjectName(QStringLiteral("glissiereRecherche"));
    maBarre->setObjectName(QStringLiteral("barreRecherche"));
    monChamp->setObjectName(QStringLiteral("champRecherche"));
    monBoutonTermine->setObjectName(QStringLiteral("boutonTermineRecherche"));
    monChamp->setClearButtonEnabled(true);
    monChamp->setPlaceholderText(VersQString(_Tr("Rechercher")));
    monBoutonTermine->setText(VersQString(_Tr("Terminé")));
    monBoutonTermine->setFlat(true);
    // The bar draws over the list's background: a plain window-coloured strip.
    maBarre->setAutoFillBackground(true);
    auto* ligne = new QHBoxLayout(maBarre);
    ligne->setContentsMargins(4, 1, 4, 1);
    ligne->setSpacing(4);
    ligne->addWidget(monChamp, 1);
    ligne->addWidget(monBoutonTermine);
    // The part of the bar above the strip is clipped away.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
    placeBarre();
}

void BarreRechercheListe::setMargeHautBarreRecherche(double marge) {
    maMargeHaut = std::clamp(marge, static_cast<double>(-kHauteur), 0.0);
    const int hauteur = static_cast<int>(std::lround(kHauteur + maMargeHaut));
    setFixedHeight(hauteur);
    // The strip's holder in the list follows it at once, so that the list below slides with the bar.
    if (QWidget* place = parentWidget())
        place->setFixedHeight(hauteur);
    placeBarre();
}

QSize BarreRechercheListe::sizeHint() const {
    return {maBarre->sizeHint().width(), static_cast<int>(std::lround(kHauteur + maMargeHaut))};
}

void BarreRechercheListe::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBarre();
}

void BarreRechercheListe::placeBarre() {
    maBarre->setGeometry(0, static_cast<int>(std::lround(maMargeHaut)), width(), kHauteur);
}
