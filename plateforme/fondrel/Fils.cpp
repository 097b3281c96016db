/*
 * Task queues drained by the thread they are bound to, and one process-wide record of which loop
 * stands for the main thread. Posting appends under a queue's lock and wakes a waiter; the
 * draining thread takes one task out under that lock and runs it unlocked, so a task may post
 * again. Posts to the main loop also hold the record's mutex, which a change of loop holds too,
 * while the main thread's id is read from an atomic without it. A messenger chooses its route
 * once, when built: the main loop, or a loop of its own.
 */
#include "fondrel/Fils.h"

#include "fondrel/Permanent.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

namespace sdd {

void ExecuteSansPropager(const std::function<void()>& tache, const char* ou) noexcept {
    try {
        tache();
    } catch (const std::exception& e) {
        std::cerr << "Fondrel : exception non rattrapée (" << ou << ") : " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Fondrel : exception inconnue non rattrapée (" << ou << ")" << std::endl;
    }
}

// ---- BouclePrincipaleSimple

struct BouclePrincipaleSimple::Etat {
    explicit Etat(std::thread::id f) : fil(f) {}

    // Takes the first task out; empty when there is none.
    std::function<void()> Retire() {
        std::lock_guard verrou(mutex);
        if (taches.empty())
            return {};
        auto tache = std::move(taches.front());
        taches.pop_front();
        return tache;
    }

    void VerifieFil(const char* ou) const {
        if (std::this_thread::get_id() != fil)
            throw std::logic_error(std::string(ou) + " : appel hors du fil de la boucle");
    }

    const std::thread::id fil;
    mutable std::mutex mutex;
    std::condition_variable reveil;
    std::deque<std::function<void()>> taches;
};

BouclePrincipaleSimple::BouclePrincipaleSimple() : BouclePrincipaleSimple(std::this_thread::get_id()) {}

BouclePrincipaleSimple::BouclePrincipaleSimple(std::thread::id fil) : monEtat(std::make_unique<Etat>(fil)) {}

BouclePrincipaleSimple::~BouclePrincipaleSimple() = default;

void BouclePrincipaleSimple::Poste(std::function<void()> tache) {
    // An empty function must not enter the queue, since `Retire` returns one to mean that nothing
    // waits.
    if (!tache)
        return;
    {
        std::lock_guard verrou(monEtat->mutex);
        monEtat->taches.push_back(std::move(tache));
    }
    monEtat->reveil.notify_one();
}

std::thread::id BouclePrincipaleSimple::DonneFil() const {
    return monEtat->fil;
}

std::size_t BouclePrincipaleSimple::TraiteEvenements() {
    monEtat->VerifieFil("BouclePrincipaleSimple::TraiteEvenements");
    // Counted once: with three tasks waiting, a fourth posted by the first stays queued when the
    // loop stops at three.
    std::size_t aFaire = DonneNombreEnAttente();
    std::size_t faites = 0;
    // One at a time from the shared queue, so that a nested call keeps the order.
    while (faites < aFaire) {
        auto tache = monEtat->Retire();
        // A nested call made by a task may have drained the rest: of three counted, the first runs
        // the other two inside itself, and this call returns 1.
        if (!tache)
            break;
        ++faites;
        ExecuteSansPropager(tache, "boucle simple");
    }
    return faites;
}

bool BouclePrincipaleSimple::TraiteEvenementsJusqua(const std::function<bool()>& predicat,
                                                    std::chrono::milliseconds delai) {
    monEtat->VerifieFil("BouclePrincipaleSimple::TraiteEvenementsJusqua");
    using Horloge = std::chrono::steady_clock;
    // The predicate may depend on other threads than the posting ones: it is tested again this often.
    constexpr auto kTranche = std::chrono::milliseconds(5);
    const auto fin = Horloge::now() + delai;
    for (;;) {
        if (predicat())
            return true;
        std::function<void()> tache;
        {
            std::unique_lock verrou(monEtat->mutex);
            // The deadline is looked at only when the queue is empty, so even a delay of 0 runs
            // tasks already waiting.
            if (monEtat->taches.empty()) {
                const auto maintenant = Horloge::now();
                if (maintenant >= fin)
                    break;
                // With 12 ms left and no post, the waits last about 5, 5 and 2 ms, with the
                // predicate tested between them.
                monEtat->reveil.wait_until(verrou, std::min(fin, maintenant + kTranche));
                if (monEtat->taches.empty())
                    continue;
            }
            tache = std::move(monEtat->taches.front());
            monEtat->taches.pop_front();
        }
        // The lock's scope has ended: the task may post to this same loop, which locks the mutex
        // again.
        ExecuteSansPropager(tache, "boucle simple");
    }
    // The deadline passed after the last test, and another thread may have made the predicate true
    // since.
    return predicat();
}

std::size_t BouclePrincipaleSimple::DonneNombreEnAttente() const {
    std::lock_guard verrou(monEtat->mutex);
    return monEtat->taches.size();
}

std::vector<std::function<void()>> BouclePrincipaleSimple::RetireEnAttente() {
    // One lock covers both the move and the clear, so a task posted meanwhile cannot be erased
    // unseen.
    std::lock_guard verrou(monEtat->mutex);
    std::vector<std::function<void()>> taches(std::make_move_iterator(monEtat->taches.begin()),
                                              std::make_move_iterator(monEtat->taches.end()));
    monEtat->taches.clear();
    return taches;
}

// ---- The main loop

namespace {

struct EtatPrincipal {
    EtatPrincipal() : parDefaut(std::this_thread::get_id()), fil(std::this_thread::get_id()) {}

