#pragma once

// The state of the language modules as the engine would report it: Lexivor 9.0.0, the two modules'
// versions and the load errors, each with its language.

#include "application/fenetres/DescriptionsModules.h"

#include <array>
#include <initializer_list>
#include <utility>

inline EtatModulesLexivor Etat(std::array<int, 3> francais, std::array<int, 3> anglais,
                        std::initializer_list<std::pair<int, eLangue>> erreurs) {
    EtatModulesLexivor etat;
    etat.versionLexivor = {9, 0, 0};
    etat.versionFrancais = francais;
    etat.versionAnglais = anglais;
    for (const auto& [code, langue] : erreurs)
        etat.erreurs[code].AjouteFin(langue);
    return etat;
}
