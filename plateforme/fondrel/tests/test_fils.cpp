/*
 * Exercises the mutex, the main loop, the messenger bound to a thread, the operation queues and
 * the operation groups. The tests run on the main thread, so work posted to the main loop waits
 * until the test drains it or waits on the main queue, whereas blocks of the other queues run on
 * worker threads. Signal and AttendsAnnulation hold blocks at known points, which makes the order
 * of events certain without relying on sleeps. The default main loop is shared by the FilsTest
 * tests, and TearDown checks that each leaves it installed and empty.
 */
#include "fondrel/FileOperations.h"
#include "fondrel/Fils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Only a fault makes a wait last this long.
constexpr auto kDelai = std::chrono::milliseconds(10s);

// A one-shot signal between threads, with a bounded wait.
class Signal {
public:
    void Donne() {
        {
            // The flag changes under the mutex so that a waiter cannot test it, find it false and
            // then miss the notification. The inner scope releases the lock before notifying, so a
            // woken thread need not block on it again.
            std::lock_guard verrou(monMutex);
            monDonne = true;
        }
        monCv.notify_all();
    }
    bool Attends() {
        std::unique_lock verrou(monMutex);
        // The predicate also covers a signal given before the wait began, which returns true at
        // once. The result is false only when kDelai runs out.
        return monCv.wait_for(verrou, kDelai, [this] { return monDonne; });
    }

private:
    std::mutex monMutex;
    std::condition_variable monCv;
    // Nothing sets it back to false, so once given, the signal lets later waits through too.
    bool monDonne = false;
};

