/*
 * Checks a messenger that carries work to the main thread, and a scoped mutex lock. Lance, from
 * whichever thread, posts to the main loop if an instance exists; the action runs later, when the
 * main thread calls TraiteEvenements. Instance, action and loop are shared by the whole process,
 * so the fixture resets them around each test. The lock tests ask a second thread whether the
 * mutex can be taken.
 */
#include "fondation/TravailleurAfficheur.h"
#include "fondation/VerrouMutex.h"

#include "fondrel/Fils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

sdd::BouclePrincipaleSimple& Boucle() {
    // The tests drive the loop by hand and so need the simple one; the pointer form of
    // dynamic_cast gives null for another loop, which is reported here.
    auto* boucle = dynamic_cast<sdd::BouclePrincipaleSimple*>(&sdd::DonneBouclePrincipale());
    if (!boucle)
        throw std::logic_error("la boucle principale des tests doit être la boucle simple");
    return *boucle;
}

// The messenger is process-wide: each test starts and ends without instance, action or pending post.
class TravailleurAfficheurTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdd::EstFilPrincipal());
        // Has to come before MetsAction, because it clears the action.
        Remets();
        // The action captures the fixture, so TearDown must remove it before the fixture is
        // destroyed.
        TravailleurAfficheur::MetsAction([this] {
            ++mesExecutions;
            monFilExecution = std::this_thread::get_id();
        });
    }
    void TearDown() override { Remets(); }

    static void Remets() {
        // The instance goes first, so that posts still pending do nothing when the loop is drained
        // last.
        TravailleurAfficheur::Detruis();
        TravailleurAfficheur::MetsAction(nullptr);
        Boucle().TraiteEvenements();
    }

    std::atomic<int> mesExecutions{0};
    // Keeps the default id, which stands for no thread, as long as the action has not run.
    std::thread::id monFilExecution;
};

TEST_F(TravailleurAfficheurTest, CreeDeuxFoisDonneUneInstance) {
    TravailleurAfficheur::Cree();
    auto* instance = TravailleurAfficheur::DonneInstance();
    ASSERT_NE(instance, nullptr);
    TravailleurAfficheur::Cree();
    EXPECT_EQ(TravailleurAfficheur::DonneInstance(), instance);
}

TEST_F(TravailleurAfficheurTest, DetruisDeuxFois) {
    TravailleurAfficheur::Cree();
    TravailleurAfficheur::Detruis();
    EXPECT_EQ(TravailleurAfficheur::DonneInstance(), nullptr);
    TravailleurAfficheur::Detruis();
    EXPECT_EQ(TravailleurAfficheur::DonneInstance(), nullptr);
}

TEST_F(TravailleurAfficheurTest, PosteDUnAutreFilExecuteSurLeFilPrincipal) {
    TravailleurAfficheur::Cree();
    std::thread moteur([] { TravailleurAfficheur::Lance(); });
    // Once the thread has ended its post is in the queue, so the next checks do not depend on
    // timing.
    moteur.join();
    EXPECT_EQ(mesExecutions, 0); // not on the posting thread
    EXPECT_EQ(Boucle().TraiteEvenements(), 1u);
    EXPECT_EQ(mesExecutions, 1);
    EXPECT_EQ(monFilExecution, std::this_thread::get_id());
}

// Posts are not merged: three calls to Lance give three runs in a single drain.
TEST_F(TravailleurAfficheurTest, UnePostePourChaqueLance) {
    TravailleurAfficheur::Cree();
    for (int i = 0; i < 3; ++i)
        TravailleurAfficheur::Lance();
    Boucle().TraiteEvenements();
    EXPECT_EQ(mesExecutions, 3);
}

// The display re-posts itself from the main thread when its batch is not done.
TEST_F(TravailleurAfficheurTest, LanceDepuisLActionSExecuteAuTourSuivant) {
    TravailleurAfficheur::Cree();
    TravailleurAfficheur::MetsAction([this] {
        // Posts again on the first run only. That post waits for the next TraiteEvenements, so a
        // drain does not loop on work that keeps adding itself.
        if (++mesExecutions == 1)
            TravailleurAfficheur::Lance();
    });
    TravailleurAfficheur::Lance();
    Boucle().TraiteEvenements();
    EXPECT_EQ(mesExecutions, 1);
    Boucle().TraiteEvenements();
    EXPECT_EQ(mesExecutions, 2);
}

