/*
 * Builds alert descriptions, taking the texts by value and moving them in, so that temporaries are
 * not copied.
 */
#include "fondrel/Alertes.h"

#include <utility>

DAlerteInfo::DAlerteInfo(eTypeDialogue type, UniChaine message, UniChaine explication,
                         UniChaine troisiemeTexte)
    : monType(type), monMessage(std::move(message)), monExplication(std::move(explication)),
      monTroisiemeTexte(std::move(troisiemeTexte)) {}

DAlerteInfoErreur::DAlerteInfoErreur(eTypeDialogue type, UniChaine message, UniChaine explication, int code,
                                     UniChaine troisiemeTexte, int valeurA, int valeurB)
    : DAlerteInfo(type, std::move(message), std::move(explication), std::move(troisiemeTexte)) {
    // Assigned in the body because these members belong to the base and cannot appear in this
    // initialiser list.
    monCode = code;
    maValeurA = valeurA;
    maValeurB = valeurB;
}