// Polls the cancelled flag of a running block; false if it never came.
bool AttendsAnnulation(const sdd::Operation& operation) {
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto fin = std::chrono::steady_clock::now() + kDelai;
    while (!operation.EstAnnulee()) {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Tests run on the main thread and drain the library's default main loop.
class FilsTest : public ::testing::Test {
protected:
    static sdd::BouclePrincipaleSimple& Boucle() { return sdd::DonneBouclePrincipaleParDefaut(); }
    static bool TraiteJusqua(const std::function<bool()>& predicat) {
        return Boucle().TraiteEvenementsJusqua(predicat, kDelai);
    }

    // An assertion rather than an expectation: draining the loop from another thread throws, so
    // the test body would make no sense.
    void SetUp() override { ASSERT_TRUE(sdd::EstFilPrincipal()); }
    // A test that swaps the main loop must put the default one back before it ends. The last drain
    // keeps leftover tasks out of the next test, where exact counts of processed tasks are
    // compared.
    void TearDown() override {
        EXPECT_EQ(&sdd::DonneBouclePrincipale(), &Boucle());
        EXPECT_EQ(Boucle().DonneNombreEnAttente(), 0u);
        Boucle().TraiteEvenements();
    }
};

// ---- DMutex

TEST(DMutex, ExclutLesAutresFilsTantQuIlEstTenu) {
    for (int type : {sdd::DMutex::kNonRecursif, sdd::DMutex::kRecursif}) {
        SCOPED_TRACE(type);
        sdd::DMutex mutex(type);
        EXPECT_EQ(mutex.DonneType(), type);
        // The attempt is made from another thread because a recursive mutex would let its own
        // holder in again. That thread also releases what it took, and the join makes pris
        // readable here.
        auto essaieAilleurs = [&mutex] {
            bool pris = false;
            std::thread([&] {
                pris = mutex.EssaieVerrouiller();
                if (pris)
                    mutex.Deverrouille();
            }).join();
            return pris;
        };
        {
            sdd::DVerrou verrou(mutex);
            EXPECT_FALSE(essaieAilleurs());
        }
        EXPECT_TRUE(essaieAilleurs());
    }
}

TEST(DMutex, RecursifSeReprendSurLeMemeFil) {
    sdd::DMutex mutex(sdd::DMutex::kRecursif);
    sdd::DVerrou verrou(mutex);
    // The second hold needs its own release: the call below balances this one, and the DVerrou
    // gives back the first at the end of the scope.
    ASSERT_TRUE(mutex.EssaieVerrouiller());
    mutex.Deverrouille();
}

TEST(DMutex, DVerrouLibereSurException) {
    sdd::DMutex mutex;
    try {
        sdd::DVerrou verrou(mutex);
        throw std::runtime_error("sortie");
    } catch (const std::runtime_error&) {
    }
    // Unwinding destroys the DVerrou before the handler is entered, so the mutex must be free by
    // now.
    ASSERT_TRUE(mutex.EssaieVerrouiller());
    mutex.Deverrouille();
}

TEST(DMutex, ProtegeUnCompteurAvecLockGuard) {
    sdd::DMutex mutex;
    // A plain long, so that the mutex alone protects it: 4 threads of 1000 increments must give
    // 4000, and a lost update would show as less.
    long compteur = 0;
    std::vector<std::thread> fils;
    for (int i = 0; i < 4; ++i)
        fils.emplace_back([&] {
            for (int n = 0; n < 1000; ++n) {
                std::lock_guard verrou(mutex);
                ++compteur;
            }
        });
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(compteur, 4000);
}

// ---- Main loop

TEST_F(FilsTest, LeFilPrincipalEstCeluiDeLaBouclePrincipale) {
    EXPECT_EQ(sdd::DonneFilPrincipal(), std::this_thread::get_id());
    // Starts at the wrong answer, so the check fails if the thread does not write its own.
    bool ailleurs = true;
    std::thread([&] { ailleurs = sdd::EstFilPrincipal(); }).join();
    EXPECT_FALSE(ailleurs);
}

TEST_F(FilsTest, UnePostDUnAutreFilSExecuteSurLeFilPrincipal) {
    std::thread::id filExecution;
    std::atomic<bool> fait = false;
    std::thread([&] {
        sdd::PosteSurBouclePrincipale([&] {
            filExecution = std::this_thread::get_id();
            fait = true;
        });
    }).join();
    // The join guarantees that the post has been made, so false here shows that it waits for the
    // loop and not for the thread.
    EXPECT_FALSE(fait) << "rien ne tourne tant que le fil principal ne traite pas sa boucle";
    ASSERT_TRUE(TraiteJusqua([&] { return fait.load(); }));
    EXPECT_EQ(filExecution, std::this_thread::get_id());
}

TEST_F(FilsTest, LesPostsDeChaqueFilGardentLeurOrdre) {
    constexpr int kParFil = 200;
    std::vector<int> recus[2]; // filled on the main thread only
    std::vector<std::thread> fils;
    for (int f = 0; f < 2; ++f)
        fils.emplace_back([&, f] {
            for (int i = 0; i < kParFil; ++i)
                sdd::PosteSurBouclePrincipale([&recus, f, i] { recus[f].push_back(i); });
        });
    // The loop is drained while both threads may still be posting, which mixes the two streams;
    // only the order within each thread is promised. The wait ends at 2 * 200 = 400 tasks
    // received.
    ASSERT_TRUE(TraiteJusqua([&] { return recus[0].size() + recus[1].size() == 2 * kParFil; }));
    for (auto& f : fils)
        f.join();
    std::vector<int> attendu(kParFil);
    std::iota(attendu.begin(), attendu.end(), 0);
    EXPECT_EQ(recus[0], attendu);
    EXPECT_EQ(recus[1], attendu);
}

TEST_F(FilsTest, TraiteEvenementsLaissePourLAppelSuivantCeQuePostentSesTaches) {
    int executees = 0;
    // The inner task is posted during the first call and must wait for the second. Each call
    // therefore processes one task, and a task that posts itself again cannot keep one call going
    // forever.
    sdd::PosteSurBouclePrincipale([&] {
        ++executees;
        sdd::PosteSurBouclePrincipale([&] { ++executees; });
    });
    EXPECT_EQ(Boucle().TraiteEvenements(), 1u);
    EXPECT_EQ(executees, 1);
    EXPECT_EQ(Boucle().TraiteEvenements(), 1u);
    EXPECT_EQ(executees, 2);
}

TEST_F(FilsTest, UneTacheQuiLanceNArretePasLaBoucle) {
    bool suivante = false;
    sdd::PosteSurBouclePrincipale([] { throw std::runtime_error("échec voulu"); });
    sdd::PosteSurBouclePrincipale([&] { suivante = true; });
    // The task that throws counts as processed, hence 2, and the exception does not reach this
    // caller.
    EXPECT_EQ(Boucle().TraiteEvenements(), 2u);
    EXPECT_TRUE(suivante);
}

TEST_F(FilsTest, LaBoucleNeSeTraiteQueSurSonFil) {
    bool refuse = false;
    std::thread([&] {
        try {
            // Caught inside the thread: an exception leaving a thread's function would end the
            // program.
            Boucle().TraiteEvenements();
        } catch (const std::logic_error&) {
            refuse = true;
        }
    }).join();
    EXPECT_TRUE(refuse);
}

TEST_F(FilsTest, UneNouvelleBouclePrincipaleRecoitLesTachesEnAttente) {
    std::vector<int> ordre;
    sdd::PosteSurBouclePrincipale([&] { ordre.push_back(1); });
    sdd::PosteSurBouclePrincipale([&] { ordre.push_back(2); });
    sdd::BouclePrincipaleSimple autre;
    // Installing the new loop hands it tasks 1 and 2, so the default loop drops to 0 pending. The
    // returned null stands for the default loop having been in place.
    EXPECT_EQ(sdd::MetsBouclePrincipale(&autre), nullptr);
    sdd::PosteSurBouclePrincipale([&] { ordre.push_back(3); });
    EXPECT_EQ(Boucle().DonneNombreEnAttente(), 0u);
    EXPECT_EQ(&sdd::DonneBouclePrincipale(), &autre);
    // Null puts the default loop back. The three tasks stay with autre, which can still be drained
    // on this thread after being replaced, and they run in the order posted across the swap.
    EXPECT_EQ(sdd::MetsBouclePrincipale(nullptr), &autre);
    EXPECT_EQ(autre.TraiteEvenements(), 3u);
    EXPECT_EQ(ordre, (std::vector<int>{1, 2, 3}));
}

// ---- DMessagerSurFilCourant

class MessagerCompteur : public sdd::DMessagerSurFilCourant {
public:
    std::atomic<int> mesExecutions = 0;
    std::atomic<int> mesExecutionsAilleurs = 0;

protected:
    void Execute() override {
        ++mesExecutions;
        // Counts the runs that happen away from the messenger's own thread; the tests expect none.
        if (!EstSurSonFil())
            ++mesExecutionsAilleurs;
    }
};

TEST_F(FilsTest, MessagerAppeleDeQuatreFilsSExecuteAChaqueAppelSurSonFil) {
    constexpr int kFils = 4, kParFil = 50;
    MessagerCompteur messager;
    // Built on the main thread, the messenger has no loop of its own and goes through the main
    // one.
    EXPECT_EQ(messager.DonneBouclePropre(), nullptr);
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back([&] {
            for (int i = 0; i < kParFil; ++i)
                messager.LanceExecution();
        });
    for (auto& f : fils)
        f.join();
    ASSERT_TRUE(TraiteJusqua([&] { return messager.mesExecutions == kFils * kParFil; }));
    EXPECT_EQ(messager.mesExecutionsAilleurs, 0);
    // The wait above stops as soon as 4 * 50 = 200 runs are seen; this further drain would reveal
    // any extra one.
    Boucle().TraiteEvenements();
    EXPECT_EQ(messager.mesExecutions, kFils * kParFil) << "une exécution par appel, pas davantage";
}

TEST_F(FilsTest, DetruireLeMessagerRendSesPostsEnAttenteInoffensifs) {
    int executions = 0;
    auto messager = std::make_unique<sdd::DMessagerSurFilCourant>([&] { ++executions; });
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&] {
            for (int i = 0; i < 25; ++i)
                messager->LanceExecution();
        });
    for (auto& f : fils)
        f.join();
    // A call from the messenger's own thread is deferred as well; run on the spot, it would have
    // left executions at 1.
    messager->LanceExecution();
    messager.reset();
    // The 4 * 25 + 1 = 101 turns remain in the loop and are counted, but after the messenger's
    // destruction they run nothing.
    EXPECT_EQ(Boucle().TraiteEvenements(), 101u);
    EXPECT_EQ(executions, 0);
}

