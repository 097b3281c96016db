#include "preferences/PanneauPreferencesMaison.h"

#include <map>

namespace {

std::map<std::string, RegistrePanneauxMaison::Fabrique>& FabriquesPanneauxMaison() {
    static std::map<std::string, RegistrePanneauxMaison::Fabrique> fabriques;
    return fabriques;
}

} // namespace

namespace RegistrePanneauxMaison {

void Enregistre(const std::string& nom, Fabrique fabrique) {
    FabriquesPanneauxMaison()[nom] = std::move(fabrique);
}

void Retire(const std::string& nom) {
    FabriquesPanneauxMaison().erase(nom);
}

std::unique_ptr<PanneauPreferencesMaison> Cree(const std::string& nom, Reglage& noeud) {
    const auto it = FabriquesPanneauxMaison().find(nom);
    if (it == FabriquesPanneauxMaison().end() || !it->second)
        return nullptr;
    return it->second(noeud);
}

bool RecoitSonReglageAChaqueConstruction(const std::string& nom) {
    // The complements pane edits its node's list of strings, which may be another set's at each build.
    return nom == "ComplementsUtilisateur";
}

} // namespace RegistrePanneauxMaison
