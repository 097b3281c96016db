/*
 * Asks polkit, through pkcheck, whether this process may perform the action, and turns the exit
 * status into an answer.
 */
#include "preferences/AutorisationAdmin.h"

#include "fondrel/Processus.h"

#include <unistd.h>

std::vector<std::string> AutorisationAdminPolkit::DonneCommande(bool interactionPermise) {
    std::vector<std::string> commande{"pkcheck", "--action-id", kActionPolkit, "--process",
                                      std::to_string(::getpid())};
    if (interactionPermise)
        commande.emplace_back("--allow-user-interaction");
    return commande;
}

IAutorisationAdmin::eReponse AutorisationAdminPolkit::Verifie(bool interactionPermise) {
    // pkcheck answers 0 when authorised; 1 not authorised, 2 authentication needed, 3 dismissed.
    std::string sortie;
    std::string erreurs;
    const int statut = sdd::LanceProcessus(DonneCommande(interactionPermise), true, &sortie, &erreurs);
    if (statut != 0)
        return eReponse::kRefusee;
    // A status of 0 does not tell whether the user was prompted, so the answer follows from the
    // argument alone.
    return interactionPermise ? eReponse::kAccordee : eReponse::kDejaDetenue;
}