TEST_F(FilsTest, MessagerConstruitHorsDuFilPrincipalUtiliseSaPropreBoucle) {
    constexpr int kAppels = 3;
    std::unique_ptr<MessagerCompteur> messager;
    Signal construit, appele;
    bool boucleDuFilPropre = false, toutRecu = false;
    std::thread fil([&] {
        // Built inside the thread, because the constructing thread is the one whose loop will run
        // Execute. The messenger is also destroyed there, once its loop has been drained.
        messager = std::make_unique<MessagerCompteur>();
        boucleDuFilPropre = messager->DonneBouclePropre() != nullptr;
        construit.Donne();
        if (appele.Attends())
            toutRecu =
                messager->TraiteEvenementsJusqua([&] { return messager->mesExecutions == kAppels; }, kDelai);
        messager.reset();
    });
    ASSERT_TRUE(construit.Attends());
    for (int i = 0; i < kAppels; ++i)
        messager->LanceExecution();
    // Still 0, since its thread is waiting on appele and has not drained its loop. The messenger
    // must not be used from here once appele is given, as its thread is then free to destroy it.
    EXPECT_EQ(messager->mesExecutions, 0);
    appele.Donne();
    fil.join();
    EXPECT_TRUE(boucleDuFilPropre);
    EXPECT_TRUE(toutRecu);
    EXPECT_EQ(Boucle().DonneNombreEnAttente(), 0u) << "rien ne passe par la boucle principale";
}

