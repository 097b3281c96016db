#pragma once

// Threads: mutexes, the main loop and the messenger bound to a thread.
//
// The main loop is whatever runs the program's main thread: a Qt event loop in the application
// (qt/BoucleQt.h installs it), a `BouclePrincipaleSimple` in tests and headless programs. Until a loop
// is registered with `MetsBouclePrincipale`, a `BouclePrincipaleSimple` owned by the library serves; it
// is bound to the thread that ran the static initialisers (the process's main thread) and runs nothing
// by itself: that thread drains it with `TraiteEvenements` or `TraiteEvenementsJusqua`.
//
// Tasks that throw: the exception is written to stderr and the loop goes on (an exception must not
// cross an event loop nor end a worker thread).

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace sdd {

// A mutex of type 0 (non-recursive: the owner must not lock it again) or 1 (recursive).
// Also has lock/unlock/try_lock, so that std::lock_guard and std::unique_lock accept it.
class DMutex {
public:
    enum Type : int { kNonRecursif = 0, kRecursif = 1 };

    explicit DMutex(int type = kNonRecursif) {
        // One of the two, never both: a sentence record of a book holds one, and a pair would double it.
        if (type == kRecursif)
            monMutex.emplace<std::recursive_mutex>();
    }
    DMutex(const DMutex&) = delete;
    DMutex& operator=(const DMutex&) = delete;

    void Verrouille() {
        std::visit([](auto& m) { m.lock(); }, monMutex);
    }
    void Deverrouille() {
        std::visit([](auto& m) { m.unlock(); }, monMutex);
    }
    // True when the lock was taken; never waits.
    bool EssaieVerrouiller() {
        return std::visit([](auto& m) { return m.try_lock(); }, monMutex);
    }
    int DonneType() const { return monMutex.index() == 1 ? kRecursif : kNonRecursif; }

    void lock() { Verrouille(); }
    void unlock() { Deverrouille(); }
    bool try_lock() { return EssaieVerrouiller(); }

private:
    std::variant<std::mutex, std::recursive_mutex> monMutex;
};

// Holds a DMutex for the length of a block.
class DVerrou {
public:
    explicit DVerrou(DMutex& mutex) : monMutex(mutex) { monMutex.Verrouille(); }
    ~DVerrou() { monMutex.Deverrouille(); }
    DVerrou(const DVerrou&) = delete;
    DVerrou& operator=(const DVerrou&) = delete;

private:
    DMutex& monMutex;
};

// A loop that runs tasks on the thread that owns it.
class BoucleEvenements {
public:
    virtual ~BoucleEvenements() = default;
    // Any thread. The task runs later on the loop's thread, after the tasks posted before it.
    virtual void Poste(std::function<void()> tache) = 0;
    // The thread that runs the tasks.
    virtual std::thread::id DonneFil() const = 0;
};

// A queue of tasks that its thread drains when it chooses to.
class BouclePrincipaleSimple : public BoucleEvenements {
public:
    // Bound to the calling thread.
    BouclePrincipaleSimple();
    explicit BouclePrincipaleSimple(std::thread::id fil);
    ~BouclePrincipaleSimple() override;
    BouclePrincipaleSimple(const BouclePrincipaleSimple&) = delete;
    BouclePrincipaleSimple& operator=(const BouclePrincipaleSimple&) = delete;

    void Poste(std::function<void()> tache) override;
    std::thread::id DonneFil() const override;

    // On the loop's thread only (std::logic_error otherwise). Runs the tasks waiting at the call, in
    // order; those they post wait for the next call. Returns how many ran.
    std::size_t TraiteEvenements();
    // On the loop's thread only. Runs tasks as they come until `predicat` holds or `delai` has passed.
    // `predicat` is tested after each task and every few milliseconds (for changes made by other
    // threads). Returns its last value.
    bool TraiteEvenementsJusqua(const std::function<bool()>& predicat, std::chrono::milliseconds delai);

    std::size_t DonneNombreEnAttente() const;
    // Takes the waiting tasks out, in order, without running them.
    std::vector<std::function<void()>> RetireEnAttente();

private:
    struct Etat;
    std::unique_ptr<Etat> monEtat;
};

// Registers the main loop (null: back to the library's default loop). The loop must outlive its
// registration; once this returns, no thread is still posting to the previous loop. Tasks waiting in the
// default loop move to the new one, in order. Returns the previous loop (null for the default one).
BoucleEvenements* MetsBouclePrincipale(BoucleEvenements* boucle);
// The registered loop, or the default one. To be used on the main thread (another thread may replace it).
BoucleEvenements& DonneBouclePrincipale();
BouclePrincipaleSimple& DonneBouclePrincipaleParDefaut();
// Posts to the main loop, whichever is registered at the time of the call. Any thread.
void PosteSurBouclePrincipale(std::function<void()> tache);
// The main thread is the main loop's thread.
bool EstFilPrincipal();
std::thread::id DonneFilPrincipal();

// Runs `tache`; an exception that escapes it is written to stderr with `ou` and swallowed.
void ExecuteSansPropager(const std::function<void()>& tache, const char* ou) noexcept;

// A messenger bound to the thread that builds it: `LanceExecution`, from any thread, makes that thread
// run the work once per call, in the order of the calls.
//
// Built on the main thread, it posts to the main loop (whichever is registered when it posts). Built on
// another thread, it owns a simple loop that this thread must drain (`TraiteEvenements`,
// `TraiteEvenementsJusqua`).
//
// Destroy it on its thread: posts still pending then do nothing. `LanceExecution` must not race with the
// destruction (the owner stops the posting threads first, or serialises both).
class DMessagerSurFilCourant {
public:
    // The work is `Execute`, to override.
    DMessagerSurFilCourant();
    // The work is `travail`, unless a subclass overrides `Execute`.
    explicit DMessagerSurFilCourant(std::function<void()> travail);
    virtual ~DMessagerSurFilCourant();
    DMessagerSurFilCourant(const DMessagerSurFilCourant&) = delete;
    DMessagerSurFilCourant& operator=(const DMessagerSurFilCourant&) = delete;

    void LanceExecution();

    std::thread::id DonneFil() const { return monFil; }
    bool EstSurSonFil() const { return std::this_thread::get_id() == monFil; }
    // The own loop of a messenger built off the main thread; null otherwise.
    BouclePrincipaleSimple* DonneBouclePropre() const { return maBouclePropre.get(); }
    // On the bound thread, for a messenger with its own loop (do nothing otherwise).
    std::size_t TraiteEvenements();
    bool TraiteEvenementsJusqua(const std::function<bool()>& predicat, std::chrono::milliseconds delai);

protected:
    // The work, on the bound thread.
    virtual void Execute();

private:
    struct Jeton {
        DMessagerSurFilCourant* monMessager;
    };

    std::function<void()> monTravail;
    std::thread::id monFil;
    std::unique_ptr<BouclePrincipaleSimple> maBouclePropre;
    // Posted closures hold a weak reference: once it is gone, they do nothing.
    std::shared_ptr<Jeton> monJeton;
};

} // namespace sdd
