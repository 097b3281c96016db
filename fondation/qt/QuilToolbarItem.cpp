/*
 * Enables or disables a toolbar item by looking up one validator afresh on each validation and
 * applying its answer to the item and its menu form.
 */
#include "fondation/qt/QuilToolbarItem.h"

#include "fondation/qt/QuilZoomWindowController.h"

QuilToolbarItem::QuilToolbarItem(const QString& identifiant, QObject* parent) : QWidgetAction(parent) {
    setObjectName(identifiant);
}

void QuilToolbarItem::Valide() {
    QWidget* vue = DonneVue();
    if (!vue)
        return;
    QuilZoomWindowController* controleur = QuilZoomWindowController::DonnePourFenetre(vue);
    IValidateurBarreOutils* validateur = nullptr;
    // A destroyed target reads as null here, so its item is then judged by the window's controller
    // below.
    if (maCible) {
        validateur = dynamic_cast<IValidateurBarreOutils*>(maCible.data());
        // The fallbacks replace only a missing validator: a target that answers false is not
        // overruled.
        if (!validateur && controleur)
            validateur = controleur->DonneDelegueBarreOutils();
        if (!validateur)
            validateur = controleur;
        // An item whose target nobody vouches for cannot be used.
        MetsActif(validateur && validateur->validateToolbarItem(*this));
        return;
    }
    // With neither target nor controller, the enabled state stays unchanged.
    if (controleur)
        MetsActif(controleur->validateToolbarItem(*this));
}

void QuilToolbarItem::MetsActif(bool actif) {
    setEnabled(actif);
    if (maFormeMenu)
        maFormeMenu->setEnabled(actif);
}