// ---- FileOperations

TEST_F(FilsTest, FileEnSerieExecuteDansLOrdreUnBlocALaFois) {
    constexpr int kBlocs = 200;
    sdd::FileOperations file("com.tolvane.essai.serie");
    EXPECT_TRUE(file.EstEnSerie());
    std::atomic<int> actifs = 0, maxActifs = 0, surLeFilPrincipal = 0;
    std::vector<int> ordre; // a serial queue needs no lock: its blocks are ordered one after another
    for (int i = 0; i < kBlocs; ++i)
        file.LanceBlocOperation([&, i] {
            // The block counts itself in on entry and out on exit, so two overlapping blocks would
            // bring the count to 2 and show in maxActifs.
            const int n = ++actifs;
            maxActifs = std::max(maxActifs.load(), n);
            surLeFilPrincipal += sdd::EstFilPrincipal();
            ordre.push_back(i);
            --actifs;
        });
    ASSERT_TRUE(file.AttendsFin(kDelai));
    std::vector<int> attendu(kBlocs);
    std::iota(attendu.begin(), attendu.end(), 0);
    EXPECT_EQ(ordre, attendu);
    EXPECT_EQ(maxActifs, 1);
    EXPECT_EQ(surLeFilPrincipal, 0);
    EXPECT_EQ(file.DonneNombreOperations(), 0u);
}

class FileConcurrente : public FilsTest, public ::testing::WithParamInterface<int> {};

