/*
 * Builds a QuilToolbarItem from its description in stages: the texts and target, then a QAction
 * that stands for it as a menu entry, then, for an inserted item with a view, the view's signal
 * and its labelled wrapper. The item, its menu entry and its view all lead to the same callback,
 * which receives the item in the first two cases and the control in the last.
 */
#include "fondation/qt/MakeToolbarItem.h"

#include "vitrane/DCBoutonSegmente.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

QWidget* CreeVueAvecLibelle(const QList<QWidget*>& controles, const QString& libelle) {
    auto* vue = new QWidget;
    auto* colonne = new QVBoxLayout(vue);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* rangee = new QHBoxLayout;
    rangee->setSpacing(0);
    for (QWidget* controle : controles)
        rangee->addWidget(controle);
    // The controles become children of vue here, since colonne already belongs to it; until then
    // rangee has no widget to give them.
    colonne->addLayout(rangee);
    auto* etiquette = new QLabel(libelle, vue);
    etiquette->setObjectName(QString::fromLatin1(kNomLibelleElement));
    etiquette->setAlignment(Qt::AlignHCenter);
    colonne->addWidget(etiquette);
    return vue;
}

QuilToolbarItem* MakeToolbarItem(bool insere, const DescriptionElementBarreOutils& d, QObject* parent) {
    auto* element = new QuilToolbarItem(d.identifiant, parent);
    element->setText(d.libelle);
    element->setIconText(d.libelle);
    element->setToolTip(d.bulle);
    element->setProperty("libellePalette", d.libellePalette);
    element->MetsCible(d.cible);

    // Copied because the lambdas outlive d, which is only a reference.
    const auto action = d.action;
    // The entry of the item in a toolbar shown as text (and in its overflow menu).
    auto* forme = new QAction(d.libelle, element);
    forme->setToolTip(d.bulle);
    // A menu wins over the action: the entry then opens the submenu and is not connected to the
    // callback.
    if (d.menu)
        forme->setMenu(d.menu);
    else if (action)
        QObject::connect(forme, &QAction::triggered, element, [action, element] { action(element); });
    element->MetsFormeMenu(forme);
    if (action)
        QObject::connect(element, &QAction::triggered, element, [action, element] { action(element); });

    if (!insere || !d.vue)
        return element;
    // A tooltip that the view already has is kept.
    if (!d.bulle.isEmpty() && d.vue->toolTip().isEmpty())
        d.vue->setToolTip(d.bulle);
    if (action) {
        if (auto* segments = qobject_cast<DCBoutonSegmente*>(d.vue))
            QObject::connect(segments, &DCBoutonSegmente::action, element,
                             [action](DCBoutonSegmente* emetteur) { action(emetteur); });
        else if (auto* bouton = qobject_cast<QAbstractButton*>(d.vue))
            QObject::connect(bouton, &QAbstractButton::clicked, element, [action, bouton] { action(bouton); });
    }
    element->MetsVue(CreeVueAvecLibelle({d.vue}, d.libelle));
    return element;
}
