/*
 * Runs blocks on named queues, each with a bounded number of worker threads, or on the main thread
 * for the main queue. A submitted block becomes an Operation in attente; a worker, or a task
 * posted to the main loop, takes the oldest, keeps it in enCours while it runs, then marks it
 * finished and wakes its waiters. Cancelling skips an operation not yet started and only flags a
 * running one. A queue's mutex may be held while an operation's is taken, never the reverse.
 * GroupeOperations keeps handles, possibly from several queues, to cancel or await them together.
 */
#include "fondrel/FileOperations.h"

#include "fondrel/Permanent.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>
#include <thread>

#include <pthread.h>

namespace sdd {

using Horloge = std::chrono::steady_clock;

namespace detail {

// State shared by the queue object and its workers. Each worker holds a shared_ptr to it, so it
// outlives a FileOperations destroyed from one of its own blocks; operations hold only a weak_ptr.
struct EtatFile : std::enable_shared_from_this<EtatFile> {
    EtatFile(std::string n, int max, bool p)
        : nom(std::move(n)), concurrenceMax(std::max(1, max)), principale(p) {}

    // Under `mutex`.
    bool EstInactive() const { return attente.empty() && enCours.empty(); }

    OperationPtr Ajoute(Operation::Bloc bloc) {
        auto operation = std::make_shared<Operation>(Operation::Cle(), std::move(bloc), weak_from_this());
        {
            std::lock_guard verrou(mutex);
            if (arret) {
                // Submitted by a running block while the queue ends: it will never run.
                operation->AnnuleIci();
                return operation;
            }
            attente.push_back(operation);
            if (!principale)
                ReveilleOuLanceFil();
        }
        // Posted once the mutex is released. The task runs whichever operation is first in line,
        // and does nothing if the line has been emptied by a wait or a cancellation.
        if (principale)
            PosteSurBouclePrincipale([etat = shared_from_this()] { etat->ExecuteSuivante(); });
        return operation;
    }

    // Under `mutex`, after a push.
    void ReveilleOuLanceFil() {
        // Compares the whole line with the idle workers, since one already notified still counts
        // as idle until it wakes. With 2 waiting, 1 idle and a maximum of 4, another thread
        // starts.
        const int aServir = static_cast<int>(attente.size());
        if (aServir <= filsLibres || static_cast<int>(fils.size()) >= concurrenceMax) {
            travail.notify_one();
            return;
        }
        try {
            fils.emplace_back([etat = shared_from_this()] { etat->Travaille(); });
        } catch (...) {
            // Without any worker the block would wait forever.
            if (fils.empty()) {
                // The mutex is still held since the push, so the last element is the operation
                // just added. If other workers exist it stays, and one of them will take it.
                attente.pop_back();
                throw;
            }
        }
    }

    void Travaille() {
        NommeFil();
        std::unique_lock verrou(mutex);
        for (;;) {
            while (!arret && attente.empty()) {
                ++filsLibres;
                travail.wait(verrou);
                --filsLibres;
            }
            // An empty line here means arret is set, as the loop above ends for no other reason.
            if (attente.empty())
                return;
            auto operation = std::move(attente.front());
            attente.pop_front();
            Execute(operation, verrou);
        }
    }

    void NommeFil() const {
        // Keeps what follows the last dot: "fondrel.globale" gives "globale". Without a dot, npos
        // + 1 is 0 and the whole name is kept.
        std::string court = nom.substr(nom.rfind('.') + 1);
        if (court.empty())
            court = "fondrel";
        // Linux limits a thread name to 15 bytes plus the terminating null, and refuses a longer
        // one.
        court.resize(std::min<std::size_t>(court.size(), 15));
        pthread_setname_np(pthread_self(), court.c_str());
    }

    // With `verrou` held; releases it while the block runs. False when the operation was cancelled.
    bool Execute(const OperationPtr& operation, std::unique_lock<std::mutex>& verrou) {
        if (!operation->Commence())
            return false;
        enCours.push_back(operation);
        // The block runs without the mutex, so it can submit to this queue or cancel operations on
        // it without deadlock.
        verrou.unlock();
        operation->Execute(nom.c_str());
        verrou.lock();
        // Searched again because other workers may have changed enCours while the block ran.
        enCours.erase(std::find(enCours.begin(), enCours.end(), operation));
        if (EstInactive())
            inactive.notify_all();
        return true;
    }

    // Main queue, on the main thread: runs the first waiting operation. False when none is left.
    bool ExecuteSuivante() {
        std::unique_lock verrou(mutex);
        while (!attente.empty()) {
            auto operation = std::move(attente.front());
            attente.pop_front();
            if (Execute(operation, verrou))
                return true;
        }
        return false;
    }