// Each block waits until the maximum is reached (or nothing more will start): the queue must reach it
// and never pass it.
TEST_P(FileConcurrente, AtteintSaConcurrenceMaxSansLaDepasser) {
    const int kMax = GetParam();
    // Four times the maximum leaves blocks waiting, so that exceeding the limit would be possible
    // and seen.
    const int kBlocs = 4 * kMax;
    sdd::FileOperations file("essai.concurrente", kMax);
    std::mutex mutex;
    std::condition_variable changement;
    int actifs = 0, maxActifs = 0, restants = kBlocs;
    for (int i = 0; i < kBlocs; ++i)
        file.LanceBlocOperation([&] {
            std::unique_lock verrou(mutex);
            maxActifs = std::max(maxActifs, ++actifs);
            --restants;
            changement.notify_all();
            // The wait frees the mutex so that other blocks can enter. With a maximum of 2 and 8
            // blocks, the first waits, the second raises actifs to 2 and leaves at once, and the
            // first then finds 1 again. It goes on waiting while the others pass, until the eighth
            // brings restants to 0; without that second condition it would sit out the whole
            // kDelai.
            changement.wait_for(verrou, kDelai, [&] { return actifs >= kMax || restants == 0; });
            --actifs;
        });
    ASSERT_TRUE(file.AttendsFin(kDelai));
    EXPECT_EQ(maxActifs, kMax);
}

INSTANTIATE_TEST_SUITE_P(Fils, FileConcurrente, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives the two instances readable names, max2 and max3.
                             return "max" + std::to_string(info.param);
                         });

TEST_F(FilsTest, OperationAnnuleeAvantSonDebutNeSExecuteJamais) {
    sdd::FileOperations file("essai.annulation");
    Signal porte;
    bool secondeExecutee = false, troisiemeExecutee = false;
    // Holds the serial queue at its first block, so the second is certain not to have started when
    // it is cancelled.
    file.LanceBlocOperation([&] { porte.Attends(); });
    auto seconde = file.LanceBlocOperation([&] { secondeExecutee = true; });
    auto troisieme = file.LanceBlocOperation([&] { troisiemeExecutee = true; });
    seconde->Annule();
    EXPECT_TRUE(seconde->EstAnnulee());
    EXPECT_FALSE(seconde->EstCommencee());
    EXPECT_TRUE(seconde->EstTerminee()) << "terminée sans attendre son tour";
    // The gate must open before the wait below, or the first block would keep the queue busy until
    // its own limit.
    porte.Donne();
    ASSERT_TRUE(file.AttendsFin(kDelai));
    EXPECT_FALSE(secondeExecutee);
    EXPECT_TRUE(troisiemeExecutee);
    EXPECT_FALSE(troisieme->EstAnnulee());
}

TEST_F(FilsTest, OperationEnCoursVoitSonAnnulation) {
    sdd::FileOperations file("essai.annulation");
    Signal commencee;
    bool vue = false;
    auto operation = file.LanceBlocOperation([&](const sdd::Operation& moi) {
        commencee.Donne();
        vue = AttendsAnnulation(moi);
    });
    // Cancelling before the block starts would finish the operation without running it, and vue
    // would stay false. The block then loops until it sees the flag, so it is still running at the
    // cancellation.
    ASSERT_TRUE(commencee.Attends());
    EXPECT_TRUE(operation->EstCommencee());
    operation->Annule();
    ASSERT_TRUE(operation->AttendsFin(kDelai));
    EXPECT_TRUE(vue);
}

