#include "application/ReglageAction.h"

ReglageAction::ReglageAction(eTypeReglage type, const UniChaine& libelle, Reglage* parent,
                             const UniChaine& description, const UniChaine& nomAction, int entier,
                             const UniChaine& texteAction, unsigned drapeaux)
    : Reglage(type, libelle, parent, description, {}, 0, drapeaux), monNomAction(nomAction),
      monEntier(entier), monTexteAction(texteAction) {}

std::unique_ptr<Reglage> ReglageAction::Clone() const {
    return std::unique_ptr<Reglage>(new ReglageAction(*this));
}
