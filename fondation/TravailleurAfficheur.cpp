#include "fondation/TravailleurAfficheur.h"

#include "fondation/VerrouMutex.h"

#include <mutex>
#include <utility>

namespace {

// Guards creation and destruction of the instance, and Lance against Detruis: a post must not use an
// instance being deleted on the main thread.
sdd::DMutex gMutexCreation(sdd::DMutex::kNonRecursif);

std::mutex gMutexAction;
std::function<void()>& Action() {
    static std::function<void()> action;
    return action;
}

} // namespace

std::atomic<TravailleurAfficheur*> TravailleurAfficheur::sInstance{nullptr};

TravailleurAfficheur::~TravailleurAfficheur() = default;

void TravailleurAfficheur::Cree() {
    if (sInstance.load())
        return;
    VerrouMutex verrou(&gMutexCreation);
    if (!sInstance.load())
        sInstance.store(new TravailleurAfficheur);
}

void TravailleurAfficheur::Detruis() {
    if (!sInstance.load())
        return;
    VerrouMutex verrou(&gMutexCreation);
    // Unpublished first; the base class makes the posts still waiting do nothing.
    delete sInstance.exchange(nullptr);
}

void TravailleurAfficheur::Lance() {
    if (!sInstance.load())
        return;
    VerrouMutex verrou(&gMutexCreation);
    if (auto* instance = sInstance.load())
        instance->LanceExecution();
}

void TravailleurAfficheur::MetsAction(std::function<void()> action) {
    std::lock_guard verrou(gMutexAction);
    Action() = std::move(action);
}

void TravailleurAfficheur::Execute() {
    std::function<void()> action;
    {
        // A copy, so that the action may itself call MetsAction.
        std::lock_guard verrou(gMutexAction);
        action = Action();
    }
    if (action)
        action();
}