TEST_F(FilsTest, AnnuleToutSauteLesOperationsEnAttenteEtPrevientLaCourante) {
    sdd::FileOperations file("essai.annuletout");
    Signal commencee;
    bool vue = false;
    std::atomic<int> executees = 0;
    file.LanceBlocOperation([&](const sdd::Operation& moi) {
        commencee.Donne();
        vue = AttendsAnnulation(moi);
    });
    // The queue is serial and its first block runs until cancelled, so these five cannot start
    // before AnnuleTout.
    std::vector<sdd::OperationPtr> enAttente;
    for (int i = 0; i < 5; ++i)
        enAttente.push_back(file.LanceBlocOperation([&] { ++executees; }));
    ASSERT_TRUE(commencee.Attends());
    file.AnnuleTout();
    for (auto& operation : enAttente)
        EXPECT_TRUE(operation->EstTerminee());
    ASSERT_TRUE(file.AttendsFin(kDelai));
    EXPECT_TRUE(vue);
    EXPECT_EQ(executees, 0);
    // The queue goes on working afterwards.
    auto apres = file.LanceBlocOperation([&] { ++executees; });
    ASSERT_TRUE(apres->AttendsFin(kDelai));
    EXPECT_EQ(executees, 1);
}

TEST_F(FilsTest, DetruireUneFileAnnuleSesOperationsEtAttendLaCourante) {
    auto file = std::make_unique<sdd::FileOperations>("essai.destruction", 2);
    Signal commencee;
    std::atomic<bool> vue = false, finie = false;
    std::atomic<int> executees = 0;
    file->LanceBlocOperation([&](const sdd::Operation& moi) {
        commencee.Donne();
        vue = AttendsAnnulation(moi);
        finie = true;
    });
    ASSERT_TRUE(commencee.Attends());
    // Fill the second worker too, so that some blocks are still waiting.
    std::vector<sdd::OperationPtr> operations;
    // The first block holds one of the two workers until cancellation. At most one of these can
    // take the other, where it waits in the same way, so at least four are still pending.
    for (int i = 0; i < 5; ++i)
        operations.push_back(file->LanceBlocOperation([&](const sdd::Operation& moi) {
            AttendsAnnulation(moi);
            ++executees;
        }));
    // The destructor cancels, then waits for the running blocks. That is why vue and finie can be
    // read right after it, and why the references held by the blocks stay valid.
    file.reset();
    EXPECT_TRUE(vue);
    EXPECT_TRUE(finie);
    // It is 0 if the second worker had not taken a block before the cancellation, and 1 if it had.
    // The operations can still be queried after their queue is gone.
    EXPECT_LE(executees, 1);
    for (auto& operation : operations)
        EXPECT_TRUE(operation->EstTerminee());
}

TEST_F(FilsTest, UnBlocQuiLanceNArretePasLaFile) {
    sdd::FileOperations file("essai.exception");
    bool suivant = false;
    auto fautif = file.LanceBlocOperation([] { throw std::runtime_error("échec voulu"); });
    file.LanceBlocOperation([&] { suivant = true; });
    ASSERT_TRUE(file.AttendsFin(kDelai));
    // A block that ends by throwing still counts as finished, so waiting on it or on its queue
    // does not hang.
    EXPECT_TRUE(fautif->EstTerminee());
    EXPECT_TRUE(suivant);
}

TEST_F(FilsTest, UnBlocNePeutAttendreSaPropreFile) {
    sdd::FileOperations file("essai.attente");
    bool refuse = false;
    file.LanceBlocOperation([&] {
        try {
            // The queue cannot be finished while this block runs, so the wait would never end; a
            // logic_error is expected instead.
            file.AttendsFin();
        } catch (const std::logic_error&) {
            refuse = true;
        }
    });
    ASSERT_TRUE(file.AttendsFin(kDelai));
    EXPECT_TRUE(refuse);
}

// ---- The main queue

TEST_F(FilsTest, BlocDeLaFilePrincipaleLanceDUnTravailleurSExecuteSurLeFilPrincipal) {
    std::thread::id filExecution;
    std::atomic<bool> fait = false;
    // Two hops: a worker runs the outer block, which hands the inner one to the main queue. The
    // test must drain the loop for it to run, and do so before returning, since the block writes
    // to local variables.
    sdd::FileOperations::GlobaleDeDefaut().LanceBlocOperation([&] {
        sdd::FileOperations::Principale().LanceBlocOperation([&] {
            filExecution = std::this_thread::get_id();
            fait = true;
        });
    });
    ASSERT_TRUE(TraiteJusqua([&] { return fait.load(); }));
    EXPECT_EQ(filExecution, std::this_thread::get_id());
}

