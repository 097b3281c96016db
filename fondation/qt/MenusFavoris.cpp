#include "fondation/qt/MenusFavoris.h"

#include "fondrel/UniChaine.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QMenu>

QAction* AjouteCommandeFavoris(QMenu& menu, eCommandeFavoris commande, const UniChaine& titre, QObject* contexte,
                               const CommandesFavoris& commandes) {
    QAction* element = menu.addAction(VersQString(titre));
    element->setObjectName(QLatin1String(commande == eCommandeFavoris::kAjouter   ? "ajouteAuxFavoris:"
                                         : commande == eCommandeFavoris::kRetirer ? "retireDesFavoris:"
                                                                                  : "modifierLesFavoris:"));
    const std::function<void()>& action = commande == eCommandeFavoris::kAjouter   ? commandes.ajoute
                                          : commande == eCommandeFavoris::kRetirer ? commandes.retire
                                                                                   : commandes.modifie;
    if (action)
        QObject::connect(element, &QAction::triggered, contexte, action);
    return element;
}

QAction* AjouteEnteteFavoris(QMenu& menu, const UniChaine& titre) {
    QAction* element = menu.addAction(VersQString(titre));
    element->setObjectName(QStringLiteral("enteteFavoris"));
    element->setEnabled(false);
    return element;
}
