#include "lexivor/FilsAnalyse.h"

#include "fondrel/Fils.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace lexivor {

namespace {

using Tache = std::function<void()>;

} // namespace

struct FilsAnalyse::File::Etat {
    explicit Etat(int c) : concurrence(std::max(1, c)) {}

    // Under the pool's mutex.
    const int concurrence;
    std::deque<Tache> taches;
    int enCours = 0;
    bool fermee = false;
    bool enLigne = false; // in the pool's line of queues with a task ready to start
};

namespace {

// The queue whose task the calling thread runs (a task that closes its own queue does not wait for
// itself).
thread_local const FilsAnalyse::File::Etat* tFileCourante = nullptr;

} // namespace

struct FilsAnalyse::Coeur {
    using Etat = File::Etat;

    std::mutex mutex;
    std::condition_variable signalTravail; // a queue has a task ready, or the pool ends
    std::condition_variable signalFin;     // a task of a closed queue ended
    // Under the mutex.
    std::deque<std::shared_ptr<Etat>> enLigne;
    std::shared_ptr<Etat> prioritaire;
    std::unordered_set<Etat*> files; // open queues
    bool arret = false;
    std::vector<std::thread> fils;

    static bool EstPrete(const Etat& e) { return !e.fermee && !e.taches.empty() && e.enCours < e.concurrence; }

    // Under the mutex.
    void MetsEnLigne(const std::shared_ptr<Etat>& e) {
        if (e->enLigne || !EstPrete(*e))
            return;
        e->enLigne = true;
        enLigne.push_back(e);
        signalTravail.notify_one();
    }

    void RetireDeLaLigne(Etat* e) {
        if (!e->enLigne)
            return;
        e->enLigne = false;
        enLigne.erase(std::find_if(enLigne.begin(), enLigne.end(),
                                   [e](const std::shared_ptr<Etat>& f) { return f.get() == e; }));
    }

    // Under the mutex, the line not empty: the priority queue when it is ready, else the first in line.
    std::shared_ptr<Etat> PrendsFile() {
        std::shared_ptr<Etat> e;
        if (prioritaire && prioritaire->enLigne) {
            e = prioritaire;
            RetireDeLaLigne(e.get());
        } else {
            e = std::move(enLigne.front());
            enLigne.pop_front();
            e->enLigne = false;
        }
        return e;
    }

    void Boucle() {
        std::unique_lock verrou(mutex);
        for (;;) {
            signalTravail.wait(verrou, [this] { return arret || !enLigne.empty(); });
            if (arret)
                return;
            const std::shared_ptr<Etat> e = PrendsFile();
            Tache tache = std::move(e->taches.front());
            e->taches.pop_front();
            ++e->enCours;
            MetsEnLigne(e); // its next task waits behind the other queues'
            verrou.unlock();
            tFileCourante = e.get();
            sdd::ExecuteSansPropager(tache, "fils d’analyse");
            tache = nullptr; // what it holds goes before the queue counts as done
            tFileCourante = nullptr;
            verrou.lock();
            --e->enCours;
            if (e->fermee)
                signalFin.notify_all();
            else
                MetsEnLigne(e);
        }
    }
};

FilsAnalyse& FilsAnalyse::Commun() {
    static FilsAnalyse commun(
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kNombreMaxFils));
    return commun;
}

FilsAnalyse::FilsAnalyse(int nombreFils) : monCoeur(std::make_shared<Coeur>()) {
    nombreFils = std::max(1, nombreFils);
    for (int i = 0; i < nombreFils; ++i) {
        monCoeur->fils.emplace_back([coeur = monCoeur.get()] {
            pthread_setname_np(pthread_self(), "analyse");
            coeur->Boucle();
        });
    }
}

FilsAnalyse::~FilsAnalyse() {
    std::vector<std::deque<Tache>> abandonnees;
    {
        std::lock_guard verrou(monCoeur->mutex);
        monCoeur->arret = true;
        for (Coeur::Etat* e : monCoeur->files) {
            abandonnees.push_back(std::move(e->taches));
            e->taches.clear();
            e->enLigne = false;
        }
        monCoeur->enLigne.clear();
        monCoeur->prioritaire.reset();
    }
    monCoeur->signalTravail.notify_all();
    for (std::thread& f : monCoeur->fils)
        f.join();
    monCoeur->fils.clear();
}

int FilsAnalyse::DonneNombreFils() const {
    return static_cast<int>(monCoeur->fils.size());
}

// ---- File

FilsAnalyse::File::File(FilsAnalyse& fils, int concurrence)
    : monCoeur(fils.monCoeur), monEtat(std::make_shared<Etat>(concurrence)) {
    std::lock_guard verrou(monCoeur->mutex);
    if (monCoeur->arret)
        monEtat->fermee = true;
    else
        monCoeur->files.insert(monEtat.get());
}

FilsAnalyse::File::~File() {
    Ferme();
}

void FilsAnalyse::File::Poste(std::function<void()> tache) {
    std::unique_lock verrou(monCoeur->mutex);
    if (monEtat->fermee || monCoeur->arret) {
        verrou.unlock();
        tache = nullptr; // what it holds goes without the pool's lock
        return;
    }
    monEtat->taches.push_back(std::move(tache));
    monCoeur->MetsEnLigne(monEtat);
}

void FilsAnalyse::File::Ferme() {
    std::deque<Tache> abandonnees;
    {
        std::unique_lock verrou(monCoeur->mutex);
        Etat& e = *monEtat;
        e.fermee = true;
        abandonnees.swap(e.taches);
        monCoeur->RetireDeLaLigne(&e);
        if (monCoeur->prioritaire == monEtat)
            monCoeur->prioritaire.reset();
        monCoeur->files.erase(&e);
        const int propre = tFileCourante == &e ? 1 : 0;
        monCoeur->signalFin.wait(verrou, [&e, propre] { return e.enCours <= propre; });
    }
    abandonnees.clear();
}

void FilsAnalyse::File::MetsPrioritaire() {
    std::lock_guard verrou(monCoeur->mutex);
    if (!monEtat->fermee)
        monCoeur->prioritaire = monEtat;
}

std::size_t FilsAnalyse::File::DonneNombreEnAttente() const {
    std::lock_guard verrou(monCoeur->mutex);
    return monEtat->taches.size();
}

} // namespace lexivor