TEST_F(FilsTest, AttendreLaFilePrincipaleSurLeFilPrincipalExecuteSesBlocs) {
    auto& principale = sdd::FileOperations::Principale();
    std::vector<int> ordre;
    std::thread([&] {
        for (int i = 0; i < 3; ++i)
            principale.LanceBlocOperation([&ordre, i] { ordre.push_back(i); });
    }).join();
    // The main thread was blocked in the join, so the three blocks are still pending. They can run
    // only on this thread, so the wait has to run them itself rather than sleep.
    principale.AttendsFin();
    EXPECT_EQ(ordre, (std::vector<int>{0, 1, 2}));
    // The loop still holds their turns, which find nothing left to run.
    EXPECT_EQ(Boucle().TraiteEvenements(), 3u);
    EXPECT_EQ(ordre.size(), 3u);

    bool seule = false;
    auto operation = principale.LanceBlocOperation([&] { seule = true; });
    // Waiting on a single operation runs it in the same way. Its turn stays in the loop, and the
    // drain below removes it so that TearDown finds nothing pending.
    operation->AttendsFin();
    EXPECT_TRUE(seule);
    Boucle().TraiteEvenements();
}

TEST_F(FilsTest, UnTravailleurAttendLaFilePrincipaleQueLeFilPrincipalTraite) {
    std::atomic<bool> blocFait = false, attenteFinie = false;
    std::thread travailleur([&] {
        auto operation = sdd::FileOperations::Principale().LanceBlocOperation([&] { blocFait = true; });
        operation->AttendsFin();
        sdd::FileOperations::Principale().AttendsFin();
        attenteFinie = true;
    });
    // The worker's waits depend on this thread processing the loop. Joining first would block
    // both: the main thread on the worker, and the worker on a block that cannot run.
    ASSERT_TRUE(TraiteJusqua([&] { return attenteFinie.load(); }));
    travailleur.join();
    EXPECT_TRUE(blocFait);
}

// ---- GroupeOperations

TEST_F(FilsTest, GroupeAttendDesOperationsDePlusieursFiles) {
    sdd::FileOperations calcul("essai.calcul"), pages("essai.pages");
    Signal porte;
    std::atomic<bool> precedentFini = false;
    // This block is not part of the group; it delays the group through the serial order of calcul,
    // whose empty block must come after it.
    calcul.LanceBlocOperation([&] {
        porte.Attends();
        precedentFini = true;
    });
    std::atomic<int> vides = 0;
    sdd::GroupeOperations groupe;
    groupe.LanceBlocOperation(calcul, [&] { ++vides; });
    groupe.LanceBlocOperation(pages, [&] { ++vides; });
    groupe.LanceBlocOperation(sdd::FileOperations::GlobaleDeDefaut(),
                              [&](const sdd::Operation&) { ++vides; });
    // The blocks in the other two queues may already be done, but the one in calcul is behind the
    // gate. The short wait therefore gives up with false, and the group can be waited on again.
    EXPECT_FALSE(groupe.AttendreLaFinDesOperations(1ms)) << "la porte est encore fermée";
    EXPECT_FALSE(groupe.EstTermine());
    porte.Donne();
    ASSERT_TRUE(groupe.AttendreLaFinDesOperations(kDelai));
    EXPECT_TRUE(precedentFini) << "un bloc vide dans une file en série vient après ceux d'avant";
    EXPECT_EQ(vides, 3);
    EXPECT_TRUE(groupe.EstTermine());
}

} // namespace
