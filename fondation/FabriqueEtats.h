#pragma once

// Which state class stands for each dictionary type, so that a saved state comes back as the class
// of its page. Each page registers the creator of its own state class (a new, empty state with one
// reference); a type without a creator reads back as a plain EtatAbstrait.
//
// Registration usually happens once at start-up; the registry is nevertheless safe to use from
// several threads.

#include <functional>

class EtatAbstrait;

class FabriqueEtats {
public:
    using Createur = std::function<EtatAbstrait*()>;

    // Replaces the creator of that type; an empty creator removes it.
    static void Enregistre(int typeDictionnaire, Createur createur);
    static void Retire(int typeDictionnaire);
    // A new state of the type's class (one reference, the caller's), or null when none is registered.
    static EtatAbstrait* CreeEtat(int typeDictionnaire);
};
