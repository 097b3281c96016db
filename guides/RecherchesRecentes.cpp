/*
 * Keeps the list of recent searches and moves it to and from the user defaults. Lis() and Ecris()
 * handle the stored array, Ajoute() works only on the caller's vector, so a change lasts only once
 * Ecris() has been called.
 */
#include "guides/RecherchesRecentes.h"

#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Valeur.h"

#include <algorithm>

namespace recherches_recentes {

void Ajoute(std::vector<UniChaine>& recentes, const UniChaine& texte, int limite) {
    if (texte.EstVide())
        return;
    // Taken out before the limit is checked: with ten entries and a limit of 10, repeating one
    // leaves nine, and the oldest is not dropped.
    recentes.erase(std::remove(recentes.begin(), recentes.end(), texte), recentes.end());
    const std::size_t maximum = static_cast<std::size_t>(limite < 0 ? kLimiteParDefaut : limite);
    if (!recentes.empty() && recentes.size() >= maximum)
        recentes.erase(recentes.begin());
    recentes.push_back(texte);
}

std::vector<UniChaine> Lis(const IDefautsUtilisateur* defauts) {
    std::vector<UniChaine> recentes;
    if (!defauts)
        return recentes;
    const sdd::Valeur valeur = defauts->DonneObjet(UniChaine(kCle));
    if (!valeur.EstTableau())
        return recentes;
    // The defaults can hold values of other kinds, so each entry is tested before it is read as
    // text.
    for (const sdd::Valeur& entree : valeur.DonneTableau())
        if (entree.EstChaine() && !entree.DonneChaine().EstVide())
            recentes.push_back(entree.DonneChaine());
    return recentes;
}

void Ecris(IDefautsUtilisateur* defauts, const std::vector<UniChaine>& recentes) {
    if (!defauts)
        return;
    sdd::Valeur::Tableau tableau;
    for (const UniChaine& texte : recentes)
        tableau.emplace_back(texte);
    defauts->MetsObjet(UniChaine(kCle), sdd::Valeur(std::move(tableau)));
}

} // namespace recherches_recentes