// Covers both states without an instance: before the first Cree and after Detruis.
TEST_F(TravailleurAfficheurTest, LanceSansInstanceNePosteRien) {
    TravailleurAfficheur::Lance();
    TravailleurAfficheur::Cree();
    TravailleurAfficheur::Detruis();
    TravailleurAfficheur::Lance();
    EXPECT_EQ(Boucle().DonneNombreEnAttente(), 0u);
    Boucle().TraiteEvenements();
    EXPECT_EQ(mesExecutions, 0);
}

// One post comes from the main thread and one from another. Both are still queued when the
// instance goes, and draining them must not run the action.
TEST_F(TravailleurAfficheurTest, PosteEnAttenteADetruisNeFaitRien) {
    TravailleurAfficheur::Cree();
    TravailleurAfficheur::Lance();
    std::thread moteur([] { TravailleurAfficheur::Lance(); });
    moteur.join();
    TravailleurAfficheur::Detruis();
    Boucle().TraiteEvenements();
    EXPECT_EQ(mesExecutions, 0);
}

// Engine threads post while the main thread creates, drains and destroys the instance over and over.
TEST_F(TravailleurAfficheurTest, PostesConcurrentsACreeEtDetruis) {
    std::atomic<int> filsFinis{0};
    std::vector<std::thread> moteurs;
    for (int i = 0; i < 4; ++i)
        moteurs.emplace_back([&filsFinis] {
            for (int j = 0; j < 2000; ++j)
                TravailleurAfficheur::Lance();
            ++filsFinis;
        });
    // Keeps replacing the instance until the four threads have finished. The second drain of each
    // turn handles posts that have outlived their instance.
    while (filsFinis < 4) {
        TravailleurAfficheur::Cree();
        Boucle().TraiteEvenements();
        TravailleurAfficheur::Detruis();
        Boucle().TraiteEvenements();
    }
    for (auto& t : moteurs)
        t.join();
    // Either the action never ran or its last run was on the main thread; timing decides which.
    EXPECT_EQ(monFilExecution == std::thread::id() || monFilExecution == std::this_thread::get_id(), true);
    // 4 × 2000 is only an upper bound: a Lance without an instance posts nothing, and a post that
    // outlives its instance runs nothing.
    EXPECT_LE(mesExecutions, 8000);
}

TEST_F(TravailleurAfficheurTest, SansActionNeFaitRien) {
    TravailleurAfficheur::MetsAction(nullptr);
    TravailleurAfficheur::Cree();
    TravailleurAfficheur::Lance();
    // The post is made and counted by the loop even though there is no action to run.
    EXPECT_EQ(Boucle().TraiteEvenements(), 1u);
}

// Tries the lock from a second thread, so the answer is the same whether or not the mutex lets its
// holder lock it again. A lock obtained is released at once by the thread that took it, and join
// comes before libre is read.
bool EstLibre(sdd::DMutex& mutex) {
    bool libre = false;
    std::thread autre([&] {
        libre = mutex.EssaieVerrouiller();
        if (libre)
            mutex.Deverrouille();
    });
    autre.join();
    return libre;
}

TEST(VerrouMutex, TientLeMutexLeTempsDuBloc) {
    sdd::DMutex mutex;
    {
        VerrouMutex verrou(&mutex);
        EXPECT_FALSE(EstLibre(mutex));
    }
    EXPECT_TRUE(EstLibre(mutex));
}

// The exception leaves the block before its normal end, so only the destructor of the lock can
// release the mutex.
TEST(VerrouMutex, RelacheSurException) {
    sdd::DMutex mutex;
    try {
        VerrouMutex verrou(&mutex);
        throw std::runtime_error("sortie du bloc");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(EstLibre(mutex));
}

TEST(VerrouMutex, NulNeRelacheRien) {
    sdd::DMutex tenu;
    // Held by hand, to show that a lock built on null leaves a mutex held elsewhere alone.
    tenu.Verrouille();
    { VerrouMutex verrou(nullptr); }
    EXPECT_FALSE(EstLibre(tenu));
    tenu.Deverrouille();
}

} // namespace