    // A cancelled operation leaves the waiting line.
    void Retire(const Operation* operation) {
        std::lock_guard verrou(mutex);
        auto it = std::find_if(attente.begin(), attente.end(),
                               [operation](const OperationPtr& o) { return o.get() == operation; });
        if (it != attente.end())
            attente.erase(it);
        // Checked even when nothing was found: a worker may have taken the cancelled operation out
        // already, and Execute then returns without waking those who wait.
        if (EstInactive())
            inactive.notify_all();
    }

    // Under `mutex`.
    void AnnuleToutIci() {
        for (auto& operation : attente)
            operation->AnnuleIci();
        attente.clear();
        // These have left the waiting state, so this only sets their flag; their blocks go on
        // until they return.
        for (auto& operation : enCours)
            operation->AnnuleIci();
        if (EstInactive())
            inactive.notify_all();
    }

    void AnnuleTout() {
        std::lock_guard verrou(mutex);
        AnnuleToutIci();
    }

    bool AttendsFin(std::optional<Horloge::time_point> fin) {
        if (principale && EstFilPrincipal()) {
            // Waiting would block the very thread that runs them.
            while (ExecuteSuivante()) {
            }
            return true;
        }
        std::unique_lock verrou(mutex);
        // The calling block is itself in enCours, so the queue could never become inactive while
        // it waited.
        for (const auto& f : fils)
            if (f.get_id() == std::this_thread::get_id())
                throw std::logic_error("FileOperations::AttendsFin : attente de sa propre file");
        auto inactif = [this] { return EstInactive(); };
        if (!fin) {
            inactive.wait(verrou, inactif);
            return true;
        }
        return inactive.wait_until(verrou, *fin, inactif);
    }

    void Arrete() {
        std::vector<std::thread> aJoindre;
        {
            std::lock_guard verrou(mutex);
            arret = true;
            AnnuleToutIci();
            // The threads are taken out so that they are joined without the mutex, which they need
            // to finish their last block and leave.
            aJoindre.swap(fils);
        }
        travail.notify_all();
        for (auto& f : aJoindre) {
            // Destroyed from one of its own blocks: that worker ends by itself once its block returns.
            if (f.get_id() == std::this_thread::get_id())
                f.detach();
            else
                f.join();
        }
    }

    const std::string nom;
    const int concurrenceMax;
    const bool principale;

