// The analysis threads shared by the engines: each queue's order, turns between queues, closing a queue
// with work waiting and under way, and the pool ending before its queues.

#include "lexivor/FilsAnalyse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using lexivor::FilsAnalyse;
using namespace std::chrono_literals;

namespace {

// A gate that the test opens: tasks wait at it, the test knows when one has reached it.
class Barriere {
public:
    void Attends() {
        std::unique_lock verrou(monMutex);
        ++mesArrivees;
        monSignal.notify_all();
        monSignal.wait(verrou, [this] { return monOuverte; });
    }
    bool AttendsArrivees(int nombre) {
        std::unique_lock verrou(monMutex);
        return monSignal.wait_for(verrou, 10s, [&] { return mesArrivees >= nombre; });
    }
    void Ouvre() {
        std::lock_guard verrou(monMutex);
        monOuverte = true;
        monSignal.notify_all();
    }

private:
    std::mutex monMutex;
    std::condition_variable monSignal;
    int mesArrivees = 0;
    bool monOuverte = false;
};

// What the tasks did, in the order they did it.
class Journal {
public:
    void Note(int valeur) {
        std::lock_guard verrou(monMutex);
        mesValeurs.push_back(valeur);
        monSignal.notify_all();
    }
    bool AttendsTaille(std::size_t taille) {
        std::unique_lock verrou(monMutex);
        return monSignal.wait_for(verrou, 10s, [&] { return mesValeurs.size() >= taille; });
    }
    std::vector<int> Valeurs() {
        std::lock_guard verrou(monMutex);
        return mesValeurs;
    }

private:
    std::mutex monMutex;
    std::condition_variable monSignal;
    std::vector<int> mesValeurs;
};

// One value per queue, read back per queue: queue q's task i notes q * 1000 + i.
std::vector<int> DeLaFile(const std::vector<int>& valeurs, int file) {
    std::vector<int> siennes;
    for (int v : valeurs)
        if (v / 1000 == file)
            siennes.push_back(v % 1000);
    return siennes;
}

} // namespace

TEST(FilsAnalyse, ChaqueFileGardeSonOrdreSurDesFilsPartages) {
    FilsAnalyse fils(4);
    constexpr int kFiles = 6;
    constexpr int kTaches = 200;
    Journal journal;
    std::vector<std::unique_ptr<FilsAnalyse::File>> files;
    for (int q = 0; q < kFiles; ++q)
        files.push_back(std::make_unique<FilsAnalyse::File>(fils, 1));
    // Posted from several threads at once, as the engines' main thread and workers do.
    std::vector<std::thread> posteurs;
    for (int q = 0; q < kFiles; ++q)
        posteurs.emplace_back([&, q] {
            for (int i = 0; i < kTaches; ++i)
                files[q]->Poste([&journal, q, i] { journal.Note(q * 1000 + i); });
        });
    for (std::thread& p : posteurs)
        p.join();
    ASSERT_TRUE(journal.AttendsTaille(kFiles * kTaches));
    const std::vector<int> valeurs = journal.Valeurs();
    for (int q = 0; q < kFiles; ++q) {
        const std::vector<int> siennes = DeLaFile(valeurs, q);
        ASSERT_EQ(siennes.size(), static_cast<std::size_t>(kTaches));
        for (int i = 0; i < kTaches; ++i)
            ASSERT_EQ(siennes[i], i) << "file " << q;
    }
}

TEST(FilsAnalyse, UneFileEnSerieNAJamaisDeuxTachesALaFois) {
    FilsAnalyse fils(4);
    FilsAnalyse::File file(fils, 1);
    std::atomic<int> enCours{0};
    std::atomic<int> maximum{0};
    Journal journal;
    for (int i = 0; i < 100; ++i)
        file.Poste([&, i] {
            const int n = ++enCours;
            int m = maximum.load();
            while (n > m && !maximum.compare_exchange_weak(m, n)) {
            }
            std::this_thread::sleep_for(50us);
            --enCours;
            journal.Note(i);
        });
    ASSERT_TRUE(journal.AttendsTaille(100));
    EXPECT_EQ(maximum.load(), 1);
}

