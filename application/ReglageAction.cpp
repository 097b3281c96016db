/*
 * Builds and copies the settings nodes that stand for an action, and keeps the single process-wide
 * observer through which PublieActionReglages passes an action's name and window to the code that
 * installed it.
 */
#include "application/ReglageAction.h"

ReglageAction::ReglageAction(eTypeReglage type, const UniChaine& libelle, Reglage* parent,
                             const UniChaine& description, const UniChaine& nomAction, int entier,
                             const UniChaine& texteAction, unsigned drapeaux)
    : Reglage(type, libelle, parent, description, {}, 0, drapeaux), monNomAction(nomAction),
      monEntier(entier), monTexteAction(texteAction) {}

std::unique_ptr<Reglage> ReglageAction::Clone() const {
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<Reglage>(new ReglageAction(*this));
}

namespace {

ObservateurActionsReglages& Observateur() {
    // Built on first use, so an observer can be installed even during static initialisation.
    static ObservateurActionsReglages observateur;
    return observateur;
}

} // namespace

void MetsObservateurActionsReglages(ObservateurActionsReglages observateur) {
    Observateur() = std::move(observateur);
}

bool PublieActionReglages(const UniChaine& action, QWidget* fenetre) {
    // A copy: the observer may replace itself while it runs.
    const ObservateurActionsReglages observateur = Observateur();
    if (!observateur)
        return false;
    observateur(action, fenetre);
    return true;
}
