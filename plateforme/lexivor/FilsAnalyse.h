#pragma once

// FilsAnalyse: the analysis threads that every correction engine of the process shares.
//
// Each engine used to start threads of its own (one per processor): a burst of open correctors made
// thousands of threads that fought over the same processors. Now the engines hand their work to one pool
// of threads, sized by the processors.
//
// An engine works through its own queue (File). A queue's tasks start in the order they were posted,
// at most `concurrence` of them at a time (1: one after the other). The threads go from queue to queue
// in turn, so that a book being analysed in one window does not hold back the sentence just typed in
// another; the priority queue (MetsPrioritaire: the active engine's) is served first.
//
// Closing a queue (Ferme, or its destructor) drops its tasks not started and waits for its own tasks
// under way only, never for other queues'; once it returns, nothing of that queue runs again and a
// task posted to it is dropped. The pool's destructor drops every queue's waiting tasks, waits for the
// tasks under way and ends its threads; queues may outlive it (what is posted then is dropped).
//
// A task that throws: the exception is written to stderr and the thread goes on.

#include <cstddef>
#include <functional>
#include <memory>

namespace lexivor {

class FilsAnalyse {
public:
    // Threads of the process-wide pool at most, whatever the processors.
    static constexpr int kNombreMaxFils = 8;

    // The process-wide pool: one thread per processor, at most kNombreMaxFils. Ended with the
    // program's statics.
    static FilsAnalyse& Commun();

    // `nombreFils` is at least 1.
    explicit FilsAnalyse(int nombreFils);
    ~FilsAnalyse();
    FilsAnalyse(const FilsAnalyse&) = delete;
    FilsAnalyse& operator=(const FilsAnalyse&) = delete;

    int DonneNombreFils() const;

    struct Coeur;

    class File {
    public:
        // `concurrence`: this queue's tasks under way at once at most (at least 1).
        File(FilsAnalyse& fils, int concurrence);
        // Ferme.
        ~File();
        File(const File&) = delete;
        File& operator=(const File&) = delete;

        // Any thread. The task runs later on one of the pool's threads, never inside this call;
        // dropped when the queue is closed or the pool ended.
        void Poste(std::function<void()> tache);
        // Any thread. Drops the waiting tasks (destroyed before it returns) and waits for the tasks of
        // this queue under way; from one of them, for the others only. Nothing of the queue runs
        // afterwards.
        void Ferme();
        // This queue's tasks go before the other queues' (until another queue takes the place, or
        // this one closes).
        void MetsPrioritaire();

        // Tasks posted and not yet started.
        std::size_t DonneNombreEnAttente() const;

        struct Etat;

    private:
        std::shared_ptr<Coeur> monCoeur;
        std::shared_ptr<Etat> monEtat;
    };

private:
    std::shared_ptr<Coeur> monCoeur;
};

} // namespace lexivor
