#pragma once

// StJetonCompteur: a token that coalesces deferred calls on a counter kept by its client.
//
// Each token adds 1 to the counter while it lives. When the last token on a counter goes, its action
// runs, and only its own: a view makes a token with its reload as the action to ask for a reload, and
// a token without action to hold reloads back, so that whatever happens while tokens are alive gives
// at most one reload, and none when the last token is a holding one.
//
// The action is a callable owning what it needs (the "target": capture a shared pointer or a guarded
// pointer to keep it alive or to check it). It must not throw, since it runs in a destructor.
// Main thread only; the counter must outlive every token on it.

#include "fondrel/Exceptions.h"

#include <cstdint>
#include <functional>
#include <utility>

class StJetonCompteur {
public:
    // An empty action holds calls back.
    StJetonCompteur(std::uint64_t* compteur, std::function<void()> action = {})
        : monCompteur(sdd::exceptions::VerifiePointeur(compteur, "StJetonCompteur")),
          monAction(std::move(action)) {
        ++*monCompteur;
    }
    // `membre` called on `cible`; a null target holds calls back.
    template <class C>
    StJetonCompteur(std::uint64_t* compteur, C* cible, void (C::*membre)())
        : StJetonCompteur(compteur, cible && membre
                                        ? std::function<void()>([cible, membre] { (cible->*membre)(); })
                                        : std::function<void()>()) {}

    ~StJetonCompteur() {
        // Released in every case, after the call.
        std::function<void()> action = std::move(monAction);
        if (--*monCompteur == 0 && action)
            action();
    }

    StJetonCompteur(const StJetonCompteur&) = delete;
    StJetonCompteur& operator=(const StJetonCompteur&) = delete;

private:
    std::uint64_t* monCompteur;
    std::function<void()> monAction;
};
