/*
 * Loads the page view factory on first demand and remembers the answer, a null one included, in
 * one state shared by the program.
 */
#include "fondation/qt/FabriqueVuesPages.h"

#include <optional>

namespace {

struct EtatFabrique {
    std::function<IFabriqueVuesPages*()> chargeur;
    std::optional<IFabriqueVuesPages*> fabrique; // set once the loader ran
};

EtatFabrique& Etat() {
    static EtatFabrique etat;
    return etat;
}

} // namespace

IFabriqueVuesPages* DonneFabriqueVuesPages() {
    EtatFabrique& etat = Etat();
    if (!etat.fabrique)
        etat.fabrique = etat.chargeur ? etat.chargeur() : nullptr;
    return *etat.fabrique;
}

void MetsChargeurFabriqueVuesPages(std::function<IFabriqueVuesPages*()> chargeur) {
    Etat().chargeur = std::move(chargeur);
    // Forgets the remembered answer, so that the next request runs the new loader.
    Etat().fabrique.reset();
}
