#pragma once

// TravailleurAfficheur: the process-wide messenger that brings the engine's news to the main thread.
// Any thread calls Lance; the work then runs on the thread that called Cree (the main thread), where
// it runs the action set with MetsAction — the application's refresh of the current corrector.
//
// Lance is safe at any time: before Cree and after Detruis it does nothing, and a post still waiting
// when Detruis runs is dropped.

#include "fondrel/Fils.h"

#include <atomic>
#include <functional>

class TravailleurAfficheur : public sdd::DMessagerSurFilCourant {
public:
    ~TravailleurAfficheur() override;

    // On the main thread. Only the first call creates the instance.
    static void Cree();
    // On the main thread, the instance's thread. Does nothing when there is no instance.
    static void Detruis();
    // Any thread.
    static void Lance();
    // The instance, or null before Cree and after Detruis.
    static TravailleurAfficheur* DonneInstance() { return sInstance.load(); }

    // What the work does on the main thread (empty: nothing). Set by the application object.
    static void MetsAction(std::function<void()> action);

protected:
    void Execute() override;

private:
    TravailleurAfficheur() = default;

    static std::atomic<TravailleurAfficheur*> sInstance;
};
