#include "preferences/ConteneurOngletsStyle.h"

#include "preferences/PartageOnglets.h"
#include "vitrane/DCBoutonLangue.h"

#include <QChildEvent>
#include <QLayout>

#include <algorithm>
#include <cmath>

ConteneurOngletsStyle::ConteneurOngletsStyle(QWidget* parent) : QWidget(parent) {}

void ConteneurOngletsStyle::setTaillePoliceMinimale(int points) {
    maTailleMinimale = std::max(1, points);
    maTailleMaximale = std::max(maTailleMaximale, maTailleMinimale);
    metsAJourContraintes();
}

void ConteneurOngletsStyle::setTaillePoliceMaximale(int points) {
    maTailleMaximale = std::max(points, maTailleMinimale);
    metsAJourContraintes();
}

QList<DCBoutonLangue*> ConteneurOngletsStyle::onglets() const {
    return findChildren<DCBoutonLangue*>(Qt::FindDirectChildrenOnly);
}

QList<QWidget*> ConteneurOngletsStyle::contraintesLargeur() const {
    QList<QWidget*> vues;
    for (const QPointer<QWidget>& vue : mesContraintes)
        if (vue)
            vues.append(vue);
    return vues;
}

QList<QWidget*> ConteneurOngletsStyle::vues() const {
    QList<QWidget*> liste;
    if (QLayout* disposition = layout()) {
        for (int i = 0; i < disposition->count(); ++i)
            if (QWidget* vue = disposition->itemAt(i)->widget(); vue && !vue->isHidden())
                liste.append(vue);
        return liste;
    }
    for (QObject* enfant : children())
        if (auto* vue = qobject_cast<QWidget*>(enfant); vue && !vue->isHidden())
            liste.append(vue);
    return liste;
}

void ConteneurOngletsStyle::metsTaille(DCBoutonLangue* onglet, int points) const {
    QFont police = onglet->font();
    if (police.pointSize() != points) {
        police.setPointSize(points);
        onglet->setFont(police);
    }
}

void ConteneurOngletsStyle::childEvent(QChildEvent* evenement) {
    QWidget::childEvent(evenement);
    // A tab made with the row as parent is not a tab yet when added; it is when polished.
    if (evenement->type() == QEvent::ChildAdded || evenement->type() == QEvent::ChildPolished)
        if (auto* onglet = qobject_cast<DCBoutonLangue*>(evenement->child()))
            metsTaille(onglet, maTailleActuelle);
}

void ConteneurOngletsStyle::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    metsAJourContraintes();
}

void ConteneurOngletsStyle::metsAJourContraintes() {
    // Setting fonts and widths lays the row out again; that is not a new update.
    if (monEnMiseAJour)
        return;
    monEnMiseAJour = true;
    // The row's own minimum may widen it: then the update is made again for the new width.
    for (int passe = 0; passe < 2; ++passe) {
        const int largeurAvant = width();
        metsAJourPourLargeur();
        if (width() == largeurAvant)
            break;
    }
    monEnMiseAJour = false;
}

void ConteneurOngletsStyle::metsAJourPourLargeur() {
    for (const QPointer<QWidget>& vue : mesContraintes)
        if (vue)
            vue->setMinimumWidth(0);
    mesContraintes.clear();

    const QList<QWidget*> liste = vues();
    std::vector<partage_onglets::VueRangee> rangee;
    std::vector<DCBoutonLangue*> boutons;
    for (QWidget* vue : liste) {
        auto* onglet = qobject_cast<DCBoutonLangue*>(vue);
        rangee.push_back({onglet != nullptr, onglet ? 0.0 : static_cast<double>(vue->width())});
        boutons.push_back(onglet);
    }
    const auto largeur = [&boutons, this](std::size_t index, int taille) {
        metsTaille(boutons[index], taille);
        return static_cast<double>(boutons[index]->fittingSize().width());
    };

    // The layout's margins and spacing are not the tabs'.
    double disponible = width();
    if (QLayout* disposition = layout()) {
        const QMargins marges = disposition->contentsMargins();
        disponible -= marges.left() + marges.right();
        if (!liste.isEmpty())
            disponible -= std::max(0, disposition->spacing()) * (liste.size() - 1);
    }

    // The titles at the smallest size are the least the row asks of its window.
    setMinimumWidth(static_cast<int>(std::ceil(partage_onglets::LargeurRangee(rangee, largeur, maTailleMinimale))) +
                    static_cast<int>(width() - disponible));
    // Not laid out yet (hidden): its width says nothing; the tabs keep the largest size until shown.
    if (!isVisible()) {
        maTailleActuelle = maTailleMaximale;
        for (DCBoutonLangue* onglet : onglets())
            metsTaille(onglet, maTailleActuelle);
        return;
    }
    maTailleActuelle =
        partage_onglets::ChoisisTaille(rangee, largeur, disponible, maTailleMinimale, maTailleMaximale);
    const std::vector<int> largeurs = partage_onglets::PartageLargeur(rangee, largeur, maTailleActuelle, disponible);
    for (DCBoutonLangue* onglet : onglets())
        metsTaille(onglet, maTailleActuelle);
    for (std::size_t i = 0; i < largeurs.size(); ++i)
        if (largeurs[i] >= 0 && boutons[i]) {
            boutons[i]->setMinimumWidth(largeurs[i]);
            mesContraintes.append(boutons[i]);
        }
}
