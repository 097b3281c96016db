/*
 * Fills a menu from the children of a prism, going down one submenu for the style filter, and
 * gives the caller's command the identifier of the chosen prism.
 */
#include "application/qt/MenusPrismes.h"

#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"

#include <QAction>
#include <QMenu>

QString DonneTitreMenuPrisme(const UniChaine& nom) {
    QString titre = VersQString(nom).toLower();
    // The emptiness test protects the access to the first character.
    if (!titre.isEmpty())
        titre[0] = titre[0].toUpper();
    return titre;
}

void RemplisMenuPrisme(QMenu* menu, const Prisme* racine,
                       const std::function<void(std::uint32_t)>& commande) {
    if (!menu || !racine)
        return;
    // Submenus made on an earlier opening go with their items.
    for (QAction* action : menu->actions()) {
        // clear() does not delete submenus, which would pile up as children of the menu. The
        // parent test spares those owned elsewhere.
        if (QMenu* sousMenu = action->menu(); sousMenu && sousMenu->parent() == menu)
            delete sousMenu;
    }
    menu->clear();
    for (long i = 0; i < racine->DonneNombreEnfants(); ++i) {
        const Prisme* enfant = racine->DonneEnfant(i);
        if (!enfant || !enfant->EstOffertDansMenus())
            continue;
        const QString titre = DonneTitreMenuPrisme(enfant->DonneNom());
        QAction* action = nullptr;
        if (enfant == Prisme::FiltreCorrStyle()) {
            QMenu* sousMenu = menu->addMenu(titre);
            RemplisMenuPrisme(sousMenu, enfant, commande);
            action = sousMenu->menuAction();
        } else {
            action = menu->addAction(titre);
            // Copied by value, so a click does not depend on the prism still existing.
            const std::uint32_t identifiant = enfant->DonneIdentifiant();
            QObject::connect(action, &QAction::triggered, menu, [commande, identifiant] {
                if (commande)
                    commande(identifiant);
            });
        }
        action->setData(static_cast<uint>(enfant->DonneIdentifiant()));
    }
}