    std::mutex mutex;
    std::condition_variable travail;
    std::condition_variable inactive;
    std::deque<OperationPtr> attente;
    std::vector<OperationPtr> enCours;
    std::vector<std::thread> fils;
    // Workers blocked on travail, changed only under mutex around the wait.
    int filsLibres = 0;
    bool arret = false;
};

} // namespace detail

// ---- Operation

Operation::Operation(Cle, Bloc bloc, std::weak_ptr<detail::EtatFile> file)
    : monBloc(std::move(bloc)), maFile(std::move(file)) {}

// Returns true only to the call that moved the operation from waiting to skipped. Once it has
// started, only the flag changes and the result is false.
bool Operation::AnnuleIci() {
    monAnnulee = true;
    bool sautee;
    {
        // The state changes under the mutex so that a waiter cannot test it, miss the notification
        // and then sleep forever.
        std::lock_guard verrou(monMutex);
        int attendu = kEnAttente;
        sautee = monEtat.compare_exchange_strong(attendu, kSautee);
    }
    if (sautee)
        maFin.notify_all();
    return sautee;
}

// The queue's mutex is taken by Retire only after AnnuleIci has released the operation's. If the
// queue is gone, there is no line to leave.
void Operation::Annule() {
    if (AnnuleIci())
        if (auto file = maFile.lock())
            file->Retire(this);
}

bool Operation::Commence() {
    int attendu = kEnAttente;
    // Starting and skipping compete for the same exchange from kEnAttente, so a cancelled block
    // never runs and a started one is never skipped.
    return monEtat.compare_exchange_strong(attendu, kEnCours);
}

// The block is destroyed before Termine, so what it captured is already released when a waiter
// resumes.
void Operation::Execute(const char* file) {
    ExecuteSansPropager([this] { monBloc(*this); }, file);
    // What the block holds goes now, not when the last handle does.
    monBloc = nullptr;
    Termine();
}

void Operation::Termine() {
    {
        std::lock_guard verrou(monMutex);
        monEtat = kTerminee;
    }
    maFin.notify_all();
}

void Operation::AttendsFin() {
    AttendsFin(std::chrono::milliseconds::max());
}

bool Operation::AttendsFin(std::chrono::milliseconds delai) {
    auto file = maFile.lock();
    // On the main thread, sleeping would block the operation awaited, so those ahead of it are run
    // here until it is done.
    if (file && file->principale && EstFilPrincipal()) {
        while (!EstTerminee() && file->ExecuteSuivante()) {
        }
        if (EstTerminee())
            return true;
        // The line is empty and the operation still not finished: it is running further up this
        // same thread's stack.
        throw std::logic_error("Operation::AttendsFin : l'opération attend sa propre fin");
    }
    std::unique_lock verrou(monMutex);
    auto terminee = [this] { return EstTerminee(); };
    // The maximum stands for no limit; adding it to the current time would overflow.
    if (delai == std::chrono::milliseconds::max()) {
        maFin.wait(verrou, terminee);
        return true;
    }
    return maFin.wait_until(verrou, Horloge::now() + delai, terminee);
}

// ---- FileOperations

FileOperations::FileOperations(std::string nom, int concurrenceMax)
    : monEtat(std::make_shared<detail::EtatFile>(std::move(nom), concurrenceMax, false)) {}

FileOperations::FileOperations(MarquePrincipale)
    : monEtat(std::make_shared<detail::EtatFile>("principale", 1, true)) {}

// Waiting operations are cancelled, but the running ones are waited for, except when the
// destructor runs on one of the queue's own workers.
FileOperations::~FileOperations() {
    monEtat->Arrete();
}

FileOperations& FileOperations::Principale() {
    // Never destroyed in the program: blocks still post to it while the program's statics go away.
    static FileOperations* file = Permanent(new FileOperations(MarquePrincipale()));
    return *file;
}

FileOperations& FileOperations::GlobaleDeDefaut() {
    // hardware_concurrency may return 0 when the count is unknown; EtatFile raises it to 1.
    static FileOperations file("fondrel.globale", static_cast<int>(std::thread::hardware_concurrency()));
    return file;
}

OperationPtr FileOperations::LanceBlocOperation(std::function<void()> bloc) {
    // Calling an empty std::function would throw, so it is replaced by a block that does nothing,
    // and the caller still gets a handle to wait on.
    if (!bloc)
        return monEtat->Ajoute([](const Operation&) {});
    return monEtat->Ajoute([bloc = std::move(bloc)](const Operation&) { bloc(); });
}

OperationPtr FileOperations::LanceBlocOperation(std::function<void(const Operation&)> bloc) {
    if (!bloc)
        bloc = [](const Operation&) {};
    return monEtat->Ajoute(std::move(bloc));
}

void FileOperations::AnnuleTout() {
    monEtat->AnnuleTout();
}

void FileOperations::AttendsFin() {
    monEtat->AttendsFin(std::nullopt);
}

bool FileOperations::AttendsFin(std::chrono::milliseconds delai) {
    return monEtat->AttendsFin(Horloge::now() + delai);
}

const std::string& FileOperations::DonneNom() const {
    return monEtat->nom;
}

int FileOperations::DonneConcurrenceMax() const {
    return monEtat->concurrenceMax;
}

std::size_t FileOperations::DonneNombreOperations() const {
    std::lock_guard verrou(monEtat->mutex);
    return monEtat->attente.size() + monEtat->enCours.size();
}

// ---- GroupeOperations

OperationPtr GroupeOperations::LanceBlocOperation(FileOperations& file, std::function<void()> bloc) {
    auto operation = file.LanceBlocOperation(std::move(bloc));
    Ajoute(operation);
    return operation;
}

OperationPtr GroupeOperations::LanceBlocOperation(FileOperations& file,
                                                  std::function<void(const Operation&)> bloc) {
    auto operation = file.LanceBlocOperation(std::move(bloc));
    Ajoute(operation);
    return operation;
}

void GroupeOperations::Ajoute(OperationPtr operation) {
    if (!operation)
        return;
    std::lock_guard verrou(monMutex);
    mesOperations.push_back(std::move(operation));
}

void GroupeOperations::AnnuleTout() {
    for (auto& operation : Copie())
        operation->Annule();
}

// Waits on a copy of the handles, so monMutex stays free and blocks can add to the group
// meanwhile. Operations added after the copy are not waited for.
void GroupeOperations::AttendreLaFinDesOperations() {
    for (auto& operation : Copie())
        operation->AttendsFin();
    RetireTerminees();
}

bool GroupeOperations::AttendreLaFinDesOperations(std::chrono::milliseconds delai) {
    const auto fin = Horloge::now() + delai;
    for (auto& operation : Copie()) {
        // One deadline is shared by the whole group: of 100 ms, a first wait of 70 leaves 30 to
        // the next. Past it, a wait of 0 still accepts an operation already finished.
        auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Horloge::now());
        if (!operation->AttendsFin(std::max(reste, std::chrono::milliseconds(0))))
            return false;
    }
    RetireTerminees();
    return true;
}

// An empty group counts as finished.
bool GroupeOperations::EstTermine() const {
    auto operations = Copie();
    return std::all_of(operations.begin(), operations.end(),
                       [](const OperationPtr& o) { return o->EstTerminee(); });
}

std::vector<OperationPtr> GroupeOperations::Copie() const {
    std::lock_guard verrou(monMutex);
    return mesOperations;
}

void GroupeOperations::RetireTerminees() {
    std::lock_guard verrou(monMutex);
    // Keeps the operations added during a wait that have not finished yet.
    std::erase_if(mesOperations, [](const OperationPtr& o) { return o->EstTerminee(); });
}

} // namespace sdd
