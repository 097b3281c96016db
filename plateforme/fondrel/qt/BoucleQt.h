#pragma once

// The main loop of a Qt program.
//
// Posting threads never call into Qt: tasks wait in a queue of our own and an eventfd, watched by a
// QSocketNotifier on the loop's thread, wakes that thread's Qt event loop. (A queued call per task would
// hand Qt objects from thread to thread, with a synchronisation that thread checkers cannot see.)
// Each wake runs the tasks waiting at that moment, one by one: a task that posts again yields to the
// other events first, and a task that runs a nested event loop (a modal dialog) lets the following
// ones run inside it, still in order.

#include "fondrel/Fils.h"

#include <deque>
#include <memory>
#include <mutex>

class QSocketNotifier;

namespace sdd {

class BoucleQt : public BoucleEvenements {
public:
    // On a thread with a Qt event loop (the QCoreApplication's, normally); destroyed on that thread.
    BoucleQt();
    ~BoucleQt() override;
    BoucleQt(const BoucleQt&) = delete;
    BoucleQt& operator=(const BoucleQt&) = delete;

    void Poste(std::function<void()> tache) override;
    std::thread::id DonneFil() const override { return monFil; }

private:
    void Reveille();
    void Traite();

    const std::thread::id monFil;
    int monEventFd = -1;
    std::unique_ptr<QSocketNotifier> monNotificateur;
    std::mutex monMutex;
    std::deque<std::function<void()>> mesTaches;
};

// On the application's thread, once the QCoreApplication exists: the application's event loop becomes
// the main loop (tasks already waiting in the default loop move to it). Undone by DesinstalleBoucleQt,
// or by itself when the QCoreApplication is destroyed.
void InstalleBoucleQt();
// Back to the library's default loop; tasks not yet run are dropped with the Qt loop.
void DesinstalleBoucleQt();

} // namespace sdd
