/*
 * Tests that work posted to the main thread runs inside Qt's event loop once InstalleBoucleQt has
 * put it in place of the default loop. The tests post blocks from workers or from the main thread,
 * then run the loop through ExecuteBoucle until a block calls exit(0).
 */
#include "fondrel/FileOperations.h"
#include "fondrel/Fils.h"
#include "fondrel/qt/BoucleQt.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// QCoreApplication keeps references to them.
int gArgc = 1;
// A writable array, since Qt takes argv as char** and a string literal cannot be bound to that.
char gNom[] = "fondrel_tests";
char* gArgv[] = {gNom, nullptr};

// Each test has its own application with the Qt loop installed, and leaves the default loop behind.
class BoucleQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        monApplication = std::make_unique<QCoreApplication>(gArgc, gArgv);
        sdd::InstalleBoucleQt();
    }
    void TearDown() override {
        // Also runs after the test that destroys the application itself, so it must accept that
        // the Qt loop is already gone.
        sdd::DesinstalleBoucleQt();
        monApplication.reset();
        EXPECT_EQ(&sdd::DonneBouclePrincipale(), &sdd::DonneBouclePrincipaleParDefaut());
    }

    // Runs the Qt loop until a block quits it; false when the safety timer had to.
    static bool ExecuteBoucle() {
        bool delaiEcoule = false;
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, [&] {
            delaiEcoule = true;
            QCoreApplication::exit(1);
        });
        // Without this timer a block that never arrives would leave exec() running for ever; the
        // exit code 1 and the flag both report that case.
        garde.start(10s);
        const int code = QCoreApplication::exec();
        return code == 0 && !delaiEcoule;
    }

    std::unique_ptr<QCoreApplication> monApplication;
};

TEST_F(BoucleQtTest, BlocDeLaFilePrincipaleLanceDUnTravailleurSExecuteDansLaBoucleQt) {
    EXPECT_NE(&sdd::DonneBouclePrincipale(), &sdd::DonneBouclePrincipaleParDefaut());
    EXPECT_TRUE(sdd::EstFilPrincipal());
    std::thread::id filExecution;
    std::thread travailleur([&] {
        sdd::FileOperations::Principale().LanceBlocOperation([&] {
            filExecution = std::this_thread::get_id();
            QCoreApplication::exit(0);
        });
    });
    EXPECT_TRUE(ExecuteBoucle());
    travailleur.join();
    // The block wrote this during exec(), which has returned, so it can be read here.
    EXPECT_EQ(filExecution, std::this_thread::get_id());
    EXPECT_EQ(sdd::DonneBouclePrincipaleParDefaut().DonneNombreEnAttente(), 0u);
}

TEST_F(BoucleQtTest, MessagerDuFilPrincipalPasseParLaBoucleQt) {
    constexpr int kFils = 4, kParFil = 25;
    std::atomic<int> executions = 0, ailleurs = 0;
    const auto filPrincipal = std::this_thread::get_id();
    sdd::DMessagerSurFilCourant messager([&] {
        if (std::this_thread::get_id() != filPrincipal)
            ++ailleurs;
        // 4 threads times 25 requests make 100 executions, and the last one quits. If requests
        // were merged or lost, the count would fall short and the safety timer would fail the
        // test.
        if (++executions == kFils * kParFil)
            QCoreApplication::exit(0);
    });
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back([&] {
            for (int i = 0; i < kParFil; ++i)
                messager.LanceExecution();
        });
    EXPECT_TRUE(ExecuteBoucle());
    // The workers use messager by reference, so they must end before it goes out of scope.
    for (auto& f : fils)
        f.join();
    EXPECT_EQ(ailleurs, 0);
}

TEST_F(BoucleQtTest, LesTachesPosteesAvantLInstallationPassentALaBoucleQt) {
    // Undoes the installation made by SetUp, so that the next task lands in the default loop's
    // queue; installing again must then move it.
    sdd::DesinstalleBoucleQt();
    sdd::PosteSurBouclePrincipale([] { QCoreApplication::exit(0); });
    sdd::InstalleBoucleQt();
    EXPECT_EQ(sdd::DonneBouclePrincipaleParDefaut().DonneNombreEnAttente(), 0u);
    EXPECT_TRUE(ExecuteBoucle());
}

// As under a modal dialog: the tasks after one that runs a nested loop run inside it, in order.
TEST_F(BoucleQtTest, UneBoucleImbriqueeExecuteLesTachesSuivantesDansLOrdre) {
    std::vector<std::string> ordre;
    QEventLoop imbriquee;
    sdd::PosteSurBouclePrincipale([&] {
        ordre.push_back("A debut");
        // Ends the nested loop if C never runs inside it, so that a failure shows as a wrong order
        // rather than a hang.
        QTimer garde;
        garde.setSingleShot(true);
        QObject::connect(&garde, &QTimer::timeout, &imbriquee, &QEventLoop::quit);
        garde.start(10s);
        imbriquee.exec();
        ordre.push_back("A fin");
        QCoreApplication::exit(0);
    });
    sdd::PosteSurBouclePrincipale([&] { ordre.push_back("B"); });
    sdd::PosteSurBouclePrincipale([&] {
        ordre.push_back("C");
        // Lets A resume, which is why "A fin" comes after B and C although A started first.
        imbriquee.quit();
    });
    EXPECT_TRUE(ExecuteBoucle());
    EXPECT_EQ(ordre, (std::vector<std::string>{"A debut", "B", "C", "A fin"}));
}

TEST_F(BoucleQtTest, DetruireLApplicationRemetLaBoucleParDefaut) {
    // The application goes without DesinstalleBoucleQt being called first; its destruction alone
    // must bring the default loop back.
    monApplication.reset();
    EXPECT_EQ(&sdd::DonneBouclePrincipale(), &sdd::DonneBouclePrincipaleParDefaut());
    EXPECT_TRUE(sdd::EstFilPrincipal());
}

} // namespace