// One thread: a long queue posted first does not hold back another queue's task until its end, and the
// priority queue goes first.
TEST(FilsAnalyse, LesFilesPassentChacuneASonTourEtLaPrioritaireDAbord) {
    FilsAnalyse fils(1);
    FilsAnalyse::File longue(fils, 1);
    FilsAnalyse::File breve(fils, 1);
    FilsAnalyse::File prioritaire(fils, 1);
    Barriere barriere;
    Journal journal;
    longue.Poste([&] { barriere.Attends(); }); // holds the only thread while the rest is posted
    ASSERT_TRUE(barriere.AttendsArrivees(1));
    for (int i = 0; i < 50; ++i)
        longue.Poste([&journal, i] { journal.Note(i); });
    breve.Poste([&journal] { journal.Note(1000); });
    breve.Poste([&journal] { journal.Note(1001); });
    for (int i = 0; i < 3; ++i)
        prioritaire.Poste([&journal, i] { journal.Note(2000 + i); });
    prioritaire.MetsPrioritaire();
    barriere.Ouvre();
    ASSERT_TRUE(journal.AttendsTaille(55));
    const std::vector<int> valeurs = journal.Valeurs();
    EXPECT_EQ(std::vector<int>(valeurs.begin(), valeurs.begin() + 3), (std::vector<int>{2000, 2001, 2002}));
    // Then the two others in turn: the short queue's tasks do not wait for the long queue's 50.
    EXPECT_EQ(std::vector<int>(valeurs.begin() + 3, valeurs.begin() + 6), (std::vector<int>{1000, 0, 1001}));
    EXPECT_EQ(valeurs.back(), 49);
}

// A closing queue waits for its own task under way, not for another queue's; its waiting tasks never
// run, and what they hold goes before Ferme returns.
TEST(FilsAnalyse, FermerUneFileNAttendQueSesPropresTaches) {
    FilsAnalyse fils(2);
    FilsAnalyse::File autre(fils, 1);
    FilsAnalyse::File fermee(fils, 1);
    Barriere bloqueAutre;
    autre.Poste([&] { bloqueAutre.Attends(); });
    ASSERT_TRUE(bloqueAutre.AttendsArrivees(1));

    Barriere enCours;
    std::atomic<bool> finie{false};
    fermee.Poste([&] {
        enCours.Attends();
        std::this_thread::sleep_for(20ms);
        finie = true;
    });
    ASSERT_TRUE(enCours.AttendsArrivees(1));
    std::atomic<int> executees{0};
    auto tenu = std::make_shared<int>(0);
    std::weak_ptr<int> temoin = tenu;
    for (int i = 0; i < 10; ++i)
        fermee.Poste([&executees, tenu] { ++executees; });
    tenu.reset();
    EXPECT_EQ(fermee.DonneNombreEnAttente(), 10u);

    std::thread ouvreur([&] {
        std::this_thread::sleep_for(10ms);
        enCours.Ouvre();
    });
    fermee.Ferme(); // returns while the other queue's task is still held
    ouvreur.join();
    EXPECT_TRUE(finie.load()) << "its task under way ended first";
    EXPECT_EQ(executees.load(), 0);
    EXPECT_TRUE(temoin.expired()) << "the waiting tasks are destroyed";
    EXPECT_EQ(fermee.DonneNombreEnAttente(), 0u);

    fermee.Poste([&executees] { ++executees; }); // closed: dropped
    bloqueAutre.Ouvre();
    Journal journal;
    autre.Poste([&journal] { journal.Note(1); });
    ASSERT_TRUE(journal.AttendsTaille(1));
    EXPECT_EQ(executees.load(), 0);
}

