/*
 * Keeps one table for the whole program, from a dictionary type number to the function that
 * creates its state, and calls that function on request. Registration, removal and lookup share
 * one mutex, while the creator runs on a copy taken under it.
 */
#include "fondation/FabriqueEtats.h"

#include <map>
#include <mutex>

namespace {

struct Registre {
    std::mutex mutex;
    std::map<int, FabriqueEtats::Createur> createurs;
};

Registre& DonneRegistre() {
    // Built on the first call, so static initialisers elsewhere can register in whatever order
    // they run.
    static Registre registre;
    return registre;
}

} // namespace

void FabriqueEtats::Enregistre(int typeDictionnaire, Createur createur) {
    Registre& registre = DonneRegistre();
    std::lock_guard verrou(registre.mutex);
    if (createur)
        registre.createurs[typeDictionnaire] = std::move(createur);
    else
        registre.createurs.erase(typeDictionnaire);
}

void FabriqueEtats::Retire(int typeDictionnaire) {
    Enregistre(typeDictionnaire, Createur());
}

EtatAbstrait* FabriqueEtats::CreeEtat(int typeDictionnaire) {
    Createur createur;
    {
        Registre& registre = DonneRegistre();
        std::lock_guard verrou(registre.mutex);
        const auto it = registre.createurs.find(typeDictionnaire);
        if (it == registre.createurs.end())
            return nullptr;
        createur = it->second;
    }
    // Called outside the lock: a creator may itself look the registry up.
    return createur();
}
