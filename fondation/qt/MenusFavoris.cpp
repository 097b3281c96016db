/*
 * Appends one entry to a favourites menu according to its kind. The separator and the
 * other-language line are completed inside the switch, while the commands and the header only
 * choose a name and a callback there and share the code after it.
 */
#include "fondation/qt/MenusFavoris.h"

#include "fondation/qt/ElementMenuRiche.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAction>
#include <QMenu>

QAction* AjouteEntreeCommuneFavoris(QMenu& menu, eGenreEntreeFavoris genre, const UniChaine& titre, QObject* contexte,
                                    const CommandesFavoris& commandes) {
    using G = eGenreEntreeFavoris;
    const char* nom = nullptr;
    const std::function<void()>* action = nullptr;
    switch (genre) {
    case G::kSeparateur:
        return menu.addSeparator();
    case G::kAjouter:
        nom = "ajouteAuxFavoris:";
        action = &commandes.ajoute;
        break;
    case G::kRetirer:
        nom = "retireDesFavoris:";
        action = &commandes.retire;
        break;
    case G::kModifier:
        nom = "modifierLesFavoris:";
        action = &commandes.modifie;
        break;
    case G::kEntete:
        nom = "enteteFavoris";
        break;
    case G::kAutreLangue: {
        ElementMenuRiche* element = CreeElementAutreLangue(titre, &menu);
        // Queued, so the callback runs from the event loop after the click has been handled, not
        // inside the menu it may open again.
        if (commandes.autreLangue)
            QObject::connect(element, &QAction::triggered, contexte, commandes.autreLangue, Qt::QueuedConnection);
        menu.addAction(element);
        return element;
    }
    default:
        return nullptr;
    }
    QAction* element = menu.addAction(VersQString(titre));
    element->setObjectName(QLatin1String(nom));
    // A null pointer marks the header, which is disabled; a command whose function is empty stays
    // enabled but runs nothing.
    if (!action)
        element->setEnabled(false);
    else if (*action)
        QObject::connect(element, &QAction::triggered, contexte, *action);
    return element;
}