// An engine's state goes right after its queue: while it goes, work keeps being posted and re-posted by
// its own tasks, as a correction engine's workers do; none runs after the queue was closed.
TEST(FilsAnalyse, RienNeTourneApresLaDestructionDuClient) {
    FilsAnalyse fils(4);
    std::atomic<int> apresLaFin{0};
    for (int tour = 0; tour < 50; ++tour) {
        struct Client {
            explicit Client(FilsAnalyse& f) : file(f, 4) {}
            ~Client() {
                file.Ferme();
                detruit = true;
            }
            void Travaille(std::atomic<int>& apres) {
                if (detruit)
                    ++apres;
                ++compte;
                if (compte < 100000)
                    file.Poste([this, &apres] { Travaille(apres); });
            }
            std::atomic<bool> detruit{false};
            std::atomic<int> compte{0};
            FilsAnalyse::File file;
        };
        auto client = std::make_unique<Client>(fils);
        for (int i = 0; i < 4; ++i)
            client->file.Poste([c = client.get(), &apresLaFin] { c->Travaille(apresLaFin); });
        std::this_thread::sleep_for(std::chrono::microseconds(50 * (tour % 5)));
        client.reset(); // under the sanitizers, a task that ran afterwards would touch freed memory
    }
    EXPECT_EQ(apresLaFin.load(), 0);
}

// A task may close its own queue (an engine destroyed by its client's callback): it does not wait for
// itself.
TEST(FilsAnalyse, UneTacheFermeSaPropreFile) {
    FilsAnalyse fils(2);
    auto file = std::make_unique<FilsAnalyse::File>(fils, 2);
    Journal journal;
    std::atomic<int> executees{0};
    file->Poste([&] {
        file->Ferme();
        journal.Note(1);
    });
    ASSERT_TRUE(journal.AttendsTaille(1));
    file->Poste([&executees] { ++executees; });
    file.reset();
    EXPECT_EQ(executees.load(), 0);
}

// The pool ends with work waiting in its queues: the waiting work is dropped, the work under way ends
// first, and the queues that outlive it drop what is posted and close at once.
TEST(FilsAnalyse, LaFinDuPoolAbandonneLeTravailEnAttente) {
    auto fils = std::make_unique<FilsAnalyse>(2);
    FilsAnalyse::File a(*fils, 1);
    FilsAnalyse::File b(*fils, 1);
    Barriere enCours;
    std::atomic<bool> finie{false};
    a.Poste([&] {
        enCours.Attends();
        finie = true;
    });
    ASSERT_TRUE(enCours.AttendsArrivees(1));
    std::atomic<int> executees{0};
    for (int i = 0; i < 20; ++i) {
        a.Poste([&executees] { ++executees; });
        b.Poste([&executees] {
            std::this_thread::sleep_for(1ms);
            ++executees;
        });
    }
    std::thread ouvreur([&] {
        std::this_thread::sleep_for(20ms);
        enCours.Ouvre();
    });
    fils.reset();
    ouvreur.join();
    EXPECT_TRUE(finie.load());
    const int avant = executees.load();
    EXPECT_LT(avant, 40);
    a.Poste([&executees] { ++executees; });
    b.Poste([&executees] { ++executees; });
    a.Ferme();
    b.Ferme();
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(executees.load(), avant);
}

TEST(FilsAnalyse, LePoolCommunSuitLesProcesseursDansSaBorne) {
    const int processeurs = static_cast<int>(std::thread::hardware_concurrency());
    const int nombre = FilsAnalyse::Commun().DonneNombreFils();
    EXPECT_GE(nombre, 1);
    EXPECT_LE(nombre, FilsAnalyse::kNombreMaxFils);
    if (processeurs >= 1) {
        EXPECT_EQ(nombre, std::min(processeurs, FilsAnalyse::kNombreMaxFils));
    }
}