    BoucleEvenements& Boucle() { return boucle ? *boucle : parDefaut; }

    BouclePrincipaleSimple parDefaut;
    // Held while posting, so that a loop being replaced is no longer in use once the swap is done.
    std::mutex mutex;
    BoucleEvenements* boucle = nullptr;
    std::atomic<std::thread::id> fil;
};

// Never destroyed in the program: threads may still post while the program's statics go away.
EtatPrincipal& Principal() {
    static EtatPrincipal* etat = Permanent(new EtatPrincipal);
    return *etat;
}

// Built while the static initialisers run, hence bound to the process's main thread.
[[maybe_unused]] const bool gPrincipalConstruit = (Principal(), true);

} // namespace

BoucleEvenements* MetsBouclePrincipale(BoucleEvenements* boucle) {
    auto& etat = Principal();
    // The default loop is recorded as null, so it has a single representation, also in the value
    // returned later.
    if (boucle == &etat.parDefaut)
        boucle = nullptr;
    std::lock_guard verrou(etat.mutex);
    auto* precedente = etat.boucle;
    etat.boucle = boucle;
    // Done under the lock, so a concurrent `PosteSurBouclePrincipale` lands behind the moved
    // tasks. Only the default loop is emptied: tasks waiting in another replaced loop stay there.
    if (boucle)
        for (auto& tache : etat.parDefaut.RetireEnAttente())
            boucle->Poste(std::move(tache));
    etat.fil = etat.Boucle().DonneFil();
    return precedente;
}

BoucleEvenements& DonneBouclePrincipale() {
    auto& etat = Principal();
    std::lock_guard verrou(etat.mutex);
    return etat.Boucle();
}

BouclePrincipaleSimple& DonneBouclePrincipaleParDefaut() {
    return Principal().parDefaut;
}

void PosteSurBouclePrincipale(std::function<void()> tache) {
    auto& etat = Principal();
    std::lock_guard verrou(etat.mutex);
    // The loop's `Poste` runs with the mutex held, so an implementation must not call back into a
    // function that locks it.
    etat.Boucle().Poste(std::move(tache));
}

bool EstFilPrincipal() {
    return Principal().fil.load() == std::this_thread::get_id();
}

std::thread::id DonneFilPrincipal() {
    return Principal().fil.load();
}

// ---- DMessagerSurFilCourant

DMessagerSurFilCourant::DMessagerSurFilCourant() : DMessagerSurFilCourant(std::function<void()>()) {}

DMessagerSurFilCourant::DMessagerSurFilCourant(std::function<void()> travail)
    : monTravail(std::move(travail)), monFil(std::this_thread::get_id()),
      monJeton(std::make_shared<Jeton>(Jeton{this})) {
    // Decided here for good: a later change of main loop does not move the messenger to another
    // route.
    if (!EstFilPrincipal())
        maBouclePropre = std::make_unique<BouclePrincipaleSimple>(monFil);
}

DMessagerSurFilCourant::~DMessagerSurFilCourant() {
    monJeton.reset();
}

void DMessagerSurFilCourant::LanceExecution() {
    std::weak_ptr<Jeton> faible = monJeton;
    // Captures the weak reference rather than `this`. Locking it keeps the token alive, not the
    // messenger, hence the rule that destruction happens on the thread running the tasks.
    auto tache = [faible] {
        if (auto jeton = faible.lock())
            jeton->monMessager->Execute();
    };
    if (maBouclePropre)
        maBouclePropre->Poste(std::move(tache));
    else
        PosteSurBouclePrincipale(std::move(tache));
}

std::size_t DMessagerSurFilCourant::TraiteEvenements() {
    return maBouclePropre ? maBouclePropre->TraiteEvenements() : 0;
}

bool DMessagerSurFilCourant::TraiteEvenementsJusqua(const std::function<bool()>& predicat,
                                                    std::chrono::milliseconds delai) {
    // Without its own loop there is nothing to drain: the predicate is tested once and the delay
    // is ignored.
    return maBouclePropre ? maBouclePropre->TraiteEvenementsJusqua(predicat, delai) : predicat();
}

void DMessagerSurFilCourant::Execute() {
    if (monTravail)
        monTravail();
}

} // namespace sdd
