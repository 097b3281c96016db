#pragma once

// Operation queues: blocks run in order of submission on worker threads (a serial queue runs one at a
// time, a concurrent one up to its maximum), or on the main loop for `FileOperations::Principale`.
//
// Waiting (`AttendsFin`) blocks the calling thread, with one exception: on the main thread, waiting for
// the main queue (or for one of its operations) runs its pending blocks right there instead, so that it
// never waits for itself. Waiting on the main thread for a worker queue whose blocks themselves wait
// for the main thread deadlocks; blocks posting to the main queue without waiting are fine. A block must
// not wait for its own queue.

#include "fondrel/Fils.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sdd {

class FileOperations;

namespace detail {
struct EtatFile;
}

// A block submitted to a queue. Shared by the queue and whoever keeps the handle.
class Operation {
public:
    using Bloc = std::function<void(const Operation&)>;

    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // Any thread. Not started yet: it will never run and is finished at once. Running: the block sees
    // `EstAnnulee` and may stop early. Finished: no effect but the flag.
    void Annule();
    bool EstAnnulee() const { return monAnnulee.load(); }
    // The block started (it may have ended since).
    bool EstCommencee() const {
        const int etat = monEtat.load();
        return etat == kEnCours || etat == kTerminee;
    }
    // Ran to its end, or was cancelled before it started.
    bool EstTerminee() const { return monEtat.load() >= kTerminee; }

    // An operation of the main queue, waited for on the main thread, is run there with those before it
    // (std::logic_error when it is the one running up the stack).
    void AttendsFin();
    // False when `delai` passed first.
    bool AttendsFin(std::chrono::milliseconds delai);

    // Only the queues make operations (make_shared needs a public constructor).
    class Cle {
        Cle() = default;
        friend class FileOperations;
        friend struct detail::EtatFile;
    };
    Operation(Cle, Bloc bloc, std::weak_ptr<detail::EtatFile> file);

private:
    friend struct detail::EtatFile;
    enum : int { kEnAttente = 0, kEnCours = 1, kTerminee = 2, kSautee = 3 };

    // Flags the operation; when it had not started, finishes it without running it (returns true).
    bool AnnuleIci();
    bool Commence();
    void Execute(const char* file);
    void Termine();

    Bloc monBloc;
    std::weak_ptr<detail::EtatFile> maFile;
    std::atomic<int> monEtat{kEnAttente};
    std::atomic<bool> monAnnulee{false};
    std::mutex monMutex;
    std::condition_variable maFin;
};

using OperationPtr = std::shared_ptr<Operation>;

class FileOperations {
public:
    static constexpr int kSerie = 1;

    // `nom` names the worker threads (its last dot-separated part, for debuggers). `concurrenceMax`
    // is at least 1; 1 makes a serial queue.
    explicit FileOperations(std::string nom = std::string(), int concurrenceMax = kSerie);
    // Cancels what has not started, flags what is running as cancelled, waits for it and ends the
    // threads. Not from one of the queue's own blocks.
    ~FileOperations();
    FileOperations(const FileOperations&) = delete;
    FileOperations& operator=(const FileOperations&) = delete;

    // Serial, on the main loop's thread. Lives until the process ends.
    static FileOperations& Principale();
    // Concurrent, one worker per hardware thread. Ended with the program's statics.
    static FileOperations& GlobaleDeDefaut();

    // Any thread. The block runs later, never inside this call.
    OperationPtr LanceBlocOperation(std::function<void()> bloc);
    // The block gets its operation, to poll `EstAnnulee`.
    OperationPtr LanceBlocOperation(std::function<void(const Operation&)> bloc);

    // Cancels every operation not finished (see Operation::Annule).
    void AnnuleTout();
    // Until no operation is waiting or running. On the main thread, the main queue runs its waiting
    // blocks there instead (and does not wait for a block running up the stack). From one of the queue's
    // own blocks: std::logic_error.
    void AttendsFin();
    bool AttendsFin(std::chrono::milliseconds delai);

    const std::string& DonneNom() const;
    int DonneConcurrenceMax() const;
    bool EstEnSerie() const { return DonneConcurrenceMax() == 1; }
    // Waiting and running.
    std::size_t DonneNombreOperations() const;

private:
    struct MarquePrincipale {};
    explicit FileOperations(MarquePrincipale);

    std::shared_ptr<detail::EtatFile> monEtat;
};

// Several operations, possibly on several queues, to wait for together.
class GroupeOperations {
public:
    GroupeOperations() = default;
    GroupeOperations(const GroupeOperations&) = delete;
    GroupeOperations& operator=(const GroupeOperations&) = delete;

    OperationPtr LanceBlocOperation(FileOperations& file, std::function<void()> bloc);
    OperationPtr LanceBlocOperation(FileOperations& file, std::function<void(const Operation&)> bloc);
    void Ajoute(OperationPtr operation);

    void AnnuleTout();
    // Until every operation of the group has finished; the finished ones then leave the group.
    void AttendreLaFinDesOperations();
    bool AttendreLaFinDesOperations(std::chrono::milliseconds delai);
    bool EstTermine() const;

private:
    std::vector<OperationPtr> Copie() const;
    void RetireTerminees();

    mutable std::mutex monMutex;
    std::vector<OperationPtr> mesOperations;
};

} // namespace sdd
